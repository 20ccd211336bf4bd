/*
 * Builds the column sets of the project window's table views. Each Design function passes a list
 * of TCol rows to AddColumns, which turns every row into a TGridColumn and appends it. Single
 * columns are then adjusted by copying them out with Column, changing the copy and writing it back
 * with SetColumn. Where a view has bands, the bands are added before the columns, and each band's
 * width is set to the sum of its columns' designed widths. The column index constants must follow
 * the append order, which AddColumns asserts.
 */
#include "ui/common/ProjectGrids.h"

#include "ui/common/ColumnFit.h"

#include "engine/engine/JournalColumns.h"
#include "platform/grid/GridModel.h"


namespace sprout {
namespace {

using K = TGridColumnKind;
using namespace journalcols;

// One designed column as the tables below write it. Fields are filled in order by aggregate
// initialisation, so a row may stop after Width, ReadOnly or Band. Omitted fields give a read-only
// text column 64 pixels wide with no band (-1).
struct TCol
{
    int Index; // the column's place in the column map
    const char16_t *Name;
    const char16_t *Caption;
    K Kind = K::Text;
    int Width = 64;
    // Read-only unless a row says false; only editable columns can post at once in AddColumns.
    bool ReadOnly = true;
    int Band = -1;
};

// Adds columns in data-index order; editable check boxes and combos post at once, as designed.
void AddColumns(TGridTableView &view, std::initializer_list<TCol> columns)
{
    for (const TCol &c : columns) {
        // Rows must be listed in index order with no gaps: the row's constant has to equal the
        // number of columns already added. Debug builds stop on a mismatch.
        Q_ASSERT(c.Index == view.ColumnCount());
        TGridColumn column;
        column.Name = QString::fromUtf16(c.Name);
        column.Caption = QString::fromUtf16(c.Caption);
        column.Kind = c.Kind;
        column.Width = c.Width;
        column.ReadOnly = c.ReadOnly;
        column.BandIndex = c.Band;
        // For example, the plants grid's editable gender PictureCombo posts at once, while the
        // reminders grid's read-only glyph PictureCombo does not.
        column.ImmediatePost = !c.ReadOnly && (c.Kind == K::CheckBox || c.Kind == K::PictureCombo
                                               || c.Kind == K::TextCombo);
        // Every date column gets the same pattern: the abbreviated weekday with a dot, then
        // day.month.year.
        if (c.Kind == K::Date)
            column.DisplayFormat = QStringLiteral("ddd. dd.MM.yyyy");
        view.AddColumn(column);
    }
}

// Replaces the column's combo items with one item per text, with no picture (-1). byIndex chooses
// the stored value: the item's position or the text itself. For example, with byIndex "Мужской"
// stores 3; without it, "Цветение" stores the text.
void SetCombo(TGridTableView &view, int index, const QStringList &texts, bool byIndex)
{
    // The change takes effect only when the local copy is written back with SetColumn.
    TGridColumn column = view.Column(index);
    column.ComboItems.clear();
    for (int i = 0; i < texts.size(); ++i)
        column.ComboItems.append({byIndex ? QVariant(i) : QVariant(texts.at(i)), texts.at(i), -1});
    view.SetColumn(index, column);
}

} // namespace

void DesignTimetableGrid(TGridTableView &view)
{
    AddColumns(view, {
        {kDayMark, u"cxGridTimetableColumn2", u"@", K::CheckBox, 24, false},
        {kDayDate, u"cxGridTimetableColumn3", u"Дата", K::Date, 120},
        {kDayNumber, u"cxGridTimetableColumn4", u"День", K::Integer, 44},
        {kDayWeek, u"cxGridTimetableColumn5", u"Неделя", K::Integer, 52},
        {kDayReminds, u"cxGridTimetableColumn9", u"", K::Text, 28},
        {kDayNote, u"cxGridTimetableColumn6", u"Заметка", K::Text, 28},
        {kDayPhotos, u"cxGridTimetableColumn7", u"Медиа", K::Text, 28},
        {kDayPower, u"cxGridTimetableColumn8", u"Электричество", K::Text, 110},
        {kDayTemperature, u"cxGridTimetableColumn10", u"° Температура", K::Text, 96, false},
        {kDayRh, u"cxGridTimetableColumn11", u"% Влажность", K::Text, 90, false},
        {kDayCo2, u"cxGridTimetableColumn12", u"Co²", K::Text, 70, false},
        {kDayMoon, u"cxGridTimetableColumn1", u"Луна", K::Text, 160},
    });
    // The count columns show a picture in their header instead of the caption.
    const std::pair<int, TDayColumnPicture> pictured[] = {
        {kDayReminds, TDayColumnPicture::Reminds}, {kDayNote, TDayColumnPicture::Note},
        {kDayPhotos, TDayColumnPicture::Media}};
    // Each pictured column hides its caption text and shows the picture for its count in its
    // header instead.
    for (const auto &[index, picture] : pictured) {
        TGridColumn column = view.Column(index);
        column.CaptionVisible = false;
        column.HeaderIcon = DayColumnPicture(picture);
        view.SetColumn(index, column);
    }
    // Only the three editable climate columns get an ellipsis button in their cells.
    for (int c : {kDayTemperature, kDayRh, kDayCo2}) {
        TGridColumn column = view.Column(c);
        column.HasEllipsisButton = true;
        view.SetColumn(c, column);
    }
}

void DesignPlantsGrid(TGridTableView &view)
{
    // Band indices follow this order (0, 1, 2), which is the Band value the rows below use.
    view.AddBand(QStringLiteral(u"Основные"));
    view.AddBand(QStringLiteral(u"Возраст"));
    view.AddBand(QStringLiteral(u"Напоминание"));
    AddColumns(view, {
        {kPlantNumber, u"cxGridPlantsColumn1", u"№", K::Integer, 32, true, 0},
        {kPlantMark, u"cxGridPlantsColumn2", u"@", K::CheckBox, 24, false, 0},
        {kPlantRoots, u"cxGridPlantsColumn3", u"Корневая система", K::Text, 130, true, 0},
        {kPlantName, u"cxGridPlantsColumn4", u"Сорт", K::Text, 150, true, 0},
        {kPlantGender, u"cxGridPlantsColumn5", u"Пол", K::PictureCombo, 110, false, 0},
        {kPlantStage, u"cxGridPlantsColumn6", u"Стадия", K::TextCombo, 110, false, 0},
        {kPlantStart, u"cxGridPlantsColumn7", u"Начало", K::Date, 120, true, 1},
        {kPlantDays, u"cxGridPlantsColumn8", u"День", K::Integer, 44, true, 1},
        {kPlantWeeks, u"cxGridPlantsColumn9", u"Неделя", K::Integer, 52, true, 1},
        {kPlantProgress, u"cxGridPlantsColumn10", u"Зрелость", K::ProgressBar, 90, true, 1},
        {kPlantWatering, u"cxGridPlantsColumn11", u"Сегодня полив", K::CheckBox, 100, false, 2},
    });
    // Stored by position, so each sex is kept as 0 to 3 in this list's order.
    SetCombo(view, kPlantGender, {QStringLiteral(u"Женский"), QStringLiteral(u"Гермафродит"),
                                  QStringLiteral(u"Не определен"), QStringLiteral(u"Мужской")}, true);
    {
        TGridColumn sex = view.Column(kPlantGender);
        // Item i takes picture i, so PlantSexPictures must list its pictures in the order of the
        // texts above. An item without a matching picture is measured without one.
        sex.Images = PlantSexPictures();
        for (int i = 0; i < sex.ComboItems.size(); ++i)
            sex.ComboItems[i].ImageIndex = i;
        // "Гермафродит" and "Не определен" beside their picture need more than the designed width, also
        // in a project whose stored layout still has that width.
        sex.Width = sex.MinWidth = FittedComboWidth(sex);
        view.SetColumn(kPlantGender, sex);
    }
    SetCombo(view, kPlantStage, {QStringLiteral(u"Проращивание"), QStringLiteral(u"Вегитация"),
                                 QStringLiteral(u"Цветение"), QStringLiteral(u"Предцвет")}, false);
    // Band 0 sums its six columns, with the gender column's fitted width in place of a designed
    // one. For example, a fitted width of 130 makes the band 32+24+130+150+130+110 = 576 pixels.
    view.SetBandWidth(0, 32 + 24 + 130 + 150 + view.Column(kPlantGender).Width + 110);
    // The age band: 120 + 44 + 52 + 90 = 306 pixels.
    view.SetBandWidth(1, 120 + 44 + 52 + 90);
    view.SetBandWidth(2, 100);
}

void DesignFeedingGrid(TGridTableView &view)
{
    view.AddBand(QStringLiteral(u"Время"));
    view.AddBand(QStringLiteral(u"Полив"));
    // The solution band gets its width when it is added, not through SetBandWidth like the other
    // two.
    view.AddBand(QStringLiteral(u"Раствор"), kSolutionBandWidth);
    AddColumns(view, {
        {kFeedDate, u"cxGridPlantWhateringColumn1", u"Дата", K::Date, 120, true, 0},
        {kFeedDay, u"cxGridPlantWhateringColumn2", u"День", K::Integer, 44, true, 0},
        {kFeedWeek, u"cxGridPlantWhateringColumn3", u"Неделя", K::Integer, 52, true, 0},
        {kFeedMark, u"cxGridPlantWhateringColumn4", u"@", K::CheckBox, 24, false, 0},
        {kFeedRemind, u"cxGridPlantWhateringColumn5", u"Напомнить", K::CheckBox, 76, false, 1},
        {kFeedDone, u"cxGridPlantWhateringColumn6", u"Выполнено", K::CheckBox, 76, false, 1},
        {kFeedPH, u"cxGridPlantWhateringColumn7", u"pH", K::Text, 50, false, kSolutionBand},
        {kFeedEC, u"cxGridPlantWhateringColumn8", u"EC/TDS", K::Text, 60, false, kSolutionBand},
        {kFeedTemperature, u"cxGridPlantWhateringColumn9", u"°C/°F", K::Text, 60, false, kSolutionBand},
        {kFeedWater, u"cxGridPlantWhateringColumn10", u"Вода", K::Float, 105, false, kSolutionBand},
    });
    TGridColumn water = view.Column(kFeedWater);
    // Water amounts can't go below zero.
    water.MinValue = 0.0;
    view.SetColumn(kFeedWater, water);
    // 240 pixels for date, day, week and mark; the watering band's 152 is its two 76-pixel check
    // boxes.
    view.SetBandWidth(0, 120 + 44 + 52 + 24);
    view.SetBandWidth(1, 152);
}

void AddFeedingColumns(TGridTableView &view)
{
    // The names continue the numbering from kFirstFeedingColumn, one per added column, and all go
    // into the solution band as non-negative float columns.
    for (int i = 0; i < kFeedingColumnCount; ++i) {
        TGridColumn column;
        column.Name = QStringLiteral("Column%1").arg(kFirstFeedingColumn + i);
        column.Width = kFeedingColumnWidth;
        column.BandIndex = kSolutionBand;
        column.Kind = K::Float;
        column.MinValue = 0.0;
        // Starts hidden.
        column.Visible = false;
        // Shown and hidden with the fertilisers, never by a stored layout.
        column.StoredInLayout = false;
        view.AddColumn(column);
    }
}

void DesignRemindsGrid(TGridTableView &view)
{
    AddColumns(view, {
        {kRemindNumber, u"cxGridRemindsColumn1", u"№", K::Integer, 32},
        {kRemindImage, u"cxGridRemindsColumn2", u"Глиф", K::PictureCombo, 40},
        {kRemindText, u"cxGridRemindsColumn3", u"Текст", K::Text, 260},
    });
    TGridColumn glyph = view.Column(kRemindImage);
    const QList<QPixmap> pictures = EventPictures(); // drawn once, not once per item
    for (int i = 0; i < pictures.size(); ++i) {
        // Each glyph item stores its index as its value, has no text, and uses picture i, so the
        // value, the picture and the position in Images coincide.
        glyph.ComboItems.append({i, QString(), i});
        glyph.Images.append(QIcon(pictures.at(i)));
    }
    view.SetColumn(kRemindImage, glyph);
    // Shown in place of rows when the list is empty.
    view.SetEmptyText(QStringLiteral(u"<Напоминаний нет>"));
}

void DesignElectroGrid(TGridTableView &view)
{
    AddColumns(view, {
        {kDeviceNumber, u"cxGridElectroColumn1", u"№", K::Integer, 32},
        {kDeviceName, u"cxGridElectroColumn2", u"Устройство", K::Text, 160},
        {kDevicePower, u"cxGridElectroColumn3", u"Мощность", K::Integer, 70},
        {kDeviceOn, u"cxGridElectroColumn4", u"Работает", K::CheckBox, 64, false},
        {kDeviceCycle, u"cxGridElectroColumn5", u"Суточная работа", K::Text, 150},
    });
}

void DesignSoilsGrid(TGridTableView &view)
{
    AddColumns(view, {
        {kSoilNumber, u"cxGridSoilsColumn1", u"№", K::Integer, 32},
        {kSoilName, u"cxGridSoilsColumn2", u"Название", K::Text, 160},
        {kSoilTotal, u"cxGridSoilsColumn3", u"Расход", K::Float, 80},
        {kSoilMeasure, u"cxGridSoilsColumn4", u"Единица изм.", K::Text, 100},
    });
}

void DesignChartsGrid(TGridTableView &view)
{
    AddColumns(view, {{kChartNumber, u"cxGrid7TableView1Column1", u"№", K::Integer, 32},
                      {kChartName, u"cxGrid7TableView1Column2", u"График", K::Text, 200}});
}

void DesignChartSeriesGrid(TGridTableView &view)
{
    AddColumns(view, {{kSerieVisible, u"cxGrid6TableView1Column1", u"", K::CheckBox, 24, false},
                      {kSerieColor, u"cxGrid6TableView1Column2", u"", K::Color, 24},
                      {kSerieName, u"cxGrid6TableView1Column3", u"Серия", K::Text, 180}});
}

void DesignChartPointsGrid(TGridTableView &view)
{
    AddColumns(view, {{kPointX, u"cxGrid6TableView2Column1", u"ось X", K::Integer, 80},
                      {kPointY, u"cxGrid6TableView2Column2", u"ось Y", K::Float, 100}});
}

void DesignWateringPlantsGrid(TGridTableView &view)
{
    AddColumns(view, {{kWateringPlantNumber, u"cxGridTableView4Column1", u"№", K::Integer, 32},
                      {kWateringPlantRoots, u"cxGridTableView4Column2", u"Корневая система", K::Text, 110},
                      {kWateringPlantName, u"cxGridTableView4Column3", u"Сорт", K::Text, 110}});
    // "Корневая система" needs more than the designed width in the program's font.
    TGridColumn roots = view.Column(kWateringPlantRoots);
    // Only Width is raised here; unlike the plants grid's gender column, MinWidth is left as it
    // was.
    roots.Width = FittedCaptionWidth(roots);
    view.SetColumn(kWateringPlantRoots, roots);
}

void DesignWateringSeriesGrid(TGridTableView &view)
{
    AddColumns(view, {{kWateringSerieNumber, u"cxGrid11TableView1Column1", u"№", K::Integer, 32},
                      {kWateringSerieName, u"cxGrid11TableView1Column2", u"Удобрение", K::Text, 140},
                      {kWateringSerieVisible, u"cxGrid11TableView1Column3", u"Показ", K::CheckBox, 50, false},
                      {kWateringSerieColor, u"cxGrid11TableView1Column4", u"", K::Color, 24}});
}

void DesignSchemesGrid(TGridTableView &view)
{
    AddColumns(view, {{kSchemeNumber, u"cxGridTableView1Column1", u"№", K::Integer, 32},
                      {kSchemeName, u"cxGridTableView1Column2", u"Схема", K::Text, 197}});
}

void DesignAlbumsGrid(TGridTableView &view)
{
    AddColumns(view, {{kAlbumNumber, u"cxGridTableView2Column1", u"№", K::Integer, 32},
                      {kAlbumName, u"cxGridTableView2Column2", u"Альбом", K::Text, 148},
                      {kAlbumCount, u"cxGridTableView2Column3", u"Кол-во.", K::Integer, 52}});
}

void DesignNotebookGrid(TGridTableView &view)
{
    AddColumns(view, {{kPageNumber, u"cxGridTableView3Column1", u"№", K::Integer, 34},
                      {kPageName, u"cxGridTableView3Column2", u"Листы", K::Text, 199}});
}

} // namespace sprout
