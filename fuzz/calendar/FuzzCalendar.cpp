// Feeds outside bytes to the calendar.dat reader. With the first byte odd, the rest is taken as the payload
// and given a valid header (length and checksum), so the fuzzer gets past the checksum to the records.
// A file that loads must hold only events the storage accepts, save back to the same bytes, and answer
// period queries around its events.

#include "fuzz/common/FuzzFiles.h"
#include "platform/scheduler/SchedulerStorage.h"

#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <zlib.h>

using namespace sprout;

namespace {

QByteArray WithHeader(const char *payload, std::size_t size)
{
    QByteArray out("SPRTCAL\x1a", 8);
    char b[4];
    qToLittleEndian<quint32>(1, b);
    out.append(b, 4);
    qToLittleEndian<quint32>(quint32(size), b);
    out.append(b, 4);
    qToLittleEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(payload), uInt(size))), b);
    out.append(b, 4);
    out.append(payload, qsizetype(size));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const QByteArray bytes = (data[0] & 1) ? WithHeader(rest, size - 1) : QByteArray(rest, qsizetype(size - 1));

    QList<TSchedulerEvent> events;
    if (!TSchedulerStorage::Deserialize(bytes, events)) {
        if (!events.isEmpty())
            std::abort();
        return 0;
    }
    const QString path = sproutfuzz::WriteScratch("calendar.dat", bytes.constData(), std::size_t(bytes.size()));
    TSchedulerStorage storage;
    if (storage.LoadFromFile(path) != TSchedulerStorage::TLoadResult::Loaded || storage.Events() != events)
        std::abort();
    if (storage.Serialize() != bytes)
        std::abort();
    for (qsizetype i = 0; i < events.size() && i < 4; ++i) {
        TSchedulerEvent copy = events[i];
        if (!storage.PostEvent(copy))
            std::abort();
        const double day = std::floor(events[i].Start);
        storage.GetEvents(day - 3, day + 40);
    }
    TSchedulerEvent fresh = storage.CreateEvent();
    fresh.Start = 45000;
    fresh.Finish = 45001;
    if (storage.PostEvent(fresh) && (fresh.ID <= 0 || storage.FindEventByID(fresh.ID) == nullptr))
        std::abort();
    return 0;
}
