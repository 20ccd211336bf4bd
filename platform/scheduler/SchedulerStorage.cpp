#include "platform/scheduler/SchedulerStorage.h"
#include "platform/base/DayCount.h"

#include "platform/files/SafeFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <zlib.h>

namespace sprout {
namespace {

const char kFieldIconIndex[] = "IconIndex";
const char kFieldUid[] = "uid";

// calendar.dat: magic, version, payload length, CRC-32 of the payload, payload.
// Payload: event count, then per event its byte length and its record. All integers little-endian,
// doubles as their IEEE bits so day counts come back bit for bit.
const QByteArray kMagic("SPRTCAL\x1a", 8);
constexpr quint32 kVersion = 1;
constexpr int kHeaderSize = 8 + 4 + 4 + 4;

enum : quint8 {
    kFlagAllDay = 0x01,
    kFlagIcon = 0x02,
    kFlagUid = 0x04,
    kFlagRecurrence = 0x08,
    kKnownFlags = 0x0f,
};

// Smallest record: ID, Start, Finish, flags, colour, two empty texts.
constexpr quint32 kMinRecordSize = 8 + 8 + 8 + 1 + 4 + 4 + 4;

// Bounds the walk over a pattern that never reaches the period (e.g. a daily event of long ago).
constexpr int kMaxOccurrenceSteps = 200000;
// Day counts further than this from 1899-12-30 (about 270 000 years) have no calendar date here; a file or
// caller may still hold them as plain numbers.
constexpr double kMaxDateDays = 1e8;
// The highest ID: the next one could not be counted, so no stored event may have it.
constexpr qint64 kMaxID = std::numeric_limits<qint64>::max();


class TWriter
{
public:
    explicit TWriter(QByteArray &out) : fOut(out) {}
    void U8(quint8 v) { fOut.append(static_cast<char>(v)); }
    void U32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        fOut.append(b, 4);
    }
    void I32(qint32 v) { U32(static_cast<quint32>(v)); }
    void I64(qint64 v)
    {
        char b[8];
        qToLittleEndian(v, b);
        fOut.append(b, 8);
    }
    void F64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        I64(static_cast<qint64>(bits));
    }
    void Text(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        U32(static_cast<quint32>(utf8.size()));
        fOut.append(utf8);
    }

private:
    QByteArray &fOut;
};

// Reads within [pos, end); every read checks the bytes left, and a fault sticks.
class TReader
{
public:
    TReader(const QByteArray &in, qsizetype pos, qsizetype end) : fIn(in), fPos(pos), fEnd(end) {}
    bool Ok() const { return fOk; }
    qsizetype Left() const { return fEnd - fPos; }
    qsizetype Pos() const { return fPos; }
    void Skip(qsizetype n)
    {
        if (Need(n))
            fPos += n;
    }

    quint8 U8()
    {
        if (!Need(1))
            return 0;
        return static_cast<quint8>(fIn[fPos++]);
    }
    quint32 U32()
    {
        if (!Need(4))
            return 0;
        const quint32 v = qFromLittleEndian<quint32>(fIn.constData() + fPos);
        fPos += 4;
        return v;
    }
    qint32 I32() { return static_cast<qint32>(U32()); }
    qint64 I64()
    {
        if (!Need(8))
            return 0;
        const qint64 v = qFromLittleEndian<qint64>(fIn.constData() + fPos);
        fPos += 8;
        return v;
    }
    double F64()
    {
        const quint64 bits = static_cast<quint64>(I64());
        double v;
        std::memcpy(&v, &bits, 8);
        if (fOk && !std::isfinite(v))
            fOk = false;
        return fOk ? v : 0.0;
    }
    QString Text()
    {
        const quint32 len = U32();
        if (!fOk || len > static_cast<quint64>(Left())) {
            fOk = false;
            return {};
        }
        // A leading U+FEFF is part of the text, not a byte-order mark to drop.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString s = decoder(QByteArrayView(fIn.constData() + fPos, len));
        if (decoder.hasError()) {
            fOk = false;
            return {};
        }
        fPos += len;
        return s;
    }

private:
    bool Need(qsizetype n)
    {
        if (!fOk || Left() < n) {
            fOk = false;
            return false;
        }
        return true;
    }

    const QByteArray &fIn;
    qsizetype fPos;
    qsizetype fEnd;
    bool fOk = true;
};

// What the file can hold; posting anything else is refused, so a save never writes a file that the
// next load would reject (and so lose the whole calendar).
bool IsStorable(const TSchedulerEvent &e)
{
    if (!std::isfinite(e.Start) || !std::isfinite(e.Finish))
        return false;
    if (!e.Recurrence)
        return true;
    const TSchedulerRecurrence &r = *e.Recurrence;
    return static_cast<quint8>(r.Kind) <= static_cast<quint8>(TRecurrenceKind::Yearly) && r.Periodicity >= 1
        && r.WeekDays <= 0x7f && r.DayNumber >= 0 && r.DayNumber <= 31 && r.Month >= 0 && r.Month <= 12
        && r.Count >= -1 && (!r.Until || std::isfinite(*r.Until));
}

void WriteEvent(TWriter &w, const TSchedulerEvent &e)
{
    quint8 flags = 0;
    if (e.AllDayEvent)
        flags |= kFlagAllDay;
    if (e.IconIndex)
        flags |= kFlagIcon;
    if (e.Uid)
        flags |= kFlagUid;
    if (e.Recurrence)
        flags |= kFlagRecurrence;
    w.I64(e.ID);
    w.F64(e.Start);
    w.F64(e.Finish);
    w.U8(flags);
    w.U32(e.LabelColor);
    w.Text(e.Caption);
    w.Text(e.Message);
    if (e.IconIndex)
        w.I32(*e.IconIndex);
    if (e.Uid)
        w.Text(*e.Uid);
    if (e.Recurrence) {
        const TSchedulerRecurrence &r = *e.Recurrence;
        w.U8(static_cast<quint8>(r.Kind));
        w.I32(r.Periodicity);
        w.U8(r.WeekDays);
        w.I32(r.DayNumber);
        w.I32(r.Month);
        w.I32(r.Count);
        w.U8(r.Until ? 1 : 0);
        if (r.Until)
            w.F64(*r.Until);
    }
}

bool ReadEvent(TReader &r, TSchedulerEvent &e)
{
    e.ID = r.I64();
    e.Start = r.F64();
    e.Finish = r.F64();
    const quint8 flags = r.U8();
    if (!r.Ok() || e.ID <= 0 || e.ID == kMaxID || (flags & ~kKnownFlags) != 0)
        return false;
    e.AllDayEvent = (flags & kFlagAllDay) != 0;
    e.LabelColor = r.U32();
    e.Caption = r.Text();
    e.Message = r.Text();
    if (flags & kFlagIcon)
        e.IconIndex = r.I32();
    if (flags & kFlagUid)
        e.Uid = r.Text();
    if (flags & kFlagRecurrence) {
        TSchedulerRecurrence rec;
        const quint8 kind = r.U8();
        rec.Periodicity = r.I32();
        rec.WeekDays = r.U8();
        rec.DayNumber = r.I32();
        rec.Month = r.I32();
        rec.Count = r.I32();
        const quint8 hasUntil = r.U8();
        if (hasUntil == 1)
            rec.Until = r.F64();
        if (!r.Ok() || kind > static_cast<quint8>(TRecurrenceKind::Yearly) || hasUntil > 1)
            return false;
        rec.Kind = static_cast<TRecurrenceKind>(kind);
        e.Recurrence = rec;
    }
    return r.Ok() && IsStorable(e);
}

// An invalid date for a day count outside the calendar's range (never an overflowing conversion).
QDate DateOfDayCount(double days)
{
    if (!(std::fabs(days) <= kMaxDateDays))
        return QDate();
    return daycount::ToDate(days);
}

double DayCountOfDate(const QDate &date) { return daycount::FromDate(date); }

QDate ClampedDate(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

bool Overlaps(double start, double finish, double periodStart, double periodEnd)
{
    if (finish > start)
        return start < periodEnd && finish > periodStart;
    return start >= periodStart && start < periodEnd;
}

} // namespace

QVariant TSchedulerEvent::CustomField(const QString &name) const
{
    if (name == QLatin1String(kFieldIconIndex))
        return IconIndex ? QVariant(*IconIndex) : QVariant();
    if (name == QLatin1String(kFieldUid))
        return Uid ? QVariant(*Uid) : QVariant();
    return {};
}

bool TSchedulerEvent::SetCustomField(const QString &name, const QVariant &value)
{
    if (name == QLatin1String(kFieldIconIndex)) {
        if (value.isNull()) {
            IconIndex.reset();
            return true;
        }
        bool ok = false;
        const int v = value.toInt(&ok);
        if (!ok)
            return false;
        IconIndex = v;
        return true;
    }
    if (name == QLatin1String(kFieldUid)) {
        if (value.isNull())
            Uid.reset();
        else
            Uid = value.toString();
        return true;
    }
    return false;
}

namespace {
// The walk of a recurring event's pattern. `none` says whether the pattern has no occurrence at all (it
// ends before its first one), which a walk stopped at periodEnd never says.
QList<double> PatternStarts(const TSchedulerEvent &event, double periodStart, double periodEnd, bool &none)
{
    none = false;
    QList<double> starts;
    const double length = event.Finish - event.Start;
    if (!event.Recurrence) {
        if (Overlaps(event.Start, event.Finish, periodStart, periodEnd))
            starts.append(event.Start);
        return starts;
    }
    const TSchedulerRecurrence &rec = *event.Recurrence;
    const QDate base = DateOfDayCount(event.Start);
    if (!base.isValid()) {
        // A start with no calendar date has no pattern to follow: the event stands for itself alone.
        if (Overlaps(event.Start, event.Finish, periodStart, periodEnd))
            starts.append(event.Start);
        return starts;
    }
    const double timeOfDay = event.Start - std::floor(event.Start);
    const int period = std::max(1, rec.Periodicity);
    int taken = 0;
    bool reachedPeriodEnd = false;

    // Returns false when the walk is over.
    auto consider = [&](const QDate &date) {
        if (!date.isValid() || date < base)
            return true;
        if (rec.Count >= 0 && taken >= rec.Count)
            return false;
        if (rec.Until && DayCountOfDate(date) > std::floor(*rec.Until))
            return false;
        const double start = date == base ? event.Start : DayCountOfDate(date) + timeOfDay;
        if (start >= periodEnd) {
            reachedPeriodEnd = true;
            return false;
        }
        ++taken;
        if (Overlaps(start, start + length, periodStart, periodEnd))
            starts.append(start);
        return true;
    };

    switch (rec.Kind) {
    case TRecurrenceKind::Daily:
        for (int k = 0; k < kMaxOccurrenceSteps; ++k)
            if (!consider(base.addDays(static_cast<qint64>(k) * period)))
                break;
        break;
    case TRecurrenceKind::Weekly: {
        const quint8 mask = rec.WeekDays ? rec.WeekDays : static_cast<quint8>(1u << (base.dayOfWeek() - 1));
        const QDate monday = base.addDays(1 - base.dayOfWeek());
        bool going = true;
        for (int k = 0; going && k < kMaxOccurrenceSteps / 7; ++k) {
            const QDate week = monday.addDays(static_cast<qint64>(k) * 7 * period);
            for (int d = 0; going && d < 7; ++d)
                if (mask & (1u << d))
                    going = consider(week.addDays(d));
        }
        break;
    }
    case TRecurrenceKind::Monthly: {
        const int day = rec.DayNumber > 0 ? rec.DayNumber : base.day();
        // Steps of a large periodicity leave the calendar's range after a few occurrences.
        constexpr qint64 kMaxMonths = static_cast<qint64>(kMaxDateDays / 28);
        for (int k = 0; k < kMaxOccurrenceSteps && static_cast<qint64>(k) * period <= kMaxMonths; ++k) {
            const QDate month = QDate(base.year(), base.month(), 1).addMonths(k * period);
            if (!consider(ClampedDate(month.year(), month.month(), day)))
                break;
        }
        break;
    }
    case TRecurrenceKind::Yearly: {
        const int day = rec.DayNumber > 0 ? rec.DayNumber : base.day();
        const int monthNo = rec.Month > 0 ? rec.Month : base.month();
        constexpr qint64 kMaxYears = static_cast<qint64>(kMaxDateDays / 365);
        for (int k = 0; k < kMaxOccurrenceSteps && static_cast<qint64>(k) * period <= kMaxYears; ++k)
            if (!consider(ClampedDate(base.year() + k * period, monthNo, day)))
                break;
        break;
    }
    }
    none = taken == 0 && !reachedPeriodEnd;
    return starts;
}
} // namespace

QList<double> OccurrenceStarts(const TSchedulerEvent &event, double periodStart, double periodEnd)
{
    bool none = false;
    QList<double> starts = PatternStarts(event, periodStart, periodEnd, none);
    // A pattern without a single occurrence (repeating until a day before its start, say) would hide the
    // event from every view; it stands at its own start instead.
    if (none && Overlaps(event.Start, event.Finish, periodStart, periodEnd))
        starts.append(event.Start);
    return starts;
}

bool HasOccurrence(const TSchedulerEvent &event)
{
    // A period ending before everything stops the walk at the first occurrence the pattern has.
    constexpr double kBeforeAll = -std::numeric_limits<double>::max();
    bool none = false;
    PatternStarts(event, kBeforeAll, kBeforeAll, none);
    return !none;
}

int OccurrenceCount(const TSchedulerEvent &event)
{
    if (!event.Recurrence || !HasOccurrence(event))
        return 1;
    if (event.Recurrence->Count < 0 && !event.Recurrence->Until)
        return -1;
    constexpr double kAll = std::numeric_limits<double>::max();
    return static_cast<int>(OccurrenceStarts(event, -kAll, kAll).size());
}

TSchedulerStorage::TSchedulerStorage(QObject *parent) : QObject(parent) {}

QStringList TSchedulerStorage::CustomFieldNames()
{
    return {QLatin1String(kFieldIconIndex), QLatin1String(kFieldUid)};
}

TSchedulerEvent TSchedulerStorage::CreateEvent() const { return TSchedulerEvent(); }

bool TSchedulerStorage::PostEvent(TSchedulerEvent &event)
{
    if (!IsStorable(event))
        return false;
    if (event.ID == 0) {
        if (fNextID == kMaxID)
            return false; // no ID left to give
        event.ID = fNextID++;
        fEvents.append(event);
    } else {
        const int i = IndexOf(event.ID);
        if (i < 0)
            return false;
        fEvents[i] = event;
    }
    NotifyChanged();
    return true;
}

const TSchedulerEvent *TSchedulerStorage::FindEventByID(qint64 id) const
{
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &fEvents[i];
}

bool TSchedulerStorage::DeleteEvent(qint64 id)
{
    const int i = IndexOf(id);
    if (i < 0)
        return false;
    fEvents.removeAt(i);
    NotifyChanged();
    return true;
}

void TSchedulerStorage::Clear()
{
    if (fEvents.isEmpty())
        return;
    fEvents.clear();
    NotifyChanged();
}

QList<TSchedulerEvent> TSchedulerStorage::GetEvents(double start, double finish) const
{
    QList<TSchedulerEvent> found;
    const double periodStart = std::floor(start);
    const double periodEnd = std::floor(finish) + 1;
    if (!(periodEnd > periodStart))
        return found;
    for (const TSchedulerEvent &e : fEvents) {
        const double length = e.Finish - e.Start;
        for (double s : OccurrenceStarts(e, periodStart, periodEnd)) {
            TSchedulerEvent copy = e;
            if (s != e.Start) {
                copy.Start = s;
                copy.Finish = s + length;
            }
            found.append(copy);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const TSchedulerEvent &a, const TSchedulerEvent &b) {
        return a.Start != b.Start ? a.Start < b.Start : a.ID < b.ID;
    });
    return found;
}

void TSchedulerStorage::BeginUpdate() { ++fUpdateCount; }

void TSchedulerStorage::EndUpdate()
{
    if (fUpdateCount == 0)
        return;
    if (--fUpdateCount == 0 && fChangedInUpdate) {
        fChangedInUpdate = false;
        emit Changed();
    }
}

void TSchedulerStorage::NotifyChanged()
{
    if (fUpdateCount > 0)
        fChangedInUpdate = true;
    else
        emit Changed();
}

int TSchedulerStorage::IndexOf(qint64 id) const
{
    if (id <= 0)
        return -1;
    for (int i = 0; i < fEvents.size(); ++i)
        if (fEvents[i].ID == id)
            return i;
    return -1;
}

QByteArray TSchedulerStorage::Serialize() const
{
    QByteArray payload;
    TWriter w(payload);
    w.U32(static_cast<quint32>(fEvents.size()));
    for (const TSchedulerEvent &e : fEvents) {
        QByteArray record;
        TWriter rw(record);
        WriteEvent(rw, e);
        w.U32(static_cast<quint32>(record.size()));
        payload.append(record);
    }
    QByteArray out = kMagic;
    TWriter hw(out);
    hw.U32(kVersion);
    hw.U32(static_cast<quint32>(payload.size()));
    hw.U32(static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef *>(payload.constData()), static_cast<uInt>(payload.size()))));
    out.append(payload);
    return out;
}

bool TSchedulerStorage::Deserialize(const QByteArray &bytes, QList<TSchedulerEvent> &events)
{
    if (bytes.size() < kHeaderSize || !bytes.startsWith(kMagic))
        return false;
    TReader header(bytes, kMagic.size(), kHeaderSize);
    const quint32 version = header.U32();
    const quint32 payloadSize = header.U32();
    const quint32 crc = header.U32();
    if (!header.Ok() || version != kVersion || payloadSize != static_cast<quint64>(bytes.size() - kHeaderSize))
        return false;
    const char *payload = bytes.constData() + kHeaderSize;
    if (crc32(0, reinterpret_cast<const Bytef *>(payload), payloadSize) != crc)
        return false;

    TReader r(bytes, kHeaderSize, bytes.size());
    const quint32 count = r.U32();
    if (!r.Ok() || count > r.Left() / (4 + kMinRecordSize))
        return false;
    QList<TSchedulerEvent> read;
    read.reserve(count);
    QSet<qint64> ids; // a set, not a scan of the events read so far: a large file must not take hours
    ids.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const quint32 size = r.U32();
        if (!r.Ok() || size < kMinRecordSize || size > static_cast<quint64>(r.Left()))
            return false;
        TReader rr(bytes, r.Pos(), r.Pos() + size);
        TSchedulerEvent e;
        if (!ReadEvent(rr, e) || rr.Left() != 0)
            return false;
        if (ids.contains(e.ID))
            return false;
        ids.insert(e.ID);
        read.append(std::move(e));
        r.Skip(size);
    }
    if (r.Left() != 0)
        return false;
    events = std::move(read);
    return true;
}

bool TSchedulerStorage::SaveToFile(const QString &path, QString *error)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    if (!fUnreadablePath.isEmpty() && fUnreadablePath == target && QFileInfo::exists(target)) {
        // The file we could not read may still be the user's data: keep it under another name.
        QString aside = target + QStringLiteral(".unreadable");
        for (int n = 1; QFileInfo::exists(aside); ++n)
            aside = target + QStringLiteral(".unreadable.") + QString::number(n);
        if (!QFile::rename(target, aside)) {
            if (error)
                *error = QStringLiteral(u"Не удалось переименовать нечитаемый файл календаря «%1» в «%2»")
                             .arg(target, aside);
            return false;
        }
        fSetAsidePath = aside;
    }
    if (fUnreadablePath == target)
        fUnreadablePath.clear();
    return WriteFileAtomically(target, Serialize(), error);
}

TSchedulerStorage::TLoadResult TSchedulerStorage::LoadFromFile(const QString &path)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    TLoadResult result = TLoadResult::Loaded;
    QList<TSchedulerEvent> read;
    if (!QFileInfo::exists(target)) {
        result = TLoadResult::Missing;
    } else {
        // A file larger than the memory to be had fails to read like any unreadable one (ReadWholeFile), and
        // the decoder sizes nothing beyond what the bytes hold.
        QByteArray bytes;
        if (!ReadWholeFile(target, bytes) || !Deserialize(bytes, read)) {
            read.clear();
            result = TLoadResult::Unreadable;
        }
    }
    fUnreadablePath = result == TLoadResult::Unreadable ? target : QString();
    fEvents = std::move(read);
    fNextID = 1;
    for (const TSchedulerEvent &e : fEvents)
        fNextID = std::max(fNextID, e.ID + 1);
    NotifyChanged();
    return result;
}

} // namespace sprout
