#include "ui/diagram/FormDiagramName.h"

#include "ui_FormDiagramName.h"

namespace sprout {

TFormDiagramName::TFormDiagramName(QWidget *parent)
    : QDialog(parent), fUi(std::make_unique<Ui::TFormDiagramName>())
{
    fUi->setupUi(this);
    setObjectName(QStringLiteral("FormDiagramName"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(fUi->cxButton2, &QPushButton::clicked, this, &QDialog::accept);
    connect(fUi->cxButton1, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDiagramName::~TFormDiagramName() = default;

} // namespace sprout
