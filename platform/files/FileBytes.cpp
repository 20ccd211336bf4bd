#include "platform/files/FileBytes.h"

#include "platform/files/FileError.h"

#include <QFile>

namespace sprout {

TFileBytes::~TFileBytes() { Release(); }

void TFileBytes::Release()
{
    fLarge.reset();
    fSmall.clear();
    fSize = 0;
}

bool TFileBytes::Read(const QString &path, QString *error)
{
    Release();
    // Unbuffered: the bytes go straight into their block, in as few reads as the system allows.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = FileErrorReason(file);
        return false;
    }
    const qint64 size = file.size();
    char *data = nullptr;
    if (size >= qint64(kLargeFile)) {
        auto large = std::make_unique<THugePageBlock>(std::size_t(size));
        if (large->Data()) {
            fLarge = std::move(large);
            data = fLarge->Data();
        }
    }
    if (!data) {
        // A small file, or no private block to be had for a large one: the heap.
        fSmall = QByteArray(qsizetype(size), Qt::Uninitialized);
        data = fSmall.data();
    }
    // The size seen at the start: a file that grows meanwhile is read as it was, one that shrinks as it is.
    std::size_t got = 0;
    while (got < std::size_t(size)) {
        const qint64 n = file.read(data + got, size - qint64(got));
        if (n < 0) {
            if (error)
                *error = FileErrorReason(file);
            Release();
            return false;
        }
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    if (!fLarge)
        fSmall.truncate(qsizetype(got));
    fSize = got;
    return true;
}

} // namespace sprout
