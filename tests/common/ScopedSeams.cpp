/*
 * Each seam keeps a put-back action from construction and runs it in its destructor, so a global
 * setting returns when the scope ends.
 */
#include "ScopedSeams.h"

#include "platform/os/OwnLibrary.h"

namespace sprout {

TScopedSeam::TScopedSeam(std::function<void()> putBack) : fPutBack(std::move(putBack)) {}

TScopedSeam::~TScopedSeam() { fPutBack(); }

// The put-back clears the settings with nullptr; it does not bring back whatever was set before.
TScopedNetworkSettings::TScopedNetworkSettings(const TNetworkSettings &settings)
    : TScopedSeam([] { SetNetworkSettings(nullptr); })
{
    SetNetworkSettings(&settings);
}

// The lambda captures what SetOwnLibraryFolder returns while installing the test folder and passes
// that value back on destruction.
TScopedOwnLibraryFolder::TScopedOwnLibraryFolder(const QString &folder)
    : TScopedSeam([before = SetOwnLibraryFolder(folder)] { SetOwnLibraryFolder(before); })
{
}

} // namespace sprout
