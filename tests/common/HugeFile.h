#pragma once
// A data file larger than the memory to be had, as a damaged file system can give: a sparse file of 64 GiB
// whose first bytes are a good file, and a cap on the test's own address space, so that no machine can read
// the file into memory while a load runs. Tests check that such a file fails to load instead of ending the
// program.

#include "Sanitizer.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace sprouttest {

constexpr qint64 kHugeFileSize = qint64(64) << 30;

// Writes the bytes to the file and makes it kHugeFileSize long; the file system holds only the bytes. False,
// with the reason, where the file system cannot hold such a file.
inline bool WriteHugeSparseFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.resize(kHugeFileSize)) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Caps the address space at what is in use now plus 2 GiB while it lives, and takes the cap off again.
class TAddressSpaceCap
{
public:
    TAddressSpaceCap()
    {
        if (::getrlimit(RLIMIT_AS, &fOld) != 0)
            return;
        std::size_t used = 0; // in bytes
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0)
                used = std::size_t(std::stoull(line.substr(7))) * 1024;
        if (used == 0)
            return;
        struct rlimit capped = fOld;
        capped.rlim_cur = rlim_t(used) + (rlim_t(2) << 30);
        if (fOld.rlim_cur != RLIM_INFINITY && fOld.rlim_cur < capped.rlim_cur)
            capped.rlim_cur = fOld.rlim_cur;
        fCapped = ::setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~TAddressSpaceCap()
    {
        if (fCapped)
            ::setrlimit(RLIMIT_AS, &fOld);
    }
    TAddressSpaceCap(const TAddressSpaceCap &) = delete;
    TAddressSpaceCap &operator=(const TAddressSpaceCap &) = delete;

    bool Capped() const { return fCapped; }

private:
    struct rlimit fOld {};
    bool fCapped = false;
};

// How a read under the cap ended.
enum class TCappedRun { Returned, NotCapped, Threw };

// Runs read() with the address space capped; a throw is what would end the program. Nothing is run when no
// cap can be set, since the whole file could then be read into memory.
template <class Read> TCappedRun RunWithAddressSpaceCapped(Read &&read)
{
    TAddressSpaceCap cap;
    if (!cap.Capped())
        return TCappedRun::NotCapped;
    try {
        read();
    } catch (...) {
        return TCappedRun::Threw;
    }
    return TCappedRun::Returned;
}

} // namespace sprouttest
