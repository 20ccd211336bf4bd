#include "platform/diagram/DiagramFile.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sprout {

namespace {

constexpr Qt::BrushStyle kBrushStyles[] = {Qt::NoBrush,         Qt::SolidPattern,     Qt::HorPattern,
                                           Qt::VerPattern,      Qt::FDiagPattern,     Qt::BDiagPattern,
                                           Qt::CrossPattern,    Qt::DiagCrossPattern, Qt::Dense4Pattern};
constexpr Qt::PenStyle kPenStyles[] = {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine};
constexpr double kMaxLineWidth = 100;
constexpr quint16 kMaxFontSize = 400;
constexpr quint8 kMaxShadow = 50;
constexpr double kMinPageSide = 50;
constexpr double kMaxPageSide = 100000;

quint32 Crc(const char *data, qsizetype size)
{
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(data), uInt(size)));
}

class TWriter
{
public:
    QByteArray Out;

    void U8(quint8 v) { Out.append(char(v)); }
    void U16(quint16 v)
    {
        char b[2];
        qToBigEndian(v, b);
        Out.append(b, 2);
    }
    void U32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        Out.append(b, 4);
    }
    void I32(qint32 v) { U32(quint32(v)); }
    void F64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToBigEndian(bits, b);
        Out.append(b, 8);
    }
    void Bytes(const QByteArray &bytes)
    {
        U32(quint32(bytes.size()));
        Out.append(bytes);
    }
    void Text(const QString &text) { Bytes(text.toUtf8()); }
    void Color(const QColor &color) { U32(color.rgba()); }
    void Point(const QPointF &p)
    {
        F64(p.x());
        F64(p.y());
    }

    void Style(const TDiagramStyle &s)
    {
        Color(s.Color);
        Color(s.GradientColor);
        U8(quint8(s.Gradient));
        U8(quint8(s.BrushStyle));
        U8(s.Shadow);
        U8(quint8(s.LineStyle));
        Color(s.LineColor);
        F64(s.LineWidth);
        Color(s.TextColor);
        U8(s.Transparency);
        Text(s.FontName);
        U16(s.FontSize);
        U8(quint8((s.Bold ? 1 : 0) | (s.Italic ? 2 : 0) | (s.Underline ? 4 : 0)));
        U8(quint8(s.HAlign));
        U8(quint8(s.VAlign));
    }

    void End(const TLineEnd &e)
    {
        I32(e.Block);
        U8(quint8(e.Anchor));
        Point(e.Point);
    }

    void Object(const TDiagramObject &o)
    {
        I32(o.Id);
        U8(quint8(o.Kind));
        U8(quint8(o.Shape));
        F64(o.Rect.x());
        F64(o.Rect.y());
        F64(o.Rect.width());
        F64(o.Rect.height());
        Bytes(o.Picture);
        U8(quint8(o.LineKind));
        End(o.Start);
        End(o.End);
        U8(quint8(o.StartArrow));
        U8(quint8(o.EndArrow));
        Text(o.Text);
        Style(o.Style);
        Text(o.Layer);
        I32(o.Group);
    }
};

// Reads the body; the first fault stops it and is kept in Error.
class TReader
{
public:
    TReader(const char *data, qsizetype size) : fData(data), fSize(size) {}

    QString Error;
    bool Failed() const { return !Error.isEmpty(); }
    bool AtEnd() const { return fPos == fSize; }
    qsizetype Left() const { return fSize - fPos; }

    void Fail(const QString &what)
    {
        if (Error.isEmpty())
            Error = what + QStringLiteral(" (offset %1)").arg(fPos);
    }

    const char *Take(qsizetype n, const char *what)
    {
        if (Failed())
            return nullptr;
        if (n < 0 || n > Left()) {
            Fail(QStringLiteral("%1 is cut short").arg(QLatin1String(what)));
            return nullptr;
        }
        const char *p = fData + fPos;
        fPos += n;
        return p;
    }

    quint8 U8(const char *what)
    {
        const char *p = Take(1, what);
        return p ? quint8(*p) : 0;
    }
    quint16 U16(const char *what)
    {
        const char *p = Take(2, what);
        return p ? qFromBigEndian<quint16>(p) : 0;
    }
    quint32 U32(const char *what)
    {
        const char *p = Take(4, what);
        return p ? qFromBigEndian<quint32>(p) : 0;
    }
    qint32 I32(const char *what) { return qint32(U32(what)); }
    double F64(const char *what, double min, double max)
    {
        const char *p = Take(8, what);
        if (!p)
            return 0;
        const quint64 bits = qFromBigEndian<quint64>(p);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || v < min || v > max) {
            Fail(QStringLiteral("%1 is out of range").arg(QLatin1String(what)));
            return 0;
        }
        return v;
    }
    bool Bool(const char *what)
    {
        const quint8 v = U8(what);
        if (v > 1)
            Fail(QStringLiteral("%1 is not a yes/no value").arg(QLatin1String(what)));
        return v == 1;
    }
    template <typename E>
    E Enum(const char *what)
    {
        const quint8 v = U8(what);
        if (v > quint8(E::Last))
            Fail(QStringLiteral("%1 has an unknown value %2").arg(QLatin1String(what)).arg(v));
        return Failed() ? E{} : E(v);
    }
    QByteArray Bytes(const char *what)
    {
        const quint32 n = U32(what);
        if (Failed())
            return {};
        if (qint64(n) > Left()) {
            Fail(QStringLiteral("%1 is cut short").arg(QLatin1String(what)));
            return {};
        }
        const char *p = Take(qsizetype(n), what);
        return p ? QByteArray(p, qsizetype(n)) : QByteArray();
    }
    QString Text(const char *what)
    {
        const QByteArray bytes = Bytes(what);
        if (Failed())
            return {};
        const QString text = QString::fromUtf8(bytes);
        // Only what the writer makes: valid UTF-8 that comes back to the same bytes.
        if (text.toUtf8() != bytes)
            Fail(QStringLiteral("%1 is not valid text").arg(QLatin1String(what)));
        return text;
    }
    QColor Color(const char *what) { return QColor::fromRgba(U32(what)); }
    QPointF Point(const char *what)
    {
        const double x = F64(what, -kDiagramMaxCoordinate, kDiagramMaxCoordinate);
        const double y = F64(what, -kDiagramMaxCoordinate, kDiagramMaxCoordinate);
        return {x, y};
    }

    TDiagramStyle Style()
    {
        TDiagramStyle s;
        s.Color = Color("shape colour");
        s.GradientColor = Color("gradient colour");
        s.Gradient = Enum<TGradientKind>("gradient");
        const quint8 brush = U8("brush style");
        // Compared as numbers: a value outside the enumeration must never be held as one.
        if (!IsDiagramBrushStyle(brush))
            Fail(QStringLiteral("brush style %1 is unknown").arg(brush));
        s.BrushStyle = Failed() ? Qt::SolidPattern : Qt::BrushStyle(brush);
        s.Shadow = U8("shadow");
        if (s.Shadow > kMaxShadow)
            Fail(QStringLiteral("shadow is out of range"));
        const quint8 pen = U8("line style");
        if (!IsDiagramLineStyle(pen))
            Fail(QStringLiteral("line style %1 is unknown").arg(pen));
        s.LineStyle = Failed() ? Qt::SolidLine : Qt::PenStyle(pen);
        s.LineColor = Color("line colour");
        s.LineWidth = F64("line width", 0, kMaxLineWidth);
        s.TextColor = Color("text colour");
        s.Transparency = U8("transparency");
        if (s.Transparency > 100)
            Fail(QStringLiteral("transparency is out of range"));
        s.FontName = Text("font name");
        s.FontSize = U16("font size");
        if (s.FontSize < 1 || s.FontSize > kMaxFontSize)
            Fail(QStringLiteral("font size is out of range"));
        const quint8 flags = U8("font style");
        if (flags > 7)
            Fail(QStringLiteral("font style has unknown bits"));
        s.Bold = flags & 1;
        s.Italic = flags & 2;
        s.Underline = flags & 4;
        s.HAlign = Enum<TTextHAlign>("horizontal alignment");
        s.VAlign = Enum<TTextVAlign>("vertical alignment");
        return s;
    }

    TLineEnd End()
    {
        TLineEnd e;
        e.Block = I32("line end block");
        e.Anchor = Enum<TBlockAnchor>("line end anchor");
        e.Point = Point("line end point");
        return e;
    }

    TDiagramObject Object()
    {
        TDiagramObject o;
        o.Id = I32("object number");
        o.Kind = Enum<TDiagramObjectKind>("object kind");
        o.Shape = Enum<TDiagramShape>("shape");
        const double x = F64("position", -kDiagramMaxCoordinate, kDiagramMaxCoordinate);
        const double y = F64("position", -kDiagramMaxCoordinate, kDiagramMaxCoordinate);
        const double w = F64("size", 0, kDiagramMaxCoordinate);
        const double h = F64("size", 0, kDiagramMaxCoordinate);
        o.Rect = QRectF(x, y, w, h);
        o.Picture = Bytes("picture");
        o.LineKind = Enum<TLineKind>("line kind");
        o.Start = End();
        o.End = End();
        o.StartArrow = Enum<TArrowShape>("start arrow");
        o.EndArrow = Enum<TArrowShape>("end arrow");
        o.Text = Text("text");
        o.Style = Style();
        o.Layer = Text("layer");
        o.Group = I32("group");
        return o;
    }

private:
    const char *fData;
    qsizetype fSize;
    qsizetype fPos = 0;
};

// The rules between fields: numbers, references, layers, pictures.
QString CheckContent(TDiagramContent &c)
{
    if (c.NextId < 1)
        return QStringLiteral("the next object number is out of range");
    QSet<QString> layerNames;
    for (const TDiagramLayer &layer : c.Layers) {
        if (layer.Name.isEmpty())
            return QStringLiteral("a layer has no name");
        if (layerNames.contains(layer.Name))
            return QStringLiteral("two layers are named %1").arg(layer.Name);
        layerNames.insert(layer.Name);
    }
    QHash<qint32, TDiagramObjectKind> kinds;
    for (const TDiagramObject &o : c.Objects) {
        if (o.Id < 1 || o.Id >= c.NextId)
            return QStringLiteral("object number %1 is out of range").arg(o.Id);
        if (kinds.contains(o.Id))
            return QStringLiteral("object number %1 is used twice").arg(o.Id);
        kinds.insert(o.Id, o.Kind);
        if (o.Group < 0)
            return QStringLiteral("object %1 has a negative group").arg(o.Id);
        if (!o.Layer.isEmpty() && !layerNames.contains(o.Layer))
            return QStringLiteral("object %1 is on a layer that does not exist").arg(o.Id);
    }
    for (TDiagramObject &o : c.Objects) {
        if (o.IsBlock()) {
            if (o.Start.Block != 0 || o.End.Block != 0)
                return QStringLiteral("block %1 is attached like a line").arg(o.Id);
            if (!o.Picture.isEmpty()) {
                QString why;
                o.PictureImage = DecodeDiagramPicture(o.Picture, &why);
                if (o.PictureImage.isNull())
                    return QStringLiteral("the picture of block %1: %2").arg(o.Id).arg(why);
            }
            continue;
        }
        if (!o.Picture.isEmpty())
            return QStringLiteral("line %1 has a picture").arg(o.Id);
        for (const TLineEnd *e : {&o.Start, &o.End}) {
            if (e->Block == 0)
                continue;
            const auto it = kinds.constFind(e->Block);
            if (it == kinds.constEnd() || *it != TDiagramObjectKind::Block)
                return QStringLiteral("line %1 is attached to a missing block").arg(o.Id);
        }
    }
    if (!c.Background.isEmpty()) {
        QString why;
        c.BackgroundImage = DecodeDiagramPicture(c.Background, &why);
        if (c.BackgroundImage.isNull())
            return QStringLiteral("the background picture: %1").arg(why);
    }
    return {};
}

} // namespace

// Compared as numbers: a value outside the enumeration must never be held as one.
bool IsDiagramBrushStyle(int style)
{
    return std::any_of(std::begin(kBrushStyles), std::end(kBrushStyles), [&](Qt::BrushStyle b) { return int(b) == style; });
}

bool IsDiagramLineStyle(int style)
{
    return std::any_of(std::begin(kPenStyles), std::end(kPenStyles), [&](Qt::PenStyle p) { return int(p) == style; });
}

bool IsWithinDiagramBounds(const TDiagramContent &c)
{
    auto in = [](double v) { return std::isfinite(v) && std::abs(v) <= kDiagramMaxCoordinate; };
    auto point = [&](const QPointF &p) { return in(p.x()) && in(p.y()); };
    for (const TDiagramObject &o : c.Objects) {
        if (!point(o.Rect.topLeft()) || !in(o.Rect.width()) || !in(o.Rect.height()) || o.Rect.width() < 0
            || o.Rect.height() < 0)
            return false;
        if (!point(o.Start.Point) || !point(o.End.Point))
            return false;
    }
    return true;
}

QString DiagramMessage(const TDiagramResult &result, const QString &fileName)
{
    switch (result.Status) {
    case TDiagramStatus::Ok:
        return {};
    case TDiagramStatus::Missing:
        return QStringLiteral(u"Файл схемы не найден: %1").arg(fileName);
    case TDiagramStatus::ReadFailed:
        return QStringLiteral(u"Не удалось прочитать файл схемы %1: %2").arg(fileName, result.Detail);
    case TDiagramStatus::NotOurs:
        return QStringLiteral(u"Файл %1 не является схемой этой программы.").arg(fileName);
    case TDiagramStatus::NewerVersion:
        return QStringLiteral(u"Схема %1 сохранена более новой версией программы.").arg(fileName);
    case TDiagramStatus::Damaged:
        return QStringLiteral(u"Файл схемы %1 повреждён: %2").arg(fileName, result.Detail);
    case TDiagramStatus::WriteFailed:
        return QStringLiteral(u"Не удалось сохранить схему %1: %2").arg(fileName, result.Detail);
    }
    return {};
}

QImage DecodeDiagramPicture(const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    static const QList<QByteArray> kFormats = {"jpeg", "jpg", "gif", "png", "tif", "tiff"};
    if (!kFormats.contains(format))
        return fail(QStringLiteral("not a picture of a known kind"));
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kDiagramMaxPictureSide || size.height() > kDiagramMaxPictureSide)
        return fail(QStringLiteral("the picture is too large or has no size"));
    QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("the picture cannot be read: %1").arg(reader.errorString()));
    // A GIF names the size of its first frame, yet reads at the size of its whole screen.
    if (image.width() > kDiagramMaxPictureSide || image.height() > kDiagramMaxPictureSide)
        return fail(QStringLiteral("the picture is too large or has no size"));
    return image;
}

QByteArray EncodeDiagram(const TDiagramContent &c, TDiagramFileKind kind)
{
    TWriter body;
    body.Color(c.Color);
    body.F64(c.PageSize.width());
    body.F64(c.PageSize.height());
    body.U8(c.AutoPages ? 1 : 0);
    body.Bytes(c.Background);
    body.I32(c.NextId);
    body.U32(quint32(c.Layers.size()));
    for (const TDiagramLayer &layer : c.Layers) {
        body.Text(layer.Name);
        body.U8(layer.Visible ? 1 : 0);
    }
    body.U32(quint32(c.Objects.size()));
    for (const TDiagramObject &o : c.Objects)
        body.Object(o);

    TWriter out;
    out.Out.reserve(kDiagramHeaderSize + body.Out.size());
    out.Out.append(kDiagramMagic, sizeof kDiagramMagic);
    out.U16(kDiagramVersion);
    out.U16(quint16(kind));
    out.U32(quint32(body.Out.size()));
    out.U32(Crc(body.Out.constData(), body.Out.size()));
    out.Out.append(body.Out);
    return out.Out;
}

TDiagramResult DecodeDiagram(const QByteArray &bytes, TDiagramFileKind kind, TDiagramContent &content)
{
    auto damaged = [](const QString &why) { return TDiagramResult{TDiagramStatus::Damaged, why}; };
    if (bytes.size() < qsizetype(sizeof kDiagramMagic)
        || std::memcmp(bytes.constData(), kDiagramMagic, sizeof kDiagramMagic) != 0)
        return {TDiagramStatus::NotOurs, QStringLiteral("no scheme header")};
    if (bytes.size() < kDiagramHeaderSize)
        return damaged(QStringLiteral("the header is cut short"));
    const char *h = bytes.constData() + sizeof kDiagramMagic;
    const quint16 version = qFromBigEndian<quint16>(h);
    const quint16 fileKind = qFromBigEndian<quint16>(h + 2);
    const quint32 length = qFromBigEndian<quint32>(h + 4);
    const quint32 crc = qFromBigEndian<quint32>(h + 8);
    if (version == 0)
        return damaged(QStringLiteral("version 0"));
    if (version > kDiagramVersion)
        return {TDiagramStatus::NewerVersion, QStringLiteral("version %1").arg(version)};
    if (fileKind != quint16(kind))
        return {TDiagramStatus::NotOurs, QStringLiteral("a file of kind %1").arg(fileKind)};
    if (length > kDiagramMaxBody || qint64(length) != qint64(bytes.size()) - kDiagramHeaderSize)
        return damaged(QStringLiteral("the length does not match the file"));
    const char *data = bytes.constData() + kDiagramHeaderSize;
    if (Crc(data, qsizetype(length)) != crc)
        return damaged(QStringLiteral("the checksum does not match"));

    TReader r(data, qsizetype(length));
    TDiagramContent c;
    c.Color = r.Color("colour");
    const double pageWidth = r.F64("page width", kMinPageSide, kMaxPageSide);
    const double pageHeight = r.F64("page height", kMinPageSide, kMaxPageSide);
    c.PageSize = QSizeF(pageWidth, pageHeight);
    c.AutoPages = r.Bool("automatic pages");
    c.Background = r.Bytes("background");
    c.NextId = r.I32("next object number");
    const quint32 layers = r.U32("layer count");
    // Every layer takes at least five bytes, every object far more: a count beyond that is damage.
    if (!r.Failed() && qint64(layers) * 5 > r.Left())
        r.Fail(QStringLiteral("layer count is too large"));
    for (quint32 i = 0; i < layers && !r.Failed(); ++i) {
        TDiagramLayer layer;
        layer.Name = r.Text("layer name");
        layer.Visible = r.Bool("layer visibility");
        c.Layers.push_back(layer);
    }
    const quint32 objects = r.U32("object count");
    if (!r.Failed() && qint64(objects) * 100 > r.Left())
        r.Fail(QStringLiteral("object count is too large"));
    if (!r.Failed())
        c.Objects.reserve(objects);
    for (quint32 i = 0; i < objects && !r.Failed(); ++i)
        c.Objects.push_back(r.Object());
    if (!r.Failed() && !r.AtEnd())
        r.Fail(QStringLiteral("bytes after the last object"));
    if (r.Failed())
        return damaged(r.Error);
    const QString fault = CheckContent(c);
    if (!fault.isEmpty())
        return damaged(fault);
    content = std::move(c);
    return {};
}

} // namespace sprout
