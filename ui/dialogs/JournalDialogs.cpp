/*
 * Builds the journal's small input dialogs (plant, soil, device, amounts with recipes, weight,
 * timetable, day range, album name) on top of their designer forms. Each dialog is made once. Its
 * Execute refreshes what depends on the current journal, such as the MinDate and MaxDate limits
 * and the Ok button's state, and then runs modally through the UiRunner seam. The caller reads
 * Values or the plain getters afterwards. The shared helpers at the top convert between dates and
 * the journal's day counts, and they keep the date editors within the journal's range. They also
 * find an editor's caption and "today" button by its object name plus "Label" or "Today".
 */
#include "ui/dialogs/JournalDialogs.h"
#include "engine/engine/JournalColumns.h"
#include "platform/base/DayCount.h"

#include "engine/helpers/TextHelpers.h"
#include "engine/store/SproutholdJournalMemory.h"
#include "platform/dialogs/FixedSize.h"
#include "platform/grid/GridWidgets.h"
#include "platform/seams/Clock.h"
#include "platform/seams/UiRunner.h"
#include "ui/common/SaveKey.h"
#include "ui/common/ProjectGrids.h"

#include "ui_FormAlbumName.h"
#include "ui_FormDaysCheck.h"
#include "ui_FormDevice.h"
#include "ui_FormPlant.h"
#include "ui_FormSoil.h"
#include "ui_FormStuff.h"
#include "ui_FormTimetable.h"
#include "ui_FormWeightEdit.h"

#include <QButtonGroup>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace sprout {

// Shared helpers ------------------------------------------------------------------------------------------

bool JournalDateRange(const TSproutholdProject *project, QDate &first, QDate &last)
{
    // With no project or an empty journal, first and last are left untouched. Otherwise they take
    // the first and last day items' dates, and false still comes back when either date is invalid.
    if (!project || project->DayItems.isEmpty())
        return false;
    const TDayItems &days = project->DayItems;
    first = DayCountToDate(days.front().ReportDate);
    last = DayCountToDate(days.back().ReportDate);
    return first.isValid() && last.isValid();
}

// An invalid bound means no bound on that side. For a range from 1 March to 31 March, 20 April
// gives 31 March, and 10 March stays as it is.
QDate NearestAllowedDate(const QDate &date, const QDate &min, const QDate &max)
{
    if (min.isValid() && date < min)
        return min;
    if (max.isValid() && date > max)
        return max;
    return date;
}

void LimitDateEdit(QDateEdit *edit, const QDate &min, const QDate &max)
{
    // Each bound is set or cleared at every call, so limits from an earlier journal never stay on
    // the editor.
    if (min.isValid())
        edit->setMinimumDate(min);
    else
        edit->clearMinimumDate();
    // A maximum below the minimum is dropped rather than set. For example, min 10 March and max 1
    // March leave the editor with only its minimum.
    if (max.isValid() && (!min.isValid() || max >= min))
        edit->setMaximumDate(max);
    else
        edit->clearMaximumDate();
}

double DateToDayCount(const QDate &date) { return daycount::FromDate(date); }

QDate DayCountToDate(double days) { return daycount::ToDate(days); }

namespace {

// Today comes from the Clock seam rather than from the system clock directly.
QDate Today() { return Clock().Now().date(); }

// An item of the dialog's layout: the editor, its caption and its "today" button.
void SetItemEnabled(QDialog *dialog, QWidget *editor, bool enabled)
{
    // A missing caption or "today" button is skipped, so editors without them can use this too.
    editor->setEnabled(enabled);
    if (auto *caption = dialog->findChild<QLabel *>(editor->objectName() + QStringLiteral("Label")))
        caption->setEnabled(enabled);
    if (auto *today = dialog->findChild<QToolButton *>(editor->objectName() + QStringLiteral("Today")))
        today->setEnabled(enabled);
}

void WireToday(QDialog *dialog, QDateEdit *edit)
{
    // Without a matching "today" button nothing is connected.
    if (auto *today = dialog->findChild<QToolButton *>(edit->objectName() + QStringLiteral("Today")))
        QObject::connect(today, &QToolButton::clicked, edit, [edit] { edit->setDate(Today()); });
}

void CommonFrame(QDialog *dialog, const QString &name, QPushButton *ok, QPushButton *cancel)
{
    // A null ok button leaves Ok to the dialog itself, as TFormStuff does with its own handler.
    dialog->setObjectName(name);
    MakeFixedSize(*dialog);
    if (ok)
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    if (cancel)
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

// Returns the dialog's result code as the seam reports it.
int RunModal(QDialog &dialog) { return UiRunner().ExecDialog(dialog); }

} // namespace

// TFormPlant ----------------------------------------------------------------------------------------------

TFormPlant::TFormPlant(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormPlant>())
{
    fUi->setupUi(this);
    CommonFrame(this, QStringLiteral("FormPlant"), fUi->btnOk, fUi->btnCancel);
    // The sex pictures of the plant grid, item for item.
    const QList<QIcon> sexes = PlantSexPictures();
    // The loop stops at the shorter list, so a mismatch between the form's items and the pictures
    // leaves the extra items without icons.
    for (int i = 0; i < fUi->cxImageComboBox1->count() && i < sexes.size(); ++i)
        fUi->cxImageComboBox1->setItemIcon(i, sexes.at(i));
    // The third item is the preselected sex, and Values stores this index as PlantGender.
    fUi->cxImageComboBox1->setCurrentIndex(2);
    fUi->cxComboBox1->setCurrentIndex(-1);
    fUi->cxComboBox1->setCurrentText(QStringLiteral(u"Вегитация"));
    fUi->cxDateEdit1->setDate(Today());
    fUi->cxDateEdit2->setDate(Today());
    fUi->cxLabel1->setText(QStringLiteral(u"0 дней"));
    WireToday(this, fUi->cxDateEdit1);
    WireToday(this, fUi->cxDateEdit2);
    // Either date changing rewrites the day count beside them.
    connect(fUi->cxDateEdit1, &QDateEdit::dateChanged, this, [this] { updateDaysLeft(); });
    connect(fUi->cxDateEdit2, &QDateEdit::dateChanged, this, [this] { updateDaysLeft(); });
}

TFormPlant::~TFormPlant() = default;

void TFormPlant::ApplyDateLimits()
{
    // Both dates share the journal's limits, and the limits are applied again at each showing
    // because MinDate and MaxDate can change between showings.
    LimitDateEdit(fUi->cxDateEdit1, MinDate, MaxDate);
    LimitDateEdit(fUi->cxDateEdit2, MinDate, MaxDate);
}

void TFormPlant::updateDaysLeft()
{
    const QDate start = fUi->cxDateEdit1->date(), end = fUi->cxDateEdit2->date();
    // The count includes both ends and ignores their order. For example, 1 March to 10 March gives
    // 9 + 1 = 10, and so does 10 March to 1 March. Equal dates give 0, not 1.
    const qint64 n = start == end ? 0 : std::llabs(start.daysTo(end)) + 1;
    fUi->cxLabel1->setText(QStringLiteral(u"через %1 ").arg(n) + GetDaysWord(qint32(n)));
}

void TFormPlant::FormShow()
{
    // Limits come first: clamping a date fires dateChanged, and the label is then refreshed from
    // the clamped dates.
    ApplyDateLimits();
    updateDaysLeft();
}

int TFormPlant::Execute()
{
    FormShow();
    return RunModal(*this);
}

TFormPlant::TValues TFormPlant::Values() const
{
    TValues v;
    v.PlantName = fUi->cxTextEdit1->text();
    v.RootsName = fUi->cxTextEdit2->text();
    v.Birthday = DateToDayCount(fUi->cxDateEdit1->date());
    v.EndDay = DateToDayCount(fUi->cxDateEdit2->date());
    v.GrowStage = fUi->cxComboBox1->currentText();
    // With no item chosen the index is -1, which max turns into 0 instead of letting it wrap in
    // the unsigned field.
    v.PlantGender = uint16_t(std::max(0, fUi->cxImageComboBox1->currentIndex()));
    return v;
}

// TFormSoil -----------------------------------------------------------------------------------------------

TFormSoil::TFormSoil(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormSoil>())
{
    fUi->setupUi(this);
    CommonFrame(this, QStringLiteral("FormSoil"), fUi->btnOk, fUi->btnCancel);
    fUi->cxComboBox1->setCurrentIndex(-1);
    fUi->cxComboBox1->setCurrentText(QStringLiteral(u"миллилитры"));
    connect(fUi->cxTextEdit1, &QLineEdit::textChanged, this, [this] { cxTextEdit1PropertiesChange(); });
    // Ok starts disabled until a name is typed.
    cxTextEdit1PropertiesChange();
}

TFormSoil::~TFormSoil() = default;

void TFormSoil::cxTextEdit1PropertiesChange()
{
    // Ok needs a name that is not blank, and a name of spaces counts as blank.
    fUi->btnOk->setEnabled(!fUi->cxTextEdit1->text().trimmed().isEmpty());
}

int TFormSoil::Execute()
{
    // The state is checked again at each showing, since the name kept from the last showing may
    // have changed.
    cxTextEdit1PropertiesChange();
    return RunModal(*this);
}

TFormSoil::TValues TFormSoil::Values() const { return {fUi->cxTextEdit1->text(), fUi->cxComboBox1->currentText()}; }

// TFormDevice ---------------------------------------------------------------------------------------------

TFormDevice::TFormDevice(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormDevice>())
{
    fUi->setupUi(this);
    CommonFrame(this, QStringLiteral("FormDevice"), fUi->btnOk, fUi->btnCancel);
    fUi->cxComboBox1->setCurrentIndex(-1);
    fUi->cxDateEdit1->setDate(Today());
    WireToday(this, fUi->cxDateEdit1);
    connect(fUi->cxSpinEdit3, &QSpinBox::valueChanged, this, [this] { cxSpinEdit3PropertiesEditValueChanged(); });
    connect(fUi->cxSpinEdit2, &QSpinBox::valueChanged, this, [this] { cxSpinEdit2PropertiesEditValueChanged(); });
    connect(fUi->cxCheckBox1, &QCheckBox::toggled, this, [this] { cxCheckBox1PropertiesChange(); });
}

TFormDevice::~TFormDevice() = default;

void TFormDevice::ApplyDateLimits() { LimitDateEdit(fUi->cxDateEdit1, MinDate, MaxDate); }

// Hours set to 24 force the minutes to 0. The fCorrecting guard keeps the minutes' own handler
// from running on that change, where it would see 24 and set the hours to 23.
void TFormDevice::cxSpinEdit3PropertiesEditValueChanged()
{
    // A whole day has no minutes beyond it; the correction does not run the minutes rule.
    if (fCorrecting || fUi->cxSpinEdit3->value() != 24)
        return;
    fCorrecting = true;
    fUi->cxSpinEdit2->setValue(0);
    fCorrecting = false;
}

void TFormDevice::cxSpinEdit2PropertiesEditValueChanged()
{
    // Minutes changed while the hours read 24 bring the hours down to 23. For example, 24:00 with
    // the minutes raised to 30 becomes 23:30, so 24:00 stays the only value with 24 hours.
    if (fCorrecting || fUi->cxSpinEdit3->value() != 24)
        return;
    fCorrecting = true;
    fUi->cxSpinEdit3->setValue(23);
    fCorrecting = false;
}

void TFormDevice::cxCheckBox1PropertiesChange()
{
    // A checked box leaves the date editor, its caption and its "today" button disabled.
    SetItemEnabled(this, fUi->cxDateEdit1, !fUi->cxCheckBox1->isChecked());
}

void TFormDevice::SetDayMinutesOn(uint32_t minutes)
{
    // The guard covers both settings so that neither correction rule changes the loaded value.
    fCorrecting = true;
    // A whole day or more shows as 24:00, and anything less splits into hours and minutes, so 90
    // shows as 1:30.
    if (minutes >= 1440) {
        fUi->cxSpinEdit3->setValue(24);
        fUi->cxSpinEdit2->setValue(0);
    } else {
        fUi->cxSpinEdit3->setValue(int(minutes / 60));
        fUi->cxSpinEdit2->setValue(int(minutes % 60));
    }
    fCorrecting = false;
}

void TFormDevice::FormShow()
{
    ApplyDateLimits();
    // The enabled state follows the check box as it stands at this showing.
    cxCheckBox1PropertiesChange();
}

int TFormDevice::Execute()
{
    FormShow();
    return RunModal(*this);
}

TFormDevice::TValues TFormDevice::Values() const
{
    TValues v;
    v.DeviceName = fUi->cxComboBox1->currentText();
    // The power editor holds a decimal value that is rounded to the nearest whole watt, with
    // halves rounded away from zero, so 99,5 gives 100. A negative value gives 0.
    v.DevicePower = uint32_t(std::llround(std::max(0.0, fUi->cxSpinEdit1->value())));
    v.AtOnly = fUi->cxCheckBox1->isChecked();
    v.ToDate = DateToDayCount(fUi->cxDateEdit1->date());
    // Hours and minutes join into minutes, so 23:59 gives 1439 and 24:00 gives 1440, and the
    // result never goes above 1440.
    v.MinutesOn = uint32_t(std::min(1440, fUi->cxSpinEdit2->value() + 60 * fUi->cxSpinEdit3->value()));
    v.DeviceOn = fUi->cxCheckBox2->isChecked();
    return v;
}

// TFormStuff ----------------------------------------------------------------------------------------------

namespace {

using namespace journalcols; // the kStuff… columns of the amounts grid

void AddStuffColumns(TGridTableView *view)
{
    // The columns go in the order number, name, amount, measure, and the kStuff… indices read them
    // in that order; only the amount column is editable.
    TGridColumn number;
    number.Name = QStringLiteral("cxGridSoilsColumn1");
    number.Caption = QStringLiteral(u"№");
    number.Kind = TGridColumnKind::Integer;
    number.ReadOnly = true;
    number.Width = 32;
    view->AddColumn(number);
    TGridColumn name;
    name.Name = QStringLiteral("cxGridSoilsColumn2");
    name.Caption = QStringLiteral(u"Название");
    name.ReadOnly = true;
    name.Width = 160;
    view->AddColumn(name);
    TGridColumn amount;
    amount.Name = QStringLiteral("cxGridSoilsColumn3");
    amount.Caption = QStringLiteral(u"Расход");
    amount.Kind = TGridColumnKind::Float;
    amount.Width = 90;
    amount.ImmediatePost = true;
    view->AddColumn(amount);
    TGridColumn measure;
    measure.Name = QStringLiteral("cxGridSoilsColumn4");
    measure.Caption = QStringLiteral(u"Единица изм.");
    measure.ReadOnly = true;
    measure.Width = 100;
    view->AddColumn(measure);
}

} // namespace

TFormStuff::TFormStuff(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormStuff>())
{
    fUi->setupUi(this);
    // Ok is not wired to accept here, because btnOkClick has to take the amounts from the grid
    // before it accepts.
    CommonFrame(this, QStringLiteral("FormStuff"), nullptr, fUi->btnCancel);
    cxGridSoils = new TGridTableView(QStringLiteral("cxGridSoils"), this);
    cxGridSoils->setObjectName(QStringLiteral("cxGridSoils"));
    AddStuffColumns(cxGridSoils);
    // The grid control sits in the form's host widget through a margin-free layout made for it
    // here.
    cxGridSoilsControl = new TGridControl(cxGridSoils, fUi->cxGridSoilsHost);
    cxGridSoilsControl->setObjectName(QStringLiteral("cxGridSoilsControl"));
    auto *hostLayout = new QVBoxLayout(fUi->cxGridSoilsHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(cxGridSoilsControl);

    fUi->cxComboBox1->setCurrentIndex(-1);
    fUi->cxComboBox2->setCurrentIndex(-1);
    fUi->cxDateEdit1->setDate(Today());
    WireToday(this, fUi->cxDateEdit1);

    // The recipe rule only runs while fRecipeRuleOn is set. FormShow sets it, and FormClose,
    // SetRecipes and recipe removal clear it, so list changes made by code do not overwrite the
    // fields.
    connect(fUi->cxComboBox2, &QComboBox::currentIndexChanged, this, [this] {
        if (fRecipeRuleOn)
            cxComboBox2PropertiesChange();
    });
    // A recipe picked from the list again, though already chosen, brings its solution back into the fields.
    connect(fUi->cxComboBox2, &QComboBox::activated, this, [this] {
        if (fRecipeRuleOn)
            cxComboBox2PropertiesChange();
    });
    connect(fUi->cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
    GiveSaveKey(*fUi->cxButton3, *this);
    connect(fUi->cxButton4, &QPushButton::clicked, this, [this] { cxButton4Click(); });
    connect(fUi->cxButton5, &QPushButton::clicked, this, [this] { cxButton5Click(); });
    connect(fUi->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(fUi->cxComboBox1, &QComboBox::currentIndexChanged, this, [this] { UpdateOkButtonState(); });
    // Using no single plant disables the plant list, and Ok is then re-judged on the date.
    connect(fUi->cxCheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        SetItemEnabled(this, fUi->cxComboBox1, !on);
        UpdateOkButtonState();
    });
    connect(fUi->cxCheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        SetItemEnabled(this, fUi->cxDateEdit1, !on);
        UpdateOkButtonState();
    });
    connect(fUi->cxDateEdit1, &QDateEdit::dateChanged, this, [this] { UpdateOkButtonState(); });
    // Ok starts in the state the empty inputs give.
    UpdateOkButtonState();
}

TFormStuff::~TFormStuff() = default;

void TFormStuff::SetSoilRows(const QStringList &names, const QStringList &measures)
{
    // The batch of changes sits between BeginUpdate and EndUpdate.
    TGridDataController *data = cxGridSoils->DataController();
    data->BeginUpdate();
    data->DeleteAllRecords();
    // Row 0 is always water, without a measure. The following rows take the given names numbered
    // from 2, so names {A, B} give the rows 1 Вода, 2 A and 3 B. Every amount starts at 0, and a
    // missing measure stays empty.
    int r = data->AppendRecord();
    data->SetValue(r, kStuffNumber, 1);
    data->SetValue(r, kStuffName, QStringLiteral(u"Вода"));
    data->SetValue(r, kStuffAmount, 0.0);
    for (int j = 0; j < names.size(); ++j) {
        r = data->AppendRecord();
        data->SetValue(r, kStuffNumber, r + 1);
        data->SetValue(r, kStuffName, names.at(j));
        data->SetValue(r, kStuffAmount, 0.0);
        data->SetValue(r, kStuffMeasure, j < measures.size() ? measures.at(j) : QString());
    }
    data->EndUpdate();
}

void TFormStuff::SetRecipes(const TReportPlantItems &recipes)
{
    // The rule is suspended so that the list's clearing and refilling does not fill the fields
    // from whichever recipe the list passes through.
    const bool rule = fRecipeRuleOn;
    fRecipeRuleOn = false;
    TemplateStuffItems = recipes; // value copies: nothing is shared with the caller's list
    fUi->cxComboBox2->clear();
    for (const TReportPlantItem &recipe : TemplateStuffItems)
        fUi->cxComboBox2->addItem(recipe.Name);
    // Afterwards no recipe is chosen, whatever was chosen before.
    fUi->cxComboBox2->setCurrentIndex(-1);
    fRecipeRuleOn = rule;
    if (fRecipeRuleOn)
        cxComboBox2PropertiesChange();
    else
        UpdateRecipeButtons(); // none chosen now: a recipe chosen at the last showing is no longer there
}

bool TFormStuff::UpdateRecipeButtons()
{
    // The apply and delete buttons need a chosen recipe that is still in the list. The result also
    // serves the callers as a guard before they read TemplateStuffItems.
    const int k = fUi->cxComboBox2->currentIndex();
    const bool chosen = k >= 0 && k < TemplateStuffItems.size();
    fUi->cxButton3->setEnabled(chosen);
    fUi->cxButton5->setEnabled(chosen);
    return chosen;
}

void TFormStuff::ApplyDateLimits() { LimitDateEdit(fUi->cxDateEdit1, MinDate, MaxDate); }

bool TFormStuff::IsInputComplete() const
{
    // A chosen plant is enough on its own. Without one, the "no single plant" box must be checked,
    // and then either the date is ignored or it must lie within MinDate and MaxDate.
    if (fUi->cxComboBox1->currentIndex() >= 0)
        return true;
    if (!fUi->cxCheckBox1->isChecked())
        return false;
    if (fUi->cxCheckBox2->isChecked())
        return true;
    const QDate date = fUi->cxDateEdit1->date();
    return NearestAllowedDate(date, MinDate, MaxDate) == date;
}

void TFormStuff::UpdateOkButtonState() { fUi->btnOk->setEnabled(IsInputComplete()); }

TReportSoilItems TFormStuff::RowAmounts() const
{
    // One item per grid row, in row order, with water first. An amount that does not read as a
    // number counts as 0.
    TReportSoilItems items;
    const TGridDataController *data = cxGridSoils->DataController();
    for (int r = 0; r < data->RecordCount(); ++r)
        items.append(TReportSoilItem{static_cast<long double>(data->Value(r, kStuffAmount).toDouble())});
    return items;
}

// Fills pH, EC and temperature from the recipe, puts its water weight in row 0 and its component j
// in row j + 1. Components beyond the grid's rows are skipped, and rows beyond the components keep
// their amounts.
void TFormStuff::cxComboBox2PropertiesChange()
{
    if (!UpdateRecipeButtons())
        return;
    const TReportPlantItem &recipe = TemplateStuffItems.at(fUi->cxComboBox2->currentIndex());
    fUi->cxTextEdit1->setText(recipe.MixPH);
    fUi->cxTextEdit2->setText(recipe.MixEC);
    fUi->cxTextEdit3->setText(recipe.MixTemperature);
    TGridDataController *data = cxGridSoils->DataController();
    data->BeginUpdate();
    data->SetValue(0, kStuffAmount, double(recipe.MixWhaterWeight));
    for (int j = 0; j < recipe.ReportSoilItems.size() && j + 1 < data->RecordCount(); ++j)
        data->SetValue(j + 1, kStuffAmount, double(recipe.ReportSoilItems.at(j).Weight));
    data->EndUpdate();
}

void TFormStuff::cxButton3Click()
{
    // Writes the fields and the grid back into the chosen recipe. Only the dialog's own copy in
    // TemplateStuffItems changes, and the recipe keeps its number of components.
    const int k = fUi->cxComboBox2->currentIndex();
    if (k < 0 || k >= TemplateStuffItems.size())
        return;
    TReportPlantItem &recipe = TemplateStuffItems[k];
    recipe.MixPH = fUi->cxTextEdit1->text();
    recipe.MixEC = fUi->cxTextEdit2->text();
    recipe.MixTemperature = fUi->cxTextEdit3->text();
    const TReportSoilItems amounts = RowAmounts();
    if (!amounts.isEmpty())
        recipe.MixWhaterWeight = amounts.front().Weight;
    for (int j = 0; j < recipe.ReportSoilItems.size() && j + 1 < amounts.size(); ++j)
        recipe.ReportSoilItems[j].Weight = amounts.at(j + 1).Weight;
}

void TFormStuff::cxButton4Click()
{
    QString name;
    // A cancelled query leaves everything as it was.
    if (!UiRunner().InputQuery(this, QStringLiteral(u"Сохранение рецепта"), QStringLiteral(u"Название: "), name))
        return;
    // The current amounts become the new recipe, and XXStuff holds them as well.
    XXStuff = RowAmounts();
    AddTemplateStuff(name, XXStuff, fUi->cxTextEdit1->text(), fUi->cxTextEdit2->text(), fUi->cxTextEdit3->text());
    fUi->cxComboBox2->addItem(name);
    // Choosing the new entry fires the recipe rule while the dialog is shown, which refills the
    // fields with the values just saved.
    fUi->cxComboBox2->setCurrentIndex(fUi->cxComboBox2->count() - 1);
}

void TFormStuff::cxButton5Click()
{
    const int k = fUi->cxComboBox2->currentIndex();
    if (k < 0 || k >= TemplateStuffItems.size())
        return;
    // The list moves on to a neighbour as the item goes; that is no choice of the user's, so the neighbour's
    // solution must not replace the fields on the way to no recipe chosen.
    const bool rule = fRecipeRuleOn;
    fRecipeRuleOn = false;
    // The recipe and its list entry share an index, so they are removed together to keep both
    // lists aligned.
    TemplateStuffItems.removeAt(k);
    fUi->cxComboBox2->removeItem(k);
    fUi->cxComboBox2->setCurrentIndex(-1);
    fRecipeRuleOn = rule;
    // With nothing chosen now, this call only disables the apply and delete buttons.
    cxComboBox2PropertiesChange();
}

void TFormStuff::AddTemplateStuff(const QString &Name, const TReportSoilItems &SComponents, const QString &PH,
                                  const QString &EC, const QString &T)
{
    TReportPlantItem recipe;
    recipe.Name = Name;
    recipe.MixPH = PH;
    recipe.MixEC = EC;
    recipe.MixTemperature = T;
    // The first amount is the water and the rest are the components. With no amounts the recipe
    // gets no components and keeps its default water weight.
    if (!SComponents.isEmpty())
        recipe.MixWhaterWeight = SComponents.front().Weight;
    recipe.ReportSoilItems = SComponents.mid(1);
    TemplateStuffItems.append(recipe);
}

void TFormStuff::btnOkClick()
{
    // The amounts are taken at Ok, so Values returns the grid as it was accepted; a cancel leaves
    // the earlier XXStuff.
    XXStuff = RowAmounts();
    accept();
}

void TFormStuff::FormShow()
{
    ApplyDateLimits();
    // From here until FormClose, the user's recipe choices fill the fields.
    fRecipeRuleOn = true;
    UpdateOkButtonState();
}

void TFormStuff::FormClose() { fRecipeRuleOn = false; }

int TFormStuff::Execute()
{
    FormShow();
    // FormClose runs whatever the dialog returns, so the rule is always off again after the dialog
    // closes.
    const int result = RunModal(*this);
    FormClose();
    return result;
}

TFormStuff::TValues TFormStuff::Values() const
{
    TValues v;
    // -1 stands for "no single plant" and replaces the chosen index whenever the box is checked.
    v.PlantIndex = fUi->cxCheckBox1->isChecked() ? -1 : fUi->cxComboBox1->currentIndex();
    v.AtDaysOnly = fUi->cxCheckBox2->isChecked();
    v.Date = DateToDayCount(fUi->cxDateEdit1->date());
    v.SComponents = XXStuff;
    v.PH = fUi->cxTextEdit1->text();
    v.EC = fUi->cxTextEdit2->text();
    v.T = fUi->cxTextEdit3->text();
    // The choice comes from the radio group's second item alone.
    v.Sum = fUi->cxRadioGroup1Item1->isChecked();
    return v;
}

// TFormWeightEdit -----------------------------------------------------------------------------------------

TFormWeightEdit::TFormWeightEdit(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormWeightEdit>())
{
    fUi->setupUi(this);
    CommonFrame(this, QStringLiteral("FormWeightEdit"), fUi->btnOk, fUi->btnCancel);
    // The text starts empty, and whatever is typed later stays from one showing to the next.
    fUi->cxComboBox1->setCurrentText(QString());
    fUi->cxDateEdit1->setDate(Today());
    // A unit button adds its sign and hands the typing back to the text: left with the focus, it took the
    // Enter meant for "Ok" and added its sign once more ("24°C°C").
    for (const auto &unit : {std::pair{fUi->cxButton3, QStringLiteral(u"°C")},
                             std::pair{fUi->cxButton4, QStringLiteral(u"°F")}}) {
        QPushButton *button = unit.first;
        const QString sign = unit.second;
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, sign] {
            // The sign is added to whatever is typed, so pressing the button twice adds it twice.
            fUi->cxComboBox1->setCurrentText(fUi->cxComboBox1->currentText() + sign);
            fUi->cxComboBox1->setFocus(Qt::OtherFocusReason);
        });
    }
    // A checked box disables the date editor together with its caption and "today" button.
    connect(fUi->cxCheckBox1, &QCheckBox::toggled, this,
            [this](bool on) { SetItemEnabled(this, fUi->cxDateEdit1, !on); });
}

TFormWeightEdit::~TFormWeightEdit() = default;

void TFormWeightEdit::ApplyDateLimits() { LimitDateEdit(fUi->cxDateEdit1, MinDate, MaxDate); }

void TFormWeightEdit::FormShow()
{
    ApplyDateLimits();
    // The enabled state is applied again at each showing, from the check box as it was left.
    SetItemEnabled(this, fUi->cxDateEdit1, !fUi->cxCheckBox1->isChecked());
}

int TFormWeightEdit::Execute()
{
    FormShow();
    return RunModal(*this);
}

TFormWeightEdit::TValues TFormWeightEdit::Values() const
{
    // Returns the typed text and the check box state; the date editor is not read here.
    return {fUi->cxComboBox1->currentText(), fUi->cxCheckBox1->isChecked()};
}

// TFormTimetable ------------------------------------------------------------------------------------------

TFormTimetable::TFormTimetable(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormTimetable>())
{
    fUi->setupUi(this);
    CommonFrame(this, QStringLiteral("FormTimetable"), fUi->btnOk, fUi->btnCancel);
    fActions = new QButtonGroup(this);
    fActions->setObjectName(QStringLiteral("cxRadioGroup1Buttons"));
    const QList<QRadioButton *> items = {fUi->cxRadioGroup1Item0, fUi->cxRadioGroup1Item1, fUi->cxRadioGroup1Item2,
                                         fUi->cxRadioGroup1Item3, fUi->cxRadioGroup1Item4, fUi->cxRadioGroup1Item5};
    // Each action's id is its position in this list, from 0 to 5, and checkedId gives -1 while
    // none is chosen.
    for (int i = 0; i < items.size(); ++i)
        fActions->addButton(items.at(i), i);
    // "Ok" with no action chosen would change nothing but fill the tables anew, which takes every @-mark
    // away: it waits for an action (Enter on a disabled default button does nothing).
    fUi->btnOk->setEnabled(false);
    // idToggled fires both for the button turning off and for the one turning on, and checkedId
    // settles the final state.
    connect(fActions, &QButtonGroup::idToggled, this, [this] { fUi->btnOk->setEnabled(fActions->checkedId() >= 0); });
    // No change can make a journal longer than it may be; the engine refuses the rest with a message.
    fUi->cxSpinEdit1->setMaximum(int(daycount::kMaxJournalDays));
    connect(fUi->cxSpinEdit1, &QSpinBox::valueChanged, this, [this] { cxSpinEdit1PropertiesChange(); });
    cxSpinEdit1PropertiesChange();
}

TFormTimetable::~TFormTimetable() = default;

void TFormTimetable::cxSpinEdit1PropertiesChange()
{
    // The suffix holds the day word matching the current value, and it is rewritten at every
    // change.
    fUi->cxSpinEdit1->setSuffix(QStringLiteral(". ") + GetDaysWord(fUi->cxSpinEdit1->value()));
}

void TFormTimetable::FormShow() { cxSpinEdit1PropertiesChange(); }

int TFormTimetable::Execute()
{
    FormShow();
    return RunModal(*this);
}

TFormTimetable::TValues TFormTimetable::Values() const
{
    // The chosen action's id, or -1, with the number of days.
    return {fActions->checkedId(), uint32_t(fUi->cxSpinEdit1->value())};
}

// TFormDaysCheck ------------------------------------------------------------------------------------------

TFormDaysCheck::TFormDaysCheck(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormDaysCheck>())
{
    fUi->setupUi(this);
    CommonFrame(this, QStringLiteral("FormDaysCheck"), fUi->btnOk, fUi->btnCancel);
}

TFormDaysCheck::~TFormDaysCheck() = default;
// From and To return the editors' raw values, and their order is not checked here.
int TFormDaysCheck::From() const { return fUi->cxSpinEdit3->value(); }
int TFormDaysCheck::To() const { return fUi->cxSpinEdit4->value(); }
int TFormDaysCheck::Execute() { return RunModal(*this); }

// TFormAlbumName ------------------------------------------------------------------------------------------

TFormAlbumName::TFormAlbumName(QWidget *parent) : QDialog(parent), fUi(std::make_unique<Ui::TFormAlbumName>())
{
    fUi->setupUi(this);
    CommonFrame(this, QStringLiteral("FormAlbumName"), fUi->btnOk, fUi->btnCancel);
    // Only Ok is shown, but Escape or closing the window still rejects the dialog.
    fUi->btnCancel->hide();
    fUi->cxComboBox1->setCurrentText(QString());
    // The box's own completion ignores the case of every letter, and Enter then swaps the typed text for
    // the list's "Лето" when "лето" was typed: album names are matched by the engine, not by the box.
    if (QCompleter *completer = fUi->cxComboBox1->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
}

TFormAlbumName::~TFormAlbumName() = default;
// The typed text is returned as it stands, with its case unchanged, as the completer setting above
// requires.
QString TFormAlbumName::AlbumName() const { return fUi->cxComboBox1->currentText(); }
int TFormAlbumName::Execute() { return RunModal(*this); }

} // namespace sprout
