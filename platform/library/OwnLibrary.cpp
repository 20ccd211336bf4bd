/*
 * Loads one function from a shared library expected in the program's own folder. OwnLibraryFolder
 * returns the executable's folder unless a TScopedOwnLibraryFolder override is active.
 * OwnLibraryEntry builds an absolute path, checks that the file exists, loads it and resolves the
 * symbol. On any failure it logs a Russian message and also hands that message to the caller. The
 * scoped type swaps the process-wide override and restores the previous value on destruction, so
 * nested scopes unwind in reverse order.
 */
#include "platform/library/OwnLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace sprout {
namespace {

QString &FolderOverride()
{
    // Empty means no override is active.
    static QString folder;
    return folder;
}

} // namespace

QString OwnLibraryFolder()
{
    return FolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : FolderOverride();
}

// Returns null on every failure. QLibrary leaves the library loaded when its object is destroyed,
// so the returned pointer stays usable.
QFunctionPointer OwnLibraryEntry(const QString &fileName, const char *symbol, QString *error)
{
    const QString folder = OwnLibraryFolder();
    QString reason;
    QFunctionPointer entry = nullptr;
    if (folder.isEmpty()) {
        reason = QStringLiteral(u"Не удалось определить папку программы, в которой лежит %1.").arg(fileName);
    } else {
        const QString path = QDir(folder).absoluteFilePath(fileName);
        const QString shown = QDir::toNativeSeparators(path);
        if (!QFileInfo(path).isFile()) {
            reason = QStringLiteral(u"Файл %1 не найден.").arg(shown);
        } else {
            // An absolute name: QLibrary loads exactly this file and searches no path for it.
            QLibrary library(path);
            if (!library.load())
                reason = QStringLiteral(u"Не удалось загрузить %1: %2").arg(shown, library.errorString());
            else if (!(entry = library.resolve(symbol)))
                reason = QStringLiteral(u"В %1 нет функции %2: файл не от этой версии программы.")
                             .arg(shown, QString::fromLatin1(symbol));
        }
    }
    // The message is logged whether or not the caller asked for it.
    if (!entry) {
        qWarning("%s", qUtf8Printable(reason));
        if (error)
            *error = reason;
    }
    return entry;
}

// The previous override is copied before the new one is set, so the destructor restores exactly
// that value.
TScopedOwnLibraryFolder::TScopedOwnLibraryFolder(const QString &folder) : fBefore(FolderOverride())
{
    FolderOverride() = folder;
}

TScopedOwnLibraryFolder::~TScopedOwnLibraryFolder() { FolderOverride() = fBefore; }

} // namespace sprout
