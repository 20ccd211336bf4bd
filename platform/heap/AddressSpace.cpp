#include "platform/heap/AddressSpace.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

#include <sys/mman.h>
#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sprout {
namespace {

// Enough for the fills of a window's paint to share; fewer threads leave more room under the cap.
constexpr int kPaintThreads = 2;
constexpr int kThreadStartMs = 10000;

constexpr std::size_t kMiB = std::size_t(1) << 20;

QString Cap(std::size_t cap) { return QString::number(cap / kMiB); }

// True when `bytes` of address space can still be mapped (given back at once).
bool RoomFor(std::size_t bytes)
{
    void *probe = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    ::munmap(probe, bytes);
    return true;
}

} // namespace

std::size_t AddressSpaceCap()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return static_cast<std::size_t>(limit.rlim_cur);
}

void ShareTheHeapUnderAddressSpaceCap()
{
#if defined(__GLIBC__)
    if (AddressSpaceCap() != 0)
        (void)mallopt(M_ARENA_MAX, 1);
#endif
}

bool PrepareForAddressSpaceCap(std::size_t room, QString *why)
{
    const std::size_t cap = AddressSpaceCap();
    if (cap == 0)
        return true;
    // Each piece waits until all have started, so that every one gets a thread of its own. (Shared: a
    // piece may still be waking when this returns.)
    struct TGate
    {
        QSemaphore Started, Release;
    };
    const auto gate = std::make_shared<TGate>();
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(kPaintThreads);
    for (int i = 0; i < kPaintThreads; ++i)
        pool->start([gate] {
            gate->Started.release();
            gate->Release.acquire();
        });
    const bool allStarted = gate->Started.tryAcquire(kPaintThreads, kThreadStartMs);
    gate->Release.release(kPaintThreads);
    if (!allStarted) {
        *why = QStringLiteral(u"адресного пространства (ulimit -v: %1 МБ) не хватает даже на потоки рисования окна")
                   .arg(Cap(cap));
        return false;
    }
    if (!RoomFor(room)) {
        *why = QStringLiteral(u"адресного пространства (ulimit -v: %1 МБ) не хватает на окна и проект: нужно ещё %2 МБ")
                   .arg(Cap(cap), QString::number(room / kMiB));
        return false;
    }
    return true;
}

} // namespace sprout
