/*
 * Reads and writes style properties on the selected objects of a TDiagram and rearranges them:
 * grouping, drawing order, alignment and even spacing. ApplyProperty checks a value and writes it
 * into a style and object, and ReadProperty gives back the stored value in the same QVariant
 * types. Each change is a lambda passed to Edit that returns true only when something actually
 * changed, and false also when a value is refused. The selection is first copied into a QSet so
 * each pass over c.Objects can test membership by id. With nothing selected, SetProperty changes
 * only the default style and Property reads from it.
 */
#include "platform/diagram/Diagram.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// The style properties of the selection and the arrangement of several objects: groups, drawing order,
// alignment and spacing.

namespace sprout {

namespace {

// A value of a property as it is stored; false when the value is not one the property takes.
bool ApplyProperty(TDiagramObject &o, TDiagramStyle &s, TDiagramProperty p, const QVariant &v)
{
    // Accepts only values that convert to int and lie in [lo, hi] inclusive; for Shadow, 50 passes
    // while 51 or a non-numeric string fails.
    auto inRange = [&](int lo, int hi) {
        bool ok = false;
        const int n = v.toInt(&ok);
        return ok && n >= lo && n <= hi;
    };
    switch (p) {
    case TDiagramProperty::Color:
    case TDiagramProperty::GradientColor:
    case TDiagramProperty::LineColor:
    case TDiagramProperty::TextColor: {
        // An invalid QColor is refused, so an unset colour never overwrites a style colour; the
        // conditional below picks which of the four colour fields gets it.
        const QColor c = v.value<QColor>();
        if (!c.isValid())
            return false;
        (p == TDiagramProperty::Color           ? s.Color
         : p == TDiagramProperty::GradientColor ? s.GradientColor
         : p == TDiagramProperty::LineColor     ? s.LineColor
                                                : s.TextColor) = c;
        return true;
    }
    case TDiagramProperty::Gradient:
        if (!inRange(0, int(TGradientKind::Last)))
            return false;
        s.Gradient = TGradientKind(v.toInt());
        return true;
    case TDiagramProperty::BrushStyle: {
        // Membership is decided by IsDiagramBrushStyle, not by a numeric range.
        const int b = v.toInt();
        if (!IsDiagramBrushStyle(b))
            return false;
        s.BrushStyle = Qt::BrushStyle(b);
        return true;
    }
    case TDiagramProperty::Shadow:
        if (!inRange(0, 50))
            return false;
        s.Shadow = quint8(v.toInt());
        return true;
    case TDiagramProperty::LineStyle:
        if (!IsDiagramLineStyle(v.toInt()))
            return false;
        s.LineStyle = Qt::PenStyle(v.toInt());
        return true;
    case TDiagramProperty::LineWidth: {
        bool ok = false;
        // Written as a negated range test so that NaN is refused too: every comparison with NaN is
        // false.
        const double w = v.toDouble(&ok);
        if (!ok || !(w >= 0 && w <= 100))
            return false;
        s.LineWidth = w;
        return true;
    }
    case TDiagramProperty::Transparency:
        if (!inRange(0, 100))
            return false;
        s.Transparency = quint8(v.toInt());
        return true;
    case TDiagramProperty::FontName:
        // An empty font name is refused; any other name is stored as given.
        if (v.toString().isEmpty())
            return false;
        s.FontName = v.toString();
        return true;
    case TDiagramProperty::FontSize:
        if (!inRange(1, 400))
            return false;
        s.FontSize = quint16(v.toInt());
        return true;
    case TDiagramProperty::Bold:
        // The three flags take any value through toBool, so they are never refused.
        s.Bold = v.toBool();
        return true;
    case TDiagramProperty::Italic:
        s.Italic = v.toBool();
        return true;
    case TDiagramProperty::Underline:
        s.Underline = v.toBool();
        return true;
    case TDiagramProperty::HAlign:
        if (!inRange(0, int(TTextHAlign::Last)))
            return false;
        s.HAlign = TTextHAlign(v.toInt());
        return true;
    case TDiagramProperty::VAlign:
        if (!inRange(0, int(TTextVAlign::Last)))
            return false;
        s.VAlign = TTextVAlign(v.toInt());
        return true;
    case TDiagramProperty::StartArrow:
    case TDiagramProperty::EndArrow:
        // The arrow shapes are the only properties written to the object rather than to its style.
        if (!inRange(0, int(TArrowShape::Last)))
            return false;
        (p == TDiagramProperty::StartArrow ? o.StartArrow : o.EndArrow) = TArrowShape(v.toInt());
        return true;
    }
    // Reached only for a property value outside the enumeration.
    return false;
}

// Returns enums and byte fields as int and the line width as double, the same types the selectors
// store, so QVariant equality can match a read value to a list entry; arrows read as None when
// there is no object.
QVariant ReadProperty(const TDiagramObject *o, const TDiagramStyle &s, TDiagramProperty p)
{
    switch (p) {
    case TDiagramProperty::Color:
        return s.Color;
    case TDiagramProperty::GradientColor:
        return s.GradientColor;
    case TDiagramProperty::Gradient:
        return int(s.Gradient);
    case TDiagramProperty::BrushStyle:
        return int(s.BrushStyle);
    case TDiagramProperty::Shadow:
        return int(s.Shadow);
    case TDiagramProperty::LineStyle:
        return int(s.LineStyle);
    case TDiagramProperty::LineColor:
        return s.LineColor;
    case TDiagramProperty::LineWidth:
        return s.LineWidth;
    case TDiagramProperty::TextColor:
        return s.TextColor;
    case TDiagramProperty::Transparency:
        return int(s.Transparency);
    case TDiagramProperty::FontName:
        return s.FontName;
    case TDiagramProperty::FontSize:
        return int(s.FontSize);
    case TDiagramProperty::Bold:
        return s.Bold;
    case TDiagramProperty::Italic:
        return s.Italic;
    case TDiagramProperty::Underline:
        return s.Underline;
    case TDiagramProperty::HAlign:
        return int(s.HAlign);
    case TDiagramProperty::VAlign:
        return int(s.VAlign);
    case TDiagramProperty::StartArrow:
        return int(o ? o->StartArrow : TArrowShape::None);
    case TDiagramProperty::EndArrow:
        return int(o ? o->EndArrow : TArrowShape::None);
    }
    return {};
}

} // namespace

bool TDiagram::SetProperty(TDiagramProperty property, const QVariant &value)
{
    // Works on a copy of the default style and keeps it only when the value is accepted; returns
    // false because the diagram content is not edited.
    if (fSelection.isEmpty()) {
        TDiagramObject none;
        TDiagramStyle style = fDefaultStyle;
        if (ApplyProperty(none, style, property, value))
            fDefaultStyle = style;
        return false;
    }
    const QSet<qint32> chosen(fSelection.begin(), fSelection.end());
    return Edit([&](TDiagramContent &c) {
        bool any = false;
        for (TDiagramObject &o : c.Objects) {
            if (!chosen.contains(o.Id))
                continue;
            // Arrow properties skip objects that are not lines, so a mixed selection changes only
            // its lines.
            const bool arrow = property == TDiagramProperty::StartArrow || property == TDiagramProperty::EndArrow;
            if (arrow && !o.IsLine())
                continue;
            // The copy detects a real change: setting the value an object already has leaves any
            // false.
            TDiagramObject before = o;
            // One refused value makes the lambda return false at once, even if earlier selected
            // objects were already changed in c.
            if (!ApplyProperty(o, o.Style, property, value))
                return false;
            any = any || !(before == o);
        }
        return any;
    });
}

// Reports the first object found in fSelection order (for arrows the first selected line); with
// none, the default style.
QVariant TDiagram::Property(TDiagramProperty property) const
{
    const bool arrow = property == TDiagramProperty::StartArrow || property == TDiagramProperty::EndArrow;
    for (qint32 id : fSelection)
        if (const TDiagramObject *o = Find(id); o && (!arrow || o->IsLine()))
            return ReadProperty(o, o->Style, property);
    return ReadProperty(nullptr, fDefaultStyle, property);
}


bool TDiagram::Group()
{
    // Fewer than two selected objects are never grouped.
    if (fSelection.size() < 2)
        return false;
    const QSet<qint32> chosen(fSelection.begin(), fSelection.end());
    return Edit([&](TDiagramContent &c) {
        // The new group number is one above the highest in use, so it never joins an existing
        // group; with groups 0, 3 and 1 present it is 4.
        qint32 group = 0;
        for (const TDiagramObject &o : c.Objects)
            group = std::max(group, o.Group);
        ++group;
        for (TDiagramObject &o : c.Objects)
            if (chosen.contains(o.Id))
                o.Group = group;
        return true;
    });
}

bool TDiagram::Ungroup()
{
    const QSet<qint32> chosen(fSelection.begin(), fSelection.end());
    return Edit([&](TDiagramContent &c) {
        bool any = false;
        for (TDiagramObject &o : c.Objects)
            if (chosen.contains(o.Id) && o.Group) {
                o.Group = 0;
                any = true;
            }
        return any;
    });
}

bool TDiagram::BringToFront()
{
    const QSet<qint32> chosen(fSelection.begin(), fSelection.end());
    return Edit([&](TDiagramContent &c) {
        // stable_partition moves the selected objects to the end and keeps each side's relative
        // order: A B* C D* becomes A C B D. Comparing with the copy makes a no-op return false.
        const TDiagramObjects before = c.Objects;
        std::stable_partition(c.Objects.begin(), c.Objects.end(),
                              [&](const TDiagramObject &o) { return !chosen.contains(o.Id); });
        return !(before == c.Objects);
    });
}

bool TDiagram::SendToBack()
{
    const QSet<qint32> chosen(fSelection.begin(), fSelection.end());
    return Edit([&](TDiagramContent &c) {
        const TDiagramObjects before = c.Objects;
        std::stable_partition(c.Objects.begin(), c.Objects.end(),
                              [&](const TDiagramObject &o) { return chosen.contains(o.Id); });
        return !(before == c.Objects);
    });
}

bool TDiagram::Align(TDiagramAlign how)
{
    // Only blocks take part; selected lines stay where they are.
    const QList<qint32> blocks = SelectedBlocks();
    if (blocks.size() < 2)
        return false;
    // A default QRectF is null, so the first united call yields that block's own rectangle.
    QRectF all;
    for (qint32 id : blocks)
        all = all.united(Find(id)->Rect);
    const QSet<qint32> chosen(blocks.begin(), blocks.end());
    return Edit([&](TDiagramContent &c) {
        bool any = false;
        for (TDiagramObject &o : c.Objects) {
            if (!chosen.contains(o.Id))
                continue;
            QRectF r = o.Rect;
            // Each block moves, without resizing, to the matching edge or centre line of the
            // union; with blocks at x=10 and x=40, Lefts moves both to 10, and Centers keeps each
            // block's own y.
            switch (how) {
            case TDiagramAlign::Lefts:
                r.moveLeft(all.left());
                break;
            case TDiagramAlign::Centers:
                r.moveCenter({all.center().x(), r.center().y()});
                break;
            case TDiagramAlign::Rights:
                r.moveRight(all.right());
                break;
            case TDiagramAlign::Tops:
                r.moveTop(all.top());
                break;
            case TDiagramAlign::Middles:
                r.moveCenter({r.center().x(), all.center().y()});
                break;
            case TDiagramAlign::Bottoms:
                r.moveBottom(all.bottom());
                break;
            }
            any = any || r != o.Rect;
            o.Rect = r;
        }
        return any;
    });
}

bool TDiagram::Space(TDiagramSpace how)
{
    const QList<qint32> blocks = SelectedBlocks();
    // At least three blocks are needed: the outer two stay put and only the ones between them can
    // move.
    if (blocks.size() < 3)
        return false;
    const bool horizontal = how == TDiagramSpace::Horizontal;
    std::vector<std::pair<double, qint32>> order;
    // extent sums the block sizes along the axis; first and last are the outermost edges of all
    // blocks.
    double extent = 0, first = 1e300, last = -1e300;
    for (qint32 id : blocks) {
        const QRectF r = Find(id)->Rect;
        const double lo = horizontal ? r.left() : r.top(), hi = horizontal ? r.right() : r.bottom();
        order.emplace_back(lo, id);
        extent += hi - lo;
        first = std::min(first, lo);
        last = std::max(last, hi);
    }
    // Orders by leading edge; the stable sort keeps SelectedBlocks order for equal edges.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // The free span is shared over n-1 gaps: span 0..100 with three blocks 20 wide gives
    // (100-0-60)/2 = 20, placing them at 0, 40 and 80.
    const double gap = (last - first - extent) / double(order.size() - 1);
    QHash<qint32, double> place;
    // The first block keeps its place, and the last ends exactly at last because the sizes and
    // gaps add up to the span.
    double at = first;
    for (const auto &[lo, id] : order) {
        place.insert(id, at);
        const QRectF r = Find(id)->Rect;
        at += (horizontal ? r.width() : r.height()) + gap;
    }
    // Only the coordinate along the chosen axis changes; sizes and the other coordinate stay.
    return Edit([&](TDiagramContent &c) {
        bool any = false;
        for (TDiagramObject &o : c.Objects) {
            if (!place.contains(o.Id))
                continue;
            QRectF r = o.Rect;
            if (horizontal)
                r.moveLeft(place.value(o.Id));
            else
                r.moveTop(place.value(o.Id));
            any = any || r != o.Rect;
            o.Rect = r;
        }
        return any;
    });
}


} // namespace sprout
