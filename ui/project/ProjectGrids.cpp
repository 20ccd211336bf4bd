/*
 * Lays out the column sets of the project window's grids. Each Design function appends its columns
 * to a view through AddColumns, in the order that sets their data indexes, then adjusts single
 * columns by index with Column and SetColumn. Bands are added before columns, so the band numbers
 * in the column entries refer to them, and band widths are set afterwards from the sums of their
 * columns' widths. Small coloured symbol icons are painted in code for the header pictures and the
 * reminder glyphs.
 */
#include "ui/project/ProjectGrids.h"

#include "platform/grid/GridModel.h"

#include <QPainter>

namespace sprout {
namespace {

using K = TGridColumnKind;

// One column entry. An entry may stop after any field and keep the defaults for the rest: a
// read-only text column, 64 wide, with band -1.
struct TCol
{
    const char16_t *Name;
    const char16_t *Caption;
    K Kind = K::Text;
    int Width = 64;
    bool ReadOnly = true;
    int Band = -1;
};

// Adds columns in data-index order; editable check boxes and combos post at once, as designed.
void AddColumns(TGridTableView &view, std::initializer_list<TCol> columns)
{
    for (const TCol &c : columns) {
        TGridColumn column;
        column.Name = QString::fromUtf16(c.Name);
        column.Caption = QString::fromUtf16(c.Caption);
        column.Kind = c.Kind;
        column.Width = c.Width;
        column.ReadOnly = c.ReadOnly;
        column.BandIndex = c.Band;
        // Only editable check boxes and combos post at once. The timetable's mark column does; its
        // date column, being read-only, does not.
        column.ImmediatePost = !c.ReadOnly && (c.Kind == K::CheckBox || c.Kind == K::PictureCombo
                                               || c.Kind == K::TextCombo);
        // Every date column shows the abbreviated weekday before the day, month and year.
        if (c.Kind == K::Date)
            column.DisplayFormat = QStringLiteral("ddd. dd.MM.yyyy");
        view.AddColumn(column);
    }
}

// Replaces a column's combo items with one item per text. With byIndex the stored value is the
// item's position (the first text stores 0, the fourth 3); otherwise it is the text itself. An
// image index of -1 gives no image.
void SetCombo(TGridTableView &view, int index, const QStringList &texts, bool byIndex)
{
    TGridColumn column = view.Column(index);
    column.ComboItems.clear();
    for (int i = 0; i < texts.size(); ++i)
        column.ComboItems.append({byIndex ? QVariant(i) : QVariant(texts.at(i)), texts.at(i), -1});
    view.SetColumn(index, column);
}

// Paints a 16-pixel square icon. It is a rounded square inset by one pixel, filled with the colour
// and outlined in a darker shade of it, with the text centred in bold white 9-pixel type.
QIcon SymbolIcon(const QColor &color, const QString &text)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(color.darker(150));
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

} // namespace

// Builds 35 pictures numbered 1 to 35, with hue stepping by 47 degrees modulo 360. Picture 1 has
// hue 0, picture 2 hue 47 and picture 9 hue 16 (376 − 360), so neighbouring pictures differ
// clearly in colour.
QList<QPixmap> EventPictures()
{
    QList<QPixmap> pictures;
    for (int i = 0; i < 35; ++i) {
        const QColor color = QColor::fromHsv((i * 47) % 360, 170, 200);
        pictures.append(SymbolIcon(color, QString::number(i + 1)).pixmap(16, 16));
    }
    return pictures;
}

void DesignTimetableGrid(TGridTableView &view)
{
    // Twelve columns with data indexes 0 to 11; only the mark check box and the three measurement
    // columns can be edited.
    AddColumns(view, {
        {u"cxGridTimetableColumn2", u"@", K::CheckBox, 24, false},
        {u"cxGridTimetableColumn3", u"Дата", K::Date, 120},
        {u"cxGridTimetableColumn4", u"День", K::Integer, 44},
        {u"cxGridTimetableColumn5", u"Неделя", K::Integer, 52},
        {u"cxGridTimetableColumn9", u"", K::Text, 28},
        {u"cxGridTimetableColumn6", u"Заметка", K::Text, 28},
        {u"cxGridTimetableColumn7", u"Медиа", K::Text, 28},
        {u"cxGridTimetableColumn8", u"Электричество", K::Text, 110},
        {u"cxGridTimetableColumn10", u"° Температура", K::Text, 96, false},
        {u"cxGridTimetableColumn11", u"% Влажность", K::Text, 90, false},
        {u"cxGridTimetableColumn12", u"Co²", K::Text, 70, false},
        {u"cxGridTimetableColumn1", u"Луна", K::Text, 160},
    });
    // The count columns show a picture in their header instead of the caption.
    const QList<std::pair<int, QColor>> pictured = {{4, QColor(0xE0, 0x90, 0x30)}, {5, QColor(0x50, 0x90, 0xD0)},
                                                    {6, QColor(0x60, 0xB0, 0x60)}};
    const QStringList symbols = {QStringLiteral("!"), QStringLiteral("N"), QStringLiteral("M")};
    // pictured and symbols are matched by position: column 4 gets "!", column 5 "N" and column 6
    // "M".
    for (int i = 0; i < pictured.size(); ++i) {
        TGridColumn column = view.Column(pictured.at(i).first);
        column.CaptionVisible = false;
        column.HeaderIcon = SymbolIcon(pictured.at(i).second, symbols.at(i));
        view.SetColumn(pictured.at(i).first, column);
    }
    // Columns 8 to 10 are the temperature, humidity and CO2 columns, the editable text ones, and
    // each gets an ellipsis button.
    for (int c = 8; c <= 10; ++c) {
        TGridColumn column = view.Column(c);
        column.HasEllipsisButton = true;
        view.SetColumn(c, column);
    }
}

void DesignPlantsGrid(TGridTableView &view)
{
    // The bands take indexes 0, 1 and 2 in this order, and the last field of each entry below
    // names one of them.
    view.AddBand(QStringLiteral(u"Основные"));
    view.AddBand(QStringLiteral(u"Возраст"));
    view.AddBand(QStringLiteral(u"Напоминание"));
    AddColumns(view, {
        {u"cxGridPlantsColumn1", u"№", K::Integer, 32, true, 0},
        {u"cxGridPlantsColumn2", u"@", K::CheckBox, 24, false, 0},
        {u"cxGridPlantsColumn3", u"Корневая система", K::Text, 130, true, 0},
        {u"cxGridPlantsColumn4", u"Сорт", K::Text, 150, true, 0},
        {u"cxGridPlantsColumn5", u"Пол", K::PictureCombo, 110, false, 0},
        {u"cxGridPlantsColumn6", u"Стадия", K::TextCombo, 110, false, 0},
        {u"cxGridPlantsColumn7", u"Начало", K::Date, 120, true, 1},
        {u"cxGridPlantsColumn8", u"День", K::Integer, 44, true, 1},
        {u"cxGridPlantsColumn9", u"Неделя", K::Integer, 52, true, 1},
        {u"cxGridPlantsColumn10", u"Зрелость", K::ProgressBar, 90, true, 1},
        {u"cxGridPlantsColumn11", u"Сегодня полив", K::CheckBox, 100, false, 2},
    });
    // Column 4 stores the sex as the item's position; column 5 stores the stage as its text.
    SetCombo(view, 4, {QStringLiteral(u"Женский"), QStringLiteral(u"Гермафродит"), QStringLiteral(u"Не определен"),
                       QStringLiteral(u"Мужской")}, true);
    SetCombo(view, 5, {QStringLiteral(u"Проращивание"), QStringLiteral(u"Вегитация"), QStringLiteral(u"Цветение"),
                       QStringLiteral(u"Предцвет")}, false);
    // Each band is as wide as its columns: 32+24+130+150+110+110 = 556 for band 0 and 120+44+52+90
    // = 306 for band 1.
    view.SetBandWidth(0, 32 + 24 + 130 + 150 + 110 + 110);
    view.SetBandWidth(1, 120 + 44 + 52 + 90);
    view.SetBandWidth(2, 100);
}

void DesignFeedingGrid(TGridTableView &view)
{
    view.AddBand(QStringLiteral(u"Время"));
    view.AddBand(QStringLiteral(u"Полив"));
    // The solution band gets its width when it is added. The columns added later by
    // AddFeedingColumns also go into this band, index 2.
    view.AddBand(QStringLiteral(u"Раствор"), kSolutionBandWidth);
    AddColumns(view, {
        {u"cxGridPlantWhateringColumn1", u"Дата", K::Date, 120, true, 0},
        {u"cxGridPlantWhateringColumn2", u"День", K::Integer, 44, true, 0},
        {u"cxGridPlantWhateringColumn3", u"Неделя", K::Integer, 52, true, 0},
        {u"cxGridPlantWhateringColumn4", u"@", K::CheckBox, 24, false, 0},
        {u"cxGridPlantWhateringColumn5", u"Напомнить", K::CheckBox, 76, false, 1},
        {u"cxGridPlantWhateringColumn6", u"Выполнено", K::CheckBox, 76, false, 1},
        {u"cxGridPlantWhateringColumn7", u"pH", K::Text, 50, false, 2},
        {u"cxGridPlantWhateringColumn8", u"EC/TDS", K::Text, 60, false, 2},
        {u"cxGridPlantWhateringColumn9", u"°C/°F", K::Text, 60, false, 2},
        {u"cxGridPlantWhateringColumn10", u"Вода", K::Float, 105, false, 2},
    });
    // The water column, data index 9, takes no negative amount.
    TGridColumn water = view.Column(9);
    water.MinValue = 0.0;
    view.SetColumn(9, water);
    // 240 is the sum of the four time columns; 152 is the two reminder check boxes at 76 each.
    view.SetBandWidth(0, 120 + 44 + 52 + 24);
    view.SetBandWidth(1, 152);
}

// Appends kFeedingColumnCount hidden float columns after whatever columns the view already holds.
// They are named Column followed by kFirstFeedingColumn, kFirstFeedingColumn + 1 and so on, and
// all sit in band 2 with a lower bound of 0.
void AddFeedingColumns(TGridTableView &view)
{
    for (int i = 0; i < kFeedingColumnCount; ++i) {
        TGridColumn column;
        column.Name = QStringLiteral("Column%1").arg(kFirstFeedingColumn + i);
        column.Width = kFeedingColumnWidth;
        column.BandIndex = 2;
        column.Kind = K::Float;
        column.MinValue = 0.0;
        column.Visible = false;
        // Shown and hidden with the fertilisers, never by a stored layout.
        column.StoredInLayout = false;
        view.AddColumn(column);
    }
}

void DesignRemindsGrid(TGridTableView &view)
{
    AddColumns(view, {
        {u"cxGridRemindsColumn1", u"№", K::Integer, 32},
        {u"cxGridRemindsColumn2", u"Глиф", K::PictureCombo, 40},
        {u"cxGridRemindsColumn3", u"Текст", K::Text, 260},
    });
    // Item i stores i and shows image i, so the combo's values index Images, which the same loop
    // fills in step.
    TGridColumn glyph = view.Column(1);
    const QList<QPixmap> pictures = EventPictures(); // drawn once, not once per item
    for (int i = 0; i < pictures.size(); ++i) {
        glyph.ComboItems.append({i, QString(), i});
        glyph.Images.append(QIcon(pictures.at(i)));
    }
    view.SetColumn(1, glyph);
    // The reminder list shows this text when it holds no rows.
    view.SetEmptyText(QStringLiteral(u"<Напоминаний нет>"));
}

void DesignElectroGrid(TGridTableView &view)
{
    AddColumns(view, {
        {u"cxGridElectroColumn1", u"№", K::Integer, 32},
        {u"cxGridElectroColumn2", u"Устройство", K::Text, 160},
        {u"cxGridElectroColumn3", u"Мощность", K::Integer, 70},
        {u"cxGridElectroColumn4", u"Работает", K::CheckBox, 64, false},
        {u"cxGridElectroColumn5", u"Суточная работа", K::Text, 150},
    });
}

void DesignSoilsGrid(TGridTableView &view)
{
    AddColumns(view, {
        {u"cxGridSoilsColumn1", u"№", K::Integer, 32},
        {u"cxGridSoilsColumn2", u"Название", K::Text, 160},
        {u"cxGridSoilsColumn3", u"Расход", K::Float, 80},
        {u"cxGridSoilsColumn4", u"Единица изм.", K::Text, 100},
    });
}

void DesignChartsGrid(TGridTableView &view)
{
    AddColumns(view, {{u"cxGrid7TableView1Column1", u"№", K::Integer, 32},
                      {u"cxGrid7TableView1Column2", u"График", K::Text, 200}});
}

void DesignChartSeriesGrid(TGridTableView &view)
{
    // The check box is the only editable column here, so it is the only one that posts at once.
    AddColumns(view, {{u"cxGrid6TableView1Column1", u"", K::CheckBox, 24, false},
                      {u"cxGrid6TableView1Column2", u"", K::Color, 24},
                      {u"cxGrid6TableView1Column3", u"Серия", K::Text, 180}});
}

void DesignChartPointsGrid(TGridTableView &view)
{
    AddColumns(view, {{u"cxGrid6TableView2Column1", u"ось X", K::Integer, 80},
                      {u"cxGrid6TableView2Column2", u"ось Y", K::Float, 100}});
}

void DesignWateringPlantsGrid(TGridTableView &view)
{
    AddColumns(view, {{u"cxGridTableView4Column1", u"№", K::Integer, 32},
                      {u"cxGridTableView4Column2", u"Корневая система", K::Text, 110},
                      {u"cxGridTableView4Column3", u"Сорт", K::Text, 110}});
}

void DesignWateringSeriesGrid(TGridTableView &view)
{
    AddColumns(view, {{u"cxGrid11TableView1Column1", u"№", K::Integer, 32},
                      {u"cxGrid11TableView1Column2", u"Удобрение", K::Text, 140},
                      {u"cxGrid11TableView1Column3", u"Показ", K::CheckBox, 50, false}});
}

void DesignSchemesGrid(TGridTableView &view)
{
    AddColumns(view, {{u"cxGridTableView1Column1", u"№", K::Integer, 32},
                      {u"cxGridTableView1Column2", u"Схема", K::Text, 197}});
}

void DesignAlbumsGrid(TGridTableView &view)
{
    AddColumns(view, {{u"cxGridTableView2Column1", u"№", K::Integer, 32},
                      {u"cxGridTableView2Column2", u"Альбом", K::Text, 148},
                      {u"cxGridTableView2Column3", u"Кол-во.", K::Integer, 52}});
}

void DesignNotebookGrid(TGridTableView &view)
{
    AddColumns(view, {{u"cxGridTableView3Column1", u"№", K::Integer, 34},
                      {u"cxGridTableView3Column2", u"Листы", K::Text, 199}});
}

} // namespace sprout
