/*
 * Shows a TDiagram model through a QGraphicsScene that holds one item per model object, rebuilt by
 * SyncItems whenever the model emits Changed. Selection marks, handles, link points and drag
 * previews are drawn in the foreground, not as items. Mouse handling is a small state machine: a
 * press picks an fDrag kind and its anchor points, moves only record fDragPoint for the preview,
 * and a release commits a single model call and resets fDrag. The view also places its two rulers
 * in its viewport margins, and it handles the clipboard, drag and drop, the in-place text editor,
 * and page-by-page printing.
 */
#include "platform/diagram/DiagramView.h"

#include "platform/diagram/DiagramPainter.h"
#include "platform/diagram/DiagramRuler.h"
#include "platform/files/SafeFile.h"
#include "platform/drawing/DeviceUnits.h"
#include "platform/print/Printing.h"
#include "platform/seams/UiRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPagedPaintDevice>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace sprout {

// One object of the model on the scene: its bounds come from the model, its drawing from the painter.
class TDiagramItem : public QGraphicsItem
{
public:
    // Holds only the model pointer and object id. The bounds are pushed in by SyncItems, and paint
    // looks the object up anew each time, so an item whose object is gone draws nothing.
    TDiagramItem(const TDiagram *diagram, qint32 id) : fDiagram(diagram), fId(id) {}

    QRectF boundingRect() const override { return fBounds; }
    // prepareGeometryChange must come before boundingRect changes so that the scene's BSP index
    // stays correct. The repaint happens even with equal bounds, because text or style can change
    // without moving the object.
    void SetBounds(const QRectF &bounds)
    {
        if (bounds != fBounds) {
            prepareGeometryChange();
            fBounds = bounds;
        }
        update();
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        if (const TDiagramObject *o = fDiagram->Find(fId))
            PaintDiagramObject(*painter, *fDiagram, *o);
    }

private:
    const TDiagram *fDiagram;
    qint32 fId;
    QRectF fBounds;
};

namespace {

// These are screen sizes. Every use divides them by zoom/100 to get drawing units; at zoom 200 a
// pick distance of 4 px is 2 units.
constexpr double kPick = 4;      // screen pixels around a line or handle that still hit it
constexpr double kHandle = 7;    // handle size in screen pixels
// Drawing units of grey space kept around the pages in the scene rectangle, so the paper edge can
// be scrolled into view.
constexpr double kPaperMargin = 40;

// The in-place text editor: Escape, Ctrl+Enter or leaving the editor ends it and keeps the text typed (one undo
// step takes it back). Escape used to drop it, a whole paragraph typed into a bed with it.
class TInPlaceEditor : public QPlainTextEdit
{
public:
    // Set by EditText. It fires at most once, because Finish clears it before calling it.
    std::function<void()> Done;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape
            || ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                && (event->modifiers() & Qt::ControlModifier))) {
            Finish();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        // The base handler runs first so the editor's own focus state is settled before the edit
        // ends.
        QPlainTextEdit::focusOutEvent(event);
        Finish();
    }

private:
    void Finish()
    {
        if (auto done = std::exchange(Done, nullptr))
            done();
    }
};

QRectF Normalized(const QPointF &a, const QPointF &b) { return QRectF(a, b).normalized(); }

} // namespace

// NoAnchor leaves all re-centring to SetZoom and wheelEvent. FullViewportUpdate is needed because
// the foreground overlays are not scene items and would otherwise leave trails. Mouse tracking on
// the viewport delivers moves with no button held, for hover marks and ruler indicators. The
// view's own diagram exists before SetDiagram, so the view always has a model.
TDiagramView::TDiagramView(QWidget *parent) : QGraphicsView(parent)
{
    fScene = new QGraphicsScene(this);
    fScene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    setScene(fScene);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    fLeft = new TDiagramRuler(Qt::Vertical, this);
    fTop = new TDiagramRuler(Qt::Horizontal, this);
    fOwnDiagram = new TDiagram(this);
    SetDiagram(fOwnDiagram);
    PlaceRulers();
}

TDiagramView::~TDiagramView()
{
    // The view's own model goes with its children, after this: nothing may answer for it then.
    if (fDiagram)
        disconnect(fDiagram, nullptr, this, nullptr);
    fDiagram = nullptr;
}

// A null argument selects the view's own model. The old model's connections are cut and the open
// edit is dropped unsaved before the items are deleted, because the items and the editor still
// refer to the old model.
void TDiagramView::SetDiagram(TDiagram *diagram)
{
    if (!diagram)
        diagram = fOwnDiagram;
    if (diagram == fDiagram)
        return;
    if (fDiagram)
        disconnect(fDiagram, nullptr, this, nullptr);
    FinishTextEdit(false);
    qDeleteAll(fItems);
    fItems.clear();
    fDiagram = diagram;
    connect(fDiagram, &TDiagram::Changed, this, &TDiagramView::SyncItems);
    connect(fDiagram, &TDiagram::SelectionChanged, viewport(), qOverload<>(&QWidget::update));
    // If an outside model is destroyed, the view falls back to its own. fDiagram is cleared first
    // so that SetDiagram does not disconnect the dying object and its equality check does not stop
    // early.
    connect(fDiagram, &QObject::destroyed, this, [this](QObject *gone) {
        if (gone == fDiagram && gone != fOwnDiagram) {
            fDiagram = nullptr;
            qDeleteAll(fItems);
            fItems.clear();
            SetDiagram(fOwnDiagram);
        }
    });
    SyncItems();
}

// --- settings ------------------------------------------------------------------------------------------

void TDiagramView::SetLeftRulerVisible(bool on)
{
    fLeftRuler = on;
    PlaceRulers();
    emit SettingsChanged();
}

void TDiagramView::SetTopRulerVisible(bool on)
{
    fTopRuler = on;
    PlaceRulers();
    emit SettingsChanged();
}

void TDiagramView::SetShowCrossIndicators(bool on)
{
    // Only the rulers repaint, since they draw the red cursor lines themselves.
    fCrossIndicators = on;
    UpdateRulers();
}

void TDiagramView::SetGridVisible(bool on)
{
    fGridVisible = on;
    viewport()->update();
    emit SettingsChanged();
}

void TDiagramView::SetGridStyle(TGridStyle style)
{
    fGridStyle = style;
    viewport()->update();
}

void TDiagramView::SetGridColor(const QColor &color)
{
    fGridColor = color;
    viewport()->update();
}

void TDiagramView::SetSnapToRuler(bool on)
{
    fSnapToRuler = on;
    viewport()->update();
}

// With ruler snapping, the step is 10 at zoom 100 (major 100) and 5 at zoom 200 (major 50).
double TDiagramView::GridStep() const
{
    // Snapping to the ruler means snapping to its smallest ticks, whatever the zoom.
    return fSnapToRuler ? RulerMajorStep(fZoom) / 10 : 10;
}

// Rounds each coordinate to the nearest grid multiple: with step 10, (14, 26) becomes (10, 30).
// With snapping off, points pass through unchanged.
QPointF TDiagramView::Snap(const QPointF &p) const
{
    if (!fSnap)
        return p;
    const double step = GridStep();
    return {std::round(p.x() / step) * step, std::round(p.y() / step) * step};
}

const QList<int> &TDiagramView::ZoomSteps()
{
    // Must stay in ascending order, because wheelEvent binary-searches it.
    static const QList<int> steps = {10, 25, 50, 75, 100, 150, 200, 300};
    return steps;
}

void TDiagramView::SetZoom(int percent)
{
    // Out-of-range requests are clamped to 5..1000 rather than refused. The scene point at the
    // viewport centre is taken before the transform changes and re-centred afterwards, so zooming
    // keeps the middle of the view in place.
    percent = std::clamp(percent, 5, 1000);
    if (percent == fZoom)
        return;
    const QPointF centre = mapToScene(viewport()->rect().center());
    fZoom = percent;
    setTransform(QTransform::fromScale(percent / 100.0, percent / 100.0));
    centerOn(centre);
    UpdateRulers();
    emit ZoomChanged(percent);
    emit ViewportMoved();
}

void TDiagramView::SetPageLinesVisible(bool on)
{
    fPageLines = on;
    viewport()->update();
}

void TDiagramView::SetHandlesStyle(THandlesStyle style)
{
    fHandlesStyle = style;
    viewport()->update();
}

void TDiagramView::SetAutomaticNodes(bool on)
{
    fAutomaticNodes = on;
    viewport()->update();
    emit SettingsChanged();
}

void TDiagramView::SetReadOnly(bool on)
{
    fReadOnly = on;
    setAcceptDrops(!on);
    viewport()->setAcceptDrops(!on);
    // Turning read-only on closes any open text edit and drops its typed text.
    if (on)
        FinishTextEdit(false);
}

void TDiagramView::SetTool(const TDiagramTool &tool)
{
    fTool = tool;
    // The arrow cursor is only for the select tool; every drawing tool shows a cross.
    viewport()->setCursor(tool.Kind == TDiagramTool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
    emit ToolChanged();
}

// --- scene ---------------------------------------------------------------------------------------------

void TDiagramView::SyncItems()
{
    if (!fDiagram)
        return;
    QSet<qint32> alive;
    int z = 0;
    for (const TDiagramObject &o : fDiagram->Objects()) {
        alive.insert(o.Id);
        TDiagramItem *item = fItems.value(o.Id);
        if (!item) {
            item = new TDiagramItem(fDiagram, o.Id);
            fScene->addItem(item);
            fItems.insert(o.Id, item);
        }
        item->SetBounds(fDiagram->BoundingRect(o));
        item->setZValue(z++);
        item->setVisible(fDiagram->IsVisible(o));
    }
    for (auto it = fItems.begin(); it != fItems.end();) {
        if (alive.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value();
        it = fItems.erase(it);
    }
    // An open text editor whose object has been removed is closed without saving.
    if (fTextObject && !fDiagram->Find(fTextObject))
        FinishTextEdit(false);
    // Automatic pages can grow or shrink with the content, so the scene rectangle is recomputed on
    // every change.
    UpdateSceneRect();
    viewport()->update();
}

// Returns whole page cells covering the content, always including the page at the origin. With
// 800×600 pages and content from (-100, 50) to (1700, 500): left is -800, top 0, right 2400 (ceil
// 2.125 → 3 pages), bottom 600. A null content rectangle yields just the first page.
QRectF TDiagramView::PagesRect() const
{
    const QSizeF page = fDiagram->PageSize();
    QRectF pages(QPointF(0, 0), page);
    if (!fDiagram->AutoPages())
        return pages;
    const QRectF content = fDiagram->ShapesRect();
    if (content.isNull())
        return pages;
    // Whole pages around the drawing, always including the first.
    const double left = std::min(0.0, std::floor(content.left() / page.width()) * page.width());
    const double top = std::min(0.0, std::floor(content.top() / page.height()) * page.height());
    const double right = std::max(page.width(), std::ceil(content.right() / page.width()) * page.width());
    const double bottom = std::max(page.height(), std::ceil(content.bottom() / page.height()) * page.height());
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void TDiagramView::UpdateSceneRect()
{
    fScene->setSceneRect(PagesRect().adjusted(-kPaperMargin, -kPaperMargin, kPaperMargin, kPaperMargin));
}

QRectF TDiagramView::VisibleSceneRect() const { return mapToScene(viewport()->rect()).boundingRect(); }

void TDiagramView::CenterOnScene(const QPointF &point)
{
    centerOn(point);
    emit ViewportMoved();
}

// The viewport margins leave strips for the rulers. The rulers are children of the view, not of
// the viewport, so they are placed by hand in those strips within contentsRect. A hidden ruler
// gets a zero margin.
void TDiagramView::PlaceRulers()
{
    const int left = fLeftRuler ? TDiagramRuler::kThickness : 0;
    const int top = fTopRuler ? TDiagramRuler::kThickness : 0;
    setViewportMargins(left, top, 0, 0);
    const QRect area = contentsRect();
    const QSize vp = viewport()->size();
    fLeft->setVisible(fLeftRuler);
    fTop->setVisible(fTopRuler);
    fLeft->setGeometry(area.left(), area.top() + top, left, vp.height());
    fTop->setGeometry(area.left() + left, area.top(), vp.width(), top);
    UpdateRulers();
}

void TDiagramView::UpdateRulers()
{
    // NaN tells each ruler to hide its cursor line.
    const double none = std::numeric_limits<double>::quiet_NaN();
    fLeft->SetIndicator(fCursorInside ? fCursor.y() : none);
    fTop->SetIndicator(fCursorInside ? fCursor.x() : none);
    fLeft->update();
    fTop->update();
}

void TDiagramView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    PlaceRulers();
    emit ViewportMoved();
}

// Scrolling changes the visible rectangle that the rulers read, so they must repaint.
void TDiagramView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    UpdateRulers();
    emit ViewportMoved();
}

// --- painting ------------------------------------------------------------------------------------------

void TDiagramView::drawBackground(QPainter *painter, const QRectF &rect)
{
    // Grey fills everything outside the paper. A darker copy shifted by 3 units gives the shadow,
    // and the clip keeps the background, grid and page lines inside the pages.
    painter->fillRect(rect, QColor(171, 171, 171));
    const QRectF pages = PagesRect();
    painter->fillRect(pages.translated(3, 3), QColor(120, 120, 120));
    painter->save();
    painter->setClipRect(pages);
    PaintDiagramBackground(*painter, *fDiagram, pages);
    if (fGridVisible) {
        const double step = GridStep();
        const double scale = fZoom / 100.0;
        const QRectF area = rect.intersected(pages);
        const double x0 = std::floor(area.left() / step) * step, y0 = std::floor(area.top() / step) * step;
        // A zero-width cosmetic pen stays one screen pixel wide at any zoom.
        QPen pen(fGridColor, 0);
        pen.setCosmetic(true);
        if (fGridStyle == TGridStyle::Lines || fGridStyle == TGridStyle::Ruler) {
            // The ruler style draws the ruler's numbered steps as lines and its ticks as dots.
            const double lineStep = fGridStyle == TGridStyle::Ruler ? step * 10 : step;
            painter->setPen(pen);
            for (double x = std::floor(area.left() / lineStep) * lineStep; x <= area.right(); x += lineStep)
                painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
            for (double y = std::floor(area.top() / lineStep) * lineStep; y <= area.bottom(); y += lineStep)
                painter->drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
        // Dots are skipped when they would be under 4 screen pixels apart. A step of 10 at zoom 25
        // gives 2.5 px, so no dots are drawn, while grid lines have no such limit.
        if ((fGridStyle == TGridStyle::Dots || fGridStyle == TGridStyle::Ruler) && step * scale >= 4) {
            QPolygonF dots;
            for (double x = x0; x <= area.right(); x += step)
                for (double y = y0; y <= area.bottom(); y += step)
                    dots << QPointF(x, y);
            pen.setWidthF(1);
            painter->setPen(pen);
            painter->drawPoints(dots);
        }
    }
    if (fPageLines) {
        QPen pen(QColor(120, 120, 160), 0, Qt::DashLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        const QSizeF page = fDiagram->PageSize();
        // Lines start after the first page. The 0.5 tolerance keeps floating error from drawing a
        // line on the right or bottom border.
        for (double x = pages.left() + page.width(); x < pages.right() - 0.5; x += page.width())
            painter->drawLine(QPointF(x, pages.top()), QPointF(x, pages.bottom()));
        for (double y = pages.top() + page.height(); y < pages.bottom() - 0.5; y += page.height())
            painter->drawLine(QPointF(pages.left(), y), QPointF(pages.right(), y));
    }
    painter->restore();
    // The border is drawn after restore so that the page clip does not cut off half its width.
    QPen border(QColor(90, 90, 90), 0);
    border.setCosmetic(true);
    painter->setPen(border);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(pages);
}

// The eight handles run clockwise from top-left, so indices 1, 3, 5 and 7 are the side middles;
// HandleAt and the resize release depend on this order. Handles are kHandle screen pixels square,
// which is 3.5 drawing units at zoom 200.
QList<QRectF> TDiagramView::HandleRects(const QRectF &r) const
{
    const double s = kHandle / (fZoom / 100.0);
    const QPointF points[8] = {r.topLeft(),     QPointF(r.center().x(), r.top()),    r.topRight(),
                               QPointF(r.right(), r.center().y()),                   r.bottomRight(),
                               QPointF(r.center().x(), r.bottom()), r.bottomLeft(), QPointF(r.left(), r.center().y())};
    QList<QRectF> out;
    for (const QPointF &p : points)
        out.append(QRectF(p - QPointF(s / 2, s / 2), QSizeF(s, s)));
    return out;
}

void TDiagramView::drawForeground(QPainter *painter, const QRectF &)
{
    if (!fDiagram)
        return;
    const double scale = fZoom / 100.0;
    painter->save();
    const QColor handleColor = fHandlesStyle == THandlesStyle::Visio ? QColor(0, 200, 0) : QColor(0, 0, 0);
    QPen thin(QColor(0, 0, 0), 0);
    thin.setCosmetic(true);
    QPen dashed(QColor(0, 0, 160), 0, Qt::DashLine);
    dashed.setCosmetic(true);

    // Selection: handles on a single block, end marks on lines, a frame around several objects.
    const QList<qint32> &selection = fDiagram->Selection();
    for (qint32 id : selection) {
        const TDiagramObject *o = fDiagram->Find(id);
        if (!o)
            continue;
        if (o->IsBlock()) {
            painter->setPen(dashed);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(o->Rect);
            // Block handles appear only when exactly one object is selected and the view is
            // editable, matching the rule in HandleAt.
            if (selection.size() == 1 && !fReadOnly) {
                painter->setPen(thin);
                painter->setBrush(handleColor);
                for (const QRectF &h : HandleRects(o->Rect))
                    painter->drawRect(h);
            }
        } else {
            painter->setPen(thin);
            painter->setBrush(handleColor);
            const double s = kHandle / scale;
            for (bool start : {true, false}) {
                const QPointF p = fDiagram->EndPoint(*o, start);
                // An end attached to a block is marked red; a free end uses the handle colour.
                const bool attached = (start ? o->Start.Block : o->End.Block) != 0;
                painter->setBrush(attached ? QColor(220, 0, 0) : handleColor);
                painter->drawRect(QRectF(p - QPointF(s / 2, s / 2), QSizeF(s, s)));
            }
        }
    }

    // Link points of the block under the cursor while drawing a line, or always with automatic nodes.
    if (fHover && (fAutomaticNodes || fTool.Kind == TDiagramTool::Line || fDrag == TDrag::Connect
                   || fDrag == TDrag::LineEnd)) {
        if (const TDiagramObject *o = fDiagram->Find(fHover); o && o->IsBlock()) {
            painter->setPen(thin);
            painter->setBrush(QColor(0, 120, 255));
            const double r = 3 / scale;
            for (TBlockAnchor a : {TBlockAnchor::Top, TBlockAnchor::Right, TBlockAnchor::Bottom, TBlockAnchor::Left})
                painter->drawEllipse(TDiagram::AnchorPoint(o->Rect, a, {}), r, r);
        }
    }

    painter->setPen(dashed);
    painter->setBrush(Qt::NoBrush);
    switch (fDrag) {
    case TDrag::None:
        break;
    case TDrag::Rubber:
        painter->drawRect(Normalized(fPressPoint, fDragPoint));
        break;
    case TDrag::Move: {
        const QPointF delta = fDragPoint - fPressPoint;
        for (qint32 id : selection)
            if (const TDiagramObject *o = fDiagram->Find(id); o && o->IsBlock())
                painter->drawPath(BlockShapePath(o->Shape, o->Rect.translated(delta)));
        break;
    }
    case TDrag::Resize:
    case TDrag::Insert:
        painter->drawRect(Normalized(fPressPoint, Snap(fDragPoint)));
        break;
    case TDrag::Connect:
        painter->drawLine(fPressPoint, fDragPoint);
        break;
    case TDrag::LineEnd:
        // A moving line end is previewed from the line's fixed other end to the mouse.
        if (const TDiagramObject *o = selection.isEmpty() ? nullptr : fDiagram->Find(selection.first()))
            painter->drawLine(fDiagram->EndPoint(*o, !fDragStart), fDragPoint);
        break;
    }
    painter->restore();
}

// --- mouse ---------------------------------------------------------------------------------------------

int TDiagramView::HandleAt(const QPointF &p) const
{
    const QList<qint32> blocks = fDiagram->SelectedBlocks();
    if (fDiagram->Selection().size() != 1 || blocks.size() != 1)
        return -1;
    const QList<QRectF> handles = HandleRects(fDiagram->Find(blocks.first())->Rect);
    const double grow = kPick / (fZoom / 100.0) / 2;
    for (int i = 0; i < handles.size(); ++i)
        if (handles[i].adjusted(-grow, -grow, grow, grow).contains(p))
            return i;
    return -1;
}

std::optional<bool> TDiagramView::LineEndAt(const QPointF &p) const
{
    if (fDiagram->Selection().size() != 1)
        return std::nullopt;
    const TDiagramObject *o = fDiagram->Find(fDiagram->Selection().first());
    if (!o || !o->IsLine())
        return std::nullopt;
    // At zoom 100 the reach is 3.5 + 4 = 7.5 units from an end point.
    const double reach = (kHandle / 2 + kPick) / (fZoom / 100.0);
    for (bool start : {true, false})
        if (QLineF(p, fDiagram->EndPoint(*o, start)).length() <= reach)
            return start;
    return std::nullopt;
}

TLineEnd TDiagramView::EndAt(const QPointF &p, qint32 except) const
{
    TLineEnd end;
    // Searches from the end of the list, so the topmost visible block under the point wins. The
    // excepted block is skipped, so a line's two ends never land on the same block. With no block,
    // the end becomes a free point on the grid.
    for (auto it = fDiagram->Objects().rbegin(); it != fDiagram->Objects().rend(); ++it)
        if (it->IsBlock() && it->Id != except && fDiagram->IsVisible(*it) && it->Rect.contains(p)) {
            end.Block = it->Id;
            end.Anchor = TBlockAnchor::Auto;
            return end;
        }
    end.Point = Snap(p);
    return end;
}

void TDiagramView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !fDiagram) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    setFocus();
    // The press, drag and grip points all start at the press. Resize later replaces the press
    // point but keeps the grip point, which the release uses to tell a click from a drag.
    const QPointF p = mapToScene(event->position().toPoint());
    fPressPoint = fDragPoint = fGripPoint = p;
    // Shift and Ctrl both mean "add to the selection".
    const bool shift = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (fReadOnly) {
        fDrag = TDrag::None;
        return;
    }
    // The choice is made in priority order: block tool, line tool, a handle of a single selected
    // block, an end of a single selected line, an object under the mouse, and empty space for a
    // rubber band.
    if (fTool.Kind == TDiagramTool::Block) {
        fPressPoint = Snap(p);
        fDrag = TDrag::Insert;
    } else if (fTool.Kind == TDiagramTool::Line) {
        fDrag = TDrag::Connect;
    } else if ((fHandle = HandleAt(p)) >= 0) {
        fDrag = TDrag::Resize;
        fDragObject = fDiagram->Selection().first();
        // Resize uses the selected object, since HandleAt has just ensured it is the only one.
        const QRectF r = fDiagram->Find(fDragObject)->Rect;
        // The corner or side opposite the handle stays; the press point follows the mouse.
        const QPointF opposite[8] = {r.bottomRight(), QPointF(r.left(), r.bottom()), r.bottomLeft(),
                                     QPointF(r.left(), r.top()), r.topLeft(), QPointF(r.left(), r.top()),
                                     r.topRight(), QPointF(r.right(), r.top())};
        fPressPoint = opposite[fHandle];
    } else if (const std::optional<bool> end = LineEndAt(p)) {
        fDrag = TDrag::LineEnd;
        fDragStart = *end;
        fDragObject = fDiagram->Selection().first();
    } else if (const qint32 id = fDiagram->ObjectAt(p, kPick / (fZoom / 100.0))) {
        // Shift-clicking a selected object takes it out of the selection and starts no drag.
        if (shift && fDiagram->IsSelected(id)) {
            QList<qint32> rest = fDiagram->Selection();
            rest.removeAll(id);
            fDiagram->Select(rest);
            fDrag = TDrag::None;
        } else {
            // Pressing an object that is already selected keeps the whole selection, so the group
            // can be dragged together.
            if (!fDiagram->IsSelected(id))
                fDiagram->Select({id}, shift);
            fDrag = TDrag::Move;
        }
    } else {
        if (!shift)
            fDiagram->ClearSelection();
        fDrag = TDrag::Rubber;
    }
    viewport()->update();
}

void TDiagramView::mouseMoveEvent(QMouseEvent *event)
{
    // Every move updates the rulers and the hover mark, with or without a button held.
    const QPointF p = mapToScene(event->position().toPoint());
    fCursor = p;
    fCursorInside = true;
    UpdateRulers();
    emit CursorMoved(p);
    const qint32 hover = fDiagram ? fDiagram->ObjectAt(p, kPick / (fZoom / 100.0)) : 0;
    if (hover != fHover) {
        fHover = hover;
        viewport()->update();
    }
    if (fDrag != TDrag::None) {
        fDragPoint = p;
        viewport()->update();
    }
    QGraphicsView::mouseMoveEvent(event);
}

void TDiagramView::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases of other buttons, or with no drag in progress, still reset the drag state.
    if (event->button() != Qt::LeftButton || fDrag == TDrag::None || !fDiagram) {
        fDrag = TDrag::None;
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    const QPointF p = mapToScene(event->position().toPoint());
    const TDrag drag = std::exchange(fDrag, TDrag::None);
    // The threshold is 3 screen pixels, which is 6 units at zoom 50.
    const double slop = 3 / (fZoom / 100.0); // a click, not a drag
    const bool moved = QLineF(fPressPoint, p).length() > slop;
    const bool add = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // A key pressed during the drag may have taken the gripped object out of the selection (Escape) or out
    // of the drawing (Delete, undo): then the release changes nothing.
    const qint32 gripped = std::exchange(fDragObject, 0);
    const TDiagramObject *grippedObject =
        gripped && fDiagram->IsSelected(gripped) ? fDiagram->Find(gripped) : nullptr;
    switch (drag) {
    case TDrag::None:
        break;
    case TDrag::Rubber:
        if (moved)
            fDiagram->Select(fDiagram->ObjectsIn(Normalized(fPressPoint, p)), add);
        break;
    case TDrag::Move:
        if (moved) {
            // The first selected block lands on the grid; everything moves by the same amount.
            QPointF delta = p - fPressPoint;
            const QList<qint32> blocks = fDiagram->SelectedBlocks();
            if (!blocks.isEmpty()) {
                const QPointF corner = fDiagram->Find(blocks.first())->Rect.topLeft();
                delta = Snap(corner + delta) - corner;
            }
            fDiagram->MoveSelection(delta);
        }
        break;
    case TDrag::Resize: {
        // A click on a handle is no resize: snapping would still move an off-grid corner.
        if (!grippedObject || QLineF(fGripPoint, p).length() <= slop)
            break;
        const qint32 id = gripped;
        QRectF r = grippedObject->Rect;
        const QPointF q = Snap(p);
        // Side handles move one edge to the snapped mouse position. Corner handles rebuild the
        // rectangle from the fixed opposite corner, and normalizing allows dragging past it.
        switch (fHandle) {
        case 1:
            r.setTop(q.y());
            break;
        case 3:
            r.setRight(q.x());
            break;
        case 5:
            r.setBottom(q.y());
            break;
        case 7:
            r.setLeft(q.x());
            break;
        default:
            r = Normalized(fPressPoint, q);
            break;
        }
        fDiagram->SetBlockRect(id, r.normalized());
        break;
    }
    case TDrag::Insert: {
        QRectF r = Normalized(fPressPoint, Snap(p));
        // A plain click, or a rectangle under 4 units on a side, inserts a 100×60 block at the
        // snapped press point. Either way the tool then returns to selection.
        if (!moved || r.width() < 4 || r.height() < 4)
            r = QRectF(fPressPoint, QSizeF(100, 60));
        if (const qint32 id = fDiagram->AddBlock(fTool.Shape, r))
            fDiagram->Select({id});
        SetTool({});
        break;
    }
    case TDrag::Connect: {
        const TLineEnd start = EndAt(fPressPoint);
        const TLineEnd end = EndAt(p, start.Block);
        // A line needs the mouse to have moved or its ends to lie on different blocks, so a click
        // in empty space with both ends free adds nothing.
        if (moved || start.Block != end.Block) {
            if (const qint32 id = fDiagram->AddLine(fTool.LineKind, start, end))
                fDiagram->Select({id});
        }
        SetTool({});
        break;
    }
    case TDrag::LineEnd: {
        if (!grippedObject)
            break;
        // The block at the line's fixed end is excluded, so the dragged end cannot attach to the
        // same block.
        const qint32 other = fDragStart ? grippedObject->End.Block : grippedObject->Start.Block;
        if (moved)
            fDiagram->SetLineEnd(gripped, fDragStart, EndAt(p, other));
        break;
    }
    }
    viewport()->update();
}

void TDiagramView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (fReadOnly || event->button() != Qt::LeftButton) {
        QGraphicsView::mouseDoubleClickEvent(event);
        return;
    }
    const QPointF p = mapToScene(event->position().toPoint());
    // Double-clicking an object makes it the only selection and opens its text editor.
    if (const qint32 id = fDiagram->ObjectAt(p, kPick / (fZoom / 100.0))) {
        fDiagram->Select({id});
        EditText();
    }
}

void TDiagramView::leaveEvent(QEvent *event)
{
    fCursorInside = false;
    UpdateRulers();
    QGraphicsView::leaveEvent(event);
}

void TDiagramView::wheelEvent(QWheelEvent *event)
{
    // With wheel zoom enabled, Ctrl turns the wheel into zoom; the Zoom wheel mode zooms without a
    // key.
    const bool zoom = (fWheelZoom && (event->modifiers() & Qt::ControlModifier)) || fWheelMode == TWheelMode::Zoom;
    if (zoom) {
        // One notch is 120. Smaller deltas, as from touchpads, give 0 steps and are ignored.
        const int steps = event->angleDelta().y() / 120;
        if (steps == 0)
            return;
        const QPointF anchor = mapToScene(event->position().toPoint());
        const QList<int> &all = ZoomSteps();
        int next = fZoom;
        if (steps > 0) {
            // Moves to the next list step even from a zoom not in the list: from 120, up gives 150
            // and down gives 100. At 300 up stays at 300, and at 10 down stays at 10.
            auto it = std::upper_bound(all.begin(), all.end(), fZoom);
            next = it == all.end() ? all.last() : *it;
        } else {
            auto it = std::lower_bound(all.begin(), all.end(), fZoom);
            next = it == all.begin() ? all.first() : *(it - 1);
        }
        SetZoom(next);
        // Keep the drawing point under the cursor where it was.
        const QPointF moved = mapToScene(event->position().toPoint());
        // The scene offset is converted back to pixels at the new zoom and added to the scroll
        // bars.
        const QPointF shift = (anchor - moved) * (fZoom / 100.0);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(shift.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(shift.y()));
        event->accept();
        return;
    }
    if (fWheelMode == TWheelMode::Horizontal || (event->modifiers() & Qt::ShiftModifier)) {
        // Half the wheel delta scrolls sideways, so one notch moves 60 pixels.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - event->angleDelta().y() / 2);
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void TDiagramView::keyPressEvent(QKeyEvent *event)
{
    if (fReadOnly || !fDiagram) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Ctrl with an arrow key nudges by one unit; otherwise the arrows move by the grid step,
    // whether or not snapping is on.
    const double step = (event->modifiers() & Qt::ControlModifier) ? 1 : GridStep();
    switch (event->key()) {
    case Qt::Key_Delete:
        fDiagram->DeleteSelection();
        return;
    case Qt::Key_Escape:
        // Escape first drops a drawing tool, then the selection, and only then passes on to the
        // base handler.
        if (fTool.Kind != TDiagramTool::Select)
            SetTool({});
        else if (!fDiagram->Selection().isEmpty())
            fDiagram->ClearSelection();
        else
            break; // nothing here to cancel: Escape is the window's
        return;
    case Qt::Key_Left:
        fDiagram->MoveSelection({-step, 0});
        return;
    case Qt::Key_Right:
        fDiagram->MoveSelection({step, 0});
        return;
    case Qt::Key_Up:
        fDiagram->MoveSelection({0, -step});
        return;
    case Qt::Key_Down:
        fDiagram->MoveSelection({0, step});
        return;
    case Qt::Key_F2:
        EditText();
        return;
    default:
        break;
    }
    QGraphicsView::keyPressEvent(event);
}

void TDiagramView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!fContextMenu || fReadOnly)
        return;
    const QPointF p = mapToScene(event->pos());
    // A right-click on an unselected object makes it the only selection; on a selected one the
    // selection is kept, so the menu acts on it.
    if (const qint32 id = fDiagram->ObjectAt(p, kPick / (fZoom / 100.0)); id && !fDiagram->IsSelected(id))
        fDiagram->Select({id});
    fContextMenu->popup(event->globalPos());
}

// --- drag and drop -------------------------------------------------------------------------------------

void TDiagramView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!fReadOnly && event->mimeData()->hasFormat(QLatin1String(kDiagramFragmentMime)))
        event->acceptProposedAction();
}

void TDiagramView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!fReadOnly && event->mimeData()->hasFormat(QLatin1String(kDiagramFragmentMime)))
        event->acceptProposedAction();
}

void TDiagramView::dropEvent(QDropEvent *event)
{
    const QByteArray bytes = event->mimeData()->data(QLatin1String(kDiagramFragmentMime));
    TDiagramContent fragment;
    // A fragment that fails to decode is ignored. Its objects are placed at the snapped drop
    // point.
    if (fReadOnly || !DecodeDiagram(bytes, TDiagramFileKind::Fragment, fragment).Ok())
        return;
    fDiagram->PlaceObjects(fragment.Objects, Snap(mapToScene(event->position().toPoint())));
    event->acceptProposedAction();
    setFocus();
}

// --- commands ------------------------------------------------------------------------------------------

void TDiagramView::CopyToClipboard() const
{
    const QByteArray fragment = fDiagram->CopySelection();
    // An empty result is taken to mean nothing was copied, and the clipboard is then left as it
    // was. The clipboard takes ownership of the mime data.
    if (fragment.isEmpty())
        return;
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(kDiagramFragmentMime), fragment);
    QApplication::clipboard()->setMimeData(mime);
}

void TDiagramView::CutToClipboard()
{
    if (fReadOnly || fDiagram->Selection().isEmpty())
        return;
    // The copy has to come first, because the delete empties the selection.
    CopyToClipboard();
    fDiagram->DeleteSelection();
}

bool TDiagramView::PasteFromClipboard()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (fReadOnly || !mime || !mime->hasFormat(QLatin1String(kDiagramFragmentMime)))
        return false;
    return fDiagram->Paste(mime->data(QLatin1String(kDiagramFragmentMime)));
}

void TDiagramView::CopyAsPicture() const
{
    const QImage picture = RenderDiagramPicture(*fDiagram);
    if (!picture.isNull())
        QApplication::clipboard()->setImage(picture);
}

bool TDiagramView::EditText()
{
    if (fReadOnly || fDiagram->Selection().isEmpty())
        return false;
    // Any open edit is finished and saved first; only the first selected object is edited.
    FinishTextEdit(true);
    const qint32 id = fDiagram->Selection().first();
    const TDiagramObject *o = fDiagram->Find(id);
    if (!o)
        return false;
    // A block is edited inside its own rectangle. A line gets a 160×40 box centred on the middle
    // of its points' bounding rectangle.
    QRectF area = o->IsBlock() ? o->Rect : QRectF(fDiagram->LinePoints(*o).boundingRect().center() - QPointF(80, 20),
                                                   QSizeF(160, 40));
    auto *editor = new TInPlaceEditor;
    editor->setParent(viewport());
    editor->setPlainText(o->Text);
    QFont font(o->Style.FontName);
    // The font size follows the zoom so the editor matches the drawn text.
    font.setPointSizeF(o->Style.FontSize * fZoom / 100.0);
    editor->setFont(ScreenFont(font, *viewport()));
    const QRect onScreen = mapFromScene(area).boundingRect().adjusted(0, 0, 1, 1);
    // On screen the editor is never smaller than 60×24 pixels; it grows from its top-left corner.
    editor->setGeometry(onScreen.width() < 60 || onScreen.height() < 24
                            ? QRect(onScreen.topLeft(), onScreen.size().expandedTo(QSize(60, 24)))
                            : onScreen);
    fTextEditor = editor;
    fTextObject = id;
    // The finish is queued so that it runs after the editor's current key or focus event has
    // returned.
    editor->Done = [this] { QMetaObject::invokeMethod(this, [this] { FinishTextEdit(true); }, Qt::QueuedConnection); };
    editor->show();
    editor->selectAll();
    editor->setFocus();
    return true;
}

void TDiagramView::FinishTextEdit(bool keep)
{
    if (!fTextEditor)
        return;
    QPlainTextEdit *editor = std::exchange(fTextEditor, nullptr);
    const qint32 id = std::exchange(fTextObject, 0);
    // Clearing Done first stops the focus loss caused by hide() from finishing the edit a second
    // time.
    static_cast<TInPlaceEditor *>(editor)->Done = nullptr;
    const QString text = editor->toPlainText();
    editor->hide();
    // deleteLater is used because this can run while the editor is still inside its own event
    // handler.
    editor->deleteLater();
    // The text is saved only when asked to and only if the object still exists.
    if (keep && fDiagram && fDiagram->Find(id))
        fDiagram->SetText(id, text);
    setFocus();
}

void TDiagramView::ShowError(const QString &text)
{
    emit ErrorShown(text);
    UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Ошибка"), text, mbOK);
}

bool ChooseDiagramPicture(QWidget *parent, const QString &caption,
                          const std::function<bool(const QByteArray &, QString *)> &apply,
                          const std::function<void(const QString &)> &showError)
{
    // An empty path means the dialog was cancelled, which gives false without a message. Read and
    // apply failures both report through showError and also give false.
    const QString path =
        OpenPictureName(parent, caption, QStringLiteral(u"Рисунки (*.jpg *.jpeg *.gif *.png *.tif *.tiff)"));
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(path, bytes, &error)) {
        showError(QStringLiteral(u"Не удалось прочитать файл %1: %2").arg(path, error));
        return false;
    }
    if (!apply(bytes, &error)) {
        showError(QStringLiteral(u"Файл %1 не является рисунком: %2").arg(path, error));
        return false;
    }
    return true;
}

bool TDiagramView::LoadBackgroundPicture()
{
    if (fReadOnly)
        return false;
    return ChooseDiagramPicture(
        this, QStringLiteral(u"Загрузить рисунок"),
        [this](const QByteArray &bytes, QString *error) { return fDiagram->SetBackground(bytes, error); },
        [this](const QString &text) { ShowError(text); });
}

void TDiagramView::PrintTo(QPagedPaintDevice &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRectF pages = PagesRect();
    const QSizeF page = fDiagram->PageSize();
    // The target is the printable area in device pixels at the printer's logical resolution.
    const QRectF target = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    bool first = true;
    // Prints the page cells row by row, top to bottom and left to right. Every page after the
    // first starts with newPage.
    for (double y = pages.top(); y < pages.bottom() - 0.5; y += page.height())
        for (double x = pages.left(); x < pages.right() - 0.5; x += page.width()) {
            const QRectF source(QPointF(x, y), page);
            if (!first)
                printer.newPage();
            first = false;
            painter.save();
            // A single scale fits the page into the printable area and keeps its proportions: an
            // 800×600 page in a 4000×2400 area gets min(5, 4) = 4.
            const double scale = std::min(target.width() / page.width(), target.height() / page.height());
            painter.scale(scale, scale);
            painter.translate(-source.topLeft());
            painter.setClipRect(source);
            PaintDiagramBackground(painter, *fDiagram, source);
            PaintDiagramObjects(painter, *fDiagram, source);
            painter.restore();
        }
    painter.end();
}

void TDiagramView::Print()
{
    const std::unique_ptr<TPrinter> printer = NewPrinter(this);
    if (!printer)
        return;
    const std::unique_ptr<QDialog> dialog = printer->NewPrintDialog(this);
    if (UiRunner().ExecDialog(*dialog) == QDialog::Accepted)
        PrintTo(printer->Device());
}

void TDiagramView::PrintPreview()
{
    const std::unique_ptr<TPrinter> printer = NewPrinter(this);
    if (!printer)
        return;
    const std::unique_ptr<QDialog> dialog =
        printer->NewPreviewDialog(this, [this](QPagedPaintDevice &device) { PrintTo(device); });
    UiRunner().ExecDialog(*dialog);
}

void TDiagramView::PageSetup()
{
    const std::unique_ptr<TPrinter> printer = NewPrinter(this);
    if (!printer)
        return;
    // The diagram's page size is taken as 96 dpi pixels and converted to points: 800×600 becomes
    // 600×450.
    printer->Device().setPageSize(QPageSize(fDiagram->PageSize().toSize() * 72 / 96, QPageSize::Point));
    const std::unique_ptr<QDialog> dialog = printer->NewPageSetupDialog(this);
    // The page size is read back at 96 dpi. A cancelled dialog, or a view that became read-only
    // while the dialog was open, leaves the model unchanged.
    if (UiRunner().ExecDialog(*dialog) != QDialog::Accepted || fReadOnly)
        return;
    fDiagram->SetPageSize(printer->Device().pageLayout().fullRectPixels(96).size());
}

} // namespace sprout
