/*
 * Converts a page's document tree (TPage) to a byte array through a QDataStream and reads it back
 * with checks at every step. WritePage writes the layout fields, the root frame format, the
 * pictures, the list formats and then the body, recursing through WriteContents, WriteBlock and
 * WriteFormat. ReadPage reads the same fields in the same order and hands the body to TReader,
 * which checks list indexes against the lists already read. Property values use a tagged encoding
 * (WriteValue and ReadValue); IsWritable holds back anything ReadValue would refuse, so written
 * data reads back. A read fails with a short reason at the first inconsistency, including trailing
 * bytes.
 */
#include "platform/richtext/RichPageCodec.h"

#include <QBrush>
#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QPen>
#include <QSet>
#include <QTextLength>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace sprout::richpage {

namespace {

// Tags of the property values a format may hold. A value of any other type is not written.
enum TValueTag : quint8 {
    // The tag numbers are stored in page files, so changing or reusing one makes existing pages
    // read values as another type or fail.
    tagBool = 1,
    tagInt = 2,
    tagUInt = 3,
    tagLongLong = 4,
    tagULongLong = 5,
    tagDouble = 6,
    tagFloat = 7,
    tagString = 8,
    tagStringList = 9,
    tagByteArray = 10,
    tagColor = 11,
    tagBrush = 12,
    tagPen = 13,
    tagLength = 14,
    tagTab = 15,
    tagList = 16,
};

// Depth counts from 0 at a format property, and IsWritable and ReadValue both refuse a list at
// depth 4. A property may therefore hold lists nested four deep, at depths 0 to 3.
constexpr int kMaxValueNesting = 4; // lists inside property values

// Writer and reader set the same fixed version, so the byte layout of doubles, strings and byte
// arrays does not follow the running Qt's default.
QDataStream::Version StreamVersion() { return QDataStream::Qt_6_4; }

// The four 16-bit channels are written even for an invalid colour, so every colour takes the same
// 9 bytes and ReadColor never needs to branch before reading.
void WriteColor(QDataStream &out, const QColor &color)
{
    out << quint8(color.isValid() ? 1 : 0);
    const QRgba64 c = color.rgba64();
    out << c.red() << c.green() << c.blue() << c.alpha();
}

// All fields are read before the flag is tested, so the stream always moves past the whole colour.
// A zero flag gives an invalid QColor.
QColor ReadColor(QDataStream &in)
{
    quint8 valid = 0;
    quint16 r = 0, g = 0, b = 0, a = 0;
    in >> valid >> r >> g >> b >> a;
    if (!valid)
        return QColor();
    return QColor(QRgba64::fromRgba64(r, g, b, a));
}

// Gradients and textures are kept as their colour: the editor never makes them.
void WriteBrush(QDataStream &out, const QBrush &brush)
{
    // Qt's brush styles above DiagCrossPattern are the gradient and texture ones. Writing them as
    // SolidPattern keeps every stored style within the range ReadBrush accepts.
    qint32 style = brush.style();
    if (style > Qt::DiagCrossPattern)
        style = Qt::SolidPattern;
    out << style;
    WriteColor(out, brush.color());
}

bool ReadBrush(QDataStream &in, QBrush &brush)
{
    qint32 style = 0;
    in >> style;
    // The colour is read before the style check so the stream position stays consistent. On a
    // refused style the caller gives up the whole read.
    const QColor color = ReadColor(in);
    if (style < Qt::NoBrush || style > Qt::DiagCrossPattern)
        return false;
    brush = QBrush(color, Qt::BrushStyle(style));
    return true;
}

bool Finite(double v) { return std::isfinite(v); }

bool WriteValue(QDataStream &out, const QVariant &value, int depth);

// Mirrors the refusals of ReadValue so that everything written reads back. It refuses non-finite
// doubles, floats, pen widths, lengths and tab positions, lists nested too deep, and any type
// without a tag. WriteFormat drops a property this refuses instead of failing the save. One
// unwritable item drops its whole list.
bool IsWritable(const QVariant &value, int depth)
{
    switch (value.typeId()) {
    // A length that is no number means nothing to the layout and is refused when read: left out.
    case QMetaType::Double:
        return Finite(value.toDouble());
    case QMetaType::Float:
        return Finite(value.toFloat());
    case QMetaType::QPen:
        return Finite(value.value<QPen>().widthF());
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QColor:
    case QMetaType::QBrush:
        return true;
    case QMetaType::QVariantList: {
        if (depth >= kMaxValueNesting)
            return false;
        const QVariantList list = value.toList();
        for (const QVariant &v : list) {
            if (!IsWritable(v, depth + 1))
                return false;
        }
        return true;
    }
    default:
        // QTextLength and QTextOption::Tab have no constant in QMetaType's enum, so they are
        // matched by their registered type ids after the switch.
        if (value.typeId() == qMetaTypeId<QTextLength>())
            return Finite(value.value<QTextLength>().rawValue());
        if (value.typeId() == qMetaTypeId<QTextOption::Tab>())
            return Finite(value.value<QTextOption::Tab>().position);
        return false;
    }
}

// Writes a tag byte followed by the payload. Callers only pass values that IsWritable accepted,
// which is why the list branch ignores the results for its items. Returns false only for a type
// that has no tag.
bool WriteValue(QDataStream &out, const QVariant &value, int depth)
{
    const int type = value.typeId();
    switch (type) {
    case QMetaType::Bool: out << quint8(tagBool) << value.toBool(); return true;
    case QMetaType::Int: out << quint8(tagInt) << qint32(value.toInt()); return true;
    case QMetaType::UInt: out << quint8(tagUInt) << quint32(value.toUInt()); return true;
    case QMetaType::LongLong: out << quint8(tagLongLong) << qint64(value.toLongLong()); return true;
    case QMetaType::ULongLong: out << quint8(tagULongLong) << quint64(value.toULongLong()); return true;
    case QMetaType::Double: out << quint8(tagDouble) << value.toDouble(); return true;
    // A float is widened to double for storage. It keeps its own tag, so ReadValue turns it back
    // into a float.
    case QMetaType::Float: out << quint8(tagFloat) << double(value.toFloat()); return true;
    case QMetaType::QString: out << quint8(tagString) << value.toString(); return true;
    case QMetaType::QStringList: out << quint8(tagStringList) << value.toStringList(); return true;
    case QMetaType::QByteArray: out << quint8(tagByteArray) << value.toByteArray(); return true;
    case QMetaType::QColor: out << quint8(tagColor); WriteColor(out, value.value<QColor>()); return true;
    case QMetaType::QBrush: out << quint8(tagBrush); WriteBrush(out, value.value<QBrush>()); return true;
    case QMetaType::QPen: {
        const QPen pen = value.value<QPen>();
        out << quint8(tagPen) << qint32(pen.style()) << pen.widthF() << qint32(pen.capStyle())
            << qint32(pen.joinStyle());
        WriteBrush(out, pen.brush());
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        out << quint8(tagList) << quint32(list.size());
        for (const QVariant &v : list)
            WriteValue(out, v, depth + 1);
        return true;
    }
    default:
        break;
    }
    if (type == qMetaTypeId<QTextLength>()) {
        const QTextLength length = value.value<QTextLength>();
        out << quint8(tagLength) << qint32(length.type()) << length.rawValue();
        return true;
    }
    if (type == qMetaTypeId<QTextOption::Tab>()) {
        const QTextOption::Tab tab = value.value<QTextOption::Tab>();
        // The delimiter is stored as a single UTF-16 unit.
        out << quint8(tagTab) << tab.position << qint32(tab.type) << quint16(tab.delimiter.unicode());
        return true;
    }
    return false;
}

// Reads one tagged value. It returns false for an unknown tag, an enum outside its Qt range or a
// non-finite number. Branches that only read a payload leave stream errors to ReadFormat and the
// element readers, which check the status after their loops.
bool ReadValue(QDataStream &in, QVariant &value, int depth)
{
    quint8 tag = 0;
    in >> tag;
    switch (tag) {
    case tagBool: { bool v = false; in >> v; value = v; return true; }
    case tagInt: { qint32 v = 0; in >> v; value = int(v); return true; }
    case tagUInt: { quint32 v = 0; in >> v; value = uint(v); return true; }
    case tagLongLong: { qint64 v = 0; in >> v; value = qlonglong(v); return true; }
    case tagULongLong: { quint64 v = 0; in >> v; value = qulonglong(v); return true; }
    case tagDouble: { double v = 0; in >> v; value = v; return Finite(v); }
    case tagFloat: {
        // Written from a float, so a value beyond the float range is damage (and cannot be converted).
        double v = 0;
        in >> v;
        // A stored 1e39 is finite, but it is larger than the float maximum of about 3.4e38, so it
        // is refused.
        if (!Finite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
            return false;
        value = float(v);
        return true;
    }
    case tagString: { QString v; in >> v; value = v; return true; }
    case tagStringList: {
        // Read by hand: the stream's own list reading reserves the announced count before reading any.
        quint32 count = 0;
        in >> count;
        QStringList v;
        // A count larger than the remaining data ends the loop at the first failed read, and the
        // status returned then reports the shortfall.
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QString item;
            in >> item;
            v.append(item);
        }
        value = v;
        return in.status() == QDataStream::Ok;
    }
    case tagByteArray: { QByteArray v; in >> v; value = v; return true; }
    case tagColor: value = ReadColor(in); return true;
    case tagBrush: { QBrush b; if (!ReadBrush(in, b)) return false; value = b; return true; }
    case tagPen: {
        qint32 style = 0, cap = 0, join = 0;
        double width = 0;
        in >> style >> width >> cap >> join;
        QBrush brush;
        // The pen style must lie between NoPen and CustomDashLine. The cap and join values are
        // compared one by one because Qt's values for them are spaced out, not consecutive.
        if (!ReadBrush(in, brush) || !Finite(width) || style < Qt::NoPen || style > Qt::CustomDashLine)
            return false;
        if (cap != Qt::FlatCap && cap != Qt::SquareCap && cap != Qt::RoundCap)
            return false;
        if (join != Qt::MiterJoin && join != Qt::BevelJoin && join != Qt::RoundJoin && join != Qt::SvgMiterJoin)
            return false;
        value = QPen(brush, width, Qt::PenStyle(style), Qt::PenCapStyle(cap), Qt::PenJoinStyle(join));
        return true;
    }
    case tagLength: {
        qint32 type = 0;
        double raw = 0;
        in >> type >> raw;
        // The type must lie between VariableLength and PercentageLength, the three QTextLength
        // kinds.
        if (type < QTextLength::VariableLength || type > QTextLength::PercentageLength || !Finite(raw))
            return false;
        value = QVariant::fromValue(QTextLength(QTextLength::Type(type), raw));
        return true;
    }
    case tagTab: {
        double position = 0;
        qint32 type = 0;
        quint16 delimiter = 0;
        in >> position >> type >> delimiter;
        // The type must lie between LeftTab and DelimiterTab, the four QTextOption tab kinds.
        if (!Finite(position) || type < QTextOption::LeftTab || type > QTextOption::DelimiterTab)
            return false;
        value = QVariant::fromValue(QTextOption::Tab(position, QTextOption::TabType(type), QChar(delimiter)));
        return true;
    }
    case tagList: {
        // This is the same nesting limit that IsWritable applies on the writing side.
        if (depth >= kMaxValueNesting)
            return false;
        quint32 count = 0;
        in >> count;
        QVariantList list;
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QVariant v;
            if (!ReadValue(in, v, depth + 1))
                return false;
            list.append(v);
        }
        value = list;
        return in.status() == QDataStream::Ok;
    }
    default:
        return false;
    }
}

// Object indexes tie a format to a list, table or frame of one document; they mean nothing in a file.
void WriteFormat(QDataStream &out, const QTextFormat &format)
{
    // properties() is a QMap, so ids come out in ascending order and the output is the same for
    // equal formats. The count is written after filtering so that it matches the ids that follow.
    const QMap<int, QVariant> props = format.properties();
    QList<int> ids;
    for (auto it = props.cbegin(); it != props.cend(); ++it) {
        if (it.key() != QTextFormat::ObjectIndex && IsWritable(it.value(), 0))
            ids.append(it.key());
    }
    out << qint32(format.type()) << quint32(ids.size());
    for (int id : ids) {
        out << qint32(id);
        WriteValue(out, props.value(id), 0);
    }
}

// Reads a format into `format` (already of the wanted type), leaving out the structural properties that
// only the loader may set.
bool ReadFormat(QDataStream &in, QTextFormat &format, qint32 wantedType, const QSet<int> &skipped)
{
    // The stored format type must equal the wanted one. Properties are set on top of the given
    // format, so a property already there stays unless the data overwrites it. If an id appears
    // twice, the later value wins.
    qint32 type = 0;
    quint32 count = 0;
    in >> type >> count;
    if (in.status() != QDataStream::Ok || type != wantedType)
        return false;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint32 id = 0;
        in >> id;
        QVariant value;
        if (!ReadValue(in, value, 0))
            return false;
        // A skipped value has already been read, so the stream is positioned on the next property.
        if (id == QTextFormat::ObjectIndex || skipped.contains(id))
            continue;
        format.setProperty(id, value);
    }
    return in.status() == QDataStream::Ok;
}

void WriteContents(QDataStream &out, const TContents &contents);

// Layout: the block format, a flag for the block's own character format (then that format when
// present), the list index, the fragment count, and then text and format for each fragment.
void WriteBlock(QDataStream &out, const TBlock &block)
{
    WriteFormat(out, block.BlockFormat);
    out << block.HasCharFormat;
    if (block.HasCharFormat)
        WriteFormat(out, block.CharFormat);
    out << qint32(block.List) << quint32(block.Fragments.size());
    for (const TFragment &fragment : block.Fragments) {
        out << fragment.Text;
        WriteFormat(out, fragment.Format);
    }
}

// Writes a count, then for each element a kind byte and its payload. A table gives its rows,
// columns and format, then each cell's position, spans, format and contents. Recursion follows the
// tree, whose depth TExtractor keeps within kMaxPageNesting.
void WriteContents(QDataStream &out, const TContents &contents)
{
    out << quint32(contents.size());
    for (const TElement &element : contents) {
        out << quint8(element.Kind);
        switch (element.Kind) {
        case TElement::Block:
            WriteBlock(out, element.BlockData);
            break;
        case TElement::Table: {
            const TTable &table = *element.TableData;
            out << table.Rows << table.Columns;
            WriteFormat(out, table.Format);
            out << quint32(table.Cells.size());
            for (const TCell &cell : table.Cells) {
                out << cell.Row << cell.Column << cell.RowSpan << cell.ColumnSpan;
                WriteFormat(out, cell.Format);
                WriteContents(out, cell.Contents);
            }
            break;
        }
        case TElement::Frame:
            WriteFormat(out, element.FrameData->Format);
            WriteContents(out, element.FrameData->Contents);
            break;
        }
    }
}

// Reads the body tree for ReadPage. It needs the page's Lists to be filled already, because block
// list indexes are checked against them.
class TReader
{
public:
    TReader(QDataStream &in, const TPage &page) : In(in), Page(page) {}

    bool Contents(TContents &contents, int depth)
    {
        // The body is read at depth 0, and frame contents and table cell contents at one more than
        // their container. Depth 17 is refused, so up to 16 containers may nest, the same limit
        // TExtractor keeps.
        if (depth > kMaxPageNesting)
            return Fail(QStringLiteral("frames nested too deep"));
        quint32 count = 0;
        In >> count;
        for (quint32 i = 0; i < count; ++i) {
            if (In.status() != QDataStream::Ok)
                return Fail(QStringLiteral("data cut short"));
            quint8 kind = 0;
            In >> kind;
            if (In.status() != QDataStream::Ok)
                return Fail(QStringLiteral("data cut short"));
            TElement element;
            // The kind is cast before it is checked; a value that matches no branch fails below as
            // an unknown element.
            element.Kind = TElement::TKind(kind);
            if (kind == TElement::Block) {
                if (!Block(element.BlockData))
                    return false;
            } else if (kind == TElement::Table) {
                element.TableData = std::make_shared<TTable>();
                if (!Table(*element.TableData, depth))
                    return false;
            } else if (kind == TElement::Frame) {
                element.FrameData = std::make_shared<TFrame>();
                if (!ReadFormat(In, element.FrameData->Format, QTextFormat::FrameFormat,
                                {QTextFormat::ObjectType}))
                    return Fail(QStringLiteral("bad frame format"));
                if (!Contents(element.FrameData->Contents, depth + 1))
                    return false;
            } else {
                return Fail(QStringLiteral("unknown element %1").arg(kind));
            }
            contents.append(element);
        }
        // When the stream is fine this returns true; otherwise Fail records the reason and returns
        // false.
        return In.status() == QDataStream::Ok || Fail(QStringLiteral("data cut short"));
    }

    QString Reason;

private:
    // Only the first reason is kept. The outer readers return false after an inner failure, so the
    // earliest and most specific cause reaches ReadPage.
    bool Fail(const QString &reason)
    {
        if (Reason.isEmpty())
            Reason = reason;
        return false;
    }

    bool Block(TBlock &block)
    {
        if (!ReadFormat(In, block.BlockFormat, QTextFormat::BlockFormat, {QTextFormat::ObjectType}))
            return Fail(QStringLiteral("bad paragraph format"));
        In >> block.HasCharFormat;
        if (block.HasCharFormat
            && !ReadFormat(In, block.CharFormat, QTextFormat::CharFormat, {QTextFormat::ObjectType}))
            return Fail(QStringLiteral("bad paragraph character format"));
        quint32 count = 0;
        In >> block.List >> count;
        // -1 means the paragraph is in no list. With two lists read, the only valid values are -1,
        // 0 and 1.
        if (block.List < -1 || block.List >= Page.Lists.size())
            return Fail(QStringLiteral("unknown list %1").arg(block.List));
        for (quint32 i = 0; i < count && In.status() == QDataStream::Ok; ++i) {
            TFragment fragment;
            In >> fragment.Text;
            // The object type is checked below: only pictures may carry one.
            if (!ReadFormat(In, fragment.Format, QTextFormat::CharFormat, {}))
                return Fail(QStringLiteral("bad character format"));
            // These characters separate paragraphs and frames in a QTextDocument. Inside a
            // fragment they would change the structure that has just been checked.
            for (const QChar ch : std::as_const(fragment.Text)) {
                if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QChar::ParagraphSeparator
                    || ch.unicode() == 0xFDD0 || ch.unicode() == 0xFDD1)
                    return Fail(QStringLiteral("paragraph break inside a fragment"));
            }
            // Only a picture fragment keeps its object type, and it must consist only of object
            // replacement characters. Any other object type is removed, which leaves a plain text
            // run.
            const int objectType = fragment.Format.objectType();
            if (objectType == QTextFormat::ImageObject) {
                for (const QChar ch : std::as_const(fragment.Text)) {
                    if (ch != QChar::ObjectReplacementCharacter)
                        return Fail(QStringLiteral("picture fragment holds text"));
                }
            } else if (fragment.Format.hasProperty(QTextFormat::ObjectType)) {
                fragment.Format.clearProperty(QTextFormat::ObjectType);
            }
            // Empty fragments are read but not kept.
            if (!fragment.Text.isEmpty())
                block.Fragments.append(fragment);
        }
        return In.status() == QDataStream::Ok || Fail(QStringLiteral("data cut short"));
    }

    bool Table(TTable &table, int depth)
    {
        In >> table.Rows >> table.Columns;
        // The product is taken in 64 bits so it cannot overflow. For example, 1000 by 100 gives
        // 100000 cells and is accepted, while 1000 by 101 is refused.
        if (table.Rows < 1 || table.Columns < 1 || table.Rows > kMaxTableSide || table.Columns > kMaxTableSide
            || qint64(table.Rows) * table.Columns > kMaxTableCells)
            return Fail(QStringLiteral("bad table size"));
        // The column count is skipped because the table's size comes from Rows and Columns when
        // the builder inserts it.
        if (!ReadFormat(In, table.Format, QTextFormat::FrameFormat,
                        {QTextFormat::ObjectType, QTextFormat::TableColumns}))
            return Fail(QStringLiteral("bad table format"));
        quint32 count = 0;
        In >> count;
        // Each cell covers at least one grid slot and overlaps are refused, so no more cells than
        // slots can be valid.
        if (count > quint32(table.Rows) * quint32(table.Columns))
            return Fail(QStringLiteral("too many table cells"));
        // One flag per grid slot, row by row, marks the slots already covered by a cell.
        QList<bool> used(qsizetype(table.Rows) * table.Columns, false);
        for (quint32 i = 0; i < count && In.status() == QDataStream::Ok; ++i) {
            TCell cell;
            In >> cell.Row >> cell.Column >> cell.RowSpan >> cell.ColumnSpan;
            // The span limits are written as subtractions so that Row + RowSpan cannot overflow.
            // With Rows = 3, Row = 2 and RowSpan = 2, the check is 2 > 1, so the cell is refused.
            if (cell.Row < 0 || cell.Column < 0 || cell.RowSpan < 1 || cell.ColumnSpan < 1
                || cell.Row >= table.Rows || cell.Column >= table.Columns
                || cell.RowSpan > table.Rows - cell.Row || cell.ColumnSpan > table.Columns - cell.Column)
                return Fail(QStringLiteral("bad table cell"));
            for (int r = cell.Row; r < cell.Row + cell.RowSpan; ++r) {
                for (int c = cell.Column; c < cell.Column + cell.ColumnSpan; ++c) {
                    bool &slot = used[qsizetype(r) * table.Columns + c];
                    if (slot)
                        return Fail(QStringLiteral("table cells overlap"));
                    slot = true;
                }
            }
            // The span properties are skipped because the builder merges cells from RowSpan and
            // ColumnSpan. Grid slots that no cell covers stay empty single cells.
            if (!ReadFormat(In, cell.Format, QTextFormat::CharFormat,
                            {QTextFormat::ObjectType, QTextFormat::TableCellRowSpan,
                             QTextFormat::TableCellColumnSpan}))
                return Fail(QStringLiteral("bad cell format"));
            if (!Contents(cell.Contents, depth + 1))
                return false;
            table.Cells.append(cell);
        }
        return In.status() == QDataStream::Ok || Fail(QStringLiteral("data cut short"));
    }

    QDataStream &In;
    const TPage &Page;
};

} // namespace

// The order of the layout fields here must match ReadPage field for field, since the stream
// carries no names.
QByteArray WritePage(const TPage &page)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(StreamVersion());
    out << page.DocumentMargin << page.PageSize.width() << page.PageSize.height() << page.IndentWidth
        << page.DefaultFont << page.Alignment << page.WrapMode << page.TabStopDistance << page.UseDesignMetrics
        << page.DocumentUnit;
    WriteFormat(out, page.RootFormat);
    out << quint32(page.Pictures.size());
    for (const TPicture &picture : page.Pictures)
        out << picture.Name << picture.Bytes;
    out << quint32(page.Lists.size());
    for (const QTextListFormat &list : page.Lists)
        WriteFormat(out, list);
    WriteContents(out, page.Body);
    return data;
}

// Fills `page` as it reads, so after a failure it may hold partial data. DecodeRichPage reads into
// a local page and throws it away on failure.
bool ReadPage(const QByteArray &data, TPage &page, QString &reason)
{
    QDataStream in(data);
    in.setVersion(StreamVersion());
    double pageWidth = 0, pageHeight = 0;
    in >> page.DocumentMargin >> pageWidth >> pageHeight >> page.IndentWidth >> page.DefaultFont >> page.Alignment
        >> page.WrapMode >> page.TabStopDistance >> page.UseDesignMetrics >> page.DocumentUnit;
    // Only finiteness is checked, so the (-1, -1) size that TPage and TExtractor use when there is
    // no fixed page size passes.
    page.PageSize = QSizeF(pageWidth, pageHeight);
    if (in.status() != QDataStream::Ok) {
        reason = QStringLiteral("layout cut short");
        return false;
    }
    // Alignment is not range-checked, and DocumentUnit may only be 0 or 1.
    if (!Finite(page.DocumentMargin) || !Finite(pageWidth) || !Finite(pageHeight) || !Finite(page.IndentWidth)
        || !Finite(page.TabStopDistance) || page.DocumentMargin < 0 || page.TabStopDistance < 0 || page.DocumentUnit > 1
        || page.WrapMode < QTextOption::NoWrap || page.WrapMode > QTextOption::WrapAtWordBoundaryOrAnywhere) {
        reason = QStringLiteral("bad layout");
        return false;
    }
    if (!ReadFormat(in, page.RootFormat, QTextFormat::FrameFormat, {QTextFormat::ObjectType})) {
        reason = QStringLiteral("bad page format");
        return false;
    }
    quint32 pictures = 0;
    in >> pictures;
    QSet<QString> names;
    for (quint32 i = 0; i < pictures && in.status() == QDataStream::Ok; ++i) {
        TPicture picture;
        in >> picture.Name >> picture.Bytes;
        // Picture names must be non-empty and unique, because DecodeRichPage uses them as keys of
        // the picture map and as resource URLs.
        if (picture.Name.isEmpty() || names.contains(picture.Name)) {
            reason = QStringLiteral("bad picture name");
            return false;
        }
        names.insert(picture.Name);
        page.Pictures.append(picture);
    }
    quint32 lists = 0;
    in >> lists;
    for (quint32 i = 0; i < lists && in.status() == QDataStream::Ok; ++i) {
        QTextListFormat list;
        if (!ReadFormat(in, list, QTextFormat::ListFormat, {QTextFormat::ObjectType})) {
            reason = QStringLiteral("bad list format");
            return false;
        }
        page.Lists.append(list);
    }
    // The picture and list loops stop silently on a stream error, so the status is checked once
    // after both.
    if (in.status() != QDataStream::Ok) {
        reason = QStringLiteral("data cut short");
        return false;
    }
    TReader reader(in, page);
    if (!reader.Contents(page.Body, 0)) {
        reason = reader.Reason.isEmpty() ? QStringLiteral("data cut short") : reader.Reason;
        return false;
    }
    // Bytes left after the body are refused, so the data must end exactly where the document does.
    if (!in.atEnd()) {
        reason = QStringLiteral("data after the document");
        return false;
    }
    return true;
}

} // namespace sprout::richpage
