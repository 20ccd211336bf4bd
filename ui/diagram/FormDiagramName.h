#pragma once
// The scheme-name dialog of the schemes tab: one name, Ok or Отмена.

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TFormDiagramName;
} // namespace Ui

namespace sprout {

class TFormDiagramName : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDiagramName(QWidget *parent = nullptr);
    ~TFormDiagramName() override;
    Ui::TFormDiagramName *ui() const { return fUi.get(); }

private:
    std::unique_ptr<Ui::TFormDiagramName> fUi;
};

// Made once at start by the main window.
inline QPointer<TFormDiagramName> FormDiagramName;

} // namespace sprout
