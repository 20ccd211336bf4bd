/*
 * Tests the scheme file format of TDiagram: a full save and load that gives identical bytes,
 * rejection of every cut-off or damaged input without touching the drawing already loaded, error
 * text with no Latin letters, and file-system errors. Reseal rewrites the header's length and
 * checksum after a test edits the body, so the damage reaches the body's own checks instead of
 * failing on the checksum. The kDamage table feeds the parameterized DiagramDamage suite. Each
 * case builds its bytes only when it runs, either by patching GoodBytes or by encoding a spoiled
 * TDiagramContent through EncodeDiagram. FillGardenScheme gives every test the same starting
 * drawing.
 */
#include "DiagramTestData.h"

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramFile.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <zlib.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace sprout;
using namespace diagramtest;

namespace {

QByteArray ReadFile(const QString &path)
{
    // A failed open is only a non-fatal expectation, so the caller goes on and compares whatever
    // readAll returns.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Puts the header's length and checksum right after a body was changed, so the body's own checks answer.
QByteArray Reseal(QByteArray bytes)
{
    // The body is everything after the fixed header. Its size is stored as a big-endian 32-bit
    // value at byte 12, which means the header is at least 20 bytes long.
    const qsizetype body = bytes.size() - kDiagramHeaderSize;
    qToBigEndian<quint32>(quint32(body), bytes.data() + 12);
    // The zlib CRC-32 starts from 0 and covers the body only. It is written big-endian at byte 16,
    // so a changed header byte never disturbs it.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData() + kDiagramHeaderSize),
                                      uInt(body)));
    qToBigEndian<quint32>(crc, bytes.data() + 16);
    return bytes;
}

TEST(DiagramFile, ASavedSchemeLoadsWithEverythingAndSavesToTheSameBytes)
{
    // The drawing touches many stored parts: a moved block, a group, a background picture and a
    // second, hidden layer with a Cyrillic name. The final byte comparison then shows that saving
    // the loaded drawing reproduces the file exactly.
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("diagram-file"));
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    d.MoveObjects({s.Bed2}, QPointF(10, 200));
    d.Select({s.Bed1, s.Label});
    d.Group();
    d.SetBackground(PngBytes(QColor(250, 250, 200), QSize(300, 200)));
    d.AddLayer(QStringLiteral(u"Скрытый"));
    d.SetLayerVisible(1, false);
    const QString path = dir + QStringLiteral("/1.dat");
    ASSERT_TRUE(d.SaveToFile(path).Ok());
    const QByteArray saved = ReadFile(path);

    TDiagram again;
    // Loading must also set the file name, leave the drawing unmodified and start with no undo
    // history, as the checks below expect.
    const TDiagramResult result = again.LoadFromFile(path);
    ASSERT_TRUE(result.Ok()) << result.Detail.toStdString();
    EXPECT_TRUE(again.Content() == d.Content());
    EXPECT_EQ(again.FileName(), path);
    EXPECT_FALSE(again.Modified());
    EXPECT_FALSE(again.CanUndo());
    // The picture and background bytes are decoded again on load, so their images have their sizes
    // back, not just their stored bytes.
    EXPECT_EQ(again.Find(s.Bed2)->PictureImage.size(), QSize(24, 16));
    EXPECT_EQ(again.Content().BackgroundImage.size(), QSize(300, 200));
    EXPECT_EQ(again.EndPoint(*again.Find(s.Path), false), d.EndPoint(*d.Find(s.Path), false));
    EXPECT_EQ(again.Find(s.Label)->Layer, QStringLiteral(u"Грядки"));
    EXPECT_EQ(again.Find(s.Bed1)->Group, again.Find(s.Label)->Group);
    EXPECT_EQ(again.Find(s.Path)->StartArrow, TArrowShape::Diamond);
    EXPECT_EQ(again.Find(s.Bed1)->Style.Gradient, TGradientKind::Vertical);

    const QString copy = dir + QStringLiteral("/2.dat");
    ASSERT_TRUE(again.SaveToFile(copy).Ok());
    EXPECT_EQ(ReadFile(copy), saved);
    // New objects continue the numbering of the loaded file.
    EXPECT_EQ(again.AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 5, 5)), d.Content().NextId);
}

TEST(DiagramFile, AnEmptyDiagramIsAValidScheme)
{
    // The file of a drawing with nothing in it is a valid scheme. Loading it into a filled drawing
    // replaces everything, layers included.
    TDiagram empty;
    const QByteArray bytes = empty.SaveToBytes();
    TDiagram d;
    FillGardenScheme(d);
    ASSERT_TRUE(d.LoadFromBytes(bytes).Ok());
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_TRUE(d.Layers().empty());
}

TEST(DiagramFile, EveryTruncationIsRejectedAndChangesNothing)
{
    // The target gets an extra star and its own file name, so a wrongly accepted load would differ
    // from `before` and show up.
    TDiagram source;
    FillGardenScheme(source);
    const QByteArray bytes = source.SaveToBytes();
    TDiagram d;
    FillGardenScheme(d);
    d.AddBlock(TDiagramShape::Star, QRectF(0, 0, 9, 9));
    d.SetFileName(QStringLiteral("/keep/this.dat"));
    const TDiagramContent before = d.Content();
    // Every prefix of a good file, from zero bytes up to one byte short, must fail. Under 8 bytes
    // it is judged not a scheme at all; from 8 on it is a damaged one.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const TDiagramResult result = d.LoadFromBytes(bytes.left(n));
        ASSERT_FALSE(result.Ok()) << "length " << n;
        ASSERT_EQ(result.Status, n < 8 ? TDiagramStatus::NotOurs : TDiagramStatus::Damaged) << "length " << n;
    }
    EXPECT_TRUE(d.Content() == before);
    EXPECT_EQ(d.FileName(), QStringLiteral("/keep/this.dat"));
    // The target was never saved, so it stays modified; a failed load must not clear that.
    EXPECT_TRUE(d.Modified());
}

// Damaged files: the body written by the program's own writer from a drawing that breaks one rule, or the
// bytes of a good file changed in one place.
struct TDamageCase
{
    // Used as the gtest parameter name, so it must stay a valid test-name identifier.
    const char *Name;
    TDiagramStatus Status;
    // Called only when the case runs, so each case builds fresh bytes.
    std::function<QByteArray()> Make;
};

QByteArray GoodBytes()
{
    TDiagram d;
    FillGardenScheme(d);
    return d.SaveToBytes();
}

// Goes through the writer directly, not through the model's setters, so content the model would
// refuse still reaches the reader in a well-formed file with a correct header.
QByteArray WithContent(const std::function<void(TDiagramContent &)> &spoil)
{
    TDiagram d;
    FillGardenScheme(d);
    TDiagramContent c = d.Content();
    spoil(c);
    return EncodeDiagram(c, TDiagramFileKind::Scheme);
}

TDiagramObject &Line(TDiagramContent &c)
{
    // Returns the first line object. With no line in the content it falls back to the first
    // object.
    for (TDiagramObject &o : c.Objects)
        if (o.IsLine())
            return o;
    return c.Objects.front();
}

// Changes one byte of a freshly saved file. When the byte lies in the header, the body checksum
// stays valid, so the header check itself must catch it.
QByteArray Patched(qsizetype at, char value)
{
    QByteArray b = GoodBytes();
    b[at] = value;
    return b;
}

const TDamageCase kDamage[] = {
    {"Empty", TDiagramStatus::NotOurs, [] { return QByteArray(); }},
    {"OtherMagic", TDiagramStatus::NotOurs, [] { return Patched(0, 'X'); }},
    {"NewerVersion", TDiagramStatus::NewerVersion, [] { return Patched(9, 2); }},
    {"VersionZero", TDiagramStatus::Damaged, [] { return Patched(9, 0); }},
    {"LibraryBlockKind", TDiagramStatus::NotOurs, [] { return Patched(11, 2); }},
    {"WrongChecksum", TDiagramStatus::Damaged, [] {
         // Flips the lowest bit of the last body byte without resealing, so only the checksum can
         // catch it.
         QByteArray b = GoodBytes();
         b[b.size() - 1] = char(b[b.size() - 1] ^ 1);
         return b;
     }},
    {"LengthTooLarge", TDiagramStatus::Damaged, [] { return Patched(12, 0x7f); }},
    {"BytesAfterTheLastObject", TDiagramStatus::Damaged, [] { return Reseal(GoodBytes() + QByteArray(3, 0)); }},
    {"BadBooleanOfAutoPages", TDiagramStatus::Damaged, [] {
         // A byte read as a boolean gets 2, then the file is resealed so the value check, not the
         // checksum, refuses it.
         QByteArray b = GoodBytes();
         b[kDiagramHeaderSize + 4 + 16] = 2;
         return Reseal(b);
     }},
    {"HugeLayerCount", TDiagramStatus::Damaged, [] {
         QByteArray b = GoodBytes();
         const qsizetype at = kDiagramHeaderSize + 4 + 16 + 1 + 4 + 0 + 4; // empty background
         // A count of 0xffffffff must be refused as damage.
         qToBigEndian<quint32>(0xffffffffu, b.data() + at);
         return Reseal(b);
     }},
    {"PageTooSmall", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.PageSize = QSizeF(10, 10); });
     }},
    {"NanCoordinate", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) {
             c.Objects[0].Rect.setX(std::numeric_limits<double>::quiet_NaN());
         });
     }},
    {"CoordinateFarAway", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Rect.moveLeft(1e9); });
     }},
    {"NegativeSize", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Rect.setWidth(-5); });
     }},
    {"UnknownShape", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Shape = TDiagramShape(99); });
     }},
    {"UnknownArrow", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { Line(c).EndArrow = TArrowShape(7); });
     }},
    {"UnknownBrush", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Style.BrushStyle = Qt::TexturePattern; });
     }},
    {"UnknownPen", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Style.LineStyle = Qt::CustomDashLine; });
     }},
    {"FontSizeZero", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Style.FontSize = 0; });
     }},
    {"Transparency101", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Style.Transparency = 101; });
     }},
    {"LineWidthTooLarge", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Style.LineWidth = 1000; });
     }},
    {"DuplicateNumber", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[1].Id = c.Objects[0].Id; });
     }},
    {"NumberBeyondNext", TDiagramStatus::Damaged, [] {
         // An object number equal to NextId is refused, so every number must lie below NextId.
         return WithContent([](TDiagramContent &c) { c.Objects[0].Id = c.NextId; });
     }},
    {"NumberZero", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Id = 0; });
     }},
    {"NegativeGroup", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Group = -1; });
     }},
    {"LineToMissingBlock", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { Line(c).End.Block = 999; });
     }},
    {"LineToALine", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { Line(c).End.Block = Line(c).Id; });
     }},
    {"BlockAttachedLikeALine", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Start.Block = c.Objects[1].Id; });
     }},
    {"LineWithPicture", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { Line(c).Picture = PngBytes(); });
     }},
    {"MissingLayer", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Layer = QStringLiteral(u"Нет"); });
     }},
    {"TwoLayersOfOneName", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Layers.push_back(c.Layers[0]); });
     }},
    {"LayerWithoutName", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Layers.push_back({QString(), true}); });
     }},
    {"PictureNotAPicture", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Picture = QByteArray("GIF89a garbage"); });
     }},
    {"BackgroundNotAPicture", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Background = QByteArray(40, 'x'); });
     }},
    {"PictureTooLarge", TDiagramStatus::Damaged, [] {
         return WithContent([](TDiagramContent &c) { c.Objects[0].Picture = PngBytes(Qt::red, QSize(9000, 1)); });
     }},
    {"TextNotUtf8", TDiagramStatus::Damaged, [] {
         QByteArray b = WithContent([](TDiagramContent &c) { c.Objects[0].Text = QStringLiteral("ab"); });
         // Finds the text as a big-endian length of 2 followed by its bytes. The first byte then
         // becomes 0xff, which never occurs in valid UTF-8.
         const qsizetype at = b.indexOf(QByteArray("\x00\x00\x00\x02" "ab", 6));
         b[at + 4] = char(0xff);
         return Reseal(b);
     }},
    {"NextNumberZero", TDiagramStatus::Damaged, [] {
         // Even with no objects, a next number of zero is refused.
         return WithContent([](TDiagramContent &c) {
             c.Objects.clear();
             c.NextId = 0;
         });
     }},
};

class DiagramDamage : public ::testing::TestWithParam<TDamageCase>
{
};

TEST_P(DiagramDamage, IsRejectedWithAReasonAndChangesNothing)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    // Clears the flag first so the check below can show that a refused load does not set it.
    d.SetModified(false);
    const TDiagramContent before = d.Content();
    const TDiagramResult result = d.LoadFromBytes(GetParam().Make());
    EXPECT_EQ(result.Status, GetParam().Status) << result.Detail.toStdString();
    EXPECT_FALSE(result.Detail.isEmpty());
    // The drawing must be exactly as before, and its objects must still be found.
    EXPECT_TRUE(d.Content() == before);
    EXPECT_FALSE(d.Modified());
    EXPECT_NE(d.Find(s.Bed1), nullptr);
    // The reason is shown inside a Russian message: no word of it is English.
    QString shown = DiagramMessage(result, QStringLiteral("3.dat"));
    EXPECT_FALSE(shown.isEmpty());
    // The file name is removed because it may itself contain Latin letters; the rest of the
    // message must have none.
    shown.remove(QStringLiteral("3.dat"));
    EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << shown.toStdString();
}

TEST(DiagramFile, TheReasonOfADamagedFileReadsInRussian)
{
    TDiagram d;
    // The oversized length from the LengthTooLarge case yields the full message with the file name
    // inside it.
    const TDiagramResult result = d.LoadFromBytes(Patched(12, 0x7f));
    EXPECT_EQ(DiagramMessage(result, QStringLiteral("1.dat")),
              QStringLiteral(u"Файл схемы 1.dat повреждён: длина не совпадает с размером файла"));
    // A body cut to its first 10 bytes and resealed. The detail names the field being read and the
    // offset where the data ran out.
    const TDiagramResult cut = d.LoadFromBytes(Reseal(GoodBytes().left(kDiagramHeaderSize + 10)));
    EXPECT_EQ(cut.Detail, QStringLiteral(u"ширина страницы: данные обрываются (смещение 4)"));
}

// Each instance is named after its case's Name.
INSTANTIATE_TEST_SUITE_P(Table, DiagramDamage, ::testing::ValuesIn(kDamage),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(DiagramFile, WhateverTheModelMakesItCanLoadAgain)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    // Beyond the file's limits: refused, nothing changes.
    EXPECT_FALSE(d.MoveObjects({s.Bed1}, QPointF(2 * kDiagramMaxCoordinate, 0)));
    EXPECT_FALSE(d.SetBlockRect(s.Bed1, QRectF(0, 0, 2 * kDiagramMaxCoordinate, 5)));
    // Bed1 still stands at its starting corner, (20, 20).
    EXPECT_EQ(d.Find(s.Bed1)->Rect.topLeft(), QPointF(20, 20));
    // Every value a selector may set survives a save and a load.
    const QList<QPair<TDiagramProperty, QList<QVariant>>> values = {
        {TDiagramProperty::BrushStyle, {int(Qt::NoBrush), int(Qt::SolidPattern), int(Qt::HorPattern), int(Qt::VerPattern),
                                        int(Qt::FDiagPattern), int(Qt::BDiagPattern), int(Qt::CrossPattern),
                                        int(Qt::DiagCrossPattern), int(Qt::Dense4Pattern)}},
        {TDiagramProperty::LineStyle, {int(Qt::NoPen), int(Qt::SolidLine), int(Qt::DashLine), int(Qt::DotLine),
                                       int(Qt::DashDotLine), int(Qt::DashDotDotLine)}},
        {TDiagramProperty::Gradient, {0, 1, 2, 3, 4}},
        {TDiagramProperty::Shadow, {0, 4, 8, 50}},
        {TDiagramProperty::Transparency, {0, 50, 100}},
        {TDiagramProperty::LineWidth, {0.0, 0.5, 100.0}},
        {TDiagramProperty::FontSize, {1, 400}},
        {TDiagramProperty::HAlign, {0, 1, 2}},
        {TDiagramProperty::VAlign, {0, 1, 2}},
    };
    d.Select({s.Bed1});
    for (const auto &[property, list] : values)
        for (const QVariant &value : list) {
            // Each value is set on Bed1 alone, then saved and loaded into a fresh drawing, and the
            // property read back must match.
            d.SetProperty(property, value);
            TDiagram again;
            ASSERT_TRUE(again.LoadFromBytes(d.SaveToBytes()).Ok()) << int(property) << " " << value.toString().toStdString();
            again.Select({s.Bed1});
            EXPECT_EQ(again.Property(property), d.Property(property));
        }
    // A style outside the file's set is not taken.
    EXPECT_FALSE(d.SetProperty(TDiagramProperty::BrushStyle, int(Qt::Dense1Pattern)));
    EXPECT_FALSE(d.SetProperty(TDiagramProperty::BrushStyle, int(Qt::TexturePattern)));
}

TEST(DiagramFile, FilesThatAreMissingOrUnwritableAreReported)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("diagram-io"));
    TDiagram d;
    FillGardenScheme(d);
    // A path that does not exist reports Missing. A folder exists but cannot be read as a file, so
    // it reports ReadFailed.
    EXPECT_EQ(d.LoadFromFile(dir + QStringLiteral("/none.dat")).Status, TDiagramStatus::Missing);
    EXPECT_EQ(d.LoadFromFile(dir).Status, TDiagramStatus::ReadFailed);
    const TDiagramResult write = d.SaveToFile(dir + QStringLiteral("/no/such/folder/1.dat"));
    EXPECT_EQ(write.Status, TDiagramStatus::WriteFailed);
    // A failed save leaves the drawing modified and does not take the new path as its file name.
    EXPECT_TRUE(d.Modified());
    EXPECT_TRUE(d.FileName().isEmpty());
    EXPECT_EQ(DiagramMessage({TDiagramStatus::Missing, {}}, QStringLiteral("3.dat")),
              QStringLiteral(u"Файл схемы не найден: 3.dat"));
}

} // namespace
