// Calendar files and events with values at the edges of what the file can hold: they must load or be
// refused cleanly, and period queries over them must stay within the calendar's arithmetic.

#include "platform/files/SafeFile.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <limits>

#include <zlib.h>

using namespace sprout;

namespace {

constexpr double kD = 41791.0; // 2014-06-01
constexpr int kPayloadAt = 20;
constexpr int kFirstRecordAt = kPayloadAt + 4 + 4; // after the event count and the record's length

// The bytes with `bits` put at `at`, and the header's checksum made to match again.
QByteArray Patched(QByteArray bytes, int at, qint64 bits)
{
    qToLittleEndian(bits, bytes.data() + at);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData() + kPayloadAt),
                                      uInt(bytes.size() - kPayloadAt)));
    qToLittleEndian(crc, bytes.data() + 16);
    return bytes;
}

TSchedulerEvent Recurring(double start, TRecurrenceKind kind, qint32 periodicity)
{
    TSchedulerEvent e;
    e.Start = start;
    e.Finish = start + 0.25;
    TSchedulerRecurrence rec;
    rec.Kind = kind;
    rec.Periodicity = periodicity;
    e.Recurrence = rec;
    return e;
}

} // namespace

TEST(SchedulerInput, RecurrencesBeyondTheCalendarGiveOnlyTheEventItself)
{
    const TRecurrenceKind kinds[] = {TRecurrenceKind::Daily, TRecurrenceKind::Weekly, TRecurrenceKind::Monthly,
                                     TRecurrenceKind::Yearly};
    const double max = std::numeric_limits<double>::max();
    for (TRecurrenceKind kind : kinds) {
        const int k = int(kind);
        struct TCase
        {
            const char *what;
            TSchedulerEvent event;
            double from, to;
            QList<double> starts;
        };
        const TCase cases[] = {
            {"start far in the future", Recurring(1e15, kind, 1), 1e15, 1e15, {1e15}},
            {"start far in the past", Recurring(-1e12, kind, 1), -1e12, -1e12 + 5, {-1e12}},
            {"the largest day count, queried elsewhere", Recurring(max, kind, 1), kD, kD + 40, {}},
            // Two steps of the largest periodicity already leave every calendar.
            {"largest periodicity", Recurring(kD, kind, std::numeric_limits<qint32>::max()), kD, kD + 40, {kD}},
        };
        for (const TCase &c : cases) {
            TSchedulerStorage storage;
            TSchedulerEvent e = c.event;
            ASSERT_TRUE(storage.PostEvent(e)) << c.what << " kind " << k;
            QList<double> starts;
            for (const TSchedulerEvent &o : storage.GetEvents(c.from, c.to))
                starts.append(o.Start);
            EXPECT_EQ(starts, c.starts) << c.what << " kind " << k;
        }
    }
}

TEST(SchedulerInput, TheHighestIdIsRefusedSoTheNextIdCannotOverflow)
{
    TSchedulerStorage storage;
    TSchedulerEvent e;
    e.Start = kD;
    e.Finish = kD + 1;
    ASSERT_TRUE(storage.PostEvent(e));
    const QByteArray file = storage.Serialize();
    const qint64 max = std::numeric_limits<qint64>::max();

    QList<TSchedulerEvent> events;
    EXPECT_FALSE(TSchedulerStorage::Deserialize(Patched(file, kFirstRecordAt, max), events));
    EXPECT_TRUE(events.isEmpty());

    // One below is a valid ID; it uses up the IDs, so a new event is refused and nothing is stored.
    const QByteArray last = Patched(file, kFirstRecordAt, max - 1);
    ASSERT_TRUE(TSchedulerStorage::Deserialize(last, events));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].ID, max - 1);
    const QString path = sprouttest::MakeScratchDir("calendar-ids") + "/calendar.dat";
    ASSERT_TRUE(WriteFileAtomically(path, last));
    TSchedulerStorage loaded;
    ASSERT_EQ(loaded.LoadFromFile(path), TSchedulerStorage::TLoadResult::Loaded);
    TSchedulerEvent next;
    EXPECT_FALSE(loaded.PostEvent(next));
    EXPECT_EQ(next.ID, 0);
    EXPECT_EQ(loaded.EventCount(), 1);
    // The event that is there can still be changed.
    TSchedulerEvent changed = loaded.Events().at(0);
    changed.Caption = QStringLiteral("x");
    EXPECT_TRUE(loaded.PostEvent(changed));
}

TEST(SchedulerInput, ATextStartingWithAByteOrderMarkKeepsIt)
{
    TSchedulerStorage storage;
    TSchedulerEvent e;
    e.Start = kD;
    e.Finish = kD + 1;
    e.Caption = QStringLiteral(u"\uFEFFПолив");
    e.Message = QStringLiteral(u"\uFEFF");
    e.Uid = QStringLiteral(u"\uFEFF{1}");
    ASSERT_TRUE(storage.PostEvent(e));
    const QByteArray file = storage.Serialize();
    QList<TSchedulerEvent> events;
    ASSERT_TRUE(TSchedulerStorage::Deserialize(file, events));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0], e);
}
