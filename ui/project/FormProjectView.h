#pragma once
// The window of one open project, shown as a tab of the main window. It owns the project's engine and
// hands it the models of its tables, editors and pictures.

#include <QWidget>

#include <memory>

namespace sprout {

class TSproutholdEngine;

class TFormProjectView : public QWidget
{
    Q_OBJECT
public:
    explicit TFormProjectView(QWidget *parent = nullptr);
    ~TFormProjectView() override;

    // The caption a window keeps when its project could not be loaded.
    static QString DesignedCaption();

    std::unique_ptr<TSproutholdEngine> MioVerdello;
    int TodayIndex = -1;
    bool IsProjectLoaded = false;

    // Creates the project whose name the caller set in the engine. False (with the reason) when refused.
    bool NewProject(double StartDate, quint32 DaysCount, QString *Error = nullptr);
    // Loads the project whose file the caller set in the engine's ProjectFilePath.
    void LoadProject();
    bool SaveProjectAs(const QString &FileName, QString *Error = nullptr);
    // Saves what the window keeps on closing: only for a loaded project.
    void FormClose();

private:
    void AfterProjectReady();
};

} // namespace sprout
