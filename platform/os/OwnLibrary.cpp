/*
 * Finds the program's own libraries in a single folder, the running program's unless one was set,
 * and loads one entry point from a file there by its absolute path. Each failure becomes a Russian
 * reason that is logged and, when asked for, handed back.
 */
#include "platform/os/OwnLibrary.h"

#include "platform/os/LazyLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace sprout {
namespace {

// A function-local static, so the override exists before any first call; empty means no override.
QString &FolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString OwnLibraryFolder()
{
    return FolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : FolderOverride();
}

// std::exchange returns the earlier override, so a caller can put it back by setting what it got.
QString SetOwnLibraryFolder(const QString &folder) { return std::exchange(FolderOverride(), folder); }

QFunctionPointer OwnLibraryEntry(const QString &fileName, const char *symbol, QString *error)
{
    const QString folder = OwnLibraryFolder();
    QString reason;
    QFunctionPointer entry = nullptr;
    if (folder.isEmpty()) {
        reason = QStringLiteral(u"Не удалось определить папку программы, в которой лежит %1.").arg(fileName);
    } else {
        const QString path = QDir(folder).absoluteFilePath(fileName);
        if (!QFileInfo(path).isFile()) {
            reason = QStringLiteral(u"Файл %1 не найден.").arg(path);
        } else {
            // An absolute name: exactly this file is loaded, no search path is looked at.
            void *found = nullptr;
            if (OpenLibraryFunctions(QFile::encodeName(path).constData(), {{symbol, &found}}, &reason))
                entry = reinterpret_cast<QFunctionPointer>(found);
        }
    }
    // Reached with reason filled by one of the branches above whenever no entry was found.
    if (!entry) {
        qWarning("%s", qUtf8Printable(reason));
        if (error)
            *error = reason;
    }
    return entry;
}

} // namespace sprout
