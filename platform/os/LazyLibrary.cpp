/*
 * Loads a shared library with dlopen and fills each function pointer of a table by dlsym, all or
 * nothing: on any failure every slot is null again and the reason is reported.
 */
#include "platform/os/LazyLibrary.h"

#include <dlfcn.h>

namespace sprout {

bool OpenLibraryFunctions(const char *fileName, const std::vector<TLibraryFunction> &functions, QString *error)
{
    // Clears every slot, not only the failing one, so a partly filled table is never left behind.
    const auto fail = [&](const QString &text) {
        for (const TLibraryFunction &f : functions)
            *f.Slot = nullptr;
        if (error)
            *error = text;
        return false;
    };
    // Local binding: the library's symbols serve only the table, never another library's look-ups.
    void *handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *reason = ::dlerror();
        return fail(QStringLiteral("%1 cannot be loaded: %2")
                        .arg(QString::fromUtf8(fileName), QString::fromLocal8Bit(reason ? reason : "unknown error")));
    }
    for (const TLibraryFunction &f : functions) {
        ::dlerror();
        *f.Slot = ::dlsym(handle, f.Name);
        // A symbol that resolves to null counts as missing; the library is closed before failing.
        if (!*f.Slot) {
            ::dlclose(handle);
            return fail(QStringLiteral("%1 has no function %2").arg(QString::fromUtf8(fileName), QString::fromUtf8(f.Name)));
        }
    }
    return true;
}

} // namespace sprout
