/*
 * Checks TSchedulerStorage in several areas. It covers posting, finding and deleting events with
 * the Changed signal, the named custom fields, period queries that expand recurring events into
 * occurrences, and the calendar.dat file written by SaveToFile and read by LoadFromFile. Events
 * are posted by reference so PostEvent can write the ID it assigns; IDs start at 1 and rise
 * without reuse. File tests damage chosen bytes of a serialized calendar, and Resealed makes the
 * header's length and CRC-32 fit again so each case reaches the inner check it aims at. A failed
 * load empties the storage and leaves the file as it is; the first save to that path moves the
 * file aside under a .unreadable name.
 */
#include "platform/files/SafeFile.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "HugeFile.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <limits>

#include <zlib.h>

using namespace sprout;

namespace {

// 2014-06-01 as a day count.
constexpr double kD = 41791.0;

TSchedulerEvent MakeEvent(double start, double finish, const QString &caption = QString())
{
    TSchedulerEvent e;
    e.Start = start;
    e.Finish = finish;
    e.Caption = caption;
    return e;
}

// Collects the IDs in list order, so expected orders compare as plain lists.
QList<qint64> Ids(const QList<TSchedulerEvent> &events)
{
    QList<qint64> ids;
    for (const TSchedulerEvent &e : events)
        ids.append(e.ID);
    return ids;
}

} // namespace

TEST(SchedulerStorage, PostFindDeleteClearAndTheChangeSignal)
{
    TSchedulerStorage storage;
    // The spy counts every Changed emission, including those from the posts just below.
    QSignalSpy changed(&storage, &TSchedulerStorage::Changed);

    // CreateEvent returns an unposted event with ID 0 and null custom fields; posting it assigns
    // the next ID, here 1.
    TSchedulerEvent a = storage.CreateEvent();
    EXPECT_EQ(a.ID, 0);
    EXPECT_FALSE(a.IconIndex.has_value());
    EXPECT_FALSE(a.Uid.has_value());
    a.Caption = QStringLiteral(u"Полив");
    ASSERT_TRUE(storage.PostEvent(a));
    EXPECT_EQ(a.ID, 1);
    TSchedulerEvent b = MakeEvent(kD, kD + 1, QStringLiteral("b"));
    ASSERT_TRUE(storage.PostEvent(b));
    EXPECT_EQ(b.ID, 2);
    EXPECT_EQ(changed.count(), 2);

    // Posting a posted event replaces it under the same ID.
    TSchedulerEvent edited = *storage.FindEventByID(1);
    edited.Caption = QStringLiteral("a2");
    ASSERT_TRUE(storage.PostEvent(edited));
    EXPECT_EQ(storage.EventCount(), 2);
    EXPECT_EQ(storage.FindEventByID(1)->Caption, QStringLiteral("a2"));

    EXPECT_TRUE(storage.DeleteEvent(1));
    EXPECT_EQ(storage.FindEventByID(1), nullptr);
    EXPECT_FALSE(storage.DeleteEvent(1));
    // An event deleted meanwhile is not brought back by posting it.
    EXPECT_FALSE(storage.PostEvent(edited));
    EXPECT_EQ(storage.EventCount(), 1);

    // What calendar.dat could not hold is refused, so a save never writes a file that loads as damaged.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TSchedulerEvent bad = MakeEvent(nan, kD);
    EXPECT_FALSE(storage.PostEvent(bad));
    bad = MakeEvent(kD, inf);
    EXPECT_FALSE(storage.PostEvent(bad));
    bad = MakeEvent(kD, kD);
    bad.Recurrence = TSchedulerRecurrence{TRecurrenceKind::Daily, 0, 0, 0, 0, -1, std::nullopt};
    EXPECT_FALSE(storage.PostEvent(bad));
    bad.Recurrence = TSchedulerRecurrence{TRecurrenceKind::Monthly, 1, 0, 32, 0, -1, std::nullopt};
    EXPECT_FALSE(storage.PostEvent(bad));
    bad.Recurrence = TSchedulerRecurrence{TRecurrenceKind::Daily, 1, 0, 0, 0, -1, nan};
    EXPECT_FALSE(storage.PostEvent(bad));
    EXPECT_EQ(bad.ID, 0);
    // Editing a stored event into an invalid one is refused too, and the stored copy keeps its
    // finish.
    TSchedulerEvent stored = *storage.FindEventByID(2);
    stored.Finish = nan;
    EXPECT_FALSE(storage.PostEvent(stored));
    EXPECT_EQ(storage.FindEventByID(2)->Finish, kD + 1);
    EXPECT_EQ(storage.EventCount(), 1);

    // IDs are not reused after a delete.
    TSchedulerEvent c;
    // This gets ID 3 even though ID 1 was deleted: the next ID follows the highest ever assigned.
    storage.PostEvent(c);
    EXPECT_EQ(c.ID, 3);

    changed.clear();
    // Nested Begin/EndUpdate pairs hold Changed back until the outermost EndUpdate, which emits
    // once for the post and the delete together.
    storage.BeginUpdate();
    storage.BeginUpdate();
    TSchedulerEvent d;
    storage.PostEvent(d);
    storage.DeleteEvent(2);
    storage.EndUpdate();
    EXPECT_EQ(changed.count(), 0);
    storage.EndUpdate();
    EXPECT_EQ(changed.count(), 1);

    // Clear emits Changed once more, bringing the count to 2.
    storage.Clear();
    EXPECT_EQ(storage.EventCount(), 0);
    EXPECT_EQ(changed.count(), 2);
}

TEST(SchedulerStorage, CustomFieldsKeepNullApartFromValues)
{
    TSchedulerEvent e;
    EXPECT_TRUE(e.CustomField("IconIndex").isNull());
    EXPECT_TRUE(e.CustomField("uid").isNull());
    // An empty string is a value, distinct from null.
    ASSERT_TRUE(e.SetCustomField("uid", QString("")));
    EXPECT_FALSE(e.CustomField("uid").isNull());
    EXPECT_EQ(e.CustomField("uid").toString(), QString());
    ASSERT_TRUE(e.SetCustomField("IconIndex", -1));
    EXPECT_EQ(e.IconIndex, std::optional<qint32>(-1));
    // An invalid QVariant sets the field back to null; text that is not a number is refused, and
    // so is an unknown name, which also reads as null.
    ASSERT_TRUE(e.SetCustomField("IconIndex", QVariant()));
    EXPECT_FALSE(e.IconIndex.has_value());
    EXPECT_FALSE(e.SetCustomField("IconIndex", QString("abc")));
    EXPECT_FALSE(e.SetCustomField("other", 1));
    EXPECT_TRUE(e.CustomField("other").isNull());
    EXPECT_EQ(TSchedulerStorage::CustomFieldNames(), QStringList({"IconIndex", "uid"}));
}

TEST(SchedulerStorage, OneDateQueryIsTheHalfOpenDayOrderedByStartThenId)
{
    TSchedulerStorage storage;
    struct TCase
    {
        const char *what;
        double start, finish;
        bool listed;
    };
    // The cases are posted in order, so their IDs are 1 to 10 following the list.
    const TCase cases[] = {
        {"all-day event of the day before ends where the day starts", kD - 1, kD, false},
        {"zero-length event at the start of the day", kD, kD, true},
        {"all-day event of the day", kD, kD + 1, true},
        {"timed event in the afternoon", kD + 0.5, kD + 0.75, true},
        {"zero-length event late in the day", kD + 0.99, kD + 0.99, true},
        {"event of the next day", kD + 1, kD + 2, false},
        {"zero-length event at the next midnight", kD + 1, kD + 1, false},
        {"long event across the day", kD - 3, kD + 3, true},
        {"event ending a minute into the day", kD - 1, kD + 1.0 / 1440, true},
        {"second all-day event of the day, later ID", kD, kD + 1, true},
    };
    QList<qint64> expected;
    for (const TCase &c : cases) {
        TSchedulerEvent e = MakeEvent(c.start, c.finish, c.what);
        storage.PostEvent(e);
    }
    // By start, then by ID.
    expected = {8, 9, 2, 3, 10, 4, 5};
    const QList<TSchedulerEvent> day = storage.GetEvents(kD, kD);
    EXPECT_EQ(Ids(day), expected);
    for (const TCase &c : cases) {
        bool listed = false;
        for (const TSchedulerEvent &e : day)
            listed = listed || e.Caption == QLatin1String(c.what);
        EXPECT_EQ(listed, c.listed) << c.what;
    }

    // A time of day in the query dates does not narrow the day.
    EXPECT_EQ(Ids(storage.GetEvents(kD + 0.6, kD + 0.1)), expected);
    // Two days: the end date is included as a whole day.
    EXPECT_EQ(Ids(storage.GetEvents(kD, kD + 1)), QList<qint64>({1, 8, 9, 2, 3, 10, 4, 5, 6, 7}).mid(1));
    // A period that ends before it starts lists nothing.
    EXPECT_TRUE(storage.GetEvents(kD + 1, kD).isEmpty());
}

TEST(SchedulerStorage, SameUidOnNeighbouringDaysIsToldApartByTheDay)
{
    // Events of one reminder put on three days in a row, each from its day to the next.
    TSchedulerStorage storage;
    for (int i = 0; i < 3; ++i) {
        TSchedulerEvent e = MakeEvent(kD + i, kD + i + 1);
        e.Uid = QStringLiteral("{same}");
        storage.PostEvent(e);
    }
    // Each event ends exactly where the next day begins, so under the half-open rule each day
    // holds one event despite the shared Uid. The IDs are 1 to 3 in posting order.
    for (int i = 0; i < 3; ++i) {
        const QList<TSchedulerEvent> day = storage.GetEvents(kD + i, kD + i);
        ASSERT_EQ(day.size(), 1);
        EXPECT_EQ(day[0].ID, i + 1);
    }
}

TEST(SchedulerStorage, RecurringEventsGiveOneEntryPerOccurrence)
{
    struct TCase
    {
        const char *what;
        TSchedulerRecurrence rec;
        double start;
        double from, to;           // query dates
        QList<double> occurrences; // starts listed
    };
    auto rec = [](TRecurrenceKind kind, int periodicity) {
        TSchedulerRecurrence r;
        r.Kind = kind;
        r.Periodicity = periodicity;
        return r;
    };
    TSchedulerRecurrence everyOtherDay = rec(TRecurrenceKind::Daily, 2);
    TSchedulerRecurrence threeTimes = rec(TRecurrenceKind::Daily, 1);
    threeTimes.Count = 3;
    TSchedulerRecurrence untilD5 = rec(TRecurrenceKind::Daily, 1);
    // The until's time of day does not cut its day short, so kD + 5 is the last start.
    untilD5.Until = kD + 5 + 0.5;
    // 2014-06-01 is a Sunday; Mondays and Wednesdays.
    TSchedulerRecurrence monWed = rec(TRecurrenceKind::Weekly, 1);
    // Bit 0 is Monday and bit 2 is Wednesday. From Sunday kD this gives kD + 1, kD + 3 and kD + 8.
    monWed.WeekDays = 0x01 | 0x04;
    TSchedulerRecurrence monthly31 = rec(TRecurrenceKind::Monthly, 1);
    monthly31.DayNumber = 31;
    TSchedulerRecurrence yearly = rec(TRecurrenceKind::Yearly, 1);
    // Patterns without a single occurrence: the event is shown at its own start, never hidden.
    TSchedulerRecurrence endsBefore = rec(TRecurrenceKind::Daily, 1);
    endsBefore.Until = kD - 3;
    TSchedulerRecurrence noTimes = rec(TRecurrenceKind::Daily, 1);
    noTimes.Count = 0;
    TSchedulerRecurrence monWedUntilSunday = monWed;
    monWedUntilSunday.Until = kD;

    // Day 31 falls on 28 February (jan31 + 28) and on 31 March (jan31 + 59). The query starts at
    // jan31 + 1, so the January start itself is left out.
    const double jan31 = 41670; // 2014-01-31
    // The yearly case is worked out as follows: 1 June 2024 is kD + 3653, ten years of 365 days
    // plus the leap days of 2016, 2020 and 2024.
    const TCase cases[] = {
        {"every other day", everyOtherDay, kD + 0.25, kD, kD + 5, {kD + 0.25, kD + 2.25, kD + 4.25}},
        {"count ends the pattern", threeTimes, kD, kD, kD + 9, {kD, kD + 1, kD + 2}},
        {"until is the last start day", untilD5, kD, kD + 4, kD + 9, {kD + 4, kD + 5}},
        {"weekly on two days", monWed, kD, kD, kD + 9, {kD + 1, kD + 3, kD + 8}},
        {"day 31 falls on the last day of shorter months", monthly31, jan31, jan31 + 1, jan31 + 60,
         {jan31 + 28, jan31 + 59}},
        {"yearly, far ahead", yearly, kD, kD + 3652, kD + 3653, {kD + 3653}},
        {"a query before the pattern starts", everyOtherDay, kD, kD - 10, kD - 1, {}},
        {"until before the start", endsBefore, kD + 0.25, kD - 5, kD + 5, {kD + 0.25}},
        {"no occurrence counted", noTimes, kD, kD, kD + 9, {kD}},
        {"until before the first weekday", monWedUntilSunday, kD, kD - 1, kD + 9, {kD}},
        {"no occurrence, a query after the start", endsBefore, kD, kD + 1, kD + 9, {}},
    };
    for (const TCase &c : cases) {
        TSchedulerStorage storage;
        TSchedulerEvent e = MakeEvent(c.start, c.start + 0.125, c.what);
        e.Recurrence = c.rec;
        storage.PostEvent(e);
        QList<double> starts;
        // Every expanded occurrence carries the stored ID and keeps the event's duration of 0.125,
        // moved to its own start.
        for (const TSchedulerEvent &o : storage.GetEvents(c.from, c.to)) {
            EXPECT_EQ(o.ID, e.ID) << c.what;
            EXPECT_DOUBLE_EQ(o.Finish - o.Start, 0.125) << c.what;
            starts.append(o.Start);
        }
        EXPECT_EQ(starts, c.occurrences) << c.what;
        // The stored pattern itself is left as posted.
        EXPECT_EQ(storage.FindEventByID(e.ID)->Start, c.start) << c.what;
    }
}

TEST(SchedulerStorage, HasOccurrenceTellsPatternsThatNeverOccur)
{
    const struct
    {
        const char *what;
        int count;
        std::optional<double> until;
        quint8 weekDays;
        bool occurs;
    } cases[] = {
        {"no limit", -1, std::nullopt, 0, true},
        {"until the start day", -1, kD + 0.1, 0, true},
        {"until the day before", -1, kD - 1, 0, false},
        {"once", 1, std::nullopt, 0, true},
        {"no time", 0, std::nullopt, 0, false},
        {"Mondays until the Sunday it starts on", -1, kD, 0x01, false},
        {"Mondays until the next Monday", -1, kD + 1, 0x01, true},
    };
    for (const auto &c : cases) {
        // An event without a pattern always has its one occurrence.
        TSchedulerEvent e = MakeEvent(kD + 0.5, kD + 0.75, c.what);
        EXPECT_TRUE(HasOccurrence(e)) << "a plain event";
        TSchedulerRecurrence r;
        // A nonzero weekday mask makes the pattern weekly; otherwise it is daily. Until is
        // compared by date, so kD + 0.1 still allows the start at kD + 0.5, while for Mondays only
        // the Monday at kD + 1 makes an occurrence.
        r.Kind = c.weekDays ? TRecurrenceKind::Weekly : TRecurrenceKind::Daily;
        r.WeekDays = c.weekDays;
        r.Count = c.count;
        r.Until = c.until;
        e.Recurrence = r;
        EXPECT_EQ(HasOccurrence(e), c.occurs) << c.what;
    }
}

class CalendarFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a new scratch directory, so files set aside by one test cannot affect
        // another.
        dir = sprouttest::MakeScratchDir("calendar");
        path = dir + "/calendar.dat";
    }

    // A storage with events that use every field, null and non-null.
    static void Fill(TSchedulerStorage &storage)
    {
        // The posts give IDs 1 to 4. Deleting 2 and reposting a copy of bare with its ID cleared
        // stores it as 5, so the file holds IDs 1, 3, 4 and 5.
        TSchedulerEvent reminder = MakeEvent(kD, kD, QStringLiteral(u"Подкормка «Бора»"));
        reminder.AllDayEvent = true;
        reminder.LabelColor = 13369054;
        reminder.IconIndex = 34;
        reminder.Uid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
        storage.PostEvent(reminder);

        // Thirds and sevenths are not exact in binary, so the round trip must carry the doubles
        // bit for bit.
        TSchedulerEvent bare = MakeEvent(kD + 1.0 / 3, kD + 0.1 + 1.0 / 7); // odd fractions, bit for bit
        bare.LabelColor = 0x1FFFFFFF;
        bare.Message = QStringLiteral("line 1\nline 2\t\u00e9");
        storage.PostEvent(bare);

        // Far start and finish values, an IconIndex of -1, an empty Uid and a recurrence with
        // every limit set.
        TSchedulerEvent emptyFields = MakeEvent(-693593.5, 2958465.99999);
        emptyFields.IconIndex = -1;
        emptyFields.Uid = QString("");
        TSchedulerRecurrence rec;
        rec.Kind = TRecurrenceKind::Weekly;
        rec.Periodicity = 2;
        rec.WeekDays = 0x41;
        rec.Count = 10;
        rec.Until = kD + 100.75;
        emptyFields.Recurrence = rec;
        storage.PostEvent(emptyFields);

        TSchedulerEvent recurringNoEnd = MakeEvent(kD, kD + 1);
        recurringNoEnd.Recurrence = TSchedulerRecurrence{TRecurrenceKind::Yearly, 1, 0, 15, 3, -1, std::nullopt};
        storage.PostEvent(recurringNoEnd);
        storage.DeleteEvent(2); // leaves a gap in the IDs
        TSchedulerEvent again = bare;
        again.ID = 0;
        storage.PostEvent(again);
    }

    QString dir;
    QString path;
};

TEST_F(CalendarFile, RoundTripKeepsEveryFieldAndNullsAndIds)
{
    TSchedulerStorage saved;
    Fill(saved);
    ASSERT_TRUE(saved.SaveToFile(path));

    TSchedulerStorage loaded;
    QSignalSpy changed(&loaded, &TSchedulerStorage::Changed);
    EXPECT_EQ(loaded.LoadFromFile(path), TSchedulerStorage::TLoadResult::Loaded);
    // The whole load emits a single Changed.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(loaded.Events(), saved.Events());
    EXPECT_EQ(Ids(loaded.Events()), QList<qint64>({1, 3, 4, 5}));
    // New events continue after the highest loaded ID.
    TSchedulerEvent next;
    loaded.PostEvent(next);
    EXPECT_EQ(next.ID, 6);

    // Saving what was loaded gives the same bytes.
    loaded.DeleteEvent(6);
    EXPECT_EQ(loaded.Serialize(), saved.Serialize());

    // An empty calendar round-trips too.
    TSchedulerStorage empty;
    ASSERT_TRUE(empty.SaveToFile(path));
    // Loading an empty calendar replaces the events already held.
    EXPECT_EQ(loaded.LoadFromFile(path), TSchedulerStorage::TLoadResult::Loaded);
    EXPECT_EQ(loaded.EventCount(), 0);
}

TEST_F(CalendarFile, HeaderIsMagicVersionLengthAndChecksum)
{
    TSchedulerStorage storage;
    // All header fields are little-endian. The 8-byte magic is followed by the version at 8, the
    // payload length at 12 and the CRC at 16, with the payload starting at 20.
    const QByteArray empty = storage.Serialize();
    // magic, version 1, payload length 4, CRC-32 of the payload, payload = count 0.
    EXPECT_EQ(empty.toHex(), QByteArray("5350525443414c1a"
                                        "01000000"
                                        "04000000"
                                        "1c df 44 21"
                                        "00000000")
                                 .replace(" ", ""));
}

TEST_F(CalendarFile, MissingFileIsAnEmptyCalendarAndNothingIsMovedAside)
{
    TSchedulerStorage storage;
    Fill(storage);
    // A missing file empties the storage and gives Missing rather than Unreadable, so the later
    // save has nothing to move aside.
    EXPECT_EQ(storage.LoadFromFile(path), TSchedulerStorage::TLoadResult::Missing);
    EXPECT_EQ(storage.EventCount(), 0);
    ASSERT_TRUE(storage.SaveToFile(path));
    EXPECT_TRUE(storage.SetAsidePath().isEmpty());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList({"calendar.dat"}));
}

namespace {

// Rewrites the header so that length and checksum fit a changed payload: only the inner checks can
// catch what the change broke.
QByteArray Resealed(QByteArray file)
{
    // The payload starts at offset 20; its size goes to the length field at 12 and its CRC-32 to
    // offset 16.
    const QByteArray payload = file.mid(20);
    qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), file.data() + 12);
    qToLittleEndian<quint32>(
        static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef *>(payload.constData()), payload.size())),
        file.data() + 16);
    return file;
}

void PutU32(QByteArray &b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

} // namespace

TEST_F(CalendarFile, ForeignOrDamagedFileLoadsEmptyAndIsMovedAsideBeforeTheFirstSave)
{
    TSchedulerStorage good;
    TSchedulerEvent e = MakeEvent(kD, kD + 1, QStringLiteral("abc"));
    e.Uid = QStringLiteral("u");
    good.PostEvent(e);
    // The 45-byte record adds up as 8 + 8 + 8 + 1 + 4 + (4 + 3) + 4 + (4 + 1) for the caption
    // "abc" and uid "u".
    const QByteArray valid = good.Serialize();
    // Layout of the one record: payload at 20: count(4), size(4), then the record at 28:
    // ID 8, Start 8, Finish 8, flags 1 (at 52), colour 4, caption length (at 57) + 3, message length 4,
    // uid length (at 68) + 1.
    ASSERT_EQ(valid.size(), 28 + 45);
    // Resealing an intact file changes nothing, so the resealed cases below fail on their own fault.
    ASSERT_EQ(Resealed(valid), valid);

    struct TCase
    {
        const char *what;
        std::function<QByteArray()> bytes;
    };
    // A bit flipped at offset 40, inside Start, is not resealed, so only the CRC catches it.
    // Version 2 at offset 8 is newer than the reader. The resealed cases pass the header checks:
    // count 2 with one record, a record size of 46 or 44 against 45, a caption length of 300, the
    // high flag bit, ID zero and a NaN start. Offset 61 is the first caption byte after its length
    // at 57, and 0xFF there is never valid UTF-8.
    const TCase cases[] = {
        {"a file of some other program", [] { return QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"); }},
        {"an empty file", [] { return QByteArray(); }},
        {"the header only, cut short", [&] { return valid.left(15); }},
        {"cut inside the events", [&] { return valid.left(valid.size() - 1); }},
        {"a byte too many", [&] { return valid + '\0'; }},
        {"a flipped bit", [&] { QByteArray b = valid; b[40] = static_cast<char>(b[40] ^ 0x10); return b; }},
        {"a later version", [&] { QByteArray b = valid; PutU32(b, 8, 2); return b; }},
        {"count larger than the events", [&] { QByteArray b = valid; PutU32(b, 20, 2); return Resealed(b); }},
        {"a huge count", [&] { QByteArray b = valid; PutU32(b, 20, 0xffffffff); return Resealed(b); }},
        {"record size past the end", [&] { QByteArray b = valid; PutU32(b, 24, 46); return Resealed(b); }},
        {"record size shorter than its fields", [&] { QByteArray b = valid; PutU32(b, 24, 44); return Resealed(b); }},
        {"text length past the record", [&] { QByteArray b = valid; PutU32(b, 57, 300); return Resealed(b); }},
        {"unknown flag", [&] { QByteArray b = valid; b[52] = static_cast<char>(b[52] | 0x80); return Resealed(b); }},
        {"ID zero", [&] { QByteArray b = valid; b.replace(28, 8, QByteArray(8, '\0')); return Resealed(b); }},
        {"start not a number",
         [&] {
             QByteArray b = valid;
             const double nan = std::numeric_limits<double>::quiet_NaN();
             b.replace(36, 8, QByteArray(reinterpret_cast<const char *>(&nan), 8));
             return Resealed(b);
         }},
        {"text not UTF-8", [&] { QByteArray b = valid; b[61] = static_cast<char>(0xff); return Resealed(b); }},
        {"duplicate ID",
         [&] {
             // Copying from offset 24 copies the record's size field together with the record;
             // with the count set to 2, both records share one ID.
             QByteArray b = valid;
             const QByteArray record = b.mid(24);
             b.append(record);
             PutU32(b, 20, 2);
             return Resealed(b);
         }},
    };
    for (const TCase &c : cases) {
        // A separate directory per case keeps an earlier case's .unreadable file from pushing this
        // one to a numbered name.
        const QString caseDir = sprouttest::MakeScratchDir("damaged");
        const QString file = caseDir + "/calendar.dat";
        const QByteArray damaged = c.bytes();
        ASSERT_TRUE(WriteFileAtomically(file, damaged));

        TSchedulerStorage storage;
        // An event posted before the load shows that a failed load discards what was held.
        TSchedulerEvent before = MakeEvent(1, 2);
        storage.PostEvent(before);
        EXPECT_EQ(storage.LoadFromFile(file), TSchedulerStorage::TLoadResult::Unreadable) << c.what;
        EXPECT_EQ(storage.EventCount(), 0) << c.what;
        // Loading alone leaves the file as it was.
        QByteArray still;
        ASSERT_TRUE(ReadWholeFile(file, still));
        EXPECT_EQ(still, damaged) << c.what;

        TSchedulerEvent fresh = MakeEvent(kD, kD + 1);
        storage.PostEvent(fresh);
        // The first save to the loaded path moves the damaged bytes to calendar.dat.unreadable and
        // then writes the new file.
        ASSERT_TRUE(storage.SaveToFile(file)) << c.what;
        EXPECT_EQ(storage.SetAsidePath(), file + ".unreadable") << c.what;
        QByteArray aside;
        ASSERT_TRUE(ReadWholeFile(file + ".unreadable", aside)) << c.what;
        EXPECT_EQ(aside, damaged) << c.what;

        // The second save only replaces our own file.
        ASSERT_TRUE(storage.SaveToFile(file));
        // Exactly two files remain: the second save did not set anything aside again.
        EXPECT_EQ(QDir(caseDir).entryList(QDir::Files), QStringList({"calendar.dat", "calendar.dat.unreadable"}));
        TSchedulerStorage reread;
        EXPECT_EQ(reread.LoadFromFile(file), TSchedulerStorage::TLoadResult::Loaded) << c.what;
        EXPECT_EQ(reread.EventCount(), 1) << c.what;
    }
}

TEST_F(CalendarFile, AnEarlierSetAsideFileIsNotOverwritten)
{
    ASSERT_TRUE(WriteFileAtomically(path + ".unreadable", QByteArray("older")));
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("newer")));
    TSchedulerStorage storage;
    EXPECT_EQ(storage.LoadFromFile(path), TSchedulerStorage::TLoadResult::Unreadable);
    ASSERT_TRUE(storage.SaveToFile(path));
    // The older .unreadable file is kept, and the new one takes the next name, ending in .1.
    EXPECT_EQ(storage.SetAsidePath(), path + ".unreadable.1");
    QByteArray older, newer;
    ASSERT_TRUE(ReadWholeFile(path + ".unreadable", older));
    ASSERT_TRUE(ReadWholeFile(path + ".unreadable.1", newer));
    EXPECT_EQ(older, QByteArray("older"));
    EXPECT_EQ(newer, QByteArray("newer"));
}

TEST_F(CalendarFile, SavingElsewhereLeavesTheUnreadableFileAlone)
{
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("not ours")));
    TSchedulerStorage storage;
    EXPECT_EQ(storage.LoadFromFile(path), TSchedulerStorage::TLoadResult::Unreadable);
    // Saving to another path neither moves nor changes the unreadable file; the move waits for a
    // save to the loaded path.
    ASSERT_TRUE(storage.SaveToFile(dir + "/other.dat"));
    QByteArray still;
    ASSERT_TRUE(ReadWholeFile(path, still));
    EXPECT_EQ(still, QByteArray("not ours"));
    // It is still moved aside when the calendar is finally saved over it.
    ASSERT_TRUE(storage.SaveToFile(path));
    EXPECT_TRUE(QFile::exists(path + ".unreadable"));
}

// A damaged file system can give calendar.dat any size. One larger than the memory to be had loads as an
// empty calendar and is set aside like any damaged file, instead of ending the program (so that the project
// could never be opened again).
TEST_F(CalendarFile, AFileLargerThanMemoryLoadsEmptyInsteadOfEndingTheProgram)
{
    if (sprouttest::kSanitizerOwnsAddressSpace)
        GTEST_SKIP() << "the sanitizer needs the whole address space";
    TSchedulerStorage good;
    TSchedulerEvent e = MakeEvent(kD, kD + 1, QStringLiteral("abc"));
    good.PostEvent(e);
    QString error;
    // The huge sparse file begins with a valid calendar; the test is skipped where the file system
    // cannot make such a file.
    if (!sprouttest::WriteHugeSparseFile(path, good.Serialize(), &error))
        GTEST_SKIP() << "no sparse file of 64 GiB here: " << error.toStdString();

    TSchedulerStorage storage;
    TSchedulerEvent before = MakeEvent(1, 2);
    storage.PostEvent(before);
    TSchedulerStorage::TLoadResult result = TSchedulerStorage::TLoadResult::Loaded;
    // The load runs with the address space capped, so reading the whole file into memory cannot
    // succeed; Returned means LoadFromFile came back instead of the process ending.
    EXPECT_EQ(sprouttest::RunWithAddressSpaceCapped([&] { result = storage.LoadFromFile(path); }),
              sprouttest::TCappedRun::Returned);
    EXPECT_EQ(result, TSchedulerStorage::TLoadResult::Unreadable);
    EXPECT_EQ(storage.EventCount(), 0);

    // The file is kept aside at the first save, as any unreadable one is.
    ASSERT_TRUE(storage.SaveToFile(path));
    EXPECT_EQ(storage.SetAsidePath(), path + ".unreadable");
    EXPECT_EQ(QFileInfo(path + ".unreadable").size(), sprouttest::kHugeFileSize);
    // The set-aside file is removed so the scratch directory does not keep a file of kHugeFileSize
    // bytes.
    QFile::remove(path + ".unreadable");
}
