// Feeds outside text (UTF-16 from the bytes) to the comma-text reader. Whatever it reads must come back
// unchanged through one write and read.

#include "ui/forum/ForumTemplates.h"

#include <cstdint>
#include <cstdlib>

using namespace sprout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    const QStringList lines = CommaTextToList(text);
    if (CommaTextToList(ListToCommaText(lines)) != lines)
        std::abort();
    return 0;
}
