#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace sprout {

// A Windows colour value: 0x00BBGGRR.
using TSchedulerColor = quint32;
// The label colour of an event nobody coloured: drawn in the calendar's default event colour.
constexpr TSchedulerColor kSchedulerDefaultColor = 0x20000000;

enum class TRecurrenceKind : quint8 { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

// How a recurring event repeats. The pattern starts at the event's own Start; each occurrence lasts
// Finish - Start.
struct TSchedulerRecurrence
{
    TRecurrenceKind Kind = TRecurrenceKind::Daily;
    qint32 Periodicity = 1;    // every Periodicity days, weeks, months or years (at least 1)
    quint8 WeekDays = 0;       // weekly: bit 0 = Monday ... bit 6 = Sunday; 0 = the start's weekday
    qint32 DayNumber = 0;      // monthly, yearly: day of the month (1-31); 0 = the start's day
    qint32 Month = 0;          // yearly: month (1-12); 0 = the start's month
    qint32 Count = -1;         // number of occurrences; -1 = no limit by count
    std::optional<double> Until; // last day (day count) an occurrence may start on; none = no end date

    bool operator==(const TSchedulerRecurrence &) const = default;
};

// One calendar event. Start and Finish are day counts from 1899-12-30 (fraction = time of day), kept as
// the exact doubles they were given; for an all-day event Finish is the first moment after it.
struct TSchedulerEvent
{
    qint64 ID = 0; // 0 until posted to a storage
    double Start = 0;
    double Finish = 0;
    bool AllDayEvent = false;
    TSchedulerColor LabelColor = kSchedulerDefaultColor;
    QString Caption;
    QString Message;
    std::optional<qint32> IconIndex; // custom field "IconIndex"; no value = no picture
    std::optional<QString> Uid;      // custom field "uid"; no value is not the same as ""
    std::optional<TSchedulerRecurrence> Recurrence; // none = a plain event

    // The custom fields by their declared names ("IconIndex", "uid"): a null QVariant when the field
    // has no value. An unknown name reads as null and cannot be set.
    QVariant CustomField(const QString &name) const;
    bool SetCustomField(const QString &name, const QVariant &value);

    bool operator==(const TSchedulerEvent &) const = default;
};

// The event store of a calendar: events with IDs given when posted, period queries, an update bracket
// that gathers change notifications, and the file calendar.dat.
class TSchedulerStorage : public QObject
{
    Q_OBJECT

public:
    enum class TLoadResult {
        Loaded,     // the file was read
        Missing,    // no file: the calendar is empty
        Unreadable, // not our format or damaged: the calendar is empty; the file is moved aside before
                    // the first save to the same path
    };

    explicit TSchedulerStorage(QObject *parent = nullptr);

    static QStringList CustomFieldNames(); // "IconIndex", "uid"

    // A new, unposted event (ID 0) with the storage's defaults.
    TSchedulerEvent CreateEvent() const;
    // Stores the event: a new one (ID 0) gets the next ID, written back into it; a posted one replaces
    // the stored event of its ID. False, storing nothing, when its ID is not stored (an event deleted
    // meanwhile) or the event cannot be stored (a day count that is not a finite number, a recurrence
    // out of its ranges).
    bool PostEvent(TSchedulerEvent &event);
    // The stored event of that ID, or nullptr.
    const TSchedulerEvent *FindEventByID(qint64 id) const;
    bool DeleteEvent(qint64 id);
    void Clear();

    int EventCount() const { return static_cast<int>(fEvents.size()); }
    const QList<TSchedulerEvent> &Events() const { return fEvents; } // in posting order

    // The events of the days from the date of start to the date of finish, both included: every event
    // [Start, Finish) that overlaps [start's day, finish's day + 1), and an event of zero length that
    // lies within it. Recurring events give one entry per occurrence (same ID, Start and Finish of the
    // occurrence). Ordered by Start, then ID.
    QList<TSchedulerEvent> GetEvents(double start, double finish) const;

    // Update bracket: changes inside report one Changed() when the outermost bracket closes.
    void BeginUpdate();
    void EndUpdate();

    bool SaveToFile(const QString &path, QString *error = nullptr);
    TLoadResult LoadFromFile(const QString &path);

    // The bytes of calendar.dat for the current events, and their reading (false on any fault, events
    // untouched then).
    QByteArray Serialize() const;
    static bool Deserialize(const QByteArray &bytes, QList<TSchedulerEvent> &events);

    // Where an unreadable file was moved by the last save, empty when none was.
    QString SetAsidePath() const { return fSetAsidePath; }

signals:
    void Changed();

private:
    void NotifyChanged();
    int IndexOf(qint64 id) const;

    QList<TSchedulerEvent> fEvents;
    qint64 fNextID = 1;
    int fUpdateCount = 0;
    bool fChangedInUpdate = false;
    QString fUnreadablePath; // a file found unreadable at load, still to be moved aside
    QString fSetAsidePath;
};

// Occurrence starts of a recurring event that begin before periodEnd and whose span reaches periodStart
// (the event itself when it does not recur, or when its pattern has none at all); used by the period query
// and the views.
QList<double> OccurrenceStarts(const TSchedulerEvent &event, double periodStart, double periodEnd);

// False for a recurring event whose pattern has no occurrence at all (it ends before it starts); such an
// event is shown once, at its own start.
bool HasOccurrence(const TSchedulerEvent &event);

// How many times the event happens: 1 for a plain event, -1 for a pattern without an end.
int OccurrenceCount(const TSchedulerEvent &event);

} // namespace sprout
