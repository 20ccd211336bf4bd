/*
 * Turns a drawing's content into the shared file format and back. EncodeDiagram writes the body
 * field by field with TWriter, then puts a header before it with the body's length and CRC.
 * DecodeDiagram checks the header, length and CRC first. TReader then walks the body in the same
 * order, range-checking each value and stopping at the first fault. CheckContent then enforces the
 * rules between fields and decodes the embedded pictures. Only a fully accepted drawing is moved
 * into the caller's content. TWriter and TReader must stay in step: a field added to one needs the
 * same place and width in the other.
 */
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

// The styles a file may hold. IsDiagramBrushStyle tests a stored byte against these by number, so
// a style added here becomes both writable and readable.
constexpr Qt::BrushStyle kBrushStyles[] = {Qt::NoBrush,         Qt::SolidPattern,     Qt::HorPattern,
                                           Qt::VerPattern,      Qt::FDiagPattern,     Qt::BDiagPattern,
                                           Qt::CrossPattern,    Qt::DiagCrossPattern, Qt::Dense4Pattern};
// The pen styles a file may hold, tested by number in IsDiagramLineStyle. Pen styles outside this
// list, such as Qt::CustomDashLine, are refused on load.
constexpr Qt::PenStyle kPenStyles[] = {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine};
// These are the ranges TReader enforces: line width 0 to 100, font size 1 to 400, shadow up to 50,
// and page side 50 to 100000. A value outside them is written but refused when read back.
constexpr double kMaxLineWidth = 100;
constexpr quint16 kMaxFontSize = 400;
constexpr quint8 kMaxShadow = 50;
constexpr double kMinPageSide = 50;
constexpr double kMaxPageSide = 100000;

// Seeds zlib's CRC-32 with crc32(0, nullptr, 0), its initial value. The size is narrowed to uInt,
// and on reading the body never exceeds kDiagramMaxBody.
quint32 Crc(const char *data, qsizetype size)
{
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(data), uInt(size)));
}

// Appends big-endian fields to Out. Byte strings carry a 32-bit length prefix, and text is written
// as its UTF-8 bytes.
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
    // Stores the IEEE bit pattern unchanged, so every double round-trips byte for byte; the reader
    // refuses non-finite values.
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
    // ARGB as one 32-bit word, alpha included.
    void Color(const QColor &color) { U32(color.rgba()); }
    void Point(const QPointF &p)
    {
        F64(p.x());
        F64(p.y());
    }

    // This order is the file format and must match TReader::Style. The three font flags share one
    // byte: bold 1, italic 2, underline 4, so bold with underline writes 5.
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

    // Every object writes every field, block or line alike. So even with empty picture, text, font
    // name and layer it takes 137 bytes: 6 for id, kind and shape, 32 for the rectangle, 5 for
    // picture length and line kind, 21 for each end, 2 for the arrows, 4 for text length, 38 for
    // the style and 8 for layer length and group.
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
    // Reads from a borrowed buffer, so the bytes must outlive the reader.
    TReader(const char *data, qsizetype size) : fData(data), fSize(size) {}

    QString Error;
    bool Failed() const { return !Error.isEmpty(); }
    bool AtEnd() const { return fPos == fSize; }
    qsizetype Left() const { return fSize - fPos; }

    // Only the first fault is kept, together with the offset where it was noticed.
    void Fail(const QString &what)
    {
        if (Error.isEmpty())
            Error = what + QStringLiteral(u" (смещение %1)").arg(fPos);
    }

    // Once failed, no more bytes are consumed and every read returns zero or empty. So a whole
    // object can be read and Failed tested once.
    const char *Take(qsizetype n, QStringView what)
    {
        if (Failed())
            return nullptr;
        if (n < 0 || n > Left()) {
            Fail(QStringLiteral(u"%1: данные обрываются").arg(what));
            return nullptr;
        }
        const char *p = fData + fPos;
        fPos += n;
        return p;
    }

    quint8 U8(QStringView what)
    {
        const char *p = Take(1, what);
        return p ? quint8(*p) : 0;
    }
    quint16 U16(QStringView what)
    {
        const char *p = Take(2, what);
        return p ? qFromBigEndian<quint16>(p) : 0;
    }
    quint32 U32(QStringView what)
    {
        const char *p = Take(4, what);
        return p ? qFromBigEndian<quint32>(p) : 0;
    }
    qint32 I32(QStringView what) { return qint32(U32(what)); }
    // Refuses NaN, infinities and values outside [min, max], returning 0 on any failure.
    double F64(QStringView what, double min, double max)
    {
        const char *p = Take(8, what);
        if (!p)
            return 0;
        const quint64 bits = qFromBigEndian<quint64>(p);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || v < min || v > max) {
            Fail(QStringLiteral(u"%1: значение вне допустимых пределов").arg(what));
            return 0;
        }
        return v;
    }
    // Only 0 and 1 are accepted, the two bytes the writer produces.
    bool Bool(QStringView what)
    {
        const quint8 v = U8(what);
        if (v > 1)
            Fail(QStringLiteral(u"%1: значение не «да» и не «нет»").arg(what));
        return v == 1;
    }
    // Accepts bytes from 0 to E::Last. On failure it returns a default-constructed E rather than
    // casting the bad byte.
    template <typename E>
    E Enum(QStringView what)
    {
        const quint8 v = U8(what);
        if (v > quint8(E::Last))
            Fail(QStringLiteral(u"%1: неизвестное значение %2").arg(what).arg(v));
        return Failed() ? E{} : E(v);
    }
    // The length is compared with the bytes left as a 64-bit number before being narrowed to
    // qsizetype. A length near 4 GiB therefore fails as cut-off data.
    QByteArray Bytes(QStringView what)
    {
        const quint32 n = U32(what);
        if (Failed())
            return {};
        if (qint64(n) > Left()) {
            Fail(QStringLiteral(u"%1: данные обрываются").arg(what));
            return {};
        }
        const char *p = Take(qsizetype(n), what);
        return p ? QByteArray(p, qsizetype(n)) : QByteArray();
    }
    QString Text(QStringView what)
    {
        const QByteArray bytes = Bytes(what);
        if (Failed())
            return {};
        const QString text = QString::fromUtf8(bytes);
        // Only what the writer makes: valid UTF-8 that comes back to the same bytes.
        if (text.toUtf8() != bytes)
            Fail(QStringLiteral(u"%1: недопустимый текст").arg(what));
        return text;
    }
    // Every 32-bit value is a valid ARGB colour, so nothing is checked.
    QColor Color(QStringView what) { return QColor::fromRgba(U32(what)); }
    // Both coordinates must lie within ±kDiagramMaxCoordinate, the same bound
    // IsWithinDiagramBounds tests before saving.
    QPointF Point(QStringView what)
    {
        const double x = F64(what, -kDiagramMaxCoordinate, kDiagramMaxCoordinate);
        const double y = F64(what, -kDiagramMaxCoordinate, kDiagramMaxCoordinate);
        return {x, y};
    }

    // Reads fields in exactly TWriter::Style's order. Bad brush or pen bytes fall back to
    // SolidPattern or SolidLine, so no out-of-range Qt enum is ever stored.
    TDiagramStyle Style()
    {
        TDiagramStyle s;
        s.Color = Color(u"цвет формы");
        s.GradientColor = Color(u"цвет градиента");
        s.Gradient = Enum<TGradientKind>(u"градиент");
        const quint8 brush = U8(u"стиль кисти");
        // Compared as numbers: a value outside the enumeration must never be held as one.
        if (!IsDiagramBrushStyle(brush))
            Fail(QStringLiteral(u"неизвестный стиль кисти %1").arg(brush));
        s.BrushStyle = Failed() ? Qt::SolidPattern : Qt::BrushStyle(brush);
        s.Shadow = U8(u"тень");
        if (s.Shadow > kMaxShadow)
            Fail(QStringLiteral(u"тень вне допустимых пределов"));
        const quint8 pen = U8(u"стиль линии");
        if (!IsDiagramLineStyle(pen))
            Fail(QStringLiteral(u"неизвестный стиль линии %1").arg(pen));
        s.LineStyle = Failed() ? Qt::SolidLine : Qt::PenStyle(pen);
        s.LineColor = Color(u"цвет линии");
        s.LineWidth = F64(u"ширина линии", 0, kMaxLineWidth);
        s.TextColor = Color(u"цвет текста");
        // Transparency is a percentage, from 0 to 100.
        s.Transparency = U8(u"прозрачность");
        if (s.Transparency > 100)
            Fail(QStringLiteral(u"прозрачность вне допустимых пределов"));
        s.FontName = Text(u"имя шрифта");
        s.FontSize = U16(u"размер шрифта");
        // Size 0 is refused as well as anything above kMaxFontSize.
        if (s.FontSize < 1 || s.FontSize > kMaxFontSize)
            Fail(QStringLiteral(u"размер шрифта вне допустимых пределов"));
        const quint8 flags = U8(u"начертание шрифта");
        // Any mix of the three flag bits gives 0 to 7; 8 and above are unknown.
        if (flags > 7)
            Fail(QStringLiteral(u"неизвестное начертание шрифта"));
        s.Bold = flags & 1;
        s.Italic = flags & 2;
        s.Underline = flags & 4;
        s.HAlign = Enum<TTextHAlign>(u"выравнивание по горизонтали");
        s.VAlign = Enum<TTextVAlign>(u"выравнивание по вертикали");
        return s;
    }

    TLineEnd End()
    {
        TLineEnd e;
        e.Block = I32(u"блок конца линии");
        e.Anchor = Enum<TBlockAnchor>(u"точка крепления конца линии");
        e.Point = Point(u"точка конца линии");
        return e;
    }

    TDiagramObject Object()
    {
        TDiagramObject o;
        o.Id = I32(u"номер объекта");
        o.Kind = Enum<TDiagramObjectKind>(u"вид объекта");
        o.Shape = Enum<TDiagramShape>(u"фигура");
        const double x = F64(u"положение", -kDiagramMaxCoordinate, kDiagramMaxCoordinate);
        const double y = F64(u"положение", -kDiagramMaxCoordinate, kDiagramMaxCoordinate);
        // Width and height may be zero but never negative.
        const double w = F64(u"размер", 0, kDiagramMaxCoordinate);
        const double h = F64(u"размер", 0, kDiagramMaxCoordinate);
        o.Rect = QRectF(x, y, w, h);
        o.Picture = Bytes(u"рисунок");
        o.LineKind = Enum<TLineKind>(u"вид линии");
        o.Start = End();
        o.End = End();
        o.StartArrow = Enum<TArrowShape>(u"начальная стрелка");
        o.EndArrow = Enum<TArrowShape>(u"конечная стрелка");
        o.Text = Text(u"текст");
        o.Style = Style();
        o.Layer = Text(u"слой");
        o.Group = I32(u"группа");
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
    // Every object id must be below NextId, so NextId must be at least 1 even for an empty
    // drawing.
    if (c.NextId < 1)
        return QStringLiteral(u"номер следующего объекта вне допустимых пределов");
    // Layer names must be non-empty and unique, because objects refer to layers by name and an
    // empty name means no layer.
    QSet<QString> layerNames;
    for (const TDiagramLayer &layer : c.Layers) {
        if (layer.Name.isEmpty())
            return QStringLiteral(u"у слоя нет имени");
        if (layerNames.contains(layer.Name))
            return QStringLiteral(u"два слоя с именем «%1»").arg(layer.Name);
        layerNames.insert(layer.Name);
    }
    // This first pass records every id with its kind. The second pass can then check line ends
    // against blocks listed after the line.
    QHash<qint32, TDiagramObjectKind> kinds;
    for (const TDiagramObject &o : c.Objects) {
        if (o.Id < 1 || o.Id >= c.NextId)
            return QStringLiteral(u"номер объекта %1 вне допустимых пределов").arg(o.Id);
        if (kinds.contains(o.Id))
            return QStringLiteral(u"номер объекта %1 встречается дважды").arg(o.Id);
        kinds.insert(o.Id, o.Kind);
        if (o.Group < 0)
            return QStringLiteral(u"у объекта %1 отрицательный номер группы").arg(o.Id);
        if (!o.Layer.isEmpty() && !layerNames.contains(o.Layer))
            return QStringLiteral(u"объект %1 лежит на несуществующем слое").arg(o.Id);
    }
    // Blocks must have free ends. Their pictures are decoded now and kept in PictureImage, so a
    // drawing with an unreadable picture is refused instead of loaded.
    for (TDiagramObject &o : c.Objects) {
        if (o.IsBlock()) {
            if (o.Start.Block != 0 || o.End.Block != 0)
                return QStringLiteral(u"блок %1 присоединён, как линия").arg(o.Id);
            if (!o.Picture.isEmpty()) {
                QString why;
                o.PictureImage = DecodeDiagramPicture(o.Picture, &why);
                if (o.PictureImage.isNull())
                    return QStringLiteral(u"рисунок блока %1: %2").arg(o.Id).arg(why);
            }
            continue;
        }
        if (!o.Picture.isEmpty())
            return QStringLiteral(u"у линии %1 есть рисунок").arg(o.Id);
        // A Block of 0 is a free end; any other value must be the id of a block. For example, an
        // end with Block 5 fails if id 5 is absent or belongs to a line.
        for (const TLineEnd *e : {&o.Start, &o.End}) {
            if (e->Block == 0)
                continue;
            const auto it = kinds.constFind(e->Block);
            if (it == kinds.constEnd() || *it != TDiagramObjectKind::Block)
                return QStringLiteral(u"линия %1 присоединена к несуществующему блоку").arg(o.Id);
        }
    }
    // The background is decoded into BackgroundImage under the same format and size limits as
    // block pictures.
    if (!c.Background.isEmpty()) {
        QString why;
        c.BackgroundImage = DecodeDiagramPicture(c.Background, &why);
        if (c.BackgroundImage.isNull())
            return QStringLiteral(u"фоновый рисунок: %1").arg(why);
    }
    return {};
}

} // namespace

// Compared as numbers: a value outside the enumeration must never be held as one.
bool IsDiagramBrushStyle(int style)
{
    return std::any_of(std::begin(kBrushStyles), std::end(kBrushStyles), [&](Qt::BrushStyle b) { return int(b) == style; });
}

// The same numeric test as IsDiagramBrushStyle, over kPenStyles.
bool IsDiagramLineStyle(int style)
{
    return std::any_of(std::begin(kPenStyles), std::end(kPenStyles), [&](Qt::PenStyle p) { return int(p) == style; });
}

// Checks before saving that every coordinate would pass the reader's ranges: finite, within
// ±kDiagramMaxCoordinate, with non-negative width and height. End points are tested for blocks
// too, because the writer stores them for every object.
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
    // Only read, write and damage failures include Detail; Ok gives an empty string.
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
    // Reached only for a status value outside the listed cases.
    return {};
}

QImage DecodeDiagramPicture(const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    // QBuffer needs a non-const array, so it reads a copy of the bytes.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is detected from the data itself, and only the listed formats are accepted.
    const QByteArray format = reader.format();
    static const QList<QByteArray> kFormats = {"jpeg", "jpg", "gif", "png", "tif", "tiff"};
    if (!kFormats.contains(format))
        return fail(QStringLiteral(u"рисунок неизвестного формата"));
    // The size is asked for before read(), so a picture whose reported size is unknown or too
    // large is refused without being decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kDiagramMaxPictureSide || size.height() > kDiagramMaxPictureSide)
        return fail(QStringLiteral(u"рисунок слишком велик или не имеет размера"));
    QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral(u"рисунок не удаётся прочитать"));
    // A GIF names the size of its first frame, yet reads at the size of its whole screen.
    if (image.width() > kDiagramMaxPictureSide || image.height() > kDiagramMaxPictureSide)
        return fail(QStringLiteral(u"рисунок слишком велик или не имеет размера"));
    return image;
}

// The body is built first because the header carries its length and CRC. The header is 8 magic
// bytes, version, kind, length and CRC, 20 bytes in all, so a 1000-byte body gives a 1020-byte
// file.
QByteArray EncodeDiagram(const TDiagramContent &c, TDiagramFileKind kind)
{
    TWriter body;
    body.Color(c.Color);
    body.F64(c.PageSize.width());
    body.F64(c.PageSize.height());
    // Written as 0 or 1, the only bytes TReader::Bool accepts.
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
    // A short or wrong magic is NotOurs. A right magic with fewer than 20 bytes in all is Damaged.
    if (bytes.size() < qsizetype(sizeof kDiagramMagic)
        || std::memcmp(bytes.constData(), kDiagramMagic, sizeof kDiagramMagic) != 0)
        return {TDiagramStatus::NotOurs, QStringLiteral(u"нет заголовка схемы")};
    if (bytes.size() < kDiagramHeaderSize)
        return damaged(QStringLiteral(u"заголовок обрывается"));
    // After the 8 magic bytes come version, kind, length and CRC at offsets 8, 10, 12 and 16.
    const char *h = bytes.constData() + sizeof kDiagramMagic;
    const quint16 version = qFromBigEndian<quint16>(h);
    const quint16 fileKind = qFromBigEndian<quint16>(h + 2);
    const quint32 length = qFromBigEndian<quint32>(h + 4);
    const quint32 crc = qFromBigEndian<quint32>(h + 8);
    if (version == 0)
        return damaged(QStringLiteral(u"версия 0"));
    if (version > kDiagramVersion)
        return {TDiagramStatus::NewerVersion, QStringLiteral(u"версия %1").arg(version)};
    // Any version from 1 to kDiagramVersion is read with the body layout below. A file of another
    // kind, such as a fragment opened as a scheme, is NotOurs.
    if (fileKind != quint16(kind))
        return {TDiagramStatus::NotOurs, QStringLiteral(u"файл вида %1").arg(fileKind)};
    // The stated length must equal exactly what follows the header: a 1020-byte file needs length
    // 1000.
    if (length > kDiagramMaxBody || qint64(length) != qint64(bytes.size()) - kDiagramHeaderSize)
        return damaged(QStringLiteral(u"длина не совпадает с размером файла"));
    const char *data = bytes.constData() + kDiagramHeaderSize;
    // The CRC covers the whole body and is checked before any field is parsed.
    if (Crc(data, qsizetype(length)) != crc)
        return damaged(QStringLiteral(u"контрольная сумма не совпадает"));

    // Parsing fills a separate c, so content is untouched on every failure path.
    TReader r(data, qsizetype(length));
    TDiagramContent c;
    c.Color = r.Color(u"цвет");
    const double pageWidth = r.F64(u"ширина страницы", kMinPageSide, kMaxPageSide);
    const double pageHeight = r.F64(u"высота страницы", kMinPageSide, kMaxPageSide);
    c.PageSize = QSizeF(pageWidth, pageHeight);
    c.AutoPages = r.Bool(u"автоматические страницы");
    c.Background = r.Bytes(u"фон");
    c.NextId = r.I32(u"номер следующего объекта");
    const quint32 layers = r.U32(u"число слоёв");
    // Every layer takes at least five bytes, every object far more: a count beyond that is damage.
    if (!r.Failed() && qint64(layers) * 5 > r.Left())
        r.Fail(QStringLiteral(u"слишком большое число слоёв"));
    // Each loop stops at the first failure, so a damaged count reads no further.
    for (quint32 i = 0; i < layers && !r.Failed(); ++i) {
        TDiagramLayer layer;
        layer.Name = r.Text(u"имя слоя");
        layer.Visible = r.Bool(u"видимость слоя");
        c.Layers.push_back(layer);
    }
    const quint32 objects = r.U32(u"число объектов");
    // 100 is below the 137 bytes any object takes, so a genuine count always passes. The reserve
    // is bounded by the bytes actually left.
    if (!r.Failed() && qint64(objects) * 100 > r.Left())
        r.Fail(QStringLiteral(u"слишком большое число объектов"));
    if (!r.Failed())
        c.Objects.reserve(objects);
    for (quint32 i = 0; i < objects && !r.Failed(); ++i)
        c.Objects.push_back(r.Object());
    // Every byte must be consumed. Together with the round-trip text check, this keeps a
    // re-encoded file byte-identical to the loaded one.
    if (!r.Failed() && !r.AtEnd())
        r.Fail(QStringLiteral(u"лишние байты после последнего объекта"));
    if (r.Failed())
        return damaged(r.Error);
    // The field rules are checked only after a complete parse; this also decodes the pictures into
    // c.
    const QString fault = CheckContent(c);
    if (!fault.isEmpty())
        return damaged(fault);
    content = std::move(c);
    return {};
}

} // namespace sprout
