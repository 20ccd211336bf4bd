// Part of the start-up benchmark's floor: a journal.dat read and decoded in a process of its own, its heap set
// up as the journal program sets it up, so that the memory the journal takes is fresh as in a real start (the
// kernel hands out every new page zeroed). Prints "decode NANOSECONDS".
//   bench_app_decode JOURNAL_DAT
#include "engine/encoding/DynArray.h"
#include "platform/heap/LargePages.h"

#include <QString>

#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s JOURNAL_DAT\n", argv[0]);
        return 2;
    }
    sprout::UseLargePageHeap(sprout::kProgramHeapRoom);
    const QString path = QString::fromLocal8Bit(argv[1]);
    timespec from{}, to{};
    clock_gettime(CLOCK_MONOTONIC, &from);
    sprout::TSproutholdProjects loaded;
    const bool ok = sprout::LoadArrayFromFile(path, loaded);
    clock_gettime(CLOCK_MONOTONIC, &to);
    if (!ok)
        return 1;
    std::printf("decode %lld\n", (to.tv_sec - from.tv_sec) * 1000000000LL + (to.tv_nsec - from.tv_nsec));
    return 0;
}
