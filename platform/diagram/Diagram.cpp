#include "platform/diagram/Diagram.h"

#include "platform/files/SafeFile.h"

#include <QFileInfo>
#include <QHash>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace sprout {

namespace {

constexpr double kArrowSize = 10;

bool Visible(const TDiagramContent &c, const TDiagramObject &o)
{
    if (o.Layer.isEmpty())
        return true;
    for (const TDiagramLayer &layer : c.Layers)
        if (layer.Name == o.Layer)
            return layer.Visible;
    return true;
}

double SegmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, a + ab * t).length();
}

QPointF Bezier(const QPolygonF &c, double t)
{
    const double u = 1 - t;
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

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

TBlockAnchor FacingSide(const QRectF &rect, const QPointF &toward)
{
    const QPointF d = toward - rect.center();
    const double w = std::max(rect.width(), 1.0), h = std::max(rect.height(), 1.0);
    if (std::abs(d.x()) / w > std::abs(d.y()) / h)
        return d.x() >= 0 ? TBlockAnchor::Right : TBlockAnchor::Left;
    return d.y() >= 0 ? TBlockAnchor::Bottom : TBlockAnchor::Top;
}

bool Horizontal(TBlockAnchor side) { return side == TBlockAnchor::Left || side == TBlockAnchor::Right; }

// A value of a property as it is stored; false when the value is not one the property takes.
bool ApplyProperty(TDiagramObject &o, TDiagramStyle &s, TDiagramProperty p, const QVariant &v)
{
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
        const int b = v.toInt();
        if (b < Qt::NoBrush || b > Qt::DiagCrossPattern)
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
        if (!inRange(Qt::NoPen, Qt::DashDotDotLine))
            return false;
        s.LineStyle = Qt::PenStyle(v.toInt());
        return true;
    case TDiagramProperty::LineWidth: {
        bool ok = false;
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
        if (!inRange(0, int(TArrowShape::Last)))
            return false;
        (p == TDiagramProperty::StartArrow ? o.StartArrow : o.EndArrow) = TArrowShape(v.toInt());
        return true;
    }
    return false;
}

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

// Where objects lie: blocks by their rectangles, lines by their free ends (attached ends go with blocks).
QRectF PlacedBounds(const TDiagramObjects &objects)
{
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
        for (const TLineEnd *e : {&o.Start, &o.End})
            if (!e->Block)
                add(QRectF(e->Point, QSizeF(0, 0)));
    }
    return bounds;
}

} // namespace

bool TDiagramObject::operator==(const TDiagramObject &o) const
{
    return Id == o.Id && Kind == o.Kind && Shape == o.Shape && Rect == o.Rect && Picture == o.Picture
        && LineKind == o.LineKind && Start == o.Start && End == o.End && StartArrow == o.StartArrow
        && EndArrow == o.EndArrow && Text == o.Text && Style == o.Style && Layer == o.Layer && Group == o.Group;
}

bool TDiagramContent::operator==(const TDiagramContent &o) const
{
    return Objects == o.Objects && Layers == o.Layers && Color == o.Color && PageSize == o.PageSize
        && AutoPages == o.AutoPages && Background == o.Background && NextId == o.NextId;
}

TDiagram::TDiagram(QObject *parent) : QObject(parent) { fHistory.push_back(fContent); }

// --- content -------------------------------------------------------------------------------------------

const TDiagramObject *TDiagram::Find(qint32 id) const
{
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &fContent.Objects[size_t(i)];
}

TDiagramObject *TDiagram::FindMutable(qint32 id)
{
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &fContent.Objects[size_t(i)];
}

int TDiagram::IndexOf(qint32 id) const
{
    if (id <= 0)
        return -1;
    for (size_t i = 0; i < fContent.Objects.size(); ++i)
        if (fContent.Objects[i].Id == id)
            return int(i);
    return -1;
}

void TDiagram::SetDefaultFont(const QString &name) { fDefaultStyle.FontName = name; }

void TDiagram::SetColor(const QColor &color)
{
    Edit([&](TDiagramContent &c) {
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
    return {rect.left(), rect.center().y()};
}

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
        if (h1 && h2) {
            const double mx = (a.x() + b.x()) / 2;
            return QPolygonF({a, {mx, a.y()}, {mx, b.y()}, b});
        }
        if (!h1 && !h2) {
            const double my = (a.y() + b.y()) / 2;
            return QPolygonF({a, {a.x(), my}, {b.x(), my}, b});
        }
        return h1 ? QPolygonF({a, {b.x(), a.y()}, b}) : QPolygonF({a, {a.x(), b.y()}, b});
    }
    case TLineKind::Curve: {
        const double d = std::max(QLineF(a, b).length() / 3, 10.0);
        return QPolygonF({a, a + Outward(side(line.Start, a, b)) * d, b + Outward(side(line.End, b, a)) * d, b});
    }
    }
    return QPolygonF({a, b});
}

QRectF TDiagram::BoundingRect(const TDiagramObject &o) const
{
    const double pen = o.Style.LineWidth / 2 + 1;
    if (o.IsBlock()) {
        QRectF r = o.Rect.adjusted(-pen, -pen, pen, pen);
        if (o.Style.Shadow)
            r = r.united(r.translated(o.Style.Shadow, o.Style.Shadow));
        return r;
    }
    const QRectF r = LinePoints(o).boundingRect();
    const double m = pen + ((o.StartArrow != TArrowShape::None || o.EndArrow != TArrowShape::None) ? kArrowSize : 0)
        + o.Style.Shadow;
    return r.adjusted(-m, -m, m, m);
}

QRectF TDiagram::ContentRect() const
{
    QRectF r;
    for (const TDiagramObject &o : fContent.Objects)
        if (Visible(fContent, o))
            r = r.united(BoundingRect(o));
    return r;
}

bool TDiagram::IsVisible(const TDiagramObject &object) const { return Visible(fContent, object); }

qint32 TDiagram::ObjectAt(const QPointF &p, double tolerance) const
{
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
        const double reach = tolerance + o.Style.LineWidth / 2;
        if (o.LineKind == TLineKind::Curve) {
            QPointF last = pts[0];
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
    QList<qint32> next = add ? fSelection : QList<qint32>();
    for (qint32 id : WithGroups(ids))
        if (!next.contains(id))
            next.append(id);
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
    QList<qint32> all;
    for (const TDiagramObject &o : fContent.Objects)
        if (Visible(fContent, o))
            all.append(o.Id);
    Select(all);
}

QList<qint32> TDiagram::SelectedBlocks() const
{
    QList<qint32> out;
    for (qint32 id : fSelection)
        if (const TDiagramObject *o = Find(id); o && o->IsBlock())
            out.append(id);
    return out;
}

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
    if (!edit(next))
        return false;
    fHistory.resize(size_t(fHistoryIndex) + 1);
    fHistory.push_back(next);
    ++fHistoryIndex;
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
    SetModified(true);
    return true;
}

qint32 TDiagram::AddObject(TDiagramObject object)
{
    qint32 id = 0;
    Edit([&](TDiagramContent &c) {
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
    o.EndArrow = TArrowShape::Solid;
    return AddObject(std::move(o));
}

qint32 TDiagram::Connect(qint32 fromBlock, qint32 toBlock, TLineKind kind)
{
    TLineEnd a, b;
    a.Block = fromBlock;
    b.Block = toBlock;
    return AddLine(kind, a, b);
}

bool TDiagram::MoveObjects(const QList<qint32> &ids, const QPointF &delta)
{
    if (delta.isNull())
        return false;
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
    const TDiagramObject *target = Find(id);
    if (!target || !target->IsBlock()) {
        if (error)
            *error = QStringLiteral(u"Рисунок можно поместить только в блок.");
        return false;
    }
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

bool TDiagram::SetProperty(TDiagramProperty property, const QVariant &value)
{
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
            const bool arrow = property == TDiagramProperty::StartArrow || property == TDiagramProperty::EndArrow;
            if (arrow && !o.IsLine())
                continue;
            TDiagramObject before = o;
            if (!ApplyProperty(o, o.Style, property, value))
                return false;
            any = any || !(before == o);
        }
        return any;
    });
}

QVariant TDiagram::Property(TDiagramProperty property) const
{
    const bool arrow = property == TDiagramProperty::StartArrow || property == TDiagramProperty::EndArrow;
    for (qint32 id : fSelection)
        if (const TDiagramObject *o = Find(id); o && (!arrow || o->IsLine()))
            return ReadProperty(o, o->Style, property);
    return ReadProperty(nullptr, fDefaultStyle, property);
}

bool TDiagram::DeleteSelection()
{
    if (fSelection.isEmpty())
        return false;
    const QSet<qint32> gone(fSelection.begin(), fSelection.end());
    // Lines that stay keep their ends where the deleted blocks held them.
    QHash<qint32, QPair<QPointF, QPointF>> ends;
    for (const TDiagramObject &o : fContent.Objects)
        if (o.IsLine() && !gone.contains(o.Id))
            ends.insert(o.Id, {EndPoint(o, true), EndPoint(o, false)});
    return Edit([&](TDiagramContent &c) {
        TDiagramObjects kept;
        for (TDiagramObject &o : c.Objects) {
            if (gone.contains(o.Id))
                continue;
            if (o.IsLine()) {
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

bool TDiagram::Group()
{
    if (fSelection.size() < 2)
        return false;
    const QSet<qint32> chosen(fSelection.begin(), fSelection.end());
    return Edit([&](TDiagramContent &c) {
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
    const QList<qint32> blocks = SelectedBlocks();
    if (blocks.size() < 2)
        return false;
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
    if (blocks.size() < 3)
        return false;
    const bool horizontal = how == TDiagramSpace::Horizontal;
    std::vector<std::pair<double, qint32>> order;
    double extent = 0, first = 1e300, last = -1e300;
    for (qint32 id : blocks) {
        const QRectF r = Find(id)->Rect;
        const double lo = horizontal ? r.left() : r.top(), hi = horizontal ? r.right() : r.bottom();
        order.emplace_back(lo, id);
        extent += hi - lo;
        first = std::min(first, lo);
        last = std::max(last, hi);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    const double gap = (last - first - extent) / double(order.size() - 1);
    QHash<qint32, double> place;
    double at = first;
    for (const auto &[lo, id] : order) {
        place.insert(id, at);
        const QRectF r = Find(id)->Rect;
        at += (horizontal ? r.width() : r.height()) + gap;
    }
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

bool TDiagram::SetLayerOfSelection(const QString &layer)
{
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

// --- layers --------------------------------------------------------------------------------------------

int TDiagram::LayerIndex(const QString &name) const
{
    for (size_t i = 0; i < fContent.Layers.size(); ++i)
        if (fContent.Layers[i].Name == name)
            return int(i);
    return -1;
}

bool TDiagram::AddLayer(const QString &name)
{
    if (name.isEmpty() || LayerIndex(name) >= 0)
        return false;
    return Edit([&](TDiagramContent &c) {
        c.Layers.push_back({name, true});
        return true;
    });
}

bool TDiagram::RenameLayer(int index, const QString &name)
{
    if (index < 0 || index >= int(fContent.Layers.size()) || name.isEmpty() || LayerIndex(name) >= 0)
        return false;
    return Edit([&](TDiagramContent &c) {
        const QString old = c.Layers[size_t(index)].Name;
        c.Layers[size_t(index)].Name = name;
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
    if (fragment.Objects.empty())
        return {};
    QSet<QString> used;
    for (const TDiagramObject &o : fragment.Objects) {
        used.insert(o.Layer);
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
    const TDiagramResult result = DecodeDiagram(bytes, TDiagramFileKind::Fragment, fragment);
    if (!result.Ok()) {
        if (error)
            *error = result.Detail;
        return false;
    }
    if (fragment.Objects.empty())
        return false;
    return PlaceObjects(fragment.Objects, PlacedBounds(fragment.Objects).topLeft() + offset);
}

bool TDiagram::PlaceObjects(const TDiagramObjects &objects, const QPointF &topLeft)
{
    if (objects.empty())
        return false;
    const QPointF delta = topLeft - PlacedBounds(objects).topLeft();
    QList<qint32> placed;
    const bool changed = Edit([&](TDiagramContent &c) {
        QHash<qint32, qint32> ids;
        QHash<qint32, qint32> groups;
        qint32 nextGroup = 0;
        for (const TDiagramObject &o : c.Objects)
            nextGroup = std::max(nextGroup, o.Group);
        for (const TDiagramObject &o : objects)
            ids.insert(o.Id, c.NextId++);
        QSet<QString> layers;
        for (const TDiagramLayer &layer : c.Layers)
            layers.insert(layer.Name);
        for (TDiagramObject o : objects) {
            o.Id = ids.value(o.Id);
            if (o.Group) {
                if (!groups.contains(o.Group))
                    groups.insert(o.Group, ++nextGroup);
                o.Group = groups.value(o.Group);
            }
            if (!layers.contains(o.Layer))
                o.Layer.clear();
            if (o.IsBlock()) {
                o.Rect.translate(delta);
            } else {
                for (TLineEnd *e : {&o.Start, &o.End}) {
                    e->Block = e->Block ? ids.value(e->Block) : 0;
                    e->Point += delta;
                }
            }
            placed.append(o.Id);
            c.Objects.push_back(std::move(o));
        }
        return true;
    });
    if (changed)
        Select(placed);
    return changed;
}

// --- undo ----------------------------------------------------------------------------------------------

void TDiagram::Replace(const TDiagramContent &content)
{
    fContent = content;
    DropStaleSelection();
    emit Changed();
    emit UndoChanged();
    SetModified(fHistoryIndex != fSavedIndex);
}

bool TDiagram::Undo()
{
    if (!CanUndo())
        return false;
    --fHistoryIndex;
    Replace(fHistory[size_t(fHistoryIndex)]);
    return true;
}

bool TDiagram::Redo()
{
    if (!CanRedo())
        return false;
    ++fHistoryIndex;
    Replace(fHistory[size_t(fHistoryIndex)]);
    return true;
}

void TDiagram::ClearUndo()
{
    fHistory.assign(1, fContent);
    const bool atSaved = fSavedIndex == fHistoryIndex && !fModified;
    fHistoryIndex = 0;
    fSavedIndex = atSaved ? 0 : -1;
    emit UndoChanged();
}

// --- changed state and file ----------------------------------------------------------------------------

void TDiagram::SetModified(bool modified)
{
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
    if (!result.Ok())
        return result;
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
    if (!QFileInfo::exists(path))
        return {TDiagramStatus::Missing, path};
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(path, bytes, &error))
        return {TDiagramStatus::ReadFailed, error};
    TDiagramResult result = LoadFromBytes(bytes);
    if (result.Ok())
        SetFileName(path);
    return result;
}

TDiagramResult TDiagram::SaveToFile(const QString &path)
{
    QString error;
    if (!WriteFileAtomically(path, SaveToBytes(), &error))
        return {TDiagramStatus::WriteFailed, error};
    SetModified(false);
    SetFileName(path);
    return {};
}

} // namespace sprout
