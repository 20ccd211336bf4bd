#pragma once
// The page-name dialog of the notebook tab: made once at start, its caption set before each use; the
// edit box keeps the text of its last use.

#include <QDialog>
#include <QPointer>

#include <memory>

class QLineEdit;

namespace Ui {
class TFormNoteBookPage;
} // namespace Ui

namespace sprout {

class TFormNoteBookPage : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNoteBookPage(QWidget *parent = nullptr);
    ~TFormNoteBookPage() override;
    Ui::TFormNoteBookPage *ui() const { return fUi.get(); }
    QLineEdit *cxTextEdit1 = nullptr;
    int Execute();

private:
    std::unique_ptr<Ui::TFormNoteBookPage> fUi;
};

inline QPointer<TFormNoteBookPage> FormNoteBookPage;

} // namespace sprout
