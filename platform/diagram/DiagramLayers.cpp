/*
 * Implements TDiagram's layer edits and the copying, pasting and placing of objects. Each layer
 * change goes through Edit with a lambda that reports whether anything changed, and keeps objects'
 * layer names in step with the layer list. CopySelection takes the selected objects, frees their
 * ends from unselected blocks and encodes them as a Fragment. Paste decodes such a fragment and
 * picks an offset that avoids covering an earlier copy. It then hands the objects to PlaceObjects,
 * which gives them fresh ids and groups, adds missing layers and selects them.
 */
#include "platform/diagram/Diagram.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// Layers, and objects copied out of a drawing and placed into one (clipboard and block library).

namespace sprout {

namespace {

// Where objects lie: blocks by their rectangles, lines by their free ends (attached ends go with blocks).
QRectF PlacedBounds(const TDiagramObjects &objects)
{
    // Empty input returns a null rectangle. The any flag makes the first item the start of the
    // bounds instead of uniting with that null rectangle.
    QRectF bounds;
    bool any = false;
    auto add = [&](const QRectF &r) {
        bounds = any ? bounds.united(r) : r;
        any = true;
    };
    for (const TDiagramObject &o : objects) {
        if (o.IsBlock()) {
            add(o.Rect);
            continue;
        }
        // Attached ends are skipped because they move with their block.
        for (const TLineEnd *e : {&o.Start, &o.End})
            if (!e->Block)
                add(QRectF(e->Point, QSizeF(0, 0)));
    }
    return bounds;
}

} // namespace

// --- layers --------------------------------------------------------------------------------------------

int TDiagram::LayerIndex(const QString &name) const
{
    // A linear search by exact name, giving -1 when absent; names are unique, so at most one
    // matches.
    for (size_t i = 0; i < fContent.Layers.size(); ++i)
        if (fContent.Layers[i].Name == name)
            return int(i);
    return -1;
}

bool TDiagram::AddLayer(const QString &name)
{
    // Empty and duplicate names are refused, the same rules CheckContent applies on loading. The
    // new layer is added visible.
    if (name.isEmpty() || LayerIndex(name) >= 0)
        return false;
    return Edit([&](TDiagramContent &c) {
        c.Layers.push_back({name, true});
        return true;
    });
}

bool TDiagram::RenameLayer(int index, const QString &name)
{
    // Renaming a layer to its own current name counts as a duplicate and returns false.
    if (index < 0 || index >= int(fContent.Layers.size()) || name.isEmpty() || LayerIndex(name) >= 0)
        return false;
    return Edit([&](TDiagramContent &c) {
        const QString old = c.Layers[size_t(index)].Name;
        c.Layers[size_t(index)].Name = name;
        // Objects refer to layers by name, so each object on the old layer takes the new name in
        // the same edit.
        for (TDiagramObject &o : c.Objects)
            if (o.Layer == old)
                o.Layer = name;
        return true;
    });
}

bool TDiagram::DeleteLayer(int index)
{
    if (index < 0 || index >= int(fContent.Layers.size()))
        return false;
    return Edit([&](TDiagramContent &c) {
        const QString old = c.Layers[size_t(index)].Name;
        c.Layers.erase(c.Layers.begin() + index);
        // Objects on the deleted layer stay in the drawing, on no layer.
        for (TDiagramObject &o : c.Objects)
            if (o.Layer == old)
                o.Layer.clear();
        return true;
    });
}

bool TDiagram::SetLayerVisible(int index, bool visible)
{
    if (index < 0 || index >= int(fContent.Layers.size()))
        return false;
    // Setting the current value makes the lambda return false, so changed is false and the
    // selection is left as it was.
    const bool changed = Edit([&](TDiagramContent &c) {
        if (c.Layers[size_t(index)].Visible == visible)
            return false;
        c.Layers[size_t(index)].Visible = visible;
        return true;
    });
    if (changed && !visible) {
        // Hidden objects cannot stay selected: they could be moved or deleted unseen.
        QList<qint32> kept;
        for (qint32 id : fSelection)
            if (IsVisible(*Find(id)))
                kept.append(id);
        Select(kept);
    }
    return changed;
}

// --- clipboard and library -----------------------------------------------------------------------------

TDiagramObjects TDiagram::SelectedObjects() const
{
    // Copies follow the drawing's order, not the order of the selection.
    const QSet<qint32> chosen(fSelection.begin(), fSelection.end());
    TDiagramObjects out;
    for (const TDiagramObject &o : fContent.Objects) {
        if (!chosen.contains(o.Id))
            continue;
        TDiagramObject copy = o;
        if (copy.IsLine()) {
            // An end on a block outside the selection stays where it is drawn now.
            for (bool start : {true, false}) {
                TLineEnd &e = start ? copy.Start : copy.End;
                if (e.Block && !chosen.contains(e.Block)) {
                    // EndPoint gives where this end is drawn now. The freed end keeps that
                    // position, and the fragment passes CheckContent without the outside block.
                    e.Point = EndPoint(o, start);
                    e.Block = 0;
                }
            }
        }
        out.push_back(std::move(copy));
    }
    return out;
}

QByteArray TDiagram::CopySelection() const
{
    TDiagramContent fragment;
    fragment.Objects = SelectedObjects();
    // An empty selection gives empty bytes, not an empty fragment.
    if (fragment.Objects.empty())
        return {};
    QSet<QString> used;
    for (const TDiagramObject &o : fragment.Objects) {
        used.insert(o.Layer);
        // NextId becomes one past the largest copied id, as CheckContent requires. Only the layers
        // that copied objects use are carried along, with their visibility.
        fragment.NextId = std::max(fragment.NextId, o.Id + 1);
    }
    for (const TDiagramLayer &layer : fContent.Layers)
        if (used.contains(layer.Name))
            fragment.Layers.push_back(layer);
    return EncodeDiagram(fragment, TDiagramFileKind::Fragment);
}

bool TDiagram::Paste(const QByteArray &bytes, const QPointF &offset, QString *error)
{
    TDiagramContent fragment;
    // A decode failure reports its Detail. An empty fragment returns false without setting error.
    const TDiagramResult result = DecodeDiagram(bytes, TDiagramFileKind::Fragment, fragment);
    if (!result.Ok()) {
        if (error)
            *error = result.Detail;
        return false;
    }
    if (fragment.Objects.empty())
        return false;
    // Each repeated paste goes one offset further, so a copy never hides exactly under an earlier one.
    QPointF delta = offset;
    // For example, with offset (10, 10) and earlier copies at +10 and +20, delta becomes (30, 30),
    // unless kPasteSteps ends the search first.
    if (!offset.isNull())
        for (int step = 1; step < kPasteSteps && CoversEarlierCopy(fragment.Objects, delta); ++step)
            delta += offset;
    // PlaceObjects measures from the same bounds corner, so the objects move by exactly delta.
    return PlaceObjects(fragment.Objects, PlacedBounds(fragment.Objects).topLeft() + delta, fragment.Layers);
}

bool TDiagram::CoversEarlierCopy(const TDiagramObjects &objects, const QPointF &delta) const
{
    for (const TDiagramObject &o : objects) {
        for (const TDiagramObject &there : fContent.Objects) {
            if (o.Kind != there.Kind)
                continue;
            // Blocks match on an equal moved rectangle. Lines match only when both ends are free
            // and both drawn ends equal the moved points. One match anywhere is enough.
            if (o.IsBlock() ? there.Rect == o.Rect.translated(delta)
                            : !o.Start.Block && !o.End.Block && EndPoint(there, true) == o.Start.Point + delta
                                  && EndPoint(there, false) == o.End.Point + delta)
                return true;
        }
    }
    return false;
}

bool TDiagram::PlaceObjects(const TDiagramObjects &objects, const QPointF &topLeft, const TDiagramLayers &layers)
{
    if (objects.empty())
        return false;
    const QPointF delta = topLeft - PlacedBounds(objects).topLeft();
    QList<qint32> placed;
    const bool changed = Edit([&](TDiagramContent &c) {
        QHash<qint32, qint32> ids;
        QHash<qint32, qint32> groups;
        qint32 nextGroup = 0;
        // New group numbers start above the largest in use, so pasted groups never join existing
        // ones. For example, with max group 3, incoming groups 7 and 2 become 4 and 5, in the
        // order first met.
        for (const TDiagramObject &o : c.Objects)
            nextGroup = std::max(nextGroup, o.Group);
        // All new ids are handed out before any object is added, so a line can be remapped to a
        // block listed after it.
        for (const TDiagramObject &o : objects)
            ids.insert(o.Id, c.NextId++);
        QSet<QString> known;
        for (const TDiagramLayer &layer : c.Layers)
            known.insert(layer.Name);
        QSet<QString> brought;
        for (const TDiagramLayer &layer : layers)
            brought.insert(layer.Name);
        for (TDiagramObject o : objects) {
            o.Id = ids.value(o.Id);
            if (o.Group) {
                if (!groups.contains(o.Group))
                    groups.insert(o.Group, ++nextGroup);
                o.Group = groups.value(o.Group);
            }
            // A layer the objects came with is made here by its name, shown, when the drawing lacks it.
            if (!o.Layer.isEmpty() && !known.contains(o.Layer)) {
                if (brought.contains(o.Layer)) {
                    c.Layers.push_back({o.Layer, true});
                    known.insert(o.Layer);
                } else {
                    // A layer neither in the drawing nor brought along is dropped, and the object
                    // lands on no layer.
                    o.Layer.clear();
                }
            }
            if (o.IsBlock()) {
                o.Rect.translate(delta);
            } else {
                for (TLineEnd *e : {&o.Start, &o.End}) {
                    // An end on a block not among the placed objects maps to 0 through
                    // QHash::value and becomes free at its moved point.
                    e->Block = e->Block ? ids.value(e->Block) : 0;
                    e->Point += delta;
                }
            }
            placed.append(o.Id);
            c.Objects.push_back(std::move(o));
        }
        return true;
    });
    // Only a change that took place leads to Select, with the new ids in placement order.
    if (changed)
        Select(placed);
    return changed;
}


} // namespace sprout
