/*
 * A ruler widget drawn above a TRichEdit that shows and edits the current paragraph's indents, tab
 * stops and table column edges. Every position is worked out in ruler content coordinates.
 * TextLeft and TextRight derive the text span from the viewport's offset against the ruler, the
 * document margin and the root frame's margins. ScrollX is added to mouse x, and painting is
 * shifted by it. A left press picks a target through MarkerAt and keeps it in FDragging and
 * FDragIndex, moves apply the change to the block or table format, and release ends the drag,
 * removing a tab that was dragged off the ruler.
 */
#include "platform/richtext/RichRuler.h"

#include "platform/richtext/RichDecimalTabs.h"
#include "platform/richtext/RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace sprout {

namespace {
// Fixed widget height in pixels; it is also the height sizeHint reports.
constexpr int kHeight = 26;
// Hit tolerance in pixels either side of a marker, tab stop or column edge; a marker at x 100 is
// hit by any x from 95 to 105.
constexpr int kGrab = 5;
constexpr int kKindBox = 16; // the tab-kind box at the left end

// A decimal tab stop lines numbers up on the separator they are written with.
QChar DecimalSeparator()
{
    // Uses only the first character of the default locale's decimal point, and falls back to '.'
    // when the locale gives an empty string.
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

} // namespace

TRichRuler::TRichRuler(TRichEdit &editor, QWidget *parent) : QWidget(parent), FEditor(editor)
{
    // Mouse tracking lets mouseMoveEvent set the resize cursor over markers even when no button is
    // held.
    setMouseTracking(true);
    setFixedHeight(kHeight);
    // Cursor moves, edits and horizontal scrolling all change what the ruler shows, so each of
    // them schedules a repaint.
    auto repaint = [this] { update(); };
    connect(&FEditor, &QTextEdit::cursorPositionChanged, this, repaint);
    connect(FEditor.document(), &QTextDocument::contentsChanged, this, repaint);
    connect(FEditor.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QSize TRichRuler::sizeHint() const { return QSize(400, kHeight); }

void TRichRuler::SetUnit(TRichUnit unit)
{
    FUnit = unit;
    update();
}

double TRichRuler::PixelsPerUnit(TRichUnit unit) const
{
    // A non-positive logical DPI falls back to 96. At 96 DPI a centimetre is 37.8 px and a point
    // is about 1.33 px.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    switch (unit) {
    case TRichUnit::Inches: return dpi;
    case TRichUnit::Centimeters: return dpi / 2.54;
    case TRichUnit::Millimeters: return dpi / 25.4;
    case TRichUnit::Picas: return dpi / 6.0;
    case TRichUnit::Points: return dpi / 72.0;
    case TRichUnit::Pixels: return 1.0;
    }
    // Fallback for any value outside the cases above.
    return 1.0;
}

// Added to widget x to turn it into content x, because paintEvent translates the painter by minus
// this value.
int TRichRuler::ScrollX() const { return FEditor.horizontalScrollBar()->value(); }

// Returns the ruler-space x where text starts. For example, with the viewport at global x 200 and
// the ruler at 180, the offset is 20; with a document margin of 4 and no root margin or padding,
// the result is 24.
double TRichRuler::TextLeft() const
{
    // The ruler lies above the editor in the same window; the text starts after the page margin.
    const double offset = FEditor.viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    const QTextFrameFormat root = FEditor.document()->rootFrame()->frameFormat();
    return offset + FEditor.document()->documentMargin() + root.leftMargin() + root.padding();
}

double TRichRuler::TextRight() const
{
    // Uses the document's fixed text width when one is set, and otherwise the viewport width.
    const double width = FEditor.document()->textWidth() > 0 ? FEditor.document()->textWidth()
                                                              : FEditor.viewport()->width();
    const QTextFrameFormat root = FEditor.document()->rootFrame()->frameFormat();
    // Undoes TextLeft's left insets to get back to the viewport's left edge, then adds the width
    // and removes the right insets. With offset 20, margin 4 and width 600, this gives 616.
    return TextLeft() - FEditor.document()->documentMargin() - root.leftMargin() - root.padding() + width
        - FEditor.document()->documentMargin() - root.rightMargin() - root.padding();
}

double TRichRuler::MarkerX(TMarker marker) const
{
    // Reads the block format at the editor's cursor. Example: TextLeft 24, leftMargin 10, indent 2
    // and indentWidth 40 give a left of 114, and a textIndent of -20 puts the first-line marker at
    // 94. Hanging and left share one x; any other marker gives -1.
    const QTextBlockFormat block = FEditor.textCursor().blockFormat();
    const double left = TextLeft() + block.leftMargin() + block.indent() * FEditor.document()->indentWidth();
    switch (marker) {
    case mkFirst: return left + block.textIndent();
    case mkHanging:
    case mkLeft: return left;
    case mkRight: return TextRight() - block.rightMargin();
    case mkMarginLeft: return TextLeft();
    case mkMarginRight: return TextRight();
    default: return -1;
    }
}

TRichRuler::TMarker TRichRuler::MarkerAt(const QPoint &pos) const
{
    // The kind box is tested with unscrolled x, because it is painted after the transform is
    // reset. The later checks are in order, so on overlap the first match wins.
    if (pos.x() < kKindBox)
        return mkTabKind;
    const double x = pos.x() + ScrollX();
    const bool top = pos.y() < height() / 2;
    auto near = [x](double mx) { return std::abs(x - mx) <= kGrab; };
    if (top && near(MarkerX(mkFirst)))
        return mkFirst;
    if (!top && near(MarkerX(mkLeft)))
        return pos.y() >= height() - 6 ? mkLeft : mkHanging;
    if (!top && near(MarkerX(mkRight)))
        return mkRight;
    if (!top && TabAt(pos) >= 0)
        return mkTab;
    // ColumnEdgeAt returns either -1 or an inner edge index of at least 1.
    if (ColumnEdgeAt(pos) > 0)
        return mkColumn;
    if (near(MarkerX(mkMarginLeft)))
        return mkMarginLeft;
    if (near(MarkerX(mkMarginRight)))
        return mkMarginRight;
    return mkNone;
}

void TRichRuler::MoveMarker(TMarker marker, double x)
{
    QTextCursor cursor = FEditor.textCursor();
    const QTextBlockFormat block = cursor.blockFormat();
    const double levels = block.indent() * FEditor.document()->indentWidth();
    // Both positions are read before the change, so a hanging move can keep the first line where
    // it was.
    const double left = MarkerX(mkLeft), first = MarkerX(mkFirst);
    QTextBlockFormat change;
    switch (marker) {
    case mkFirst:
        // Keeps the left margin and stores the first line's offset from it, which is negative when
        // the first line hangs out to the left.
        change.setTextIndent(x - left);
        break;
    case mkHanging: // the rest of the lines move, the first line stays
        // The margin is clamped at 0. textIndent is then recomputed so the first line stays put.
        // Example: TextLeft 24, no levels, first at 54, dragging to 64 gives leftMargin 40 and
        // textIndent 54 - 64 = -10.
        change.setLeftMargin(qMax(0.0, x - TextLeft() - levels));
        change.setTextIndent(first - (TextLeft() + levels + change.leftMargin()));
        break;
    case mkLeft: // the whole paragraph moves
        change.setLeftMargin(qMax(0.0, x - TextLeft() - levels));
        break;
    case mkRight:
        change.setRightMargin(qMax(0.0, TextRight() - x));
        break;
    // Margin markers only get hit tests and hints; this method leaves them unchanged.
    default:
        return;
    }
    // Merges only the changed properties into the blocks at the editor's cursor, keeping their
    // other formatting.
    cursor.mergeBlockFormat(change);
    update();
}

QString TRichRuler::HintFor(TMarker marker) const
{
    switch (marker) {
    case mkFirst: return FHints.HintIndentFirst;
    case mkHanging: return FHints.HintIndentHanging;
    case mkLeft: return FHints.HintIndentLeft;
    case mkRight: return FHints.HintIndentRight;
    case mkColumn: return FHints.HintColumnMove;
    case mkMarginLeft: return FHints.HintMarginLeft;
    case mkMarginRight: return FHints.HintMarginRight;
    case mkTab:
    case mkTabKind:
        // Both the kind box and tab stops get the hint for the currently selected kind; event()
        // replaces it for a hovered stop with that stop's own kind.
        switch (FTabKind) {
        case QTextOption::CenterTab: return FHints.HintTabCenter;
        case QTextOption::RightTab: return FHints.HintTabRight;
        case QTextOption::DelimiterTab: return FHints.HintTabDecimal;
        default: return FHints.HintTabLeft;
        }
    default: return {};
    }
}

bool TRichRuler::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const TMarker marker = MarkerAt(help->pos());
        QString hint = HintFor(marker);
        if (marker == mkTab) {
            const QTextOption::TabType type = TabStops().value(TabAt(help->pos())).type;
            hint = type == QTextOption::CenterTab ? FHints.HintTabCenter
                : type == QTextOption::RightTab   ? FHints.HintTabRight
                : type == QTextOption::DelimiterTab ? FHints.HintTabDecimal
                                                    : FHints.HintTabLeft;
        }
        // An empty hint hides any shown tooltip. The event counts as handled either way, so
        // QWidget never shows its own.
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this);
        return true;
    }
    return QWidget::event(event);
}

void TRichRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    painter.fillRect(rect(), pal.window());
    const int scroll = ScrollX();
    // From here on, drawing uses content coordinates, so scales and markers scroll with the text.
    painter.translate(-scroll, 0);

    const double textLeft = TextLeft(), textRight = TextRight();
    const QRectF band(0, 4, width() + scroll, height() - 8);
    painter.fillRect(band, pal.mid());
    // The band is mid-coloured outside the text span and base-coloured between TextLeft and
    // TextRight.
    painter.fillRect(QRectF(textLeft, band.top(), textRight - textLeft, band.height()), pal.base());

    // Scale: a tick per unit step, a number at every major step, counted from the text start.
    const double ppu = PixelsPerUnit(FUnit);
    // Tick spacing and numbering interval in the current unit. For centimetres, a step every 0.25
    // cm and a number every 1 cm.
    double step = 1, major = 1;
    switch (FUnit) {
    case TRichUnit::Inches: step = 0.125; major = 1; break;
    case TRichUnit::Centimeters: step = 0.25; major = 1; break;
    case TRichUnit::Millimeters: step = 2; major = 10; break;
    case TRichUnit::Picas: step = 1; major = 6; break;
    case TRichUnit::Points: step = 6; major = 72; break;
    case TRichUnit::Pixels: step = 10; major = 100; break;
    }
    QFont small = font();
    small.setPointSizeF(qMax(6.0, small.pointSizeF() - 2));
    painter.setFont(small);
    painter.setPen(pal.text().color());
    // Covers from the text start to the right edge of the visible area. Example: width 400, no
    // scroll, textLeft 24 and centimetres at 96 DPI give int(376 / 9.45) + 1 = 40.
    const int ticks = int((width() + scroll - textLeft) / (step * ppu)) + 1;
    for (int i = 0; i <= ticks; ++i) {
        const double value = i * step;
        const double x = textLeft + value * ppu;
        // The small epsilons absorb floating error in fmod, so a value such as 3.0 still counts as
        // a multiple of the major step. Zero gets no number.
        const bool isMajor = std::fmod(value + 1e-9, major) < 1e-6;
        if (isMajor && i > 0) {
            painter.drawText(QRectF(x - 20, band.top(), 40, band.height()), Qt::AlignCenter,
                             QString::number(value, 'g', 4));
        } else if (std::fmod(value + 1e-9, major) > 0.3 * major - 1e-9
                   && std::fmod(value + 1e-9, major) < 0.7 * major + 1e-9) {
            // Only the ticks away from the numbers, so these stay readable.
            const double half = std::fmod(value + 1e-9, major / 2) < 1e-6;
            // Centimetres: remainders 0.25 and 0.75 fall outside the 0.3–0.7 window, so only 0.5
            // gets a tick, long because it is half a major. For inches, 0.375 and 0.625 get short
            // ticks.
            const double len = half ? 4 : 2;
            const double mid = band.center().y();
            painter.drawLine(QPointF(x, mid - len), QPointF(x, mid + len));
        }
    }

    // Indent markers.
    painter.setPen(pal.shadow().color());
    painter.setBrush(pal.button());
    // Downward triangles sit on the top edge at y 0 to 6, and upward ones sit on the band's lower
    // part at height-14 to height-8.
    auto triangle = [&](double x, bool pointingDown) {
        QPainterPath path;
        if (pointingDown) {
            path.moveTo(x - 5, 0);
            path.lineTo(x + 5, 0);
            path.lineTo(x, 6);
        } else {
            path.moveTo(x - 5, height() - 8);
            path.lineTo(x + 5, height() - 8);
            path.lineTo(x, height() - 14);
        }
        path.closeSubpath();
        painter.drawPath(path);
    };
    triangle(MarkerX(mkFirst), true);
    triangle(MarkerX(mkHanging), false);
    // The left-indent square lies below the hanging triangle, matching MarkerAt's bottom 6 px
    // test.
    painter.drawRect(QRectF(MarkerX(mkLeft) - 5, height() - 7, 10, 6));
    triangle(MarkerX(mkRight), false);

    // Table column edges of the current row.
    painter.setBrush(pal.dark());
    // Draws each edge from ColumnEdges, including the outer ones, although only inner edges can be
    // dragged.
    for (double x : ColumnEdges())
        painter.drawRect(QRectF(x - 3, band.top(), 6, band.height()));

    // Tab stops: an L (left), a T (centre), a mirrored L (right) or a T with a point (decimal) on the lower edge.
    painter.setPen(QPen(pal.text().color(), 2));
    // A 6 px upright with a foot to the right (left tab), to the left (right tab) or both ways
    // (centre and decimal). Decimal also gets a dot.
    auto tabMark = [&](double x, QTextOption::TabType type, double bottom) {
        painter.drawLine(QPointF(x, bottom - 6), QPointF(x, bottom));
        if (type == QTextOption::LeftTab)
            painter.drawLine(QPointF(x, bottom), QPointF(x + 5, bottom));
        else if (type == QTextOption::RightTab)
            painter.drawLine(QPointF(x - 5, bottom), QPointF(x, bottom));
        else
            painter.drawLine(QPointF(x - 4, bottom), QPointF(x + 4, bottom));
        if (type == QTextOption::DelimiterTab)
            painter.drawPoint(QPointF(x + 3, bottom - 4));
    };
    const QList<QTextOption::Tab> tabs = TabStops();
    for (int i = 0; i < tabs.size(); ++i)
        tabMark(TabX(i), tabs.at(i).type, band.bottom() - 1);

    // The kind a click sets, in the box at the left end (not scrolled).
    painter.resetTransform();
    painter.setPen(pal.shadow().color());
    painter.setBrush(pal.button());
    painter.drawRect(QRectF(1, 4, kKindBox - 3, height() - 9));
    painter.setPen(QPen(pal.text().color(), 2));
    tabMark(kKindBox / 2.0 - 1, FTabKind, height() / 2.0 + 4);
}

// Tab stops ----------------------------------------------------------------------------------------------

QList<QTextOption::Tab> TRichRuler::TabStops() const { return RichTabStops(FEditor.textCursor().blockFormat()); }

// Stop positions are relative to the text start; an index out of range yields a default tab.
double TRichRuler::TabX(int index) const { return TextLeft() + TabStops().value(index).position; }

// Returns the lowest index within kGrab of the point, or -1.
int TRichRuler::TabAt(const QPoint &pos) const
{
    const double x = pos.x() + ScrollX();
    const QList<QTextOption::Tab> tabs = TabStops();
    for (int i = 0; i < tabs.size(); ++i)
        if (std::abs(TextLeft() + tabs.at(i).position - x) <= kGrab)
            return i;
    return -1;
}

void TRichRuler::SetTabStops(const QList<QTextOption::Tab> &tabs)
{
    // Stops are kept ordered by position, so indices follow their left-to-right order.
    QList<QTextOption::Tab> sorted = tabs;
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.position < b.position; });
    // The change is applied to the blocks at the editor's cursor.
    FEditor.textCursor().mergeBlockFormat(RichTabStopsChange(sorted));
    update();
}

void TRichRuler::AddTab(double x)
{
    // Ignores clicks at or left of the text start and right of the text end. Decimal stops take
    // the locale's separator as their delimiter.
    const double position = x - TextLeft();
    if (position <= 0 || x > TextRight())
        return;
    QList<QTextOption::Tab> tabs = TabStops();
    tabs.append(QTextOption::Tab(position, FTabKind,
                                 FTabKind == QTextOption::DelimiterTab ? DecimalSeparator() : QChar()));
    SetTabStops(tabs);
}

int TRichRuler::MoveTab(int index, double x)
{
    QList<QTextOption::Tab> tabs = TabStops();
    if (index < 0 || index >= tabs.size())
        return -1;
    // The position is clamped between 1 px and the text width, with 1 used as the upper bound too
    // when the width is smaller.
    const double position = qBound(1.0, x - TextLeft(), qMax(1.0, TextRight() - TextLeft()));
    tabs[index].position = position;
    SetTabStops(tabs);
    // Moving past another tab stop re-sorts them: the moved one may have another index now.
    const QList<QTextOption::Tab> sorted = TabStops();
    // Finds the moved stop by position and kind. Example: stops at 50 and 100, moving index 0 to
    // 150 re-sorts them to 100 and 150, so 1 is returned.
    for (int i = 0; i < sorted.size(); ++i)
        if (sorted.at(i).position == position && sorted.at(i).type == tabs.at(index).type)
            return i;
    return index;
}

void TRichRuler::RemoveTab(int index)
{
    QList<QTextOption::Tab> tabs = TabStops();
    if (index < 0 || index >= tabs.size())
        return;
    tabs.removeAt(index);
    SetTabStops(tabs);
}

void TRichRuler::ShowTabMenu(const QPoint &globalPos)
{
    // Each entry is checkable, so the current kind shows checked; picking one sets the kind, and
    // exec blocks until the menu closes.
    QMenu menu(this);
    const QList<std::pair<QString, QTextOption::TabType>> kinds{{FHints.MenuTabLeft, QTextOption::LeftTab},
                                                                {FHints.MenuTabCenter, QTextOption::CenterTab},
                                                                {FHints.MenuTabRight, QTextOption::RightTab},
                                                                {FHints.MenuTabDecimal, QTextOption::DelimiterTab}};
    for (const auto &[text, kind] : kinds) {
        QAction *action = menu.addAction(text);
        action->setCheckable(true);
        action->setChecked(kind == FTabKind);
        connect(action, &QAction::triggered, this, [this, kind = kind] { SetTabKind(kind); });
    }
    menu.exec(globalPos);
}

// Table columns ------------------------------------------------------------------------------------------

QList<double> TRichRuler::ColumnEdges() const
{
    // Outside a table there are no edges. Otherwise there is one left edge per column of the
    // cursor's row plus the table's right edge, so n columns give n + 1 edges.
    const QTextCursor cursor = FEditor.textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return {};
    const double offset = FEditor.viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    const QTextTableFormat format = table->format();
    const double inset = format.cellPadding() + format.border();
    const int row = table->cellAt(cursor).row();
    QList<double> edges;
    for (int c = 0; c < table->columns(); ++c) {
        const QRect r = FEditor.cursorRect(table->cellAt(row, c).firstCursorPosition());
        // cursorRect is in viewport coordinates, so scroll and the viewport offset are added, and
        // cell padding plus border step back from the text to the cell edge.
        edges.append(r.left() + ScrollX() + offset - inset);
    }
    const QRectF bounds = FEditor.document()->documentLayout()->frameBoundingRect(table);
    edges.append(bounds.right() + offset - format.border());
    return edges;
}

int TRichRuler::ColumnEdgeAt(const QPoint &pos) const
{
    const double x = pos.x() + ScrollX();
    const QList<double> edges = ColumnEdges();
    // Only inner edges, 1 to n-1, are hit, so the table's outer edges cannot be dragged.
    for (int i = 1; i + 1 < edges.size(); ++i)
        if (std::abs(edges.at(i) - x) <= kGrab)
            return i;
    return -1;
}

void TRichRuler::MoveColumnEdge(int edge, double x)
{
    QTextTable *table = FEditor.textCursor().currentTable();
    const QList<double> edges = ColumnEdges();
    if (!table || edge < 1 || edge + 1 >= edges.size())
        return;
    // Widths come from consecutive edges. The moved edge is clamped so that each neighbouring
    // column keeps at least 8 px, and the total width is unchanged. Example: edges 0, 100, 200,
    // 300 with edge 1 dragged to 195 clamp to 192, giving widths 192, 8 and 100.
    constexpr double kNarrowest = 8;
    QList<double> widths;
    for (int c = 0; c + 1 < edges.size(); ++c)
        widths.append(edges.at(c + 1) - edges.at(c));
    const double moved = qBound(edges.at(edge - 1) + kNarrowest, x, edges.at(edge + 1) - kNarrowest);
    const double delta = moved - edges.at(edge);
    widths[edge - 1] += delta;
    widths[edge] -= delta;
    QList<QTextLength> constraints;
    for (double w : std::as_const(widths))
        constraints.append(QTextLength(QTextLength::FixedLength, w));
    QTextTableFormat format = table->format();
    // Every column becomes a fixed length, replacing any earlier constraints.
    format.setColumnWidthConstraints(constraints);
    table->setFormat(format);
    update();
}

void TRichRuler::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // A right press anywhere on the ruler opens the tab-kind menu.
        ShowTabMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const TMarker marker = MarkerAt(pos);
    FDragOff = false;
    // Only the four indent markers start a marker drag; margin markers never do.
    if (marker == mkFirst || marker == mkHanging || marker == mkLeft || marker == mkRight) {
        FDragging = marker;
    } else if (marker == mkTabKind) {
        // Each click on the box cycles left, centre, right, decimal and back to left.
        SetTabKind(FTabKind == QTextOption::LeftTab     ? QTextOption::CenterTab
                   : FTabKind == QTextOption::CenterTab ? QTextOption::RightTab
                   : FTabKind == QTextOption::RightTab  ? QTextOption::DelimiterTab
                                                        : QTextOption::LeftTab);
    } else if (marker == mkTab) {
        FDragging = mkTab;
        FDragIndex = TabAt(pos);
    } else if (marker == mkColumn) {
        FDragging = mkColumn;
        FDragIndex = ColumnEdgeAt(pos);
    } else if (marker == mkNone && pos.y() >= height() / 2) {
        // A new tab stop, which the mouse can go on dragging.
        const double x = pos.x() + ScrollX();
        AddTab(x);
        const QList<QTextOption::Tab> tabs = TabStops();
        for (int i = 0; i < tabs.size(); ++i)
            if (std::abs(TabX(i) - x) < 0.5) {
                FDragging = mkTab;
                FDragIndex = i;
            }
    }
}

void TRichRuler::mouseMoveEvent(QMouseEvent *event)
{
    const double x = event->position().x() + ScrollX();
    if (FDragging == mkTab) {
        const double y = event->position().y();
        // A tab dragged more than 12 px above or below the ruler is marked for removal and stays
        // put; coming back within range resumes moving it.
        FDragOff = y < -12 || y > height() + 12;
        if (!FDragOff)
            FDragIndex = MoveTab(FDragIndex, x);
        return;
    }
    if (FDragging == mkColumn) {
        MoveColumnEdge(FDragIndex, x);
        return;
    }
    if (FDragging != mkNone) {
        MoveMarker(FDragging, x);
        return;
    }
    const TMarker marker = MarkerAt(event->position().toPoint());
    // With no drag, only the pointer shape changes over hit targets.
    setCursor(marker == mkNone ? Qt::ArrowCursor : Qt::SizeHorCursor);
}

void TRichRuler::mouseReleaseEvent(QMouseEvent *event)
{
    if ((FDragging == mkTab || FDragging == mkColumn) && event->button() == Qt::LeftButton) {
        if (FDragging == mkTab && FDragOff)
            RemoveTab(FDragIndex);
        FDragging = mkNone;
        FDragIndex = -1;
        FDragOff = false;
        return;
    }
    if (FDragging != mkNone && event->button() == Qt::LeftButton) {
        // Indent markers get one last move at the release point before the drag ends.
        MoveMarker(FDragging, event->position().x() + ScrollX());
        FDragging = mkNone;
    }
}

} // namespace sprout
