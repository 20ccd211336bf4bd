#include "platform/richtext/RichRuler.h"

#include "platform/richtext/RichEdit.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QToolTip>

#include <cmath>

namespace sprout {

namespace {
constexpr int kHeight = 26;
constexpr int kGrab = 5;
} // namespace

TRichRuler::TRichRuler(TRichEdit &editor, QWidget *parent) : QWidget(parent), FEditor(editor)
{
    setMouseTracking(true);
    setFixedHeight(kHeight);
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
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    switch (unit) {
    case TRichUnit::Inches: return dpi;
    case TRichUnit::Centimeters: return dpi / 2.54;
    case TRichUnit::Millimeters: return dpi / 25.4;
    case TRichUnit::Picas: return dpi / 6.0;
    case TRichUnit::Points: return dpi / 72.0;
    case TRichUnit::Pixels: return 1.0;
    }
    return 1.0;
}

int TRichRuler::ScrollX() const { return FEditor.horizontalScrollBar()->value(); }

double TRichRuler::TextLeft() const
{
    // The ruler lies above the editor in the same window; the text starts after the page margin.
    const double offset = FEditor.viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    const QTextFrameFormat root = FEditor.document()->rootFrame()->frameFormat();
    return offset + FEditor.document()->documentMargin() + root.leftMargin() + root.padding();
}

double TRichRuler::TextRight() const
{
    const double width = FEditor.document()->textWidth() > 0 ? FEditor.document()->textWidth()
                                                              : FEditor.viewport()->width();
    const QTextFrameFormat root = FEditor.document()->rootFrame()->frameFormat();
    return TextLeft() - FEditor.document()->documentMargin() - root.leftMargin() - root.padding() + width
        - FEditor.document()->documentMargin() - root.rightMargin() - root.padding();
}

double TRichRuler::MarkerX(TMarker marker) const
{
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
    const double x = pos.x() + ScrollX();
    const bool top = pos.y() < height() / 2;
    auto near = [x](double mx) { return std::abs(x - mx) <= kGrab; };
    if (top && near(MarkerX(mkFirst)))
        return mkFirst;
    if (!top && near(MarkerX(mkLeft)))
        return pos.y() >= height() - 6 ? mkLeft : mkHanging;
    if (!top && near(MarkerX(mkRight)))
        return mkRight;
    if (FEditor.textCursor().currentTable()) {
        const QTextTable *table = FEditor.textCursor().currentTable();
        const QTextTableCell cell = table->cellAt(FEditor.textCursor());
        for (int c = 0; c < table->columns(); ++c) {
            const QRect r = FEditor.cursorRect(table->cellAt(cell.row(), c).firstCursorPosition());
            if (near(r.left() + FEditor.viewport()->x() + ScrollX()))
                return mkColumn;
        }
    }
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
    const double left = MarkerX(mkLeft), first = MarkerX(mkFirst);
    QTextBlockFormat change;
    switch (marker) {
    case mkFirst:
        change.setTextIndent(x - left);
        break;
    case mkHanging: // the rest of the lines move, the first line stays
        change.setLeftMargin(qMax(0.0, x - TextLeft() - levels));
        change.setTextIndent(first - (TextLeft() + levels + change.leftMargin()));
        break;
    case mkLeft: // the whole paragraph moves
        change.setLeftMargin(qMax(0.0, x - TextLeft() - levels));
        break;
    case mkRight:
        change.setRightMargin(qMax(0.0, TextRight() - x));
        break;
    default:
        return;
    }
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
    default: return {};
    }
}

bool TRichRuler::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString hint = HintFor(MarkerAt(help->pos()));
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
    painter.translate(-scroll, 0);

    const double textLeft = TextLeft(), textRight = TextRight();
    const QRectF band(0, 4, width() + scroll, height() - 8);
    painter.fillRect(band, pal.mid());
    painter.fillRect(QRectF(textLeft, band.top(), textRight - textLeft, band.height()), pal.base());

    // Scale: a tick per unit step, a number at every major step, counted from the text start.
    const double ppu = PixelsPerUnit(FUnit);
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
    const int ticks = int((width() + scroll - textLeft) / (step * ppu)) + 1;
    for (int i = 0; i <= ticks; ++i) {
        const double value = i * step;
        const double x = textLeft + value * ppu;
        const bool isMajor = std::fmod(value + 1e-9, major) < 1e-6;
        if (isMajor && i > 0) {
            painter.drawText(QRectF(x - 20, band.top(), 40, band.height()), Qt::AlignCenter,
                             QString::number(value, 'g', 4));
        } else if (std::fmod(value + 1e-9, major) > 0.3 * major - 1e-9
                   && std::fmod(value + 1e-9, major) < 0.7 * major + 1e-9) {
            // Only the ticks away from the numbers, so these stay readable.
            const double half = std::fmod(value + 1e-9, major / 2) < 1e-6;
            const double len = half ? 4 : 2;
            const double mid = band.center().y();
            painter.drawLine(QPointF(x, mid - len), QPointF(x, mid + len));
        }
    }

    // Indent markers.
    painter.setPen(pal.shadow().color());
    painter.setBrush(pal.button());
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
    painter.drawRect(QRectF(MarkerX(mkLeft) - 5, height() - 7, 10, 6));
    triangle(MarkerX(mkRight), false);

    // Table column edges of the current row.
    if (const QTextTable *table = FEditor.textCursor().currentTable()) {
        const QTextTableCell cell = table->cellAt(FEditor.textCursor());
        painter.setBrush(pal.dark());
        for (int c = 0; c < table->columns(); ++c) {
            const QRect r = FEditor.cursorRect(table->cellAt(cell.row(), c).firstCursorPosition());
            const double x = r.left() + FEditor.viewport()->x() + scroll;
            painter.drawRect(QRectF(x - 3, band.top(), 6, band.height()));
        }
    }
}

void TRichRuler::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const TMarker marker = MarkerAt(event->position().toPoint());
    if (marker == mkFirst || marker == mkHanging || marker == mkLeft || marker == mkRight)
        FDragging = marker;
}

void TRichRuler::mouseMoveEvent(QMouseEvent *event)
{
    if (FDragging != mkNone) {
        MoveMarker(FDragging, event->position().x() + ScrollX());
        return;
    }
    const TMarker marker = MarkerAt(event->position().toPoint());
    setCursor(marker == mkNone ? Qt::ArrowCursor : Qt::SizeHorCursor);
}

void TRichRuler::mouseReleaseEvent(QMouseEvent *event)
{
    if (FDragging != mkNone && event->button() == Qt::LeftButton) {
        MoveMarker(FDragging, event->position().x() + ScrollX());
        FDragging = mkNone;
    }
}

} // namespace sprout
