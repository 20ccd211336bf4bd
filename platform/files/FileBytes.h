#pragma once

#include "platform/heap/HugePageBlock.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

namespace sprout {

// The whole content of a file, read into memory. A file of up to kLargeFile comes from the heap, which
// hands out freed blocks of that size again without new page faults (and whose top the program advises
// for huge pages). A larger one goes into memory of its own that the system may back with huge pages:
// reading a journal of a hundred megabytes then costs a few page faults instead of one per 4 KiB, which on
// some machines is most of the time a load takes.
class TFileBytes
{
public:
    TFileBytes() = default;
    TFileBytes(const TFileBytes &) = delete;
    TFileBytes &operator=(const TFileBytes &) = delete;
    ~TFileBytes();

    // False (with a reason in *error when given) when the file does not exist or cannot be read whole.
    bool Read(const QString &path, QString *error = nullptr);

    const char *Data() const { return fLarge ? fLarge->Data() : fSmall.constData(); }
    std::size_t Size() const { return fSize; }

    // Files from this size on are read into huge-page memory of their own: the C library's heap maps blocks
    // of this size and more one by one anyway, afresh each time.
    static constexpr std::size_t kLargeFile = std::size_t(32) << 20;

private:
    void Release();

    QByteArray fSmall;
    std::unique_ptr<THugePageBlock> fLarge;
    std::size_t fSize = 0;
};

} // namespace sprout
