/*
 * Builds the page-name dialog from its generated form at a fixed size and exposes the form's line
 * edit as cxTextEdit1 for callers. Execute runs it modally through UiRunner, where Ok accepts and
 * Cancel rejects.
 */
#include "ui/dialogs/NotebookDialogs.h"

#include "platform/dialogs/FixedSize.h"
#include "platform/seams/UiRunner.h"

#include "ui_FormNoteBookPage.h"

namespace sprout {

TFormNoteBookPage::TFormNoteBookPage(QWidget *parent)
    : QDialog(parent), fUi(std::make_unique<Ui::TFormNoteBookPage>())
{
    fUi->setupUi(this);
    setObjectName(QStringLiteral("FormNoteBookPage"));
    MakeFixedSize(*this);
    cxTextEdit1 = fUi->cxTextEdit1;
    connect(fUi->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(fUi->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormNoteBookPage::~TFormNoteBookPage() = default;

int TFormNoteBookPage::Execute() { return UiRunner().ExecDialog(*this); }

} // namespace sprout
