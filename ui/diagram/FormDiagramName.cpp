/*
 * Builds the scheme-name dialog from its designer form, keeps it at a fixed size, and wires
 * cxButton2 to accept and cxButton1 to reject, so the dialog's result tells which button closed
 * it.
 */
#include "ui/diagram/FormDiagramName.h"

#include "platform/dialogs/FixedSize.h"
#include "ui_FormDiagramName.h"

namespace sprout {

TFormDiagramName::TFormDiagramName(QWidget *parent)
    : QDialog(parent), fUi(std::make_unique<Ui::TFormDiagramName>())
{
    fUi->setupUi(this);
    setObjectName(QStringLiteral("FormDiagramName"));
    MakeFixedSize(*this);
    connect(fUi->cxButton2, &QPushButton::clicked, this, &QDialog::accept);
    connect(fUi->cxButton1, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDiagramName::~TFormDiagramName() = default;

} // namespace sprout
