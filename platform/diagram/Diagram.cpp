/*
 * Keeps a diagram of blocks and lines as one TDiagramContent value, together with geometry for
 * drawing and hit-testing, a selection, a linear undo history, and loading and saving. Every
 * change goes through Edit, which applies a lambda to a copy. Edit keeps the copy only when the
 * lambda reports a change and IsWithinDiagramBounds accepts it, then appends it to fHistory and
 * emits Changed and UndoChanged. Undo and Redo move fHistoryIndex and put the stored content back.
 * fSavedIndex marks the history entry that matches the file, and the modified flag follows it.
 * Lines refer to blocks by id and their points are worked out on each query, so a moved block
 * carries its attached lines.
 */
#include "platform/diagram/Diagram.h"

#include "platform/files/SafeFile.h"

#include <QFileInfo>
#include <QHash>
#include <QLineF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sprout {

namespace {

// The margin added around a line's box when either end has an arrowhead.
constexpr double kArrowSize = 10;

// An object on no layer, or on a layer name absent from the list, counts as shown; otherwise the
// first layer with that name decides.
bool Visible(const TDiagramContent &c, const TDiagramObject &o)
{
    if (o.Layer.isEmpty())
        return true;
    for (const TDiagramLayer &layer : c.Layers)
        if (layer.Name == o.Layer)
            return layer.Visible;
    return true;
}

// Projects p onto ab and clamps the parameter, so past either end the distance to that end is
// measured; a zero-length segment measures to a. For example, p (5,5), a (0,0), b (10,0) gives t
// 0.5 and distance 5.
double SegmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, a + ab * t).length();
}

// Cubic Bezier point at t in 0..1; c must hold at least four control points.
QPointF Bezier(const QPolygonF &c, double t)
{
    const double u = 1 - t;
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

// A unit vector pointing away from the block on that side; Auto gives the null vector.
QPointF Outward(TBlockAnchor side)
{
    switch (side) {
    case TBlockAnchor::Top:
        return {0, -1};
    case TBlockAnchor::Right:
        return {1, 0};
    case TBlockAnchor::Bottom:
        return {0, 1};
    case TBlockAnchor::Left:
        return {-1, 0};
    case TBlockAnchor::Auto:
        break;
    }
    return {};
}

// Compares the offset scaled by the block's width and height. For example, a 200x50 rect centred
// at the origin with toward (100,40) gives 0.5 against 0.8, so Bottom. Sizes below 1 count as 1 to
// avoid dividing by zero, and ties go to Top or Bottom.
TBlockAnchor FacingSide(const QRectF &rect, const QPointF &toward)
{
    const QPointF d = toward - rect.center();
    const double w = std::max(rect.width(), 1.0), h = std::max(rect.height(), 1.0);
    if (std::abs(d.x()) / w > std::abs(d.y()) / h)
        return d.x() >= 0 ? TBlockAnchor::Right : TBlockAnchor::Left;
    return d.y() >= 0 ? TBlockAnchor::Bottom : TBlockAnchor::Top;
}

bool Horizontal(TBlockAnchor side) { return side == TBlockAnchor::Left || side == TBlockAnchor::Right; }


} // namespace

// PictureImage is not compared, so objects with equal Picture bytes compare equal.
bool TDiagramObject::operator==(const TDiagramObject &o) const
{
    return Id == o.Id && Kind == o.Kind && Shape == o.Shape && Rect == o.Rect && Picture == o.Picture
        && LineKind == o.LineKind && Start == o.Start && End == o.End && StartArrow == o.StartArrow
        && EndArrow == o.EndArrow && Text == o.Text && Style == o.Style && Layer == o.Layer && Group == o.Group;
}

// BackgroundImage is not compared; only the Background bytes count.
bool TDiagramContent::operator==(const TDiagramContent &o) const
{
    return Objects == o.Objects && Layers == o.Layers && Color == o.Color && PageSize == o.PageSize
        && AutoPages == o.AutoPages && Background == o.Background && NextId == o.NextId;
}

// The first history entry is the starting content, so undo can always return to it.
TDiagram::TDiagram(QObject *parent) : QObject(parent) { fHistory.push_back(fContent); }

// --- content -------------------------------------------------------------------------------------------

const TDiagramObject *TDiagram::Find(qint32 id) const
{
    // Points into fContent.Objects. Every edit replaces fContent, so the pointer must not be kept
    // across one.
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &fContent.Objects[size_t(i)];
}

int TDiagram::IndexOf(qint32 id) const
{
    // Ids are handed out from NextId and 0 stands for no object, so a non-positive id is never
    // found. The search is linear.
    if (id <= 0)
        return -1;
    for (size_t i = 0; i < fContent.Objects.size(); ++i)
        if (fContent.Objects[i].Id == id)
            return int(i);
    return -1;
}

// Affects only objects added later; this is not an edit and cannot be undone.
void TDiagram::SetDefaultFont(const QString &name) { fDefaultStyle.FontName = name; }

void TDiagram::SetColor(const QColor &color)
{
    Edit([&](TDiagramContent &c) {
        // An invalid colour is ignored. Returning false makes Edit add no history entry.
        if (c.Color == color || !color.isValid())
            return false;
        c.Color = color;
        return true;
    });
}

void TDiagram::SetAutoPages(bool on)
{
    Edit([&](TDiagramContent &c) {
        if (c.AutoPages == on)
            return false;
        c.AutoPages = on;
        return true;
    });
}

void TDiagram::SetPageSize(const QSizeF &size)
{
    Edit([&](TDiagramContent &c) {
        // A side outside 50..100000 is refused; writing the test as a negation also refuses NaN,
        // whose comparisons are all false.
        if (c.PageSize == size || !(size.width() >= 50 && size.height() >= 50 && size.width() <= 100000
                                    && size.height() <= 100000))
            return false;
        c.PageSize = size;
        return true;
    });
}

// --- geometry ------------------------------------------------------------------------------------------

QPointF TDiagram::AnchorPoint(const QRectF &rect, TBlockAnchor anchor, const QPointF &toward)
{
    if (anchor == TBlockAnchor::Auto)
        anchor = FacingSide(rect, toward);
    switch (anchor) {
    case TBlockAnchor::Top:
        return {rect.center().x(), rect.top()};
    case TBlockAnchor::Right:
        return {rect.right(), rect.center().y()};
    case TBlockAnchor::Bottom:
        return {rect.center().x(), rect.bottom()};
    case TBlockAnchor::Left:
    case TBlockAnchor::Auto:
        break;
    }
    // Left, and an Auto that was not resolved, both land at the middle of the left edge.
    return {rect.left(), rect.center().y()};
}

// A free end, or one whose block no longer exists, uses its stored point. An attached end picks
// its anchor facing the other end's block centre or point.
QPointF TDiagram::EndPoint(const TDiagramObject &line, bool start) const
{
    const TLineEnd &end = start ? line.Start : line.End;
    const TLineEnd &other = start ? line.End : line.Start;
    const TDiagramObject *block = end.Block ? Find(end.Block) : nullptr;
    if (!block)
        return end.Point;
    const TDiagramObject *otherBlock = other.Block ? Find(other.Block) : nullptr;
    const QPointF toward = otherBlock ? otherBlock->Rect.center() : other.Point;
    return AnchorPoint(block->Rect, end.Anchor, toward);
}

QPolygonF TDiagram::LinePoints(const TDiagramObject &line) const
{
    const QPointF a = EndPoint(line, true), b = EndPoint(line, false);
    // Gives the direction a line leaves each end: for a block, its anchor or the side facing the
    // other end; for a free end, the dominant axis toward the other end.
    auto side = [&](const TLineEnd &end, const QPointF &self, const QPointF &other) {
        const TDiagramObject *block = end.Block ? Find(end.Block) : nullptr;
        if (block)
            return end.Anchor == TBlockAnchor::Auto ? FacingSide(block->Rect, other) : end.Anchor;
        const QPointF d = other - self;
        if (std::abs(d.x()) >= std::abs(d.y()))
            return d.x() >= 0 ? TBlockAnchor::Right : TBlockAnchor::Left;
        return d.y() >= 0 ? TBlockAnchor::Bottom : TBlockAnchor::Top;
    };
    switch (line.LineKind) {
    case TLineKind::Straight:
        break;
    case TLineKind::Side: {
        const bool h1 = Horizontal(side(line.Start, a, b)), h2 = Horizontal(side(line.End, b, a));
        // When both ends leave sideways, the line goes out, across at the middle x, and in. For
        // example, a (0,0) and b (100,50) give (0,0), (50,0), (50,50), (100,50).
        if (h1 && h2) {
            const double mx = (a.x() + b.x()) / 2;
            return QPolygonF({a, {mx, a.y()}, {mx, b.y()}, b});
        }
        if (!h1 && !h2) {
            const double my = (a.y() + b.y()) / 2;
            return QPolygonF({a, {a.x(), my}, {b.x(), my}, b});
        }
        // When one end is horizontal and the other vertical, there is a single bend at the corner.
        return h1 ? QPolygonF({a, {b.x(), a.y()}, b}) : QPolygonF({a, {a.x(), b.y()}, b});
    }
    case TLineKind::Curve: {
        // Control points stand a third of the end distance out from each side, and at least 10.
        // For example, ends 90 apart put them 30 out.
        const double d = std::max(QLineF(a, b).length() / 3, 10.0);
        return QPolygonF({a, a + Outward(side(line.Start, a, b)) * d, b + Outward(side(line.End, b, a)) * d, b});
    }
    }
    return QPolygonF({a, b});
}

QRectF TDiagram::BoundingRect(const TDiagramObject &o) const
{
    // Half the pen plus one unit keeps the whole stroke inside the box.
    const double pen = o.Style.LineWidth / 2 + 1;
    if (o.IsBlock()) {
        QRectF r = o.Rect.adjusted(-pen, -pen, pen, pen);
        // The shadow is an offset, so the box covers both the shape and its shifted copy.
        if (o.Style.Shadow)
            r = r.united(r.translated(o.Style.Shadow, o.Style.Shadow));
        return r;
    }
    const QRectF r = LinePoints(o).boundingRect();
    // The margin adds kArrowSize when either end has an arrow, plus the shadow offset.
    const double m = pen + ((o.StartArrow != TArrowShape::None || o.EndArrow != TArrowShape::None) ? kArrowSize : 0)
        + o.Style.Shadow;
    return r.adjusted(-m, -m, m, m);
}

namespace {

// The union of one rectangle of every object whose layer is shown.
template <class TMeasure>
QRectF VisibleUnion(const TDiagramContent &content, TMeasure measure)
{
    // Starts from a null rectangle, which united ignores, so a diagram with nothing shown yields a
    // null rectangle.
    QRectF r;
    for (const TDiagramObject &o : content.Objects)
        if (Visible(content, o))
            r = r.united(measure(o));
    return r;
}

} // namespace

// The drawn extent, including pens, arrowheads and shadows; ShapesRect below gives the bare
// geometry.
QRectF TDiagram::ContentRect() const
{
    return VisibleUnion(fContent, [this](const TDiagramObject &o) { return BoundingRect(o); });
}

QRectF TDiagram::ShapesRect() const
{
    return VisibleUnion(fContent, [this](const TDiagramObject &o) {
        if (o.IsBlock())
            return o.Rect;
        const QPolygonF pts = LinePoints(o);
        if (o.LineKind == TLineKind::Curve && pts.size() == 4) {
            // The curve itself, not its control points, which may lie far outside it.
            QPainterPath path(pts[0]);
            path.cubicTo(pts[1], pts[2], pts[3]);
            return path.boundingRect();
        }
        return pts.boundingRect();
    });
}

bool TDiagram::IsVisible(const TDiagramObject &object) const { return Visible(fContent, object); }

qint32 TDiagram::ObjectAt(const QPointF &p, double tolerance) const
{
    // Walks back to front, so the topmost object, which is drawn last, wins. Returns 0 when
    // nothing is hit.
    for (auto it = fContent.Objects.rbegin(); it != fContent.Objects.rend(); ++it) {
        const TDiagramObject &o = *it;
        if (!Visible(fContent, o))
            continue;
        if (o.IsBlock()) {
            if (o.Rect.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(p))
                return o.Id;
            continue;
        }
        const QPolygonF pts = LinePoints(o);
        // Half the line width widens the hit area beyond the tolerance.
        const double reach = tolerance + o.Style.LineWidth / 2;
        if (o.LineKind == TLineKind::Curve) {
            QPointF last = pts[0];
            // The curve is approximated by 24 chords, each tested like a straight segment.
            for (int i = 1; i <= 24; ++i) {
                const QPointF next = Bezier(pts, i / 24.0);
                if (SegmentDistance(p, last, next) <= reach)
                    return o.Id;
                last = next;
            }
            continue;
        }
        for (int i = 1; i < pts.size(); ++i)
            if (SegmentDistance(p, pts[i - 1], pts[i]) <= reach)
                return o.Id;
    }
    return 0;
}

// Only objects lying wholly inside rect count. Lines use the box of their points, which for a
// curve includes the control points.
QList<qint32> TDiagram::ObjectsIn(const QRectF &rect) const
{
    QList<qint32> ids;
    for (const TDiagramObject &o : fContent.Objects) {
        if (!Visible(fContent, o))
            continue;
        const QRectF r = o.IsBlock() ? o.Rect : LinePoints(o).boundingRect();
        if (rect.contains(r))
            ids.append(o.Id);
    }
    return ids;
}

// --- selection -----------------------------------------------------------------------------------------

QList<qint32> TDiagram::WithGroups(const QList<qint32> &ids) const
{
    // Group 0 means ungrouped. The result follows object order rather than the order of ids, and
    // ids not in the diagram drop out.
    QSet<qint32> groups;
    QSet<qint32> wanted(ids.begin(), ids.end());
    for (const TDiagramObject &o : fContent.Objects)
        if (o.Group && wanted.contains(o.Id))
            groups.insert(o.Group);
    QList<qint32> out;
    for (const TDiagramObject &o : fContent.Objects)
        if (wanted.contains(o.Id) || (o.Group && groups.contains(o.Group)))
            out.append(o.Id);
    return out;
}

void TDiagram::Select(const QList<qint32> &ids, bool add)
{
    // With add the current selection is kept and new ids are appended, skipping duplicates.
    QList<qint32> next = add ? fSelection : QList<qint32>();
    for (qint32 id : WithGroups(ids))
        if (!next.contains(id))
            next.append(id);
    // Lists compare in order, so the same ids in a different order count as a change and emit the
    // signal.
    if (next == fSelection)
        return;
    fSelection = next;
    emit SelectionChanged();
}

void TDiagram::ClearSelection()
{
    if (fSelection.isEmpty())
        return;
    fSelection.clear();
    emit SelectionChanged();
}

void TDiagram::SelectAll()
{
    // Only objects on shown layers are selected.
    QList<qint32> all;
    for (const TDiagramObject &o : fContent.Objects)
        if (Visible(fContent, o))
            all.append(o.Id);
    Select(all);
}

// Lines are skipped, and so are ids no longer in the diagram.
QList<qint32> TDiagram::SelectedBlocks() const
{
    QList<qint32> out;
    for (qint32 id : fSelection)
        if (const TDiagramObject *o = Find(id); o && o->IsBlock())
            out.append(id);
    return out;
}

// Runs after every content change, so the selection never names an object that is gone.
void TDiagram::DropStaleSelection()
{
    QList<qint32> kept;
    for (qint32 id : fSelection)
        if (IndexOf(id) >= 0)
            kept.append(id);
    if (kept != fSelection) {
        fSelection = kept;
        emit SelectionChanged();
    }
}

// --- editing -------------------------------------------------------------------------------------------

bool TDiagram::Edit(const std::function<bool(TDiagramContent &)> &edit)
{
    TDiagramContent next = fContent;
    // A change that would put anything beyond the file's limits is refused, so every drawing can be saved
    // and loaded again.
    if (!edit(next) || !IsWithinDiagramBounds(next))
        return false;
    // Redo entries past the current one are dropped before the new state is appended. For example,
    // [A,B,C] at index 1 becomes [A,B,next] at index 2.
    fHistory.resize(size_t(fHistoryIndex) + 1);
    fHistory.push_back(next);
    ++fHistoryIndex;
    // Past kUndoLimit steps the oldest entry is dropped and the indices shift down; a saved index
    // of 0 becomes -1, meaning no entry matches the file.
    if (int(fHistory.size()) > kUndoLimit + 1) {
        fHistory.erase(fHistory.begin());
        --fHistoryIndex;
        if (fSavedIndex >= 0)
            --fSavedIndex;
    }
    if (fSavedIndex >= fHistoryIndex)
        fSavedIndex = -1; // the saved state was undone and then replaced
    fContent = std::move(next);
    DropStaleSelection();
    emit Changed();
    emit UndoChanged();
    // Any accepted edit marks the diagram modified, even one that brings back the saved content.
    SetModified(true);
    return true;
}

qint32 TDiagram::AddObject(TDiagramObject object)
{
    // id stays 0 when Edit refuses, for example when the result would break the file bounds.
    qint32 id = 0;
    Edit([&](TDiagramContent &c) {
        // NextId only grows, so ids are not reused after a deletion until Clear resets it.
        id = object.Id = c.NextId++;
        c.Objects.push_back(std::move(object));
        return true;
    });
    return id;
}

qint32 TDiagram::AddBlock(TDiagramShape shape, const QRectF &rect, const QString &text)
{
    if (!rect.isValid() && !(rect.width() >= 0 && rect.height() >= 0))
        return 0;
    TDiagramObject o;
    o.Kind = TDiagramObjectKind::Block;
    o.Shape = shape;
    o.Rect = rect.normalized();
    o.Text = text;
    o.Style = fDefaultStyle;
    return AddObject(std::move(o));
}

qint32 TDiagram::AddLine(TLineKind kind, const TLineEnd &start, const TLineEnd &end)
{
    // Each attached end must name an existing block; otherwise no line is added and 0 is returned.
    for (const TLineEnd *e : {&start, &end})
        if (e->Block) {
            const TDiagramObject *b = Find(e->Block);
            if (!b || !b->IsBlock())
                return 0;
        }
    TDiagramObject o;
    o.Kind = TDiagramObjectKind::Line;
    o.LineKind = kind;
    o.Start = start;
    o.End = end;
    o.Style = fDefaultStyle;
    // New lines get a solid arrowhead at the end only.
    o.EndArrow = TArrowShape::Solid;
    return AddObject(std::move(o));
}

bool TDiagram::MoveObjects(const QList<qint32> &ids, const QPointF &delta)
{
    // A zero move returns false at once and adds no history entry.
    if (delta.isNull())
        return false;
    // Objects grouped with the named ones move as well.
    const QList<qint32> all = WithGroups(ids);
    const QSet<qint32> moving(all.begin(), all.end());
    return Edit([&](TDiagramContent &c) {
        bool any = false;
        for (TDiagramObject &o : c.Objects) {
            if (!moving.contains(o.Id))
                continue;
            any = true;
            if (o.IsBlock()) {
                o.Rect.translate(delta);
                continue;
            }
            // Attached ends follow their blocks; free ends move with the line.
            if (!o.Start.Block)
                o.Start.Point += delta;
            if (!o.End.Block)
                o.End.Point += delta;
        }
        return any;
    });
}

bool TDiagram::SetBlockRect(qint32 id, const QRectF &rect)
{
    // Normalized first so the comparison with the stored rect is like for like. Returns false when
    // id is not a block or its rect is unchanged.
    const QRectF r = rect.normalized();
    return Edit([&](TDiagramContent &c) {
        for (TDiagramObject &o : c.Objects)
            if (o.Id == id && o.IsBlock() && o.Rect != r) {
                o.Rect = r;
                return true;
            }
        return false;
    });
}

bool TDiagram::SetLineEnd(qint32 id, bool start, const TLineEnd &end)
{
    // The target block is checked against the current content before the edit, as in AddLine.
    if (end.Block) {
        const TDiagramObject *b = Find(end.Block);
        if (!b || !b->IsBlock())
            return false;
    }
    return Edit([&](TDiagramContent &c) {
        for (TDiagramObject &o : c.Objects)
            if (o.Id == id && o.IsLine()) {
                TLineEnd &e = start ? o.Start : o.End;
                if (e == end)
                    return false;
                e = end;
                return true;
            }
        return false;
    });
}

bool TDiagram::SetText(qint32 id, const QString &text)
{
    return Edit([&](TDiagramContent &c) {
        for (TDiagramObject &o : c.Objects)
            if (o.Id == id && o.Text != text) {
                o.Text = text;
                return true;
            }
        return false;
    });
}

bool TDiagram::SetPicture(qint32 id, const QByteArray &bytes, QString *error)
{
    // Refused with a message when id is missing or is a line.
    const TDiagramObject *target = Find(id);
    if (!target || !target->IsBlock()) {
        if (error)
            *error = QStringLiteral(u"Рисунок можно поместить только в блок.");
        return false;
    }
    // Decoded before Edit so a bad picture adds no history entry; the decoded image is stored
    // beside its bytes.
    const QImage image = DecodeDiagramPicture(bytes, error);
    if (image.isNull())
        return false;
    return Edit([&](TDiagramContent &c) {
        for (TDiagramObject &o : c.Objects)
            if (o.Id == id) {
                o.Picture = bytes;
                o.PictureImage = image;
                return true;
            }
        return false;
    });
}

bool TDiagram::ClearPicture(qint32 id)
{
    return Edit([&](TDiagramContent &c) {
        for (TDiagramObject &o : c.Objects)
            if (o.Id == id && !o.Picture.isEmpty()) {
                o.Picture.clear();
                o.PictureImage = QImage();
                return true;
            }
        return false;
    });
}

bool TDiagram::DeleteSelection()
{
    if (fSelection.isEmpty())
        return false;
    // Uses the selection as it stands, which Select has already widened to whole groups.
    const QSet<qint32> gone(fSelection.begin(), fSelection.end());
    // Lines that stay keep their ends where the deleted blocks held them.
    QHash<qint32, QPair<QPointF, QPointF>> ends;
    // End points are taken before Edit, while the blocks still exist, because EndPoint looks
    // blocks up in fContent.
    for (const TDiagramObject &o : fContent.Objects)
        if (o.IsLine() && !gone.contains(o.Id))
            ends.insert(o.Id, {EndPoint(o, true), EndPoint(o, false)});
    return Edit([&](TDiagramContent &c) {
        TDiagramObjects kept;
        for (TDiagramObject &o : c.Objects) {
            if (gone.contains(o.Id))
                continue;
            if (o.IsLine()) {
                // A free end holds block 0, which no selected id equals, so only ends on deleted
                // blocks are detached.
                if (gone.contains(o.Start.Block)) {
                    o.Start.Block = 0;
                    o.Start.Point = ends.value(o.Id).first;
                }
                if (gone.contains(o.End.Block)) {
                    o.End.Block = 0;
                    o.End.Point = ends.value(o.Id).second;
                }
            }
            kept.push_back(std::move(o));
        }
        c.Objects = std::move(kept);
        return true;
    });
}

bool TDiagram::SetLayerOfSelection(const QString &layer)
{
    // An empty name takes the objects off every layer; a named layer must already exist.
    if (!layer.isEmpty() && LayerIndex(layer) < 0)
        return false;
    const QSet<qint32> chosen(fSelection.begin(), fSelection.end());
    return Edit([&](TDiagramContent &c) {
        bool any = false;
        for (TDiagramObject &o : c.Objects)
            if (chosen.contains(o.Id) && o.Layer != layer) {
                o.Layer = layer;
                any = true;
            }
        return any;
    });
}

bool TDiagram::Clear()
{
    return Edit([&](TDiagramContent &c) {
        // With nothing to clear no history entry is made. Otherwise NextId resets so ids start
        // from 1 again, and the clear can be undone like any edit.
        if (c.Objects.empty() && c.Layers.empty() && c.Background.isEmpty())
            return false;
        c.Objects.clear();
        c.Layers.clear();
        c.Background.clear();
        c.BackgroundImage = QImage();
        c.NextId = 1;
        return true;
    });
}

bool TDiagram::SetBackground(const QByteArray &bytes, QString *error)
{
    const QImage image = DecodeDiagramPicture(bytes, error);
    if (image.isNull())
        return false;
    return Edit([&](TDiagramContent &c) {
        // Setting the same bytes again adds no history entry.
        if (c.Background == bytes)
            return false;
        c.Background = bytes;
        c.BackgroundImage = image;
        return true;
    });
}

bool TDiagram::ClearBackground()
{
    return Edit([&](TDiagramContent &c) {
        if (c.Background.isEmpty())
            return false;
        c.Background.clear();
        c.BackgroundImage = QImage();
        return true;
    });
}

// --- undo ----------------------------------------------------------------------------------------------

void TDiagram::Replace(const TDiagramContent &content)
{
    // History is left as it is; the modified flag becomes whether the current index differs from
    // the saved one.
    fContent = content;
    DropStaleSelection();
    emit Changed();
    emit UndoChanged();
    SetModified(fHistoryIndex != fSavedIndex);
}

bool TDiagram::Undo()
{
    // Returns false when there is nothing to undo.
    if (!CanUndo())
        return false;
    --fHistoryIndex;
    Replace(fHistory[size_t(fHistoryIndex)]);
    return true;
}

bool TDiagram::Redo()
{
    // Returns false when there is nothing to redo.
    if (!CanRedo())
        return false;
    ++fHistoryIndex;
    Replace(fHistory[size_t(fHistoryIndex)]);
    return true;
}

void TDiagram::ClearUndo()
{
    // Keeps only the current state. The saved marker survives only when the current state is the
    // saved one and is unmodified.
    fHistory.assign(1, fContent);
    const bool atSaved = fSavedIndex == fHistoryIndex && !fModified;
    fHistoryIndex = 0;
    fSavedIndex = atSaved ? 0 : -1;
    emit UndoChanged();
}

// --- changed state and file ----------------------------------------------------------------------------

void TDiagram::SetModified(bool modified)
{
    // Marking the diagram unmodified makes the current entry the saved one, even when the flag
    // itself does not change.
    if (!modified)
        fSavedIndex = fHistoryIndex;
    if (fModified == modified)
        return;
    fModified = modified;
    emit ModifiedChanged(modified);
}

void TDiagram::SetFileName(const QString &fileName)
{
    if (fFileName == fileName)
        return;
    fFileName = fileName;
    emit FileNameChanged(fileName);
}

TDiagramResult TDiagram::LoadFromBytes(const QByteArray &bytes)
{
    TDiagramContent content;
    TDiagramResult result = DecodeDiagram(bytes, TDiagramFileKind::Scheme, content);
    // On a decoding failure the diagram is left untouched.
    if (!result.Ok())
        return result;
    // Loaded content replaces the whole history and becomes the saved state.
    fHistory.assign(1, content);
    fHistoryIndex = 0;
    fSavedIndex = 0;
    fContent = std::move(content);
    if (!fSelection.isEmpty()) {
        fSelection.clear();
        emit SelectionChanged();
    }
    emit Changed();
    emit UndoChanged();
    SetModified(false);
    return result;
}

QByteArray TDiagram::SaveToBytes() const { return EncodeDiagram(fContent, TDiagramFileKind::Scheme); }

TDiagramResult TDiagram::LoadFromFile(const QString &path)
{
    // Missing carries the path; a read failure carries the reader's message.
    if (!QFileInfo::exists(path))
        return {TDiagramStatus::Missing, path};
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(path, bytes, &error))
        return {TDiagramStatus::ReadFailed, error};
    TDiagramResult result = LoadFromBytes(bytes);
    // The file name changes only after a successful load.
    if (result.Ok())
        SetFileName(path);
    return result;
}

TDiagramResult TDiagram::SaveToFile(const QString &path)
{
    QString error;
    // On failure nothing changes. On success the current entry becomes the saved one and the path
    // becomes the file name.
    if (!WriteFileAtomically(path, SaveToBytes(), &error))
        return {TDiagramStatus::WriteFailed, error};
    SetModified(false);
    SetFileName(path);
    return {};
}

} // namespace sprout
