// Feeds outside bytes to the decoder of each top-level array: the first byte picks the array, the rest is
// the file. A load must either fail and leave the array empty, or succeed and encode back to a blob that
// decodes to the same bytes again.

#include "engine/encoding/DynArray.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace sprout;

namespace {

template <class Arr> void Check(const char *data, std::size_t size)
{
    Arr array;
    std::size_t pos = 0;
    if (!LoadArray(data, size, array, &pos)) {
        if (!array.isEmpty() || pos != 0)
            std::abort();
        return;
    }
    if (pos > size)
        std::abort();
    const QByteArray again = SaveArray(array);
    if (qint64(again.size()) != ArraySavedSize(array))
        std::abort();
    Arr back;
    if (!LoadArray(again, back) || SaveArray(back) != again)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char *blob = reinterpret_cast<const char *>(data + 1);
    const std::size_t blobSize = size - 1;
    switch (data[0] % 5) {
    case 0:
        Check<TSproutholdProjects>(blob, blobSize);
        break;
    case 1:
        Check<TSproutholdCharts>(blob, blobSize);
        break;
    case 2:
        Check<TSchemeItems>(blob, blobSize);
        break;
    case 3:
        Check<TGalleryItems>(blob, blobSize);
        break;
    default:
        Check<TGrowJournalExportTemplates>(blob, blobSize);
        break;
    }
    return 0;
}
