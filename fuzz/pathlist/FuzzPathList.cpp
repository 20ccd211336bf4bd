// Feeds outside bytes to the path-list reader as a file. Whatever was read must survive being written back
// and read again once it has been through one such round (text that is no valid UTF-16 becomes "?" on the
// first write, and a first path that starts with U+FEFF loses it as a byte-order mark).

#include "fuzz/common/FuzzFiles.h"
#include "ui/main/ProjectLists.h"

#include <cstdint>
#include <cstdlib>

using namespace sprout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = sproutfuzz::WriteScratch("list.txt", reinterpret_cast<const char *>(data), size);
    const QStringList paths = ReadPathList(path);
    TRecentList recent;
    recent.SetItems(paths);
    if (!paths.isEmpty())
        recent.Add(paths.constLast());
    if (!WritePathList(path, paths))
        std::abort();
    const QStringList once = ReadPathList(path);
    if (!once.isEmpty() && once.constFirst().startsWith(QChar(0xFEFF)))
        return 0;
    if (!WritePathList(path, once) || ReadPathList(path) != once)
        std::abort();
    return 0;
}
