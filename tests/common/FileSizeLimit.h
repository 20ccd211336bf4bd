#pragma once
// A write that fails half-way, made without file permissions (root ignores those): the process may write no
// more than the given bytes into any file while the limit stands, so a larger content cannot be written out.

#include <csignal>

#include <sys/resource.h>

namespace sprouttest {

class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &fOld);
        fOldSignal = ::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of ending the process
        rlimit limit = fOld;
        limit.rlim_cur = bytes;
        fSet = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &fOld);
        ::signal(SIGXFSZ, fOldSignal);
    }
    bool Set() const { return fSet; }

private:
    rlimit fOld{};
    sighandler_t fOldSignal = SIG_DFL;
    bool fSet = false;
};

} // namespace sprouttest
