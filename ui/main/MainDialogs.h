#pragma once
// The small dialogs of the main window: new project, new project name, about box.

#include <QDialog>

#include <memory>

namespace Ui {
class TFormNewProject;
class TFormProjectName;
class TFormAbout;
} // namespace Ui

namespace sprout {

class TFormNewProject : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNewProject(QWidget *parent = nullptr);
    ~TFormNewProject() override;

    Ui::TFormNewProject *ui() const { return fUi.get(); }

    // "Ok" stays enabled exactly while the name, trimmed, is not empty.
    void cxTextEdit1PropertiesChange();

private:
    std::unique_ptr<Ui::TFormNewProject> fUi;
};

class TFormProjectName : public QDialog
{
    Q_OBJECT
public:
    explicit TFormProjectName(QWidget *parent = nullptr);
    ~TFormProjectName() override;
    Ui::TFormProjectName *ui() const { return fUi.get(); }

private:
    std::unique_ptr<Ui::TFormProjectName> fUi;
};

class TFormAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);
    ~TFormAbout() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TFormAbout> fUi;
};

} // namespace sprout
