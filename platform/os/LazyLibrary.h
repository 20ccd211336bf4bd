#pragma once
// A shared library opened when a feature first needs it rather than at program start. Linking libcurl or
// OpenSSL makes the dynamic loader map and bind them and their dozens of dependencies before main() runs,
// for features (the update check, the forum export, a signature check) that most runs never use.
//
// The functions used are listed in a table of pointers typed from the library's own header, so every call
// is checked by the compiler as a direct one would be:
//
//     #define SPROUT_ZLIB_FUNCTIONS(F) F(zlibVersion) F(compress2)
//     SPROUT_LAZY_TABLE(TZlib, SPROUT_ZLIB_FUNCTIONS)
//     TLazyLibrary<TZlib> gZlib("libz.so.1");
//     if (const TZlib *z = gZlib.Open(&error))
//         z->compress2(...);

#include <QString>

#include <mutex>
#include <vector>

namespace sprout {

// One function of a table: its name in the library and the pointer it is stored in.
struct TLibraryFunction
{
    const char *Name;
    void **Slot;
};

// Opens fileName (a library's soname) and resolves every function; false with the reason in *error when the
// library is missing or lacks one of them, and then nothing of it stays loaded.
bool OpenLibraryFunctions(const char *fileName, const std::vector<TLibraryFunction> &functions, QString *error);

// A table named type of the functions that list(F) names as F(name) F(name) ...: one pointer member per
// function, typed from its declaration, and Slots() for TLazyLibrary.
#define SPROUT_LAZY_TABLE(type, list)                                                                          \
    struct type                                                                                                \
    {                                                                                                          \
        list(SPROUT_LAZY_MEMBER) std::vector<::sprout::TLibraryFunction> Slots()                               \
        {                                                                                                      \
            return {list(SPROUT_LAZY_SLOT)};                                                                   \
        }                                                                                                      \
    };
#define SPROUT_LAZY_MEMBER(name) decltype(&::name) name = nullptr;
#define SPROUT_LAZY_SLOT(name) ::sprout::TLibraryFunction{#name, reinterpret_cast<void **>(&this->name)},

// The table of TTable (a SPROUT_LAZY_TABLE), filled on the first Open() that succeeds.
// Once open the library is never closed. A failed open is tried again on the next use, so a package
// installed meanwhile is found. Safe to call from any thread.
template <typename TTable> class TLazyLibrary
{
public:
    explicit TLazyLibrary(const char *fileName) : fFileName(fileName) {}
    TLazyLibrary(const TLazyLibrary &) = delete;
    TLazyLibrary &operator=(const TLazyLibrary &) = delete;

    // The filled table, or null with the reason in *error.
    const TTable *Open(QString *error = nullptr)
    {
        const std::lock_guard<std::mutex> lock(fLock);
        if (!fOpen)
            fOpen = OpenLibraryFunctions(fFileName, fTable.Slots(), error);
        return fOpen ? &fTable : nullptr;
    }
    // The table itself, for a pointer kept at hand: its functions may be called only once an Open() has
    // succeeded (on any thread, after that Open returned).
    const TTable &Table() const { return fTable; }

private:
    const char *fFileName;
    std::mutex fLock;
    bool fOpen = false;
    TTable fTable;
};

} // namespace sprout
