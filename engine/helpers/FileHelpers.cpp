/*
 * Wraps Qt folder and file calls for the engine. It finds the temporary and Documents folders,
 * deletes a path recursively, lists entries by wildcard and picks the next numbered file name.
 * Deletion refuses empty, relative and root paths before touching anything.
 * GetUniqueNumberedFileName reads the folder listing once, collects every taken name case-folded,
 * counts the files, and then searches upward from a starting number.
 */
#include "engine/helpers/FileHelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <limits>

namespace sprout {

namespace {

// Adds "/" only when it is missing, so callers may pass either form.
QString WithTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A whole number: decimal digits only, fitting a signed 64-bit value.
bool ParseWholeNumber(const QString &text, qint64 &value)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Digits-only text that overflows 64 bits makes toLongLong fail, so such a name is not treated
    // as a number.
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

// The name less a final extension of at most five characters.
QString WithoutShortExtension(const QString &name)
{
    // An extension of up to five characters is cut: in "12.jpeg" the dot is at 2 and the size is
    // 7, giving "12"; a longer tail keeps the name whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && dot >= name.size() - 6)
        return name.left(dot);
    return name;
}

} // namespace

QString GetTempFolder()
{
    return WithTrailingSlash(QDir::tempPath());
}

QString GetMyDocumentsFolder()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Trailing slashes are stripped, but a lone "/" is kept.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool DeleteFolderTree(const QString &folder)
{
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return false;
    const QString clean = QDir::cleanPath(folder);
    // Also refuses a path that resolves to the root, such as a link pointing there.
    if (clean == QLatin1String("/") || QFileInfo(clean).canonicalFilePath() == QLatin1String("/"))
        return false;
    const QFileInfo info(clean);
    // A dangling link does not exist yet is still a link, so it is removed below; only a truly
    // missing path counts as already done.
    if (!info.exists() && !info.isSymLink())
        return true;
    // A link to a folder is removed as a link, without entering the folder it points to.
    if (info.isDir() && !info.isSymLink())
        return QDir(clean).removeRecursively();
    return QFile::remove(clean);
}

QString GetUniqueNumberedFileName(const QString &folder, const QString &ext, const QStringList &alsoTaken)
{
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);

    QSet<QString> taken; // every entry name, case-folded
    qint64 files = 0;
    for (const QFileInfo &e : entries) {
        taken.insert(e.fileName().toCaseFolded());
        if (!e.isDir())
            ++files;
    }
    for (const QString &name : alsoTaken)
        taken.insert(name.toCaseFolded());
    qint64 max = 0;
    // Only numbers at or above the file count raise the start. Files "1.jpg", "2.jpg" and "7.jpg"
    // give count 3 and max 7, so the result is "8.jpg". With "a.jpg", "b.jpg" and "1.jpg" the 1 is
    // ignored and "4.jpg" follows.
    for (const QFileInfo &e : entries) {
        if (e.isDir())
            continue;
        qint64 v = 0;
        if (ParseWholeNumber(WithoutShortExtension(e.fileName()), v) && v >= files && v > max)
            max = v;
    }
    qint64 k = qMax(files, max);
    const QString base = WithTrailingSlash(folder);
    QString name;
    do {
        // Returns an empty string rather than letting k overflow.
        if (k == std::numeric_limits<qint64>::max())
            return QString();
        ++k;
        name = QString::number(k) + ext;
    } while (taken.contains(name.toCaseFolded()));
    return base + name;
}

void ListFilesByMask(const QString &folder, const QString &mask, QStringList &list)
{
    QDirIterator it(folder, QStringList{mask},
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        list.append(it.fileName());
    }
}

} // namespace sprout
