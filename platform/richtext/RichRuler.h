#pragma once

#include "platform/richtext/RichDocument.h"

#include <QList>
#include <QString>
#include <QTextOption>
#include <QWidget>

namespace sprout {

class TRichEdit;

// The texts the ruler shows as hints (and in its tab menu); the window sets them in its language.
struct TRichRulerHints
{
    QString HintColumnMove, HintRowMove;
    QString HintIndentFirst, HintIndentLeft, HintIndentHanging, HintIndentRight;
    QString HintLevelDec, HintLevelInc;
    QString HintMarginBottom, HintMarginLeft, HintMarginRight, HintMarginTop;
    QString HintTabLeft, HintTabRight, HintTabCenter, HintTabDecimal, HintTabWordBar;
    QString MenuTabLeft, MenuTabRight, MenuTabCenter, MenuTabDecimal, MenuTabWordBar;
};

// The horizontal ruler above the editor: a scale in the chosen unit, the page's margins, and the indents
// of the paragraph at the cursor as markers that the mouse drags (first line, hanging, left, right).
// In a table it marks the column edges of the cell row, which the mouse drags to change the column widths.
// Tab stops sit on the lower edge: a click on the scale sets one of the kind chosen in the box at the left
// end (or in the right-click menu), dragging moves one, dragging it off the ruler removes it.
class TRichRuler : public QWidget
{
    Q_OBJECT
public:
    enum TMarker { mkNone, mkFirst, mkHanging, mkLeft, mkRight, mkColumn, mkMarginLeft, mkMarginRight, mkTab, mkTabKind };

    explicit TRichRuler(TRichEdit &editor, QWidget *parent = nullptr);

    void SetHints(const TRichRulerHints &hints) { FHints = hints; }
    const TRichRulerHints &Hints() const { return FHints; }
    void SetUnit(TRichUnit unit);
    TRichUnit Unit() const { return FUnit; }
    // Device pixels per one unit on this screen.
    double PixelsPerUnit(TRichUnit unit) const;

    // Marker positions in ruler pixels (before scrolling) for the paragraph at the cursor.
    double MarkerX(TMarker marker) const;
    TMarker MarkerAt(const QPoint &pos) const;
    // What dragging a marker to x does: the paragraphs of the selection get the new indent.
    void MoveMarker(TMarker marker, double x);
    QString HintFor(TMarker marker) const;

    // Tab stops of the paragraphs at the cursor, and the kind a click sets (left, right, centre, or decimal:
    // aligned on the decimal separator of the program's number format).
    QList<QTextOption::Tab> TabStops() const;
    void SetTabKind(QTextOption::TabType kind) { FTabKind = kind; update(); }
    QTextOption::TabType TabKind() const { return FTabKind; }
    // x of tab stop i in ruler pixels; the tab stop under a point, or -1.
    double TabX(int index) const;
    int TabAt(const QPoint &pos) const;
    void AddTab(double x);
    // Returns the index the tab stop has after the move.
    int MoveTab(int index, double x);
    void RemoveTab(int index);
    // Table columns: the column edges of the cell row at the cursor in ruler pixels (left edge of every
    // column, then the right edge of the last), and moving edge i (1 .. columns - 1) to x.
    QList<double> ColumnEdges() const;
    int ColumnEdgeAt(const QPoint &pos) const;
    void MoveColumnEdge(int edge, double x);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    double TextLeft() const;  // x of the page's text area start, in ruler pixels
    double TextRight() const; // x of its end
    int ScrollX() const;
    void SetTabStops(const QList<QTextOption::Tab> &tabs);
    void ShowTabMenu(const QPoint &globalPos);

    TRichEdit &FEditor;
    TRichRulerHints FHints;
    TRichUnit FUnit = TRichUnit::Pixels;
    TMarker FDragging = mkNone;
    int FDragIndex = -1; // the tab stop or column edge being dragged
    bool FDragOff = false; // a dragged tab stop left the ruler and goes when released
    QTextOption::TabType FTabKind = QTextOption::LeftTab;
};

} // namespace sprout
