// The tables draw a plain cell's text from prepared layouts: every cell must come out pixel for pixel as the
// style draws it, or be left to the style.
#include "platform/grid/GridWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>

using namespace sprout;

namespace {

// Column indices in the order PaintGrid adds its columns, so SetValue and index() can address a
// column by name; kColumns equals 4, the column count.
enum : int { kText, kNumber, kFloat, kPicture, kColumns };

// One cell text per record; the number columns and the picture column fill from the record.
const char16_t *const kTexts[] = {
    u"Огурец",
    u"Растущая Луна в созвездии Тельца, третья четверть",
    u"",
    u"две\nстроки",
    u"Tomato, 12 шт.",
    u"עגבנייה",
    u"  отступ  ",
    u"a\tb",
};
// Eight texts give eight records, numbered 0 to 7, which is the range the record field of each
// CellCase must stay in.
constexpr int kRecords = int(std::size(kTexts));

// A 16 by 16 square of one colour, giving the picture column two images that differ only in
// colour.
QIcon Swatch(QColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Builds a four-column view over the eight records, with one coloured row, for every painting test
// to share.
struct PaintGrid
{
    TGridTableView view{QStringLiteral("cxGridPaint")};
    PaintGrid()
    {
        // The order of these pairs must match kText to kPicture, because the loop below writes
        // values by those enum indices.
        const std::pair<const char *, TGridColumnKind> columns[] = {{"text", TGridColumnKind::Text},
                                                                    {"number", TGridColumnKind::Integer},
                                                                    {"float", TGridColumnKind::Float},
                                                                    {"picture", TGridColumnKind::PictureCombo}};
        for (const auto &[name, kind] : columns) {
            TGridColumn c;
            c.Name = c.Caption = QString::fromLatin1(name);
            c.Kind = kind;
            // Only the picture column gets images and combo items; the values 0 and 1 pick image 0
            // or 1, and records alternate between them through r % 2.
            if (kind == TGridColumnKind::PictureCombo) {
                c.Images = {Swatch(Qt::red), Swatch(Qt::green)};
                c.ComboItems = {{0, QStringLiteral(u"Женский"), 0}, {1, QStringLiteral(u"Не определен"), 1}};
            }
            view.AddColumn(c);
        }
        TGridDataController *data = view.DataController();
        data->BeginUpdate();
        for (int r = 0; r < kRecords; ++r) {
            const int rec = data->AppendRecord();
            data->SetValue(rec, kText, QString::fromUtf16(kTexts[r]));
            // Worked values: record 0 gets -3, record 2 gets 24687 and record 7 gets 86412, the
            // five-digit number squeezed into 30 pixels by the "elided number" case.
            data->SetValue(rec, kNumber, r * 12345 - 3);
            // Record 3 holds 3.25, the value the "float" case draws in 61 pixels.
            data->SetValue(rec, kFloat, r + 0.25);
            data->SetValue(rec, kPicture, r % 2);
        }
        // The journal's today: a light colour of the hook's with dark text.
        view.SetCellStyleHook([](const TGridCellInfo &cell) -> std::optional<QColor> {
            // Record 4 is the mixed Latin and Cyrillic text, and it is the record the "coloured
            // row" cases paint; all other records get no colour from the hook.
            if (cell.Record == 4)
                return QColor(155, 253, 96);
            return std::nullopt;
        });
        data->EndUpdate();
    }
};

// The option a table hands its delegate, before the cell's own state.
struct ViewOptionAccess : QTableView
{
    // initViewItemOption is protected in QTableView, so the member pointer is taken inside a
    // derived type and then applied to the real table.
    static QStyleOptionViewItem Of(const QTableView *view)
    {
        QStyleOptionViewItem option;
        (view->*(&ViewOptionAccess::initViewItemOption))(&option);
        return option;
    }
};

// The dark skin's colours, on which a wrong text colour shows.
void GiveDarkPalette(QWidget &widget)
{
    // Inactive and disabled text and highlight get their own colours, so a cell drawn with the
    // wrong palette group shows up as differing pixels.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Window, QColor(0x44, 0x44, 0x44));
    palette.setColor(QPalette::Highlight, QColor(0x2B, 0x57, 0x9A));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x55, 0x55, 0x55));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Inactive, QPalette::Text, QColor(0xCC, 0xCC, 0xCC));
    widget.setPalette(palette);
}

// Dropping Enabled from this gives the disabled cases, and dropping Active gives the
// inactive-window cases.
constexpr QStyle::State kLive = QStyle::State_Enabled | QStyle::State_Active;

// One painting case, with defaults for everything a case does not set: a live state, left to
// right, elided at the right, no check indicator, wrapping on.
struct CellCase
{
    const char *name;
    int record;
    int column;
    QSize size;
    QStyle::State state = kLive;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    Qt::TextElideMode elide = Qt::ElideRight;
    bool check = false;
    bool wrap = true; // as the tables have it
};

// Each case picks a record, a column and a cell size; the extreme sizes (12 and 4 pixels wide, 9
// and 2 pixels high) check that both paths clip and elide alike.
const CellCase kCases[] = {
    {"short text", 0, kText, {120, 22}},
    {"elided", 1, kText, {120, 22}},
    {"elided in the middle", 1, kText, {120, 22}, kLive, Qt::LeftToRight, Qt::ElideMiddle},
    {"elided at the start", 1, kText, {97, 22}, kLive, Qt::LeftToRight, Qt::ElideLeft},
    {"width for the dots alone", 1, kText, {12, 22}},
    {"no width", 0, kText, {4, 22}},
    {"right-aligned number", 2, kNumber, {80, 22}},
    {"elided number", 7, kNumber, {30, 22}},
    {"float", 3, kFloat, {61, 22}},
    {"latin and cyrillic", 4, kText, {150, 22}},
    {"right to left", 5, kText, {120, 22}, kLive, Qt::RightToLeft},
    {"right-aligned right to left", 5, kNumber, {90, 22}, kLive, Qt::RightToLeft},
    {"spaces around", 6, kText, {120, 22}},
    {"tab", 7, kText, {120, 22}},
    {"selected", 0, kText, {120, 22}, kLive | QStyle::State_Selected},
    {"focused", 1, kText, {120, 22}, kLive | QStyle::State_HasFocus},
    {"focused number", 2, kNumber, {60, 22}, kLive | QStyle::State_HasFocus},
    {"selected and focused", 1, kText, {120, 22}, kLive | QStyle::State_Selected | QStyle::State_HasFocus},
    {"disabled", 0, kText, {120, 22}, QStyle::State_Active},
    {"disabled selected", 0, kText, {120, 22}, QStyle::State_Active | QStyle::State_Selected},
    {"disabled focused", 0, kText, {120, 22}, QStyle::State_Active | QStyle::State_HasFocus},
    {"inactive window", 0, kText, {120, 22}, QStyle::State_Enabled},
    {"inactive window selected", 1, kText, {120, 22}, QStyle::State_Enabled | QStyle::State_Selected},
    {"coloured row", 4, kText, {150, 22}},
    {"coloured row selected", 4, kText, {150, 22}, kLive | QStyle::State_Selected},
    {"picture and text", 0, kPicture, {110, 22}},
    {"picture and elided text", 1, kPicture, {60, 22}, kLive | QStyle::State_Selected},
    {"check indicator", 0, kText, {120, 22}, kLive, Qt::LeftToRight, Qt::ElideRight, true},
    {"check indicator right to left", 4, kText, {120, 22}, kLive, Qt::RightToLeft, Qt::ElideRight, true},
    {"row lower than the text", 0, kText, {120, 9}},
    {"row of two pixels", 0, kText, {120, 2}},
    {"tall row", 1, kText, {120, 60}},
    {"empty", 2, kText, {120, 22}, kLive | QStyle::State_HasFocus},
    {"line break", 3, kText, {120, 40}},
    {"line break in a row for one line", 3, kText, {120, 22}},
    {"wrapped in two lines", 1, kText, {150, 40}},
    {"wrapped in a row for one line", 1, kText, {150, 22}},
    {"wrapped into a row for one and a half", 1, kText, {150, 30}, kLive | QStyle::State_Selected},
    {"wrapped number", 7, kNumber, {30, 40}},
    {"elided without wrapping", 1, kText, {120, 22}, kLive, Qt::LeftToRight, Qt::ElideRight, false, false},
    {"line break without wrapping", 3, kText, {120, 40}, kLive, Qt::LeftToRight, Qt::ElideRight, false, false},
    {"being edited", 0, kText, {120, 22}, kLive | QStyle::State_Editing},
};

// Draws the cell with its top left corner off the image's, on a background of its own.
QImage PaintCell(TGridTable *table, TGridItemDelegate &delegate, const CellCase &c, bool prepared)
{
    // The table's own option is the starting point, so font, palette and features match what the
    // table would hand the delegate; only the case's fields are then overridden.
    QStyleOptionViewItem option = ViewOptionAccess::Of(table);
    // The cell starts at (3, 2), and the image is 6 wider and 4 taller; a 120 by 22 cell lies in a
    // 126 by 26 image, so any pixel drawn outside the cell also counts in the comparison.
    option.rect = QRect(QPoint(3, 2), c.size);
    option.state = c.state;
    option.direction = c.direction;
    option.textElideMode = c.elide;
    if (!c.wrap)
        option.features &= ~QStyleOptionViewItem::WrapText;
    if (c.check) {
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.checkState = Qt::Checked;
    }
    QImage image(c.size + QSize(6, 4), QImage::Format_ARGB32_Premultiplied);
    // Both images start from the same opaque colour, so untouched pixels compare equal and any
    // stray drawing shows.
    image.fill(QColor(0x12, 0x34, 0x56));
    QPainter painter(&image);
    // The same delegate paints both images, so only the prepared-text switch differs between the
    // reference and the result.
    delegate.SetPreparedText(prepared);
    const QModelIndex index = table->model()->index(c.record, c.column);
    delegate.paint(&painter, option, index);
    return image;
}

// Paints every case both ways with the delegate of a shown table; the image of a case that differs is
// saved beside the test's home for a look.
void ExpectEveryCaseAsTheStyleDrawsIt()
{
    PaintGrid grid;
    TGridControl control(&grid.view);
    GiveDarkPalette(control);
    control.resize(600, 300);
    control.show();
    TGridTable *table = control.MasterTable();
    auto *delegate = qobject_cast<TGridItemDelegate *>(table->itemDelegate());
    ASSERT_TRUE(delegate);
    for (const CellCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // The reference is drawn with prepared text off, that is, the way the style draws the
        // cell.
        const QImage reference = PaintCell(table, *delegate, c, false);
        const QImage prepared = PaintCell(table, *delegate, c, true);
        // QImage equality compares every pixel; SCOPED_TRACE names the failing case.
        EXPECT_TRUE(prepared == reference);
    }
    // Without this, equal images could mean the prepared path was never taken, for example under a
    // style that draws the items itself.
    EXPECT_GT(delegate->PreparedTextCount(), 0);
}

// The whole viewport of a table with a selection, the current cell focused and a coloured row.
void ExpectTheViewportAsTheStyleDrawsIt(TGridControl &control)
{
    TGridTable *table = control.MasterTable();
    auto *delegate = qobject_cast<TGridItemDelegate *>(table->itemDelegate());
    ASSERT_TRUE(delegate);
    // Both grabs repaint the same viewport with the same selection, focus and colours, so the two
    // images differ only by the text path.
    delegate->SetPreparedText(false);
    const QImage reference = table->viewport()->grab().toImage();
    delegate->SetPreparedText(true);
    const QImage prepared = table->viewport()->grab().toImage();
    EXPECT_TRUE(prepared == reference);
}

} // namespace

TEST(GridItemDelegate, PreparedTextDrawsEveryKindOfCellAsTheStyle)
{
    ExpectEveryCaseAsTheStyleDrawsIt();
}

TEST(GridItemDelegate, PreparedTextUnderAProxyOfFusionDrawsAsTheStyle)
{
    // As the journal runs: Fusion under a proxy of its own that leaves the items to Fusion.
    auto *proxy = new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // With this property the proxy counts as leaving items to its base, unlike the plain proxy in
    // OtherStylesDrawTheirCellsThemselves, which gets no prepared texts.
    proxy->setProperty(kStyleDrawsItemsAsBase, true);
    QApplication::setStyle(proxy);
    ExpectEveryCaseAsTheStyleDrawsIt();
    // Fusion is put back so the following tests start under the style they expect; the application
    // takes ownership of each style set.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

TEST(GridItemDelegate, WholeTablesDrawAsTheStyleDrawsThem)
{
    PaintGrid grid;
    // At 90 pixels the long texts are elided, so the whole-table grab covers the elision path too.
    grid.view.SetColumnWidth(kText, 90); // the long texts elided
    TGridControl control(&grid.view);
    GiveDarkPalette(control);
    control.resize(600, 300);
    control.show();
    TGridTable *table = control.MasterTable();
    table->selectRow(1);
    // The current cell is the number column of record 6, away from the selected row 1, so focus
    // and selection are drawn on different rows.
    table->setCurrentIndex(control.Model()->index(6, kNumber));
    table->setFocus();
    // Lets pending show, focus and selection events run before the viewport is grabbed.
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("live");
        ExpectTheViewportAsTheStyleDrawsIt(control);
    }
    // Disabling the control switches the cells to the palette's Disabled group, a second set of
    // colours for both paths.
    control.setEnabled(false);
    {
        SCOPED_TRACE("disabled");
        ExpectTheViewportAsTheStyleDrawsIt(control);
    }
}

// A style that is not Fusion, or a proxy that does not say it leaves the items to its base, draws the cells
// itself: its text could be drawn in a way of its own.
TEST(GridItemDelegate, OtherStylesDrawTheirCellsThemselves)
{
    // Each call installs the style, builds a fresh grid and control, forces a paint by grabbing,
    // and reads the count from that table's delegate.
    const auto countAfterPaint = [](QStyle *style) {
        QApplication::setStyle(style);
        PaintGrid grid;
        TGridControl control(&grid.view);
        control.resize(600, 300);
        control.show();
        TGridTable *table = control.MasterTable();
        table->viewport()->grab();
        return qobject_cast<TGridItemDelegate *>(table->itemDelegate())->PreparedTextCount();
    };
    EXPECT_EQ(countAfterPaint(QStyleFactory::create(QStringLiteral("Windows"))), 0);
    EXPECT_EQ(countAfterPaint(new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))), 0);
    // Fusion is checked last, so it remains the application style once this test ends.
    EXPECT_GT(countAfterPaint(QStyleFactory::create(QStringLiteral("Fusion"))), 0);
}

// A scroll through thousands of distinct texts keeps no more layouts than the limit.
TEST(GridItemDelegate, PreparedTextsStayWithinTheirLimit)
{
    TGridTableView view(QStringLiteral("cxGridMany"));
    TGridColumn c;
    c.Name = c.Caption = QStringLiteral("text");
    view.AddColumn(c);
    TGridDataController *data = view.DataController();
    // Five hundred more records than the limit, each with its own text, so the limit is passed
    // during the loop.
    const int records = TGridItemDelegate::kPreparedTextLimit + 500;
    data->BeginUpdate();
    for (int r = 0; r < records; ++r)
        data->SetValue(data->AppendRecord(), 0, QStringLiteral(u"День %1").arg(r));
    data->EndUpdate();
    TGridControl control(&view);
    control.resize(300, 200);
    control.show();
    TGridTable *table = control.MasterTable();
    auto *delegate = qobject_cast<TGridItemDelegate *>(table->itemDelegate());
    // One option and one small image serve every record; only the delegate's count is checked, not
    // the pixels.
    QStyleOptionViewItem option = ViewOptionAccess::Of(table);
    option.rect = QRect(0, 0, 120, 22);
    option.state = kLive;
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int r = 0; r < records; ++r)
        delegate->paint(&painter, option, control.Model()->index(r, 0));
    // The count must equal the limit exactly: it reaches the limit but does not pass it.
    EXPECT_EQ(delegate->PreparedTextCount(), TGridItemDelegate::kPreparedTextLimit);
}
