// The charts tab of the project window: the charts list, the series list with their points, the chart
// and its option bar. The handlers collect the user's choices in the chart dialogs and pass them to the
// engine's chart operations, which store, save and draw.
#include "engine/engine/JournalColumns.h"
#include "engine/engine/SproutholdEngine.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"
#include "ui/dialogs/ChartDialogs.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/ColorComboBox.h"
#include "ui/project/FormProjectView.h"
#include "ui/project/TabBars.h"

#include "ui_FormProjectView.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace sprout {
namespace {

// The entry of the colour list a new series starts with.
constexpr int kNewSerieColorEntry = 15;
constexpr quint32 kWhite = 0x00FFFFFF;
// The navigators' own button numbers.
constexpr int kNavigatorNew = 16;
// Edit and Delete follow New in steps of one, matching the numbers Navigator gives its three
// buttons (kNavigatorNew + i).
constexpr int kNavigatorEdit = 17;
constexpr int kNavigatorDelete = 18;

// Sets record to the focused record index, or to -1 when the controller is null or the index lies
// outside 0 to RecordCount - 1; returns whether it is valid. With 3 records and a focused index of
// 3 it gives -1 and false.
bool Focused(const TGridDataController *data, int &record)
{
    record = data ? data->FocusedRecordIndex() : -1;
    if (!data || record < 0 || record >= data->RecordCount())
        record = -1;
    return record >= 0;
}

// Adds one action with an object name to a context menu and returns it, for connecting.
QAction *Item(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// A list's own navigator: three buttons under its table.
void Navigator(QWidget *host, const QString &name, QToolButton *(&buttons)[3], const QStringList &tips,
               std::function<void(int)> click)
{
    // Builds a tool bar of three buttons (+, ✎, −) under the host's table and adds it to the
    // host's layout, which must already exist. Buttons are named name plus 16, 17, 18. Each click
    // calls click with kNavigatorNew + i, so the third button (i = 2) passes 18, kNavigatorDelete.
    // The buttons are stored in buttons so UpdateChartButtons can enable and disable them.
    auto *bar = new QToolBar(host);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    const QStringList symbols = {QStringLiteral("+"), QStringLiteral(u"✎"), QStringLiteral(u"−")};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(bar);
        b->setObjectName(name + QString::number(kNavigatorNew + i));
        b->setText(symbols.at(i));
        b->setToolTip(tips.at(i));
        bar->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, host, [click, i] { click(kNavigatorNew + i); });
        buttons[i] = b;
    }
    host->layout()->addWidget(bar);
}

} // namespace

void TFormProjectView::SetupChartsTab()
{
    // The engine's show-values flag starts from the option button's checked state;
    // ChartOptionClick keeps the two in step afterwards.
    MioVerdello->ChartShowValues = dxBarButton185->isChecked();

    // The charts tool bar sits alone in its dock, with no margins.
    auto *bar = new QToolBar(fUi->dxBarDockCharts);
    bar->setObjectName(QStringLiteral("dxBarCharts"));
    bar->setIconSize(QSize(16, 16));
    auto *dock = new QVBoxLayout(fUi->dxBarDockCharts);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->addWidget(bar);
    auto command = [bar](const char *name, const QString &caption) {
        QAction *a = bar->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    dxBarButton140 = command("dxBarButton140", QStringLiteral(u"Новый график"));
    dxBarButton147 = command("dxBarButton147", QStringLiteral(u"Добавить серию"));
    dxBarButton139 = command("dxBarButton139", QStringLiteral(u"Точка"));
    dxBarButton150 = command("dxBarButton150", QStringLiteral(u"Точки"));
    // The bar's commands pass true, so the commands' enabled state is refreshed after the new
    // chart or series; the charts menu's item and the navigators pass false.
    connect(dxBarButton140, &QAction::triggered, this, [this] { NewChartClick(true); });
    connect(dxBarButton147, &QAction::triggered, this, [this] { NewSerieClick(true); });
    connect(dxBarButton139, &QAction::triggered, this, [this] { dxBarButton139Click(); });
    connect(dxBarButton150, &QAction::triggered, this, [this] { dxBarButton150Click(); });

    dxBarPopupMenu2 = new QMenu(this);
    dxBarPopupMenu2->setObjectName(QStringLiteral("dxBarPopupMenu2"));
    dxBarButton141 = Item(dxBarPopupMenu2, QStringLiteral("dxBarButton141"), QStringLiteral(u"Новый график"));
    dxBarButton148 = Item(dxBarPopupMenu2, QStringLiteral("dxBarButton148"), QStringLiteral(u"Переименовать"));
    dxBarButton146 = Item(dxBarPopupMenu2, QStringLiteral("dxBarButton146"), QStringLiteral(u"Удалить"));
    connect(dxBarButton141, &QAction::triggered, this, [this] { NewChartClick(false); });
    connect(dxBarButton148, &QAction::triggered, this, [this] { RenameChartClick(); });
    connect(dxBarButton146, &QAction::triggered, this, [this] { DeleteChartClick(); });

    dxBarPopupMenu3 = new QMenu(this);
    dxBarPopupMenu3->setObjectName(QStringLiteral("dxBarPopupMenu3"));
    dxBarButton149 = Item(dxBarPopupMenu3, QStringLiteral("dxBarButton149"), QStringLiteral(u"Добавить серию"));
    dxBarButton151 = Item(dxBarPopupMenu3, QStringLiteral("dxBarButton151"), QStringLiteral(u"Редактировать"));
    dxBarButton152 = Item(dxBarPopupMenu3, QStringLiteral("dxBarButton152"), QStringLiteral(u"Удалить"));
    connect(dxBarButton149, &QAction::triggered, this, [this] { NewSerieClick(true); });
    connect(dxBarButton151, &QAction::triggered, this, [this] { EditSerieClick(); });
    connect(dxBarButton152, &QAction::triggered, this, [this] { DeleteSerieClick(); });

    dxBarPopupMenu5 = new QMenu(this);
    dxBarPopupMenu5->setObjectName(QStringLiteral("dxBarPopupMenu5"));
    dxBarButton157 = Item(dxBarPopupMenu5, QStringLiteral("dxBarButton157"), QStringLiteral(u"Удалить точку"));
    connect(dxBarButton157, &QAction::triggered, this, [this] { dxBarButton157Click(); });
    // Each menu refreshes the commands' enabled state just before it opens, so its items match the
    // current focus.
    for (QMenu *menu : {dxBarPopupMenu2, dxBarPopupMenu3, dxBarPopupMenu5})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateChartButtons(); });

    Navigator(fUi->cxGrid7TableView1Host, QStringLiteral("cxGrid7Navigator"), cxGrid7NavigatorButtons,
              {QStringLiteral(u"Новый график"), QStringLiteral(u"Переименовать"), QStringLiteral(u"Удалить")},
              [this](int b) { cxGrid7TableView1NavigatorButtonsButtonClick(b); });
    Navigator(fUi->cxGrid6TableView1Host, QStringLiteral("cxGrid6Navigator"), cxGrid6NavigatorButtons,
              {QStringLiteral(u"Добавить серию"), QStringLiteral(u"Редактировать"), QStringLiteral(u"Удалить")},
              [this](int b) { cxGrid6TableView1NavigatorButtonsButtonClick(b); });

    // The charts grid's popup is attached once the grid is made. Its record callback focuses the
    // record it is given, so the menu's commands, which all read the focus, act on that record.
    OnGridMade(cxGrid7TableView1, [this](TGridControl &grid) {
        AttachTablePopup(grid.MasterTable(), dxBarPopupMenu2,
                   [this](int record) { cxGrid7TableView1->FocusRecord(cxGrid7TableView1->DataController(), record); });
    });
    // The series grid's master table gets the series menu and its detail table (the points) the
    // point menu; a point is focused through the detail's own data controller.
    if (TGridControl *grid = GridOf(cxGrid6TableView1)) {
        AttachTablePopup(grid->MasterTable(), dxBarPopupMenu3,
                   [this](int record) { cxGrid6TableView1->FocusRecord(cxGrid6TableView1->DataController(), record); });
        if (TGridTable *detail = grid->DetailTable())
            AttachTablePopup(detail, dxBarPopupMenu5, [this, detail](int record) {
                if (TGridDataController *data = detail->Data())
                    cxGrid6TableView2->FocusRecord(data, record);
            });
    }

    // While fChartFocusDetached is set (during DeleteChart) focus changes caused by the engine's
    // refill are ignored; DeleteChartClick then loads the chart that ends up focused itself.
    connect(cxGrid7TableView1->DataController(), &TGridDataController::FocusedRecordChanged, this, [this] {
        if (!fChartFocusDetached)
            cxGrid7TableView1FocusedRecordChanged();
    });
    TGridDataController *series = cxGrid6TableView1->DataController();
    connect(series, &TGridDataController::FocusedRecordChanged, this, [this] {
        if (!fSerieFocusDetached)
            cxGrid6TableView1FocusedRecordChanged();
    });
    // The commands follow the series list as the engine refills it.
    connect(series, &TGridDataController::UpdateEnded, this, [this] { UpdateChartButtons(); });
    connect(series, &TGridDataController::DetailFocusedRecordChanged, this, [this] { UpdateChartButtons(); });
    // Only edits of the visibility column are passed on; other edited columns are ignored here.
    connect(cxGrid6TableView1, &TGridTableView::EditValueChanged, this, [this](int record, int column) {
        if (column == journalcols::kSerieVisible)
            cxGrid6TableView1Column2PropertiesEditValueChanged(record);
    });

    // A change of either axis field stores both maxima of the focused chart; SetAxisFields sets
    // fAxisEventsDetached to keep its own changes from doing so.
    connect(cxBarEditItemXaxis, &QSpinBox::valueChanged, this, [this] { AxisPropertiesEditValueChanged(); });
    connect(cxBarEditItemYaxis, &QDoubleSpinBox::valueChanged, this, [this] { AxisPropertiesEditValueChanged(); });
    for (QAction *option : {dxBarButton143, dxBarButton144, dxBarButton145, dxBarButton185})
        connect(option, &QAction::triggered, this, [this, option] { ChartOptionClick(option); });

    // Sets the commands' first enabled state from the grids as they are at set-up.
    UpdateChartButtons();
}

// State ------------------------------------------------------------------------------------------------

int TFormProjectView::FocusedChart() const
{
    // The focused chart's row, or -1 when the charts grid has no valid focus.
    int c = -1;
    Focused(cxGrid7TableView1->DataController(), c);
    return c;
}

int TFormProjectView::FocusedSerie() const
{
    int s = -1;
    Focused(cxGrid6TableView1->DataController(), s);
    return s;
}

// The focused point's row within the focused series' detail; -1 when no series is focused or the
// detail has no valid focus. A null detail from ExistingDetail is handled by Focused.
int TFormProjectView::FocusedPoint() const
{
    const int s = FocusedSerie();
    if (s < 0)
        return -1;
    int p = -1;
    Focused(cxGrid6TableView1->DataController()->ExistingDetail(s), p);
    return p;
}

// Points into the engine's chart records, or nullptr when there are none or Chart is out of range;
// callers copy the series before the engine changes the records.
const TChartSerieItems *TFormProjectView::ChartSeries(int Chart) const
{
    const TSproutholdCharts *charts = MioVerdello->ChartRecords();
    if (!charts || Chart < 0 || Chart >= charts->size())
        return nullptr;
    return &charts->at(Chart).SerieItems;
}

void TFormProjectView::UpdateChartButtons()
{
    if (!dxBarButton157)
        return; // still being set up
    // The rules: renaming and deleting a chart and adding a series need a focused chart; editing
    // series and adding points need a chart with at least one series; deleting a series needs a
    // focused series; deleting a point needs a focused point. Example: a focused chart with two
    // series, none focused, enables the point commands but not series delete.
    const bool c = FocusedChart() >= 0;
    const bool s = cxGrid6TableView1->DataController()->RecordCount() > 0;
    const bool f = FocusedSerie() >= 0;
    const bool p = FocusedPoint() >= 0;
    cxGrid7NavigatorButtons[1]->setEnabled(c);
    cxGrid7NavigatorButtons[2]->setEnabled(c);
    cxGrid6NavigatorButtons[0]->setEnabled(c);
    cxGrid6NavigatorButtons[1]->setEnabled(c && s);
    cxGrid6NavigatorButtons[2]->setEnabled(c && f);
    for (QAction *a : {dxBarButton147, dxBarButton149, dxBarButton148, dxBarButton146})
        a->setEnabled(c);
    for (QAction *a : {dxBarButton139, dxBarButton150, dxBarButton151})
        a->setEnabled(c && s);
    dxBarButton152->setEnabled(c && f);
    dxBarButton157->setEnabled(f && p);
}

// Shows a chart's stored maxima in the axis fields; nothing changes when Chart is out of range.
// The X maximum is clamped to the spin box's maximum: a stored value above it is shown as the
// maximum.
void TFormProjectView::SetAxisFields(int Chart)
{
    const TSproutholdCharts *charts = MioVerdello->ChartRecords();
    if (!charts || Chart < 0 || Chart >= charts->size())
        return;
    const TSproutholdChart &chart = charts->at(Chart);
    // Showing a chart must not store its maxima back.
    fAxisEventsDetached = true;
    cxBarEditItemYaxis->setValue(double(chart.YAxisMaxView));
    cxBarEditItemXaxis->setValue(int(std::min<quint32>(chart.XAxisMaxView, quint32(cxBarEditItemXaxis->maximum()))));
    fAxisEventsDetached = false;
}

// Charts -----------------------------------------------------------------------------------------------

void TFormProjectView::cxGrid7TableView1FocusedRecordChanged()
{
    // A focus change loads the newly focused chart (with true), then refreshes the commands and
    // the axis fields; with no focus only the commands change.
    const int c = FocusedChart();
    if (c >= 0)
        MioVerdello->LoadChart(c, true);
    UpdateChartButtons();
    SetAxisFields(c);
}

// A new chart takes the current axis fields as its maxima; the name dialog starts empty.
void TFormProjectView::NewChartClick(bool FromBar)
{
    TFormChartName *f = DialogOf(FormChartName, this);
    f->cxTextEdit1->clear();
    if (f->Execute() != QDialog::Accepted)
        return;
    ShowJournalError(MioVerdello->NewChart(f->cxTextEdit1->text(), cxBarEditItemYaxis->value(),
                                           quint32(cxBarEditItemXaxis->value())));
    if (FromBar)
        UpdateChartButtons();
}

void TFormProjectView::RenameChartClick()
{
    const int c = FocusedChart();
    if (c < 0)
        return;
    TFormChartName *f = DialogOf(FormChartName, this);
    // Renaming starts from the name shown in the charts grid and also passes the axis fields'
    // current values.
    f->cxTextEdit1->setText(cxGrid7TableView1->DataController()->Value(c, journalcols::kChartName).toString());
    if (f->Execute() != QDialog::Accepted)
        return;
    ShowJournalError(MioVerdello->EditChart(c, f->cxTextEdit1->text(), cxBarEditItemXaxis->value(),
                                            cxBarEditItemYaxis->value()));
}

void TFormProjectView::DeleteChartClick()
{
    const int c = FocusedChart();
    if (c < 0 || !ConfirmDelete(QStringLiteral(u"Удалить выбранный график?")))
        return;
    // The focus signals raised while the engine refills the grid are ignored; the chart that ends
    // up focused is loaded once, afterwards.
    fChartFocusDetached = true;
    const TEngineResult done = MioVerdello->DeleteChart(c);
    fChartFocusDetached = false;
    MioVerdello->LoadChart(FocusedChart(), true);
    UpdateChartButtons();
    // The chart that took the focus is drawn: the axis fields show its maxima, or the next change of one
    // field would store the deleted chart's other maximum into it.
    SetAxisFields(FocusedChart());
    ShowJournalError(done);
}

void TFormProjectView::cxGrid7TableView1NavigatorButtonsButtonClick(int Button)
{
    switch (Button) {
    case kNavigatorNew:
        NewChartClick(false);
        break;
    case kNavigatorEdit:
        RenameChartClick();
        break;
    case kNavigatorDelete:
        DeleteChartClick();
        break;
    default:
        break;
    }
}

// Series -----------------------------------------------------------------------------------------------

void TFormProjectView::NewSerieClick(bool FromBarOrMenu)
{
    // Needs a focused chart. The colour list starts at entry kNewSerieColorEntry, or at its last
    // entry when the list is shorter: a list of 10 entries starts at entry 9.
    if (FocusedChart() < 0)
        return;
    TFormSerie *f = DialogOf(FormSerie, this);
    f->cxColorComboBox1->setCurrentIndex(std::min(kNewSerieColorEntry, f->cxColorComboBox1->count() - 1));
    f->cxComboBox1->clear();
    f->cxComboBox1->setEditText(QString());
    if (f->Execute() != QDialog::Accepted)
        return;
    ShowJournalError(MioVerdello->NewChartSerie(f->cxComboBox1->currentText(), f->cxColorComboBox1->ColorValue()));
    if (FromBarOrMenu)
        UpdateChartButtons();
}

void TFormProjectView::EditSerieClick()
{
    // The dialog works on a copy of the focused chart's series and starts with the focused series
    // chosen (-1 when none); the series finally chosen in the dialog is the one changed, and
    // nothing is done when none is chosen.
    const int c = FocusedChart();
    const TChartSerieItems *series = ChartSeries(c);
    if (!series || series->isEmpty())
        return;
    TFormSerieEdit *f = DialogOf(FormSerieEdit, this);
    f->ChartSerieItems = *series;
    f->cxColorComboBox1->SetDefaultColor(kWhite);
    f->cxColorComboBox1->SetColorValue(kWhite);
    f->cxTextEdit1->clear();
    FillSerieList(*f->cxColorComboBox2, f->ChartSerieItems);
    f->cxColorComboBox2->setCurrentIndex(FocusedSerie());
    f->UpdateX();
    if (f->Execute() != QDialog::Accepted)
        return;
    const int s = f->cxColorComboBox2->currentIndex();
    if (s < 0)
        return;
    ShowJournalError(MioVerdello->EditChartSerie(c, s, f->cxTextEdit1->text(), f->cxColorComboBox1->ColorValue()));
}

void TFormProjectView::DeleteSerieClick()
{
    const int c = FocusedChart(), s = FocusedSerie();
    if (c < 0 || s < 0 || !ConfirmDelete(QStringLiteral(u"Удалить выбранную серию?")))
        return;
    // As in DeleteChartClick, series focus changes during the engine's refill are ignored.
    fSerieFocusDetached = true;
    const TEngineResult done = MioVerdello->DeleteChartSerie(c, s);
    fSerieFocusDetached = false;
    UpdateChartButtons();
    ShowJournalError(done);
}

void TFormProjectView::cxGrid6TableView1NavigatorButtonsButtonClick(int Button)
{
    switch (Button) {
    case kNavigatorNew:
        NewSerieClick(false);
        break;
    case kNavigatorEdit:
        EditSerieClick();
        break;
    case kNavigatorDelete:
        DeleteSerieClick();
        break;
    default:
        break;
    }
}

void TFormProjectView::cxGrid6TableView1FocusedRecordChanged()
{
    cxGrid6NavigatorButtons[2]->setEnabled(FocusedSerie() >= 0);
    UpdateChartButtons();
}

void TFormProjectView::cxGrid6TableView1Column2PropertiesEditValueChanged(int Serie)
{
    // Serie is the edited row; its visibility is read back from the grid and applied to that
    // series of the focused chart.
    const bool shown = cxGrid6TableView1->DataController()->Value(Serie, journalcols::kSerieVisible).toBool();
    MioVerdello->ChartSerieVisible(FocusedChart(), Serie, shown);
}

// Points -----------------------------------------------------------------------------------------------

void TFormProjectView::dxBarButton139Click()
{
    // Needs a focused chart with at least one series. The dialog works on a copy and starts with
    // the focused series chosen; the point goes to the series chosen at the end, with x and y from
    // the two spin edits.
    const TChartSerieItems *series = ChartSeries(FocusedChart());
    if (!series || series->isEmpty())
        return;
    TFormChartCoordinates *f = DialogOf(FormChartCoordinates, this);
    f->ChartSerieItems = *series;
    FillSerieList(*f->cxColorComboBox1, f->ChartSerieItems);
    f->cxColorComboBox1->setCurrentIndex(FocusedSerie());
    f->UpdateSerieCombo();
    f->cxButton2->setEnabled(FocusedSerie() >= 0);
    if (f->Execute() != QDialog::Accepted)
        return;
    const int s = f->cxColorComboBox1->currentIndex();
    if (s < 0)
        return;
    const TEngineResult done = MioVerdello->NewChartPoint(s, f->cxSpinEdit1->value(), f->cxSpinEdit2->value());
    // The redraw fills the series list anew: the series the point went to stays the chosen one, for the next.
    FocusSerie(s);
    ShowJournalError(done);
}

void TFormProjectView::dxBarButton150Click()
{
    // The points dialog works on its own copy of the series, and the engine takes the whole edited
    // list (VarChartSerieItems) at once.
    const TChartSerieItems *series = ChartSeries(FocusedChart());
    if (!series || series->isEmpty())
        return;
    TFormChartPoints *f = DialogOf(FormChartPoints, this);
    f->SetSeries(*series);
    if (f->Execute() != QDialog::Accepted)
        return;
    ShowJournalError(MioVerdello->NewChartPoints(f->VarChartSerieItems));
}

// Rows outside the series list are ignored, so a stale index cannot move the focus.
void TFormProjectView::FocusSerie(int Serie)
{
    TGridDataController *series = cxGrid6TableView1->DataController();
    if (Serie >= 0 && Serie < series->RecordCount())
        cxGrid6TableView1->FocusRecord(series, Serie);
}

void TFormProjectView::dxBarButton157Click()
{
    // Deleting a point needs a focused chart, series and point, and the user's confirmation.
    const int c = FocusedChart(), s = FocusedSerie(), p = FocusedPoint();
    if (c < 0 || s < 0 || p < 0 || !ConfirmDelete(QStringLiteral(u"Удалить выбранную точку?")))
        return;
    ShowJournalError(MioVerdello->DeleteChartPoint(c, s, p));
}

// Option bar -------------------------------------------------------------------------------------------

void TFormProjectView::AxisPropertiesEditValueChanged()
{
    // Ignored while SetAxisFields is showing a chart or when no chart is focused; otherwise both
    // fields are stored together.
    const int c = FocusedChart();
    if (fAxisEventsDetached || c < 0)
        return;
    ShowJournalError(MioVerdello->ChangeChartMaxXY(c, cxBarEditItemXaxis->value(), cxBarEditItemYaxis->value()));
}

void TFormProjectView::ChartOptionClick(QAction *Button)
{
    TSproutholdEngine &e = *MioVerdello;
    // Each of the four option buttons sets one engine flag from its checked state; the focused
    // chart is then loaded again with false, unlike the focus change, which passes true.
    const bool down = Button->isChecked();
    if (Button == dxBarButton143)
        e.ChartCrossVisible = down;
    else if (Button == dxBarButton144)
        e.ChartYGridVisible = down;
    else if (Button == dxBarButton145)
        e.ChartXGridVisible = down;
    else if (Button == dxBarButton185)
        e.ChartShowValues = down;
    const int c = FocusedChart();
    if (c >= 0)
        e.LoadChart(c, false);
}

} // namespace sprout
