// The journal tab of the project window: its bars, pop-up menus, grid events, enabled states, @-marking
// and today's row colour. The commands that open dialogs are in JournalTabCommands.cpp.
#include "ui/project/JournalTab.h"

#include "engine/engine/SproutholdEngine.h"
#include "platform/grid/GridWidgets.h"
#include "platform/richtext/RichEdit.h"
#include "platform/shelllist/ShellListModel.h"
#include "platform/shelllist/ShellListView.h"
#include "ui/common/SaveKey.h"
#include "ui/project/FormProjectView.h"
#include "ui/common/ProjectGrids.h"
#include "ui/project/TabBars.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace sprout {
namespace {

using namespace journalcols;
// Pictures of the reminders tab: without and with reminders on the focused day.
constexpr int kRemindTabPicture = 2;
// These are indexes into the EventPictures list used by UpdateRemindTabIcon.
constexpr int kRemindTabPictureFull = 10;

bool CellNotEmpty(const QVariant &cell)
{
    // Invalid, null and empty-text values all count as empty. A number 0 still counts as content,
    // since its text is "0".
    return cell.isValid() && !cell.isNull() && !cell.toString().isEmpty();
}

// The day-grid column a "mark all with ..." kind (4..10) looks at; -1 for the other kinds.
int DayMarkColumn(int Kind)
{
    // Kinds 4 to 10 follow the order of the "@" menu: reminders, note, photos, power, temperature,
    // humidity, CO2.
    switch (Kind) {
    case 4:
        return kDayReminds;
    case 5:
        return kDayNote;
    case 6:
        return kDayPhotos;
    case 7:
        return kDayPower;
    case 8:
        return kDayTemperature;
    case 9:
        return kDayRh;
    case 10:
        return kDayCo2;
    default:
        return -1;
    }
}

} // namespace

// Pure rules -----------------------------------------------------------------------------------------------

std::optional<QColor> TodayCellBackground(int TodayIndex, TTodayGrid Grid, const TGridCellInfo &Cell)
{
    // Only today's row is coloured, and no row is when TodayIndex is -1. On rows that are not
    // focused, every cell gets today's colour.
    if (TodayIndex < 0 || Cell.Record != TodayIndex)
        return std::nullopt;
    if (Cell.RowFocused) {
        // Columns 0 to lastKept (kDayWeek for days, kFeedMark for feeding) keep today's colour
        // even on the focused row.
        const int lastKept = Grid == TTodayGrid::Days ? kDayWeek : kFeedMark;
        const bool firstFour = Cell.Column >= 0 && Cell.Column <= lastKept;
        // The focus colour marks the rest of the focused row; a feeding table shows it only while focused.
        if (Grid == TTodayGrid::Days && !firstFour)
            return std::nullopt;
        // Take a feeding table with today's row focused: a cell past kFeedMark gets no colour
        // while the view has focus, and gets today's colour when it does not. The day grid drops
        // these cells whatever the view's focus.
        if (Grid == TTodayGrid::Feeding && Cell.ViewFocused && !firstFour)
            return std::nullopt;
    }
    return TodayRowColor();
}

bool DayCellHasContent(int Column, const QVariant &Cell)
{
    // Only the content columns can report content. Any other column, including the -1 that
    // DayMarkColumn returns for other kinds, gives false.
    switch (Column) {
    case kDayReminds:
    case kDayNote:
    case kDayPhotos:
    case kDayTemperature:
    case kDayRh:
    case kDayCo2:
        return CellNotEmpty(Cell);
    case kDayPower:
        // Cells of days outside the engine's reach hold no text: they used nothing.
        return CellNotEmpty(Cell) && Cell.toString() != QStringLiteral(u"0 кВат/день");
    default:
        return false;
    }
}

// Set-up ---------------------------------------------------------------------------------------------------

void TFormProjectView::SetupJournalTab()
{
    // The order matters. UpdateToolbarButtons uses the menu item dxBarButtonFeedingToday made in
    // CreateJournalMenus, and the menus fill the "@" submenus that CreateJournalBars makes.
    CreateJournalBars();
    CreateJournalMenus();
    ConnectJournalGrids();
    UpdateToolbarButtons();
    UpdateRemindTabIcon();
}

void TFormProjectView::CreateJournalBars()
{
    // The docks are found by object name among this window's children.
    auto host = [this](const char *name) { return findChild<QWidget *>(QString::fromLatin1(name)); };

    QToolBar *days = BarIn(host("dxBarDockTimetable"), QStringLiteral("dxBarTimetable"));
    dxBarSubItemDayMarks = SubMenu(days, QStringLiteral("dxBarSubItemDayMarks"), QStringLiteral("@"));
    dxBarButtonTimetable = Command(this, days, QStringLiteral("dxBarButtonTimetable"), QStringLiteral(u"Расписание"));
    dxBarButtonGoToDay = Command(this, days, QStringLiteral("dxBarButtonGoToDay"), QStringLiteral(u"На сегодня"));

    // The reminders bar's commands belong to the reminders; the tab only keeps their enabled state.
    QToolBar *reminds = BarIn(host("dxBarDockReminds"), QStringLiteral("dxBarReminds"));
    dxBarButton3 = Command(this, reminds, QStringLiteral("dxBarButton3"), QStringLiteral(u"Добавить"));
    dxBarButton10 = Command(this, reminds, QStringLiteral("dxBarButton10"), QStringLiteral(u"Редактировать"));
    dxBarButton11 = Command(this, reminds, QStringLiteral("dxBarButton11"), QStringLiteral(u"Удалить"));

    QToolBar *electro = BarIn(host("dxBarDockElectro"), QStringLiteral("dxBarElectro"));
    dxBarButtonDeviceAdd = Command(this, electro, QStringLiteral("dxBarButtonDeviceAdd"), QStringLiteral(u"Добавить"));
    dxBarButtonDeviceEdit
        = Command(this, electro, QStringLiteral("dxBarButtonDeviceEdit"), QStringLiteral(u"Редактировать"));
    dxBarButtonDeviceDelete
        = Command(this, electro, QStringLiteral("dxBarButtonDeviceDelete"), QStringLiteral(u"Удалить"));

    QToolBar *note = BarIn(host("dxBarDockNote"), QStringLiteral("dxBarNote"));
    dxBarButtonNoteSave = Command(this, note, QStringLiteral("dxBarButtonNoteSave"), QStringLiteral(u"Сохранить"));
    GiveSaveKey(*dxBarButtonNoteSave, *host("cxTabSheetNote"));
    dxBarButtonNoteTime = Command(this, note, QStringLiteral("dxBarButtonNoteTime"), QStringLiteral(u"[Время]"));
    dxBarButtonNotePaste = Command(this, note, QStringLiteral("dxBarButtonNotePaste"), QStringLiteral(u"Вставить"));

    QToolBar *media = BarIn(host("dxBarDockMedia"), QStringLiteral("dxBarMedia"));
    dxBarButtonMediaAdd = Command(this, media, QStringLiteral("dxBarButtonMediaAdd"), QStringLiteral(u"Добавить"));
    dxBarButtonMediaDelete = Command(this, media, QStringLiteral("dxBarButtonMediaDelete"), QStringLiteral(u"Удалить"));

    QToolBar *soils = BarIn(host("dxBarDockSoils"), QStringLiteral("dxBarSoils"));
    dxBarButtonSoilAdd = Command(this, soils, QStringLiteral("dxBarButtonSoilAdd"), QStringLiteral(u"Добавить"));
    dxBarButtonSoilEdit = Command(this, soils, QStringLiteral("dxBarButtonSoilEdit"), QStringLiteral(u"Редактировать"));
    dxBarButtonSoilDelete = Command(this, soils, QStringLiteral("dxBarButtonSoilDelete"), QStringLiteral(u"Удалить"));

    QToolBar *plants = BarIn(host("dxBarDockPlants"), QStringLiteral("dxBarPlants"));
    dxBarSubItemPlantMarks = SubMenu(plants, QStringLiteral("dxBarSubItemPlantMarks"), QStringLiteral("@"));
    dxBarButtonPlantNew = Command(this, plants, QStringLiteral("dxBarButtonPlantNew"), QStringLiteral(u"Новое растение"));
    dxBarButtonPlantEdit
        = Command(this, plants, QStringLiteral("dxBarButtonPlantEdit"), QStringLiteral(u"Редактировать"));
    dxBarButtonPlantDelete = Command(this, plants, QStringLiteral("dxBarButtonPlantDelete"), QStringLiteral(u"Удалить"));
    dxBarButtonPlantStuff
        = Command(this, plants, QStringLiteral("dxBarButtonPlantStuff"), QStringLiteral(u"Внести раствор"));

    // The reminder commands are left out of this table, so no handler is connected to them here.
    const QList<std::pair<QAction *, void (TFormProjectView::*)()>> handlers = {
        {dxBarButtonTimetable, &TFormProjectView::TimetableClick},
        {dxBarButtonGoToDay, &TFormProjectView::GoToDayClick},
        {dxBarButtonDeviceAdd, &TFormProjectView::DeviceAddClick},
        {dxBarButtonDeviceEdit, &TFormProjectView::DeviceEditClick},
        {dxBarButtonDeviceDelete, &TFormProjectView::DeviceDeleteClick},
        {dxBarButtonNoteSave, &TFormProjectView::NoteSaveClick},
        {dxBarButtonNoteTime, &TFormProjectView::NoteTimeClick},
        {dxBarButtonNotePaste, &TFormProjectView::NotePasteClick},
        {dxBarButtonMediaAdd, &TFormProjectView::MediaAddClick},
        {dxBarButtonMediaDelete, &TFormProjectView::MediaDeleteClick},
        {dxBarButtonSoilAdd, &TFormProjectView::SoilAddClick},
        {dxBarButtonSoilEdit, &TFormProjectView::SoilEditClick},
        {dxBarButtonSoilDelete, &TFormProjectView::SoilDeleteClick},
        {dxBarButtonPlantNew, &TFormProjectView::PlantNewClick},
        {dxBarButtonPlantEdit, &TFormProjectView::PlantEditClick},
        {dxBarButtonPlantDelete, &TFormProjectView::PlantDeleteClick},
        {dxBarButtonPlantStuff, &TFormProjectView::PlantStuffClick},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
}

void TFormProjectView::CreateJournalMenus()
{
    // An "@" menu: its mark commands (a separator before the one at Gap), a separator, its range commands.
    using TMarks = QList<std::pair<int, const char16_t *>>;
    // The items are added in list order, with a separator before index gap and one after the last
    // item. Each item's object name is the prefix plus its kind, for example
    // "dxBarButtonMarkDays4". A trigger calls mark(kind), and every new action is appended to the
    // given list.
    auto marks = [this](QMenu *menu, QList<QAction *> &actions, const TMarks &items, int gap, const QString &prefix,
                        void (TFormProjectView::*mark)(int)) {
        for (int i = 0; i < items.size(); ++i) {
            const auto &[kind, caption] = items.at(i);
            if (i == gap)
                menu->addSeparator();
            QAction *a = MenuItem(menu, QString::fromUtf16(caption), prefix + QString::number(kind));
            connect(a, &QAction::triggered, this, [this, mark, kind = kind] { (this->*mark)(kind); });
            actions.append(a);
        }
        menu->addSeparator();
    };
    auto range = [this](QMenu *menu, QList<QAction *> &actions, const char16_t *caption, const char *name,
                        int target) {
        QAction *a = MenuItem(menu, QString::fromUtf16(caption), QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, target] { MarkRange(target); });
        actions.append(a);
    };

    // Day "@" menu: kinds 2, 1, 3, then 4..10, then the range.
    marks(dxBarSubItemDayMarks, DayMarkActions,
          {{2, u"Отметить все"},
           {1, u"Снять все отметки"},
           {3, u"Инвертировать все"},
           {4, u"Отметить все с напоминаниями"},
           {5, u"Отметить все с заметкой"},
           {6, u"Отметить все с фотками"},
           {7, u"Отметить все с электричеством"},
           {8, u"Отметить все с температурой"},
           {9, u"Отметить все с влажностью"},
           {10, u"Отметить все с CO2"}},
          3, QStringLiteral("dxBarButtonMarkDays"), &TFormProjectView::MarkDays);
    range(dxBarSubItemDayMarks, DayMarkActions, u"Отметить диапазон дней ...", "dxBarButtonMarkDayRange", 0);

    // Plant "@" menu.
    marks(dxBarSubItemPlantMarks, PlantMarkActions,
          {{1, u"Отметить все растения"},
           {2, u"Снять все отметки с растений"},
           {3, u"Отметить все дни отмеченых растений"},
           {4, u"Снять отметки всех дней"}},
          2, QStringLiteral("dxBarButtonMarkPlants"), &TFormProjectView::MarkPlants);
    range(dxBarSubItemPlantMarks, PlantMarkActions, u"Отметить диапазон растений", "dxBarButtonMarkPlantRange", 1);
    range(dxBarSubItemPlantMarks, PlantMarkActions, u"Отметить диапазон дней отмеченных растений",
          "dxBarButtonMarkFeedingRange", 2);

    // Day-grid pop-up: each item runs the handler of its bar twin.
    dxBarPopupMenuDays = new QMenu(this);
    dxBarPopupMenuDays->setObjectName(QStringLiteral("dxBarPopupMenuDays"));
    // Separators are not appended, so DayPopupActions holds, in order: 0 today, 1 reminder, 2
    // device, 3 media, 4 fertiliser, 5 temperature, 6 humidity, 7 CO2, 8 timetable.
    // dxBarPopupMenuDaysPopup relies on these indexes.
    auto popup = [this](const char16_t *caption, const char *name, std::function<void()> run) {
        QAction *a = MenuItem(dxBarPopupMenuDays, QString::fromUtf16(caption), QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
        DayPopupActions.append(a);
    };
    popup(u"Показать сегодняшний день", "dxBarButtonPopupToday", [this] { GoToDayClick(); });
    dxBarPopupMenuDays->addSeparator();
    // The reminder item triggers the bar action itself, so it runs whatever is connected to that
    // action.
    popup(u"Добавить напоминание ...", "dxBarButtonPopupRemind", [this] { dxBarButton3->trigger(); });
    popup(u"Добавить электро устройство ...", "dxBarButtonPopupDevice", [this] { DeviceAddClick(); });
    popup(u"Добавить медиа файлы ...", "dxBarButtonPopupMedia", [this] { MediaAddClick(); });
    popup(u"Добавить удобрение ...", "dxBarButtonPopupSoil", [this] { SoilAddClick(); });
    dxBarPopupMenuDays->addSeparator();
    // These call the same ReadingsDialog that the grid's ellipsis buttons call with their column.
    popup(u"° Температура ...", "dxBarButtonPopupTemperature", [this] { ReadingsDialog(8); });
    popup(u"% Влажность ...", "dxBarButtonPopupRh", [this] { ReadingsDialog(9); });
    popup(u"Co² ...", "dxBarButtonPopupCo2", [this] { ReadingsDialog(10); });
    dxBarPopupMenuDays->addSeparator();
    popup(u"Изменить расписание ...", "dxBarButtonPopupTimetable", [this] { TimetableClick(); });
    connect(dxBarPopupMenuDays, &QMenu::aboutToShow, this, [this] { dxBarPopupMenuDaysPopup(); });

    dxBarPopupMenuFeeding = new QMenu(this);
    dxBarPopupMenuFeeding->setObjectName(QStringLiteral("dxBarPopupMenuFeeding"));
    dxBarButtonFeedingToday = MenuItem(dxBarPopupMenuFeeding, QStringLiteral(u"На сегодня"),
                                       QStringLiteral("dxBarButtonFeedingToday"));
    connect(dxBarButtonFeedingToday, &QAction::triggered, this, [this] { FeedingGoToDayClick(); });
    connect(dxBarPopupMenuFeeding, &QMenu::aboutToShow, this, [this] { dxBarPopupMenuFeedingPopup(); });

    // The menus open over the tables; a right click focuses the row under the mouse first.
    if (TGridControl *grid = GridOf(cxGridTimetable))
        AttachTablePopup(grid->MasterTable(), dxBarPopupMenuDays,
               [this](int record) { cxGridTimetable->FocusRecord(cxGridTimetable->DataController(), record); });
    // The feeding pop-up is attached only when the plant grid has a detail table. A right click
    // focuses the record in the detail's own data controller.
    if (TGridControl *grid = GridOf(cxGridPlants); grid && grid->DetailTable()) {
        TGridTable *detail = grid->DetailTable();
        AttachTablePopup(detail, dxBarPopupMenuFeeding, [this, detail](int record) {
            if (TGridDataController *data = detail->Data())
                cxGridPlantWhatering->FocusRecord(data, record);
        });
    }
}

void TFormProjectView::ConnectJournalGrids()
{
    TGridDataController *days = cxGridTimetable->DataController();
    connect(days, &TGridDataController::FocusedRecordChanged, this, [this] { cxGridTimetableFocusedRecordChanged(); });
    // UpdateEnded follows batched changes such as MarkDays, so the enabled states are refreshed
    // after them.
    connect(days, &TGridDataController::UpdateEnded, this, [this] { UpdateToolbarButtons(); });
    connect(cxGridTimetable, &TGridTableView::AfterPost, this, [this] { cxGridTimetableAfterPost(); });
    connect(cxGridTimetable, &TGridTableView::EllipsisButtonClicked, this,
            [this](int, int column) { ReadingsDialog(column); });

    TGridDataController *plants = cxGridPlants->DataController();
    connect(plants, &TGridDataController::FocusedRecordChanged, this, [this] { UpdateToolbarButtons(); });
    connect(plants, &TGridDataController::UpdateEnded, this, [this] { UpdateToolbarButtons(); });
    connect(cxGridPlants, &TGridTableView::AfterPost, this, [this] {
        // A posted plant row goes to the engine, and any error it returns is shown.
        ShowJournalError(MioVerdello->EditStage());
    });
    connect(cxGridPlants, &TGridTableView::DetailExpanded, this, [this](int r) { cxGridPlantsDetailExpanded(r); });
    // The gender and watering cells go to the engine as soon as their value changes, without
    // waiting for the row to be posted.
    connect(cxGridPlants, &TGridTableView::EditValueChanged, this, [this](int, int column) {
        if (column == kPlantGender)
            ShowJournalError(MioVerdello->EditGender());
        else if (column == kPlantWatering)
            ShowJournalError(MioVerdello->SetTodayWateringDone());
    });

    connect(cxGridPlantWhatering, &TGridTableView::EditValueChanged, this, [this](int, int column) {
        // Likewise for the remind and done cells of a feeding row; other edits of that row reach
        // EditStuffParams after the post.
        if (column == kFeedRemind)
            ShowJournalError(MioVerdello->SetRemind());
        else if (column == kFeedDone)
            ShowJournalError(MioVerdello->SetWateringDone());
    });
    connect(cxGridPlantWhatering, &TGridTableView::AfterPost, this, [this] {
        ShowJournalError(MioVerdello->EditStuffParams());
    });

    connect(cxGridElectro->DataController(), &TGridDataController::FocusedRecordChanged, this,
            [this] { UpdateToolbarButtons(); });
    connect(cxGridElectro->DataController(), &TGridDataController::UpdateEnded, this, [this] { UpdateToolbarButtons(); });
    connect(cxGridElectro, &TGridTableView::EditValueChanged, this, [this](int, int column) {
        // Only the on/off column is sent at once; other device cells are not handled here.
        if (column != kDeviceOn)
            return;
        ShowJournalError(MioVerdello->SetDeviceOnStatus());
    });
    for (TGridTableView *view : {cxGridReminds, cxGridSoils}) {
        connect(view->DataController(), &TGridDataController::FocusedRecordChanged, this,
                [this] { UpdateToolbarButtons(); });
        connect(view->DataController(), &TGridDataController::UpdateEnded, this, [this] { UpdateToolbarButtons(); });
    }

    connect(JamShellList1, &TShellListModel::SelectionChanged, this, [this] { UpdateToolbarButtons(); });
    connect(JamShellList1, &TShellListModel::ItemsChanged, this, [this] { UpdateToolbarButtons(); });
    // Pictures open with the desktop's program for them; no other shell command runs.
    JamShellList1View->BeforeShellCommand = [](const QString &verb) {
        // toLower here lowers every letter, unlike the ASCII-only comparison of the gallery list.
        return verb.toLower() == QStringLiteral("default");
    };

    // The timer moves TodayIndex over midnight; today's colour follows at once.
    connect(Timer1, &QTimer::timeout, this, [this] {
        // Every table view of the window is repainted, which reaches both tables that have today's
        // colour hook.
        for (QTableView *table : findChildren<QTableView *>())
            table->viewport()->update();
    });
    // The hooks read TodayIndex when each cell is painted, so a repaint is enough to move today's
    // colour.
    cxGridTimetable->SetCellStyleHook(
        [this](const TGridCellInfo &cell) { return TodayCellBackground(TodayIndex, TTodayGrid::Days, cell); });
    cxGridPlantWhatering->SetCellStyleHook(
        [this](const TGridCellInfo &cell) { return TodayCellBackground(TodayIndex, TTodayGrid::Feeding, cell); });
}

// Focus, enabled states, the reminders tab's picture ----------------------------------------------------------

int TFormProjectView::JournalFocusedDay() const
{
    const TGridDataController *days = cxGridTimetable->DataController();
    const int d = days->FocusedRecordIndex();
    const TSproutholdProject *project = MioVerdello->ProjectRecord();
    // A missing project, or an index beyond DayItems, also gives -1. A caller may index DayItems
    // with any result that is 0 or more.
    if (d < 0 || d >= days->RecordCount() || !project || d >= project->DayItems.size())
        return -1;
    return d;
}

int TFormProjectView::JournalFocusedPlant() const
{
    const TGridDataController *plants = cxGridPlants->DataController();
    const int p = plants->FocusedRecordIndex();
    const TSproutholdProject *project = MioVerdello->ProjectRecord();
    // The same holds for plants: a result that is 0 or more is a valid index into PlantItems.
    if (p < 0 || p >= plants->RecordCount() || !project || p >= project->PlantItems.size())
        return -1;
    return p;
}

void TFormProjectView::UpdateToolbarButtons()
{
    if (!dxBarButtonPlantEdit)
        return; // still being set up
    // A view counts as focused only when its focused index lies within its record count.
    auto focused = [](const TGridTableView *view) {
        const TGridDataController *data = view->DataController();
        const int r = data->FocusedRecordIndex();
        return r >= 0 && r < data->RecordCount();
    };
    const bool plant = focused(cxGridPlants);
    const bool anyPlant = cxGridPlants->DataController()->RecordCount() > 0;
    const bool day = focused(cxGridTimetable);
    dxBarButtonPlantEdit->setEnabled(plant);
    dxBarButtonPlantDelete->setEnabled(plant);
    dxBarButtonFeedingToday->setEnabled(plant);
    // Fertilising and the plant "@" menu need some plant to exist, not a focused one.
    dxBarButtonPlantStuff->setEnabled(anyPlant);
    dxBarSubItemPlantMarks->menuAction()->setEnabled(anyPlant);
    dxBarButton3->setEnabled(day);
    dxBarButtonNoteSave->setEnabled(day);
    dxBarButtonNoteTime->setEnabled(day);
    // A note belongs to a day: without one, typed or pasted text could be kept nowhere.
    if (cxRichEdit1->isReadOnly() == day) {
        cxRichEdit1->setReadOnly(!day);
        cxRichEdit1->setPlaceholderText(day ? QString() : NoDayNoteHint());
    }
    dxBarButtonMediaAdd->setEnabled(day);
    dxBarButton10->setEnabled(focused(cxGridReminds));
    dxBarButton11->setEnabled(focused(cxGridReminds));
    dxBarButtonDeviceEdit->setEnabled(focused(cxGridElectro));
    dxBarButtonDeviceDelete->setEnabled(focused(cxGridElectro));
    dxBarButtonMediaDelete->setEnabled(JamShellList1->SelectedCount() > 0);
    dxBarButtonSoilEdit->setEnabled(focused(cxGridSoils));
    dxBarButtonSoilDelete->setEnabled(focused(cxGridSoils));
    // These commands need no focus and are re-enabled on every update.
    for (QAction *always : {dxBarButtonDeviceAdd, dxBarButtonSoilAdd, dxBarButtonPlantNew, dxBarButtonNotePaste,
                            dxBarButtonTimetable, dxBarButtonGoToDay, dxBarSubItemDayMarks->menuAction()})
        always->setEnabled(true);
}

void TFormProjectView::dxBarPopupMenuDaysPopup()
{
    const TGridDataController *days = cxGridTimetable->DataController();
    const int r = days->FocusedRecordIndex();
    const bool day = r >= 0 && r < days->RecordCount();
    // Item 0 (today) needs any rows. Items 1 to 7 act on the focused day. Item 8 (timetable) is
    // always enabled.
    DayPopupActions.at(0)->setEnabled(days->RecordCount() > 0);
    for (int i = 1; i <= 7; ++i)
        DayPopupActions.at(i)->setEnabled(day);
    DayPopupActions.at(8)->setEnabled(true);
}

// The feeding pop-up's "На сегодня" follows the focused plant through the shared update.
void TFormProjectView::dxBarPopupMenuFeedingPopup() { UpdateToolbarButtons(); }

void TFormProjectView::UpdateRemindTabIcon()
{
    auto *pages = findChild<QTabWidget *>(QStringLiteral("cxPageControl2"));
    if (!pages)
        return;
    // The pictures are loaded once, on the first call, and kept for the rest of the run.
    static const QList<QPixmap> pictures = EventPictures();
    int picture = kRemindTabPicture;
    const int d = JournalFocusedDay();
    // JournalFocusedDay has already checked d against DayItems, so at() stays in range.
    if (d >= 0 && !MioVerdello->ProjectRecord()->DayItems.at(d).ReportRemindItems.isEmpty())
        picture = kRemindTabPictureFull;
    // Through the tab bar: both pictures have the same size, so only the tab is repainted. The tab widget's
    // own setTabIcon lays itself out again and asks its parents for a new layout, which repaints the whole
    // project window up to three times after every day change and note save.
    pages->tabBar()->setTabIcon(0, QIcon(pictures.at(picture)));
    // The chosen picture index is also stored as a property on the tab widget.
    pages->setProperty("RemindTabPicture", picture);
}

void TFormProjectView::cxGridTimetableFocusedRecordChanged()
{
    // The note of the day being left is kept before the next day's note replaces it in the editor.
    ShowJournalError(MioVerdello->KeepShownNote());
    // Loading comes after the keep, so the leaving day's note is stored before the editor shows
    // the new day's content.
    MioVerdello->LoadDayDetails();
    ShowMoonInfo();
    UpdateToolbarButtons();
    UpdateRemindTabIcon();
}

void TFormProjectView::cxGridTimetableAfterPost()
{
    // A posted day row is handed to the engine, and any error it returns is shown.
    ShowJournalError(MioVerdello->EditJournalDayTRC());
}

void TFormProjectView::cxGridPlantsDetailExpanded(int Record)
{
    TGridDataController *plants = cxGridPlants->DataController();
    TGridDataController *detail = plants->DetailDataController(Record);
    if (!detail)
        return;
    // Today's feeding row is scrolled to the top only when TodayIndex exists in this plant's
    // detail. The expanded plant then takes the focus.
    if (TodayIndex >= 0 && TodayIndex < detail->RecordCount())
        detail->SetTopRowIndex(detail->RowIndexOfRecord(TodayIndex));
    plants->SetFocusedRecordIndex(Record);
}

void TFormProjectView::GoToDayClick() { MioVerdello->GoToDay(); }

void TFormProjectView::FeedingGoToDayClick()
{
    // With no focused plant, or no detail for it, the view does not move.
    const int p = JournalFocusedPlant();
    if (p < 0)
        return;
    TGridDataController *detail = cxGridPlants->DataController()->DetailDataController(p);
    if (detail && TodayIndex >= 0 && TodayIndex < detail->RecordCount())
        detail->SetTopRowIndex(detail->RowIndexOfRecord(TodayIndex));
}

// @-marking ------------------------------------------------------------------------------------------------

void TFormProjectView::MarkDays(int Kind)
{
    // Kinds outside 1 to 10 return before any update starts.
    if (Kind < 1 || Kind > 10)
        return;
    TGridDataController *days = cxGridTimetable->DataController();
    // All changes are made between BeginUpdate and EndUpdate, and every kind reaches EndUpdate.
    days->BeginUpdate();
    for (int r = 0; r < days->RecordCount(); ++r) {
        // The current mark is read first; only kind 3 uses it, to invert it. A marked day becomes
        // unmarked and an unmarked day becomes marked.
        const bool mark = days->Value(r, kDayMark).toBool();
        switch (Kind) {
        case 1:
            days->SetValue(r, kDayMark, false);
            break;
        case 2:
            days->SetValue(r, kDayMark, true);
            break;
        case 3:
            days->SetValue(r, kDayMark, !mark);
            break;
        default: {
            // Kinds 4..10 look at one day cell each and only add marks.
            const int column = DayMarkColumn(Kind);
            if (DayCellHasContent(column, days->Value(r, column)))
                days->SetValue(r, kDayMark, true);
            break;
        }
        }
    }
    days->EndUpdate();
}

void TFormProjectView::MarkPlants(int Kind)
{
    if (Kind < 1 || Kind > 4)
        return;
    TGridDataController *plants = cxGridPlants->DataController();
    plants->BeginUpdate();
    for (int p = 0; p < plants->RecordCount(); ++p) {
        switch (Kind) {
        case 1:
        case 2:
            // Kind 1 marks every plant and kind 2 clears every mark.
            plants->SetValue(p, kPlantMark, Kind == 1);
            break;
        case 3:
        case 4: {
            // Kind 3 marks every feeding day, but only of marked plants; kind 4 clears the
            // feeding-day marks of all plants. For example, with plants A (marked) and B
            // (unmarked), kind 3 marks only A's days, while kind 4 clears both.
            if (Kind == 3 && !plants->Value(p, kPlantMark).toBool())
                break;
            TGridDataController *detail = plants->DetailDataController(p);
            // A plant without a detail data controller is skipped.
            if (!detail)
                break;
            for (int d = 0; d < detail->RecordCount(); ++d)
                detail->SetValue(d, kFeedMark, Kind == 3);
            break;
        }
        default:
            break;
        }
    }
    plants->EndUpdate();
}

} // namespace sprout
