#include "engine/encoding/DynArray.h"

#include "SampleRecords.h"
#include "platform/files/SafeFile.h"
#include "HugeFile.h"
#include "FileSizeLimit.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace sprout;

namespace {

QByteArray Hex(const char *hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

std::string HexOf(const QByteArray &bytes) { return bytes.toHex(' ').toUpper().toStdString(); }

// The bytes of one element laid out by hand: a blob header plus checksum for the given element bytes.
QByteArray BlobOf(quint32 elemSize, quint8 kind, quint32 count, const QByteArray &elements)
{
    QByteArray out = EncodeVarUInt32(elemSize);
    out.append(char(kind));
    out.append(EncodeVarUInt32(count));
    if (count == 0)
        return out;
    const quint32 hash = ComputeHash32(elements);
    for (int i = 0; i < 4; ++i)
        out.append(char((hash >> (8 * i)) & 0xFF));
    return out + elements;
}

QByteArray Text(const QString &s)
{
    return EncodeVarUInt32(quint32(s.size() * 2)) + QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// Loads from an allocation of exactly the given size, so AddressSanitizer sees any read past the end.
template <class Arr> bool LoadExact(const QByteArray &bytes, qsizetype size, Arr &array)
{
    std::unique_ptr<char[]> exact(new char[size_t(size)]);
    std::memcpy(exact.get(), bytes.constData(), size_t(size));
    return LoadArray(exact.get(), size_t(size), array);
}

} // namespace

TEST(DynArrayPrimitives, VarUInt32Examples)
{
    const struct {
        quint32 value;
        const char *hex;
    } cases[] = {{0, "00"},
                 {127, "7F"},
                 {128, "80 01"},
                 {300, "AC 02"},
                 {16383, "FF 7F"},
                 {16384, "80 80 01"},
                 {2097152, "80 80 80 01"},
                 {268435456, "80 80 80 80 01"},
                 {4294967295u, "FF FF FF FF 0F"}};
    for (const auto &c : cases) {
        const QByteArray bytes = Hex(c.hex);
        EXPECT_EQ(EncodeVarUInt32(c.value), bytes) << c.value;
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
        const auto *end = p + bytes.size();
        quint32 back = 1;
        ASSERT_TRUE(DecodeVarUInt32(p, end, back)) << c.hex;
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(p, end);
    }
}

TEST(DynArrayPrimitives, MalformedVarUInt32Fails)
{
    const char *bad[] = {
        "",                  // nothing at all
        "80",                // continuation without the next byte
        "FF FF FF FF",       // cut after four bytes
        "FF FF FF FF 10",    // bit 32 set
        "80 80 80 80 80 01", // six bytes
        "FF FF FF FF 8F 00", // fifth byte with a continuation bit
    };
    for (const char *hex : bad) {
        const QByteArray bytes = Hex(hex);
        const auto *start = reinterpret_cast<const unsigned char *>(bytes.constData());
        const auto *p = start;
        quint32 v = 0;
        EXPECT_FALSE(DecodeVarUInt32(p, start + bytes.size(), v)) << hex;
        EXPECT_EQ(p, start) << hex;
    }
}

TEST(DynArrayPrimitives, ComputeHash32CheckValues)
{
    EXPECT_EQ(ComputeHash32(QByteArray("abc")), 0x62026261u);
    QByteArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(char(i));
    EXPECT_EQ(ComputeHash32(twenty), 0xBB4A2D28u);
    EXPECT_EQ(ComputeHash32(nullptr, 0), 0u);
    EXPECT_EQ(ComputeHash32(Hex("02 41 00 0A 31 00 2E 00 64 00 61 00 74 00")), 0x0F58420Bu);
}

// The sums one dword at a time, as the checksum is defined; the library may take the bytes in wider steps.
quint32 HashOneDwordAtATime(const unsigned char *b, std::size_t length)
{
    quint32 s1 = 0, s2 = 0;
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        s1 += quint32(b[i]) | quint32(b[i + 1]) << 8 | quint32(b[i + 2]) << 16 | quint32(b[i + 3]) << 24;
        s2 += s1;
    }
    for (std::size_t k = 0; i + k < length; ++k)
        s1 += quint32(b[i + k]) << (8 * k);
    s2 += s1;
    return s1 ^ (s2 << 16);
}

TEST(DynArrayPrimitives, ComputeHash32MatchesTheDefinitionAtEveryLengthAndAlignment)
{
    std::vector<unsigned char> bytes(4096 + 8);
    quint32 seed = 12345;
    for (unsigned char &b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 23);
    }
    for (std::size_t offset = 0; offset < 4; ++offset)
        for (std::size_t length : {0, 1, 2, 3, 4, 5, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 255, 1000, 4096})
            EXPECT_EQ(ComputeHash32(bytes.data() + offset, length), HashOneDwordAtATime(bytes.data() + offset, length))
                << offset << " " << length;
    // All bytes 0xFF: the sums wrap many times over.
    const std::vector<unsigned char> full(1 << 20, 0xFF);
    EXPECT_EQ(ComputeHash32(full.data(), full.size()), HashOneDwordAtATime(full.data(), full.size()));
}

TEST(DynArrayEncoding, WorkedExamples)
{
    EXPECT_EQ(HexOf(SaveArray(TDayItems{})), "38 0E 00");

    const TSchemeItems schemes{{QStringLiteral("A"), QStringLiteral("1.dat")}};
    const QByteArray expected = Hex("08 0E 01 0B 42 58 0F 02 41 00 0A 31 00 2E 00 64 00 61 00 74 00");
    EXPECT_EQ(HexOf(SaveSchemes(schemes)), HexOf(expected));
    EXPECT_EQ(ArraySavedSize(schemes), expected.size());

    TSchemeItems back;
    ASSERT_TRUE(LoadSchemes(expected, back));
    EXPECT_EQ(back, schemes);

    TDayItems days{TDayItem{}};
    ASSERT_TRUE(LoadArray(Hex("38 0E 00"), days));
    EXPECT_TRUE(days.isEmpty());
}

TEST(DynArrayEncoding, EmptyTopLevelArraysAreThreeBytes)
{
    EXPECT_EQ(HexOf(SaveProjects({})), "1C 0E 00");
    EXPECT_EQ(HexOf(SaveCharts({})), "20 0E 00");
    EXPECT_EQ(HexOf(SaveSchemes({})), "08 0E 00");
    EXPECT_EQ(HexOf(SaveGallery({})), "08 0E 00");
    EXPECT_EQ(HexOf(SaveExportTemplates({})), "54 0E 00");
}

TEST(DynArrayEncoding, TextLengthPrefixGrowsAt64Characters)
{
    for (int length : {63, 64}) {
        const TSchemeItems schemes{{QString(length, QLatin1Char('x')), QString()}};
        const QByteArray bytes = SaveSchemes(schemes);
        // element size, kind, count, checksum, then the first text's length prefix
        const QByteArray prefix = bytes.mid(7, length == 63 ? 1 : 2);
        EXPECT_EQ(HexOf(prefix), length == 63 ? "7E" : "80 01");
        EXPECT_EQ(bytes.size(), 7 + prefix.size() + 2 * length + 1);
    }
}

// Texts are copied by size class (short ones in two overlapping moves): every length up to past the
// longest class, with no two characters alike, is laid out whole, as the first field and as the last bytes
// of the file.
TEST(DynArrayEncoding, TextsOfEveryShortLengthAreLaidOutWhole)
{
    for (int length = 0; length <= 40; ++length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text.append(QChar(0x0410 + i)); // two different bytes in every character, and no two alike
        const TSchemeItems schemes{{text, QStringLiteral("s.png")}, {QStringLiteral("b"), text}};
        const QByteArray elements = Text(text) + Text(QStringLiteral("s.png")) + Text(QStringLiteral("b")) + Text(text);
        EXPECT_EQ(HexOf(SaveSchemes(schemes)), HexOf(BlobOf(8, kDynArrayKindRecord, 2, elements))) << length;
    }
}

TEST(DynArrayEncoding, EmptyDayLayout)
{
    TDayItem day;
    day.ReportDate = 46000.0; // 2025-12-08
    const QByteArray elements = Hex("00 00 00 00 00 76 E6 40") // ReportDate
                                + Hex("00 00 00 00 00 00")      // six empty texts
                                + Hex("00 00 00 00 00 00 00 00") // ReserveInteger, ReserveBoolean, pad
                                + Hex("08 00 00 0C 0E 00 04 0E 00 28 0E 00"); // four empty blobs
    EXPECT_EQ(HexOf(SaveArray(TDayItems{day})), HexOf(BlobOf(56, 14, 1, elements)));
}

// Every raw run pinned: integers little-endian, 80-bit floats as their 10 bytes, pads zero.
TEST(DynArrayEncoding, RawRunsOfEveryRecord)
{
    const QByteArray oneAndHalf = Hex("00 00 00 00 00 00 00 C0 FF 3F"); // 1.5 as x87 extended
    const QByteArray minusTwo = Hex("00 00 00 00 00 00 00 80 00 C0");   // -2.0

    EXPECT_EQ(HexOf(SaveArray(TReportElectroItems{{1080, true}, {0x01020304, false}})),
              HexOf(BlobOf(8, 0, 2, Hex("38 04 00 00 01 00 00 00 04 03 02 01 00 00 00 00"))));
    EXPECT_EQ(HexOf(SaveArray(TReportSoilItems{{1.5L}})),
              HexOf(BlobOf(16, 0, 1, oneAndHalf + Hex("00 00 00 00 00 00"))));
    EXPECT_EQ(HexOf(SaveArray(TChartPointItems{{-2.0L, -1}})),
              HexOf(BlobOf(16, 0, 1, minusTwo + Hex("00 00 FF FF FF FF"))));
    EXPECT_EQ(HexOf(SaveArray(TElectroItems{{QStringLiteral("L"), 600}})),
              HexOf(BlobOf(8, 14, 1, Text("L") + Hex("58 02 00 00"))));
    EXPECT_EQ(HexOf(SaveArray(TPlantItems{{QStringLiteral("R"), QStringLiteral("N"), 1.0, 2.0, 3, QStringLiteral("S")}})),
              HexOf(BlobOf(32, 14, 1,
                           Text("R") + Text("N") + Hex("00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 03 00 00 00")
                               + Text("S"))));
    EXPECT_EQ(HexOf(SaveArray(TReportRemindItems{{QStringLiteral("T"), 258, QStringLiteral("U")}})),
              HexOf(BlobOf(12, 14, 1, Text("T") + Hex("02 01 00 00") + Text("U"))));

    TReportPlantItem feed;
    feed.RemindWhatering = false;
    feed.JobDone = true;
    feed.MixWhaterWeight = 1.5L;
    feed.ReportSoilItems = {{-2.0L}};
    EXPECT_EQ(HexOf(SaveArray(TReportPlantItems{feed})),
              HexOf(BlobOf(40, 14, 1,
                           Text("") + Hex("00 01 00 00") + Text("") + Text("") + Text("") + Hex("00 00 00 00")
                               + oneAndHalf + Hex("00 00")
                               + BlobOf(16, 0, 1, minusTwo + Hex("00 00 00 00 00 00")))));

    TSproutholdChart chart;
    chart.ChartName = QStringLiteral("C");
    chart.YAxisMaxView = 1.5L;
    chart.XAxisMaxView = 90;
    chart.SerieItems = {{0x00332211, QStringLiteral("S"), {{-2.0L, 5}}}};
    const QByteArray serie = Hex("11 22 33 00") + Text("S") + BlobOf(16, 0, 1, minusTwo + Hex("00 00 05 00 00 00"));
    EXPECT_EQ(HexOf(SaveCharts({chart})),
              HexOf(BlobOf(32, 14, 1,
                           Text("C") + Hex("00 00 00 00") + oneAndHalf + Hex("00 00 5A 00 00 00")
                               + BlobOf(12, 14, 1, serie) + Hex("00 00 00 00"))));

    EXPECT_EQ(HexOf(SaveGallery({{QStringLiteral("A"), {{QStringLiteral("F"), QStringLiteral("D")}}}})),
              HexOf(BlobOf(8, 14, 1, Text("A") + BlobOf(8, 14, 1, Text("F") + Text("D")))));

    TSproutholdProject project;
    project.Name = QStringLiteral("P");
    EXPECT_EQ(HexOf(SaveProjects({project})),
              HexOf(BlobOf(28, 14, 1,
                           Text("P") + Text("") + Hex("08 0E 00 20 0E 00 08 0E 00 38 0E 00 28 0E 00"))));

    TGrowJournalExportTemplate tpl;
    tpl.TemplateName = QStringLiteral("a");
    tpl.PlantSolWaterWeightFormat = QStringLiteral("z");
    EXPECT_EQ(HexOf(SaveExportTemplates({tpl})),
              HexOf(BlobOf(84, 14, 1, Text("a") + QByteArray(19, '\0') + Text("z"))));
}

// Every stored array comes back field for field, and writing it again gives the same bytes.
TEST(DynArrayEncoding, RoundTripOfEveryTopLevelArray)
{
    const auto check = [](const auto &original) {
        const QByteArray bytes = SaveArray(original);
        EXPECT_EQ(ArraySavedSize(original), bytes.size());
        std::decay_t<decltype(original)> back;
        EXPECT_TRUE(LoadArray(bytes, back));
        EXPECT_TRUE(back == original);
        EXPECT_EQ(SaveArray(back), bytes);
    };
    check(sprouttest::SampleJournal());
    check(sprouttest::SampleCharts());
    check(sprouttest::SampleSchemes());
    check(sprouttest::SampleGallery());
    check(sprouttest::SampleTemplates());

    // 80-bit values keep their whole significand (they never pass through a double).
    TReportSoilItems third{{1.0L / 3}};
    TReportSoilItems back;
    ASSERT_TRUE(LoadArray(SaveArray(third), back));
    EXPECT_EQ(back[0].Weight, 1.0L / 3);
    EXPECT_NE(back[0].Weight, static_cast<long double>(1.0 / 3));
}

// A stored journal (SaveProjects of SampleJournal, written once): pins the format of a full project (devices, plants, fertilisers, days with
// reminders, photos and feeding, recipes).
TEST(DynArrayEncoding, JournalFixture)
{
    const QString path = QStringLiteral(SPROUT_FIXTURES_DIR "/encoding/journal.dat");
    TSproutholdProjects loaded;
    ASSERT_TRUE(LoadArrayFromFile(path, loaded));
    EXPECT_TRUE(loaded == sprouttest::SampleJournal());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(SaveProjects(loaded), file.readAll());
}

TEST(DynArrayEncoding, TextWithOddByteCountKeepsWholeCodeUnits)
{
    // Name has 3 bytes: one code unit, and the reader moves past the third byte to FileName.
    const QByteArray elements = Hex("03 41 00 7A") + Text("f");
    TSchemeItems back;
    ASSERT_TRUE(LoadSchemes(BlobOf(8, 14, 1, elements), back));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].Name, QStringLiteral("A"));
    EXPECT_EQ(back[0].FileName, QStringLiteral("f"));
}

TEST(DynArrayEncoding, PadBytesAreIgnoredWhenRead)
{
    const QByteArray elements = Text("C") + Hex("AA BB CC DD") + Hex("00 00 00 00 00 00 00 C0 FF 3F") + Hex("EE FF")
                                + Hex("5A 00 00 00") + Hex("0C 0E 00") + Hex("12 34 56 78");
    TSproutholdCharts back;
    ASSERT_TRUE(LoadCharts(BlobOf(32, 14, 1, elements), back));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].YAxisMaxView, 1.5L);
    EXPECT_EQ(back[0].XAxisMaxView, 90u);
    // Written again, the pads are zero.
    const QByteArray zeroPads = Text("C") + Hex("00 00 00 00") + Hex("00 00 00 00 00 00 00 C0 FF 3F") + Hex("00 00")
                                + Hex("5A 00 00 00") + Hex("0C 0E 00") + Hex("00 00 00 00");
    EXPECT_EQ(HexOf(SaveCharts(back)), HexOf(BlobOf(32, 14, 1, zeroPads)));

    // Flags read any non-zero byte as set; the pads of a raw element are skipped.
    TReportElectroItems devices;
    ASSERT_TRUE(LoadArray(BlobOf(8, 0, 1, Hex("01 00 00 00 01 FF FF FF")), devices));
    EXPECT_EQ(devices, TReportElectroItems({{1, true}}));

    // Fertiliser amounts are copied as a whole run: pads read from the file never reach memory, and what
    // memory holds beside an 80-bit value never reaches the file.
    const QByteArray amountsWithPads = Hex("00 00 00 00 00 00 00 C0 FF 3F 11 22 33 44 55 66"
                                           "00 00 00 00 00 00 00 80 00 40 77 88 99 AA BB CC");
    TReportSoilItems amounts;
    ASSERT_TRUE(LoadArray(BlobOf(16, 0, 2, amountsWithPads), amounts));
    ASSERT_EQ(amounts, TReportSoilItems({{1.5L}, {2.0L}}));
    for (const TReportSoilItem &amount : amounts) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(&amount);
        for (std::size_t k = 10; k < sizeof(TReportSoilItem); ++k)
            EXPECT_EQ(bytes[k], 0) << k;
    }
    for (TReportSoilItem &amount : amounts)
        std::memset(reinterpret_cast<unsigned char *>(&amount) + 10, 0xAB, sizeof(TReportSoilItem) - 10);
    EXPECT_EQ(HexOf(SaveArray(amounts)), HexOf(BlobOf(16, 0, 2,
                                                      Hex("00 00 00 00 00 00 00 C0 FF 3F 00 00 00 00 00 00"
                                                          "00 00 00 00 00 00 00 80 00 40 00 00 00 00 00 00"))));
}

TEST(DynArrayEncoding, BytesAfterTheBlobAreNotRead)
{
    const QByteArray first = SaveSchemes(sprouttest::SampleSchemes());
    const QByteArray second = SaveSchemes({{QStringLiteral("x"), QStringLiteral("y")}});
    const QByteArray both = first + second;
    TSchemeItems a;
    qsizetype pos = 0;
    ASSERT_TRUE(LoadArray(both, a, &pos));
    EXPECT_EQ(pos, first.size());
    EXPECT_EQ(a, sprouttest::SampleSchemes());
    ASSERT_TRUE(LoadArray(both, a, &pos));
    EXPECT_EQ(pos, both.size());
    EXPECT_EQ(a.size(), 1);

    // A failure keeps the position.
    qsizetype at = 3;
    EXPECT_FALSE(LoadArray(both, a, &at));
    EXPECT_EQ(at, 3);
    EXPECT_TRUE(a.isEmpty());
}

// Every load failure of the format, at the top level and nested; each leaves the array empty.
TEST(DynArrayDecoding, RejectsDamagedInput)
{
    const QByteArray journal = SaveProjects(sprouttest::SampleJournal());
    const QByteArray charts = SaveCharts(sprouttest::SampleCharts());

    QByteArray wrongSize = charts;
    ASSERT_EQ(quint8(wrongSize[0]), 32);
    wrongSize[0] = 40;

    QByteArray wrongKind = charts;
    wrongKind[1] = 0;

    // A changed byte inside a day's note: the nested checksum (and the outer one) no longer match.
    const QByteArray note = QByteArray(reinterpret_cast<const char *>(QStringLiteral(u"Полив").utf16()), 10);
    QByteArray changedNote = journal;
    const qsizetype noteAt = changedNote.indexOf(note);
    ASSERT_GT(noteAt, 0);
    changedNote[noteAt + 2] = char(changedNote[noteAt + 2] ^ 1);

    // The same change with the outer checksum recomputed still fails on the nested one.
    QByteArray nestedOnly = changedNote;
    const quint32 outer = ComputeHash32(nestedOnly.constData() + 7, std::size_t(nestedOnly.size() - 7));
    for (int i = 0; i < 4; ++i)
        nestedOnly[3 + i] = char((outer >> (8 * i)) & 0xFF);

    const struct {
        const char *what;
        QByteArray bytes;
        bool charts;
    } cases[] = {
        {"element size 40 instead of 32", wrongSize, true},
        {"kind 0 instead of 14", wrongKind, true},
        {"checksum of a day's note", changedNote, false},
        {"nested checksum only", nestedOnly, false},
        {"cut inside a nested blob", journal.left(journal.size() / 2), false},
        {"cut inside the checksum", journal.left(5), false},
        {"nothing", QByteArray(), false},
        // count x 28 beyond 536,870,904 bytes
        {"count beyond the limit", Hex("1C 0E FF FF FF 0F 00 00 00 00"), false},
        {"count just beyond the limit", Hex("1C 0E") + EncodeVarUInt32(536870904 / 28 + 1) + QByteArray(8, '\0'), false},
        // a count the remaining bytes cannot hold: refused before anything is sized
        {"records the input cannot hold", Hex("1C 0E FF FF 7F 00 00 00 00 00"), false},
        {"malformed count", Hex("1C 0E FF FF FF FF FF 01"), false},
        {"text longer than the input", BlobOf(28, 14, 1, Hex("FF FF FF FF 0F 00")), false},
        {"malformed text length", BlobOf(28, 14, 1, Hex("80 80 80 80 80 01")), false},
    };
    for (const auto &c : cases) {
        if (c.charts) {
            TSproutholdCharts array = sprouttest::SampleCharts();
            EXPECT_FALSE(LoadArray(c.bytes, array)) << c.what;
            EXPECT_TRUE(array.isEmpty()) << c.what;
        } else {
            TSproutholdProjects array = sprouttest::SampleJournal();
            EXPECT_FALSE(LoadExact(c.bytes, c.bytes.size(), array)) << c.what;
            EXPECT_TRUE(array.isEmpty()) << c.what;
        }
    }

    // Raw elements: count x size must fit in what is left (no allocation for a crafted count).
    TReportSoilItems soils{{1.0L}};
    EXPECT_FALSE(LoadArray(Hex("10 00 80 80 80 01 00 00 00 00") + QByteArray(64, '\0'), soils));
    EXPECT_TRUE(soils.isEmpty());
}

TEST(DynArrayDecoding, EveryTruncationFails)
{
    const auto check = [](const auto &original, const char *name) {
        const QByteArray bytes = SaveArray(original);
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            auto array = original;
            EXPECT_FALSE(LoadExact(bytes, n, array)) << name << " cut at " << n;
            EXPECT_TRUE(array.isEmpty()) << name << " cut at " << n;
        }
        auto array = original;
        EXPECT_TRUE(LoadExact(bytes, bytes.size(), array)) << name;
    };
    check(sprouttest::SampleJournal(), "journal");
    check(sprouttest::SampleCharts(), "charts");
    check(sprouttest::SampleSchemes(), "schemes");
    check(sprouttest::SampleGallery(), "gallery");
    check(sprouttest::SampleTemplates(), "templates");
}

// Any changed byte fails the load; only the top-level count may turn into a valid empty array.
TEST(DynArrayDecoding, EverySingleByteChangeFails)
{
    const auto check = [](const auto &original, const char *name) {
        const QByteArray bytes = SaveArray(original);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            for (int mask : {0x01, 0x80, 0xFF}) {
                QByteArray changed = bytes;
                changed[i] = char(changed[i] ^ mask);
                auto array = original;
                const bool ok = LoadExact(changed, changed.size(), array);
                EXPECT_TRUE(array.isEmpty()) << name << " byte " << i << " ^ " << mask;
                if (i > 2) {
                    EXPECT_FALSE(ok) << name << " byte " << i << " ^ " << mask;
                }
            }
        }
    };
    check(sprouttest::SampleJournal(), "journal");
    check(sprouttest::SampleCharts(), "charts");
    check(sprouttest::SampleSchemes(), "schemes");
    check(sprouttest::SampleGallery(), "gallery");
    check(sprouttest::SampleTemplates(), "templates");
}

// Files of several megabytes go through memory of their own when saved and loaded: the same bytes as the
// in-memory encoding, read back whole, a damaged copy still refused.
TEST(DynArrayFiles, LargeFilesSaveAndLoadTheSameBytes)
{
    TSproutholdProjects journal = sprouttest::SampleJournal();
    ASSERT_FALSE(journal.isEmpty());
    TDayItem day = journal[0].DayItems.value(0);
    for (int d = 0; journal[0].DayItems.size() < 6000; ++d) {
        day.ReportNote = QStringLiteral(u"Заметка дня %1, ").arg(d).repeated(20);
        journal[0].DayItems.append(day);
    }
    const QByteArray bytes = SaveProjects(journal);
    ASSERT_GT(bytes.size(), qsizetype(4) << 20);
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/journal.dat";
    QString error;
    ASSERT_TRUE(SaveArrayToFile(path, journal, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == bytes);
    file.close();
    TSproutholdProjects back;
    ASSERT_TRUE(LoadArrayFromFile(path, back));
    EXPECT_EQ(back, journal);

    QByteArray damaged = bytes;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x40);
    ASSERT_TRUE(WriteFileAtomically(path, damaged));
    EXPECT_FALSE(LoadArrayFromFile(path, back));
    EXPECT_TRUE(back.isEmpty());
}

namespace {

// The sample journal grown to that many days, with notes of every length from 0 to 96 characters, so that
// each day's arrays lie at another offset from the ends of the parts a file is written in.
TSproutholdProjects LongJournal(int days)
{
    TSproutholdProjects journal = sprouttest::SampleJournal();
    TDayItem day = journal[0].DayItems.value(0);
    for (int d = 0; journal[0].DayItems.size() < days; ++d) {
        day.ReportNote = QStringLiteral(u"Полив %1 ").arg(d).repeated(d % 13);
        journal[0].DayItems.append(day);
    }
    return journal;
}

} // namespace

// A file is encoded to the disk a few megabytes at a time: arrays and their checksums that run across many
// such parts, a text and a run of points each larger than a part, and arrays at every offset from a part's
// end come out byte for byte as the in-memory encoding has them.
TEST(DynArrayFiles, FilesWrittenPartByPartHaveTheBytesOfTheEncoding)
{
    const QString dir = sprouttest::MakeScratchDir();
    const auto fileBytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    TSproutholdProjects journal = LongJournal(30000);
    journal[0].DayItems[20000].ReportNote = QString(5 << 20, QChar(u'ж')); // 10 MB, more than a part
    const QByteArray bytes = SaveProjects(journal);
    ASSERT_GT(bytes.size(), qsizetype(20) << 20);
    QString error;
    ASSERT_TRUE(SaveArrayToFile(dir + "/journal.dat", journal, &error)) << error.toStdString();
    EXPECT_TRUE(fileBytes(dir + "/journal.dat") == bytes);

    TSproutholdCharts charts = sprouttest::SampleCharts();
    TChartPointItems points;
    for (int i = 0; i < 700000; ++i) // 11 MB of raw points
        points.append({i * 0.5L, i});
    charts[0].SerieItems[0].PointItems = points;
    charts.append(charts[0]);
    ASSERT_TRUE(SaveArrayToFile(dir + "/charts.dat", charts, &error)) << error.toStdString();
    EXPECT_TRUE(fileBytes(dir + "/charts.dat") == SaveCharts(charts));
    TSproutholdCharts back;
    ASSERT_TRUE(LoadArrayFromFile(dir + "/charts.dat", back));
    EXPECT_EQ(back, charts);
}

// A file system that takes no more part-way through a save written part by part: the save fails with a reason,
// the file saved before stays as it was and nothing is left beside it.
TEST(DynArrayFiles, ASaveThatCannotBeWrittenOutKeepsTheFileBefore)
{
    const TSproutholdProjects journal = LongJournal(20000);
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/journal.dat";
    ASSERT_TRUE(SaveArrayToFile(path, sprouttest::SampleJournal()));
    const QByteArray before = SaveProjects(sprouttest::SampleJournal());
    QString error;
    {
        sprouttest::TFileSizeLimit limit(6 << 20); // a few parts written, not the whole journal
        ASSERT_TRUE(limit.Set());
        EXPECT_FALSE(SaveArrayToFile(path, journal, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList({"journal.dat"}));
}

TEST(DynArrayFiles, SaveAndLoad)
{
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/charts.dat";
    ASSERT_TRUE(SaveArrayToFile(path, sprouttest::SampleCharts()));
    TSproutholdCharts charts;
    ASSERT_TRUE(LoadArrayFromFile(path, charts));
    EXPECT_EQ(charts, sprouttest::SampleCharts());

    // Missing file: empty, like a new project.
    TSchemeItems schemes = sprouttest::SampleSchemes();
    EXPECT_FALSE(LoadArrayFromFile(dir + "/schemes.dat", schemes));
    EXPECT_TRUE(schemes.isEmpty());

    // A damaged file loads as empty.
    QFile damaged(dir + "/gallery.dat");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(SaveGallery(sprouttest::SampleGallery()).left(20));
    damaged.close();
    TGalleryItems gallery = sprouttest::SampleGallery();
    EXPECT_FALSE(LoadArrayFromFile(dir + "/gallery.dat", gallery));
    EXPECT_TRUE(gallery.isEmpty());

    // A folder by the file's name is no file.
    TGrowJournalExportTemplates templates = sprouttest::SampleTemplates();
    EXPECT_FALSE(LoadArrayFromFile(dir, templates));
    EXPECT_TRUE(templates.isEmpty());

    // Writing into a missing folder fails with a reason.
    QString error;
    EXPECT_FALSE(SaveArrayToFile(dir + "/no/such/journal.dat", sprouttest::SampleJournal(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A damaged file system can give a file any size. One larger than the memory to be had fails to load like any
// other damaged file, instead of ending the program when its bytes cannot be read into memory. The test caps
// its own address space so that the file cannot be read on any machine, and takes the cap off again.
TEST(DynArrayFiles, AFileLargerThanMemoryFailsToLoadInsteadOfEndingTheProgram)
{
    if (sprouttest::kSanitizerOwnsAddressSpace)
        GTEST_SKIP() << "the sanitizer needs the whole address space";
    const QString path = sprouttest::MakeScratchDir() + "/journal.dat";
    QString error;
    if (!sprouttest::WriteHugeSparseFile(path, SaveProjects(sprouttest::SampleJournal()), &error))
        GTEST_SKIP() << "no sparse file of 64 GiB here: " << error.toStdString();

    TSproutholdProjects projects = sprouttest::SampleJournal();
    bool loaded = true;
    EXPECT_EQ(sprouttest::RunWithAddressSpaceCapped([&] { loaded = LoadArrayFromFile(path, projects); }),
              sprouttest::TCappedRun::Returned);
    QFile::remove(path);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(projects.isEmpty());
}

TEST(DynArrayContainer, StoreOperations)
{
    TSoilItems soils;
    EXPECT_EQ(DynAdd(soils, {QStringLiteral("a"), {}}), 0);
    EXPECT_EQ(DynAdd(soils, {QStringLiteral("c"), {}}), 1);
    EXPECT_EQ(DynInsert(soils, 1, {QStringLiteral("b"), {}}), 1);
    EXPECT_EQ(DynInsert(soils, 10, {QStringLiteral("d"), {}}), 3); // past the end appends
    EXPECT_EQ(DynInsert(soils, -1, {QStringLiteral("z"), {}}), -1);
    ASSERT_EQ(soils.size(), 4);
    EXPECT_EQ(soils[1].Name, QStringLiteral("b"));
    EXPECT_EQ(soils[3].Name, QStringLiteral("d"));
    EXPECT_FALSE(DynDelete(soils, 4));
    EXPECT_FALSE(DynDelete(soils, -1));
    EXPECT_TRUE(DynDelete(soils, 0));
    EXPECT_EQ(soils.size(), 3);
    EXPECT_EQ(soils[0].Name, QStringLiteral("b"));

    TReportPlantItems plants;
    ASSERT_TRUE(DynSetCount(plants, 2));
    EXPECT_EQ(plants[1], TReportPlantItem{});
    plants[0] = sprouttest::SampleFeeding(1, 2);
    ClearArrayElement(plants[0]);
    EXPECT_EQ(plants[0], TReportPlantItem{});

    // A copied record is independent of its source, nested arrays included.
    TReportPlantItem recipe = sprouttest::SampleFeeding(0, 2);
    TReportPlantItem copy = recipe;
    copy.ReportSoilItems[0].Weight = 99;
    EXPECT_NE(recipe.ReportSoilItems[0].Weight, 99);

    TDayItems days{TDayItem{}};
    QString error;
    EXPECT_FALSE(DynSetCount(days, 536870904 / 56 + 1, &error));
    EXPECT_EQ(error, QStringLiteral("SetLength(TDayItems,9586981)"));
    EXPECT_EQ(days.size(), 1);
    EXPECT_TRUE(DynSetCount(days, 0));
    EXPECT_TRUE(days.isEmpty());
}

// A blob's bytes do not depend on where it starts in its buffer, and it reads back from any offset of a
// buffer of any alignment, with other bytes before and after it; damaged there, it still fails.
TEST(DynArrayEncoding, BlobsAtEveryOffsetAndAlignment)
{
    const TSproutholdProjects journal = sprouttest::SampleJournal();
    const QByteArray alone = SaveProjects(journal);
    for (int before = 0; before < 40; before += 3) {
        QByteArray out(before, char(0xA5));
        EXPECT_EQ(AppendArray(out, journal), before + alone.size());
        EXPECT_EQ(out.mid(before), alone) << before;

        for (const int after : {0, 1, 31, 32, 33}) {
            const QByteArray framed = out + QByteArray(after, char(0x5A));
            std::unique_ptr<char[]> exact(new char[size_t(framed.size())]);
            std::memcpy(exact.get(), framed.constData(), size_t(framed.size()));
            TSproutholdProjects back;
            std::size_t pos = std::size_t(before);
            ASSERT_TRUE(LoadArray(exact.get(), size_t(framed.size()), back, &pos)) << before << " " << after;
            EXPECT_EQ(pos, std::size_t(before + alone.size()));
            EXPECT_TRUE(back == journal);
            // A byte inside a fertiliser amount list, the last byte, and one in the middle.
            for (const qsizetype at : {qsizetype(alone.size() - 1), alone.size() / 2, alone.size() - 60}) {
                exact[size_t(before + at)] ^= 0x10;
                pos = std::size_t(before);
                EXPECT_FALSE(LoadArray(exact.get(), size_t(framed.size()), back, &pos)) << before << " " << at;
                EXPECT_TRUE(back.isEmpty());
                EXPECT_EQ(pos, std::size_t(before));
                exact[size_t(before + at)] ^= 0x10;
            }
        }
    }
}

// Short texts read shortly after an equal one share it. Texts of every short length that differ from one
// read just before in a single code unit, at any place, or only in one byte of it, are still read as written.
TEST(DynArrayDecoding, TextsThatDifferInOneCodeUnitAreNotShared)
{
    TSchemeItems schemes;
    for (int length = 1; length <= 41; ++length) {
        QString base;
        for (int i = 0; i < length; ++i)
            base.append(QChar(0x0430 + i % 20));
        schemes.append({base, base}); // read twice: pooled from here on
        for (int at = 0; at < length; ++at)
            for (const char16_t change : {char16_t(0x0001), char16_t(0x0100)}) {
                QString other = base;
                other[at] = QChar(char16_t(other[at].unicode() ^ change));
                schemes.append({base, other});
                schemes.append({other, base});
            }
    }
    TSchemeItems back;
    ASSERT_TRUE(LoadArray(SaveSchemes(schemes), back));
    ASSERT_EQ(back.size(), schemes.size());
    for (qsizetype i = 0; i < schemes.size(); ++i) {
        EXPECT_EQ(back[i].Name, schemes[i].Name) << i;
        EXPECT_EQ(back[i].FileName, schemes[i].FileName) << i;
    }
}

// Equal fertiliser lists and texts read many times share one copy; a changed byte in a later repeat, which
// then equals an earlier one but for that byte, is still found.
TEST(DynArrayDecoding, SharedRepeatsAreStillChecked)
{
    TSproutholdProjects journal = sprouttest::SampleJournal();
    TDayItem day = journal[0].DayItems[0];
    for (int d = 0; d < 30; ++d)
        journal[0].DayItems.append(day);
    const QByteArray bytes = SaveProjects(journal);
    TSproutholdProjects back;
    ASSERT_TRUE(LoadProjects(bytes, back));
    EXPECT_TRUE(back == journal);
    for (const qsizetype at : {bytes.size() - 1, bytes.size() - 200, bytes.size() - 700, bytes.size() / 2}) {
        QByteArray changed = bytes;
        changed[at] = char(changed[at] ^ 0x04);
        EXPECT_FALSE(LoadExact(changed, changed.size(), back)) << at;
        EXPECT_TRUE(back.isEmpty());
    }
}
