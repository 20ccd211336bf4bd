/*
 * Builds the main window's small dialogs from their generated forms and fixes each one's size. The
 * new-project dialog also starts on today's date, caps its day count at the journal's limit and
 * keeps Ok in step with the name field. The about box loads its picture on first show.
 */
#include "ui/main/MainDialogs.h"

#include "ui_FormAbout.h"
#include "platform/base/DayCount.h"
#include "platform/dialogs/FixedSize.h"
#include "ui_FormNewProject.h"
#include "ui_FormProjectName.h"

#include <QDate>

namespace sprout {

TFormNewProject::TFormNewProject(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormNewProject>())
{
    fUi->setupUi(this);
    MakeFixedSize(*this);
    fUi->cxDateEdit1->setDate(QDate::currentDate());
    fUi->cxSpinEdit1->setMaximum(int(daycount::kMaxJournalDays));
    connect(fUi->cxTextEdit1, &QLineEdit::textChanged, this, [this] { cxTextEdit1PropertiesChange(); });
    connect(fUi->btnToday, &QToolButton::clicked, this, [this] { fUi->cxDateEdit1->setDate(QDate::currentDate()); });
    connect(fUi->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(fUi->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Run once here so that Ok already matches whatever name the form starts with, before any edit
    // fires the signal.
    cxTextEdit1PropertiesChange();
}

TFormNewProject::~TFormNewProject() = default;

void TFormNewProject::cxTextEdit1PropertiesChange()
{
    // A name of only spaces, such as "   ", trims to empty, so Ok stays disabled.
    fUi->btnOk->setEnabled(!fUi->cxTextEdit1->text().trimmed().isEmpty());
}

TFormProjectName::TFormProjectName(QWidget *parent)
    : QDialog(parent), fUi(std::make_unique<Ui::TFormProjectName>())
{
    fUi->setupUi(this);
    MakeFixedSize(*this);
}

TFormProjectName::~TFormProjectName() = default;

TFormAbout::TFormAbout(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormAbout>())
{
    fUi->setupUi(this);
    MakeFixedSize(*this);
}

TFormAbout::~TFormAbout() = default;

void TFormAbout::showEvent(QShowEvent *event)
{
    // The picture comes from the desktop's icon theme, whose first look-up reads the theme's folders: done
    // when the window is first shown rather than while it is made at start.
    if (fUi->Image1->pixmap().isNull())
        fUi->Image1->setPixmap(QIcon::fromTheme(QStringLiteral("applications-science")).pixmap(64, 64));
    QDialog::showEvent(event);
}

} // namespace sprout
