#pragma once

#include "platform/richtext/RichDocument.h"

#include <QString>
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
// In a table it marks the column edges of the cell row.
class TRichRuler : public QWidget
{
    Q_OBJECT
public:
    enum TMarker { mkNone, mkFirst, mkHanging, mkLeft, mkRight, mkColumn, mkMarginLeft, mkMarginRight };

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

    TRichEdit &FEditor;
    TRichRulerHints FHints;
    TRichUnit FUnit = TRichUnit::Pixels;
    TMarker FDragging = mkNone;
};

} // namespace sprout
