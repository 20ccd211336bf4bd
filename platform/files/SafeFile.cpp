#include "platform/files/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <new>

namespace sprout {

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile would follow the link and replace whatever it points at.
    if (QFileInfo(path).isSymLink()) {
        if (error)
            *error = QStringLiteral(u"Файл «%1» является символической ссылкой и не будет записан").arg(path);
        return false;
    }
    QSaveFile file(path);
    // Without this a failed commit could fall back to writing the target in place.
    file.setDirectWriteFallback(false);
    // Unbuffered: a buffered write that the file system cuts short (disk full, file size limit) is flushed at
    // commit, where Qt drops the rest unseen and the shortened file would replace the whole one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        if (error) {
            *error = file.error() != QFileDevice::NoError
                         ? file.errorString()
                         : QStringLiteral("%1: only %2 of %3 bytes could be written").arg(path).arg(qMax<qint64>(written, 0)).arg(bytes.size());
        }
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool WriteFileIfChanged(const QString &path, const QByteArray &bytes, bool *written, QString *error)
{
    QFile file(path);
    // A link is never taken as the file: WriteFileAtomically refuses it.
    if (!QFileInfo(path).isSymLink() && file.size() == bytes.size() && file.open(QIODevice::ReadOnly)
        && file.readAll() == bytes)
        return true;
    if (written)
        *written = true;
    return WriteFileAtomically(path, bytes, error);
}

bool ReadWholeFile(const QString &path, QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A file larger than the memory to be had (a damaged file system can give a file any size) fails to read
    // like any unreadable file, instead of ending the program.
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc &) {
        bytes.clear();
        if (error)
            *error = QStringLiteral("%1: the file (%2 bytes) is larger than the memory to be had")
                         .arg(path)
                         .arg(file.size());
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool SetFileAside(const QString &path, QString *aside, QString *error, const QString &suffix)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QString name = path + suffix;
    for (int n = 1; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = path + suffix + QLatin1Char('.') + QString::number(n);
    if (!QFile::rename(path, name)) {
        if (error)
            *error = QStringLiteral(u"Не удалось переименовать нечитаемый файл «%1» в «%2»").arg(path, name);
        return false;
    }
    if (aside)
        *aside = name;
    return true;
}

void TUnreadableFileGuard::Loaded(const QString &path, bool ok)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    fUnreadable = !ok && QFileInfo::exists(target) ? target : QString();
    fSetAside.clear();
}

bool TUnreadableFileGuard::BeforeSave(const QString &path, QString *error) const
{
    if (fUnreadable.isEmpty())
        return true;
    // A project moved by save as takes the unreadable file along: the file of its name at the new place is
    // that file, and the save there must not replace it either.
    const QFileInfo target(path);
    if (fUnreadable != target.absoluteFilePath() && QFileInfo(fUnreadable).fileName() != target.fileName())
        return true;
    if (!SetFileAside(target.absoluteFilePath(), &fSetAside, error))
        return false;
    fUnreadable.clear();
    return true;
}

} // namespace sprout
