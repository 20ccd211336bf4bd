#include "engine/encoding/SharedBytes.h"

#include "engine/encoding/DynArray.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstring>

using namespace sprout;

namespace {

// A journal whose days repeat their short texts and their empty feedings, so the decoder pools them.
TSproutholdProjects RepeatingJournal(int days)
{
    TSproutholdProject p;
    p.Name = QStringLiteral(u"Повторы");
    for (int d = 0; d < days; ++d) {
        TDayItem day;
        day.ReportDate = 46000.0 + d;
        day.ReportTemperature = QStringLiteral("24");
        day.MoonPhase = QStringLiteral(u"Растущая Луна");
        day.ReportPhotoItems = {{QStringLiteral("%1.jpg").arg(d)}}; // read once each
        TReportPlantItem feeding;
        feeding.MixPH = QStringLiteral("6.2");
        feeding.ReportSoilItems.resize(4); // all zero: the same list every day
        day.ReportPlantItems = {feeding, feeding};
        p.DayItems.append(day);
    }
    return {p};
}

} // namespace

TEST(SharedBytes, EqualBytesShareOneAlignedTerminatedCopy)
{
    const char16_t text[] = u"Вегетация-проверка";
    const std::size_t size = sizeof(text) - 2;
    const void *a = ShareBytes(text, size);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, static_cast<const void *>(text));
    EXPECT_EQ(std::memcmp(a, text, size), 0);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(static_cast<const unsigned char *>(a)[size], 0);
    EXPECT_EQ(static_cast<const unsigned char *>(a)[size + 1], 0);
    char16_t again[sizeof(text) / 2];
    std::memcpy(again, text, sizeof(text));
    EXPECT_EQ(ShareBytes(again, size), a);
    // One byte more or less is another run.
    EXPECT_NE(ShareBytes(text, size - 2), a);

    EXPECT_EQ(ShareBytes(text, 0), nullptr);
    const QByteArray tooLong(int(kSharedBytesMaxRun + 1), 'x');
    EXPECT_EQ(ShareBytes(tooLong.constData(), tooLong.size()), nullptr);
}

TEST(SharedBytes, DecodedRepeatsArePooledAndCopiedOnChange)
{
    const TSproutholdProjects journal = RepeatingJournal(40);
    const QByteArray bytes = SaveProjects(journal);
    TSproutholdProjects loaded;
    ASSERT_TRUE(LoadProjects(bytes, loaded));
    ASSERT_TRUE(loaded == journal);
    TDayItems &days = loaded[0].DayItems;

    // The later days' repeated texts and lists are pooled raw data (no allocated capacity) and end in zero.
    const QString &moon = days[30].MoonPhase;
    EXPECT_EQ(moon.capacity(), 0);
    EXPECT_EQ(moon.constData()[moon.size()], QChar(0));
    EXPECT_EQ(days[30].ReportPlantItems[1].MixPH.capacity(), 0);
    EXPECT_EQ(days[30].ReportPlantItems[1].ReportSoilItems.capacity(), 0);
    EXPECT_EQ(days[30].ReportPlantItems[1].ReportSoilItems.size(), 4);
    EXPECT_EQ(days[30].ReportPhotoItems[0].FileName, QStringLiteral("30.jpg"));

    // Changing one copies it first; the others and the pool keep their values.
    days[30].MoonPhase[0] = QLatin1Char('X');
    days[30].ReportPlantItems[1].MixPH.append(QLatin1Char('5'));
    days[30].ReportPlantItems[1].ReportSoilItems[2].Weight = 1.5L;
    EXPECT_EQ(days[30].MoonPhase, QStringLiteral(u"Xастущая Луна"));
    EXPECT_EQ(days[31].MoonPhase, QStringLiteral(u"Растущая Луна"));
    EXPECT_EQ(days[30].ReportPlantItems[1].MixPH, QStringLiteral("6.25"));
    EXPECT_EQ(days[30].ReportPlantItems[0].MixPH, QStringLiteral("6.2"));
    EXPECT_EQ(days[30].ReportPlantItems[1].ReportSoilItems[2].Weight, 1.5L);
    EXPECT_EQ(days[30].ReportPlantItems[0].ReportSoilItems[2].Weight, 0.0L);
    EXPECT_EQ(days[31].ReportPlantItems[1].ReportSoilItems[2].Weight, 0.0L);

    // A text handed to code that wants it terminated gets its own copy.
    const QString id = days[32].ReportTemperature;
    EXPECT_EQ(id.utf16()[2], 0);

    TSproutholdProjects again;
    ASSERT_TRUE(LoadProjects(bytes, again));
    EXPECT_TRUE(again == journal);
    EXPECT_EQ(SaveProjects(again), bytes);
}

// Last of this file's tests: it fills the pool. Decoding goes on with ordinary allocations, and the pool
// never goes beyond its bound.
TEST(SharedBytes, AFullPoolRefusesNewRunsAndDecodingGoesOn)
{
    QByteArray run(1000, '\0');
    for (quint32 i = 0; i < 2 * kSharedBytesEntries; ++i) {
        std::memcpy(run.data(), &i, sizeof i);
        ShareBytes(run.constData(), std::size_t(run.size()));
    }
    EXPECT_LE(SharedBytesUsed(), kSharedBytesLimit);
    EXPECT_LE(SharedBytesEntries(), kSharedBytesEntries);
    std::memcpy(run.data(), "new", 3);
    EXPECT_EQ(ShareBytes(run.constData(), std::size_t(run.size())), nullptr);
    // Short runs take what room the long ones left, up to either bound.
    for (quint32 i = 0; i < 2 * kSharedBytesEntries; ++i)
        ShareBytes(&i, sizeof i);
    EXPECT_LE(SharedBytesEntries(), kSharedBytesEntries);
    EXPECT_LE(SharedBytesUsed(), kSharedBytesLimit);
    const quint32 fresh = 0xFFFFFFFFu;
    EXPECT_EQ(ShareBytes(&fresh, sizeof fresh), nullptr);

    const TSproutholdProjects journal = RepeatingJournal(12);
    TSproutholdProjects loaded;
    ASSERT_TRUE(LoadProjects(SaveProjects(journal), loaded));
    EXPECT_TRUE(loaded == journal);
}
