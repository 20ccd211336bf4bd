#pragma once
// Seams of the programs that a test replaces for the life of a scope.

#include "platform/base/NetworkSettings.h"

#include <QString>

#include <functional>

namespace sprout {

// Puts back what it was given to put back when the scope ends.
class TScopedSeam
{
public:
    explicit TScopedSeam(std::function<void()> putBack);
    ~TScopedSeam();
    TScopedSeam(const TScopedSeam &) = delete;
    TScopedSeam &operator=(const TScopedSeam &) = delete;

private:
    std::function<void()> fPutBack;
};

// The network settings in use are these while one of these lives.
class TScopedNetworkSettings : public TScopedSeam
{
public:
    explicit TScopedNetworkSettings(const TNetworkSettings &settings);
};

// OwnLibraryFolder() gives another folder while one of these lives.
class TScopedOwnLibraryFolder : public TScopedSeam
{
public:
    explicit TScopedOwnLibraryFolder(const QString &folder);
};

} // namespace sprout
