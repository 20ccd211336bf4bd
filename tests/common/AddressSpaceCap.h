#pragma once
// Caps the test's own address space a little above what it uses now, so that reading a file larger than
// memory fails on any machine, and takes the cap off again when it goes out of scope.

#include <sys/resource.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace sprouttest {

class TAddressSpaceCap
{
public:
    // Room beyond the address space in use now.
    explicit TAddressSpaceCap(std::size_t room = std::size_t(2) << 30)
    {
        if (::getrlimit(RLIMIT_AS, &fOld) != 0)
            return;
        std::size_t used = 0; // the address space in use now, in bytes
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0)
                used = std::size_t(std::stoull(line.substr(7))) * 1024;
        if (used == 0)
            return;
        struct rlimit capped = fOld;
        capped.rlim_cur = rlim_t(used + room);
        if (fOld.rlim_cur != RLIM_INFINITY && fOld.rlim_cur < capped.rlim_cur)
            capped.rlim_cur = fOld.rlim_cur;
        fCapped = ::setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~TAddressSpaceCap() { Lift(); }
    TAddressSpaceCap(const TAddressSpaceCap &) = delete;
    TAddressSpaceCap &operator=(const TAddressSpaceCap &) = delete;

    bool Capped() const { return fCapped; }
    void Lift()
    {
        if (fCapped)
            ::setrlimit(RLIMIT_AS, &fOld);
        fCapped = false;
    }

private:
    struct rlimit fOld {};
    bool fCapped = false;
};

} // namespace sprouttest
