#include "platform/files/SafeFile.h"

#include "platform/files/FileError.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sprout {

namespace {

const QString kTemporaryMark = QStringLiteral(".sprouthold-tmp-");

// Renaming over a file frees the replaced file's pages and blocks inside rename() when nothing else holds it
// open: some 4 ms for an 11 MB journal on ext4, on the thread that saves. Held open across the rename, the
// replaced file is freed at its last close instead, which this thread of its own does. Small files cost
// less than the hand-over.
constexpr off_t kReleaseAsideFrom = off_t(1) << 20;

class TReplacedFiles
{
public:
    static TReplacedFiles &Instance()
    {
        static TReplacedFiles files;
        return files;
    }
    // Closes fd on the releasing thread.
    void Close(int fd)
    {
        {
            std::lock_guard lock(fMutex);
            if (!fThread.joinable())
                fThread = std::thread([this] { Run(); });
            fPending.push_back(fd);
        }
        fWake.notify_one();
    }
    void Wait()
    {
        std::unique_lock lock(fMutex);
        fIdle.wait(lock, [this] { return fPending.empty() && !fClosing; });
    }

private:
    // The last closes are still made before the program ends, when static objects are destroyed.
    ~TReplacedFiles()
    {
        {
            std::lock_guard lock(fMutex);
            fStop = true;
        }
        fWake.notify_one();
        if (fThread.joinable())
            fThread.join();
    }
    void Run()
    {
        std::unique_lock lock(fMutex);
        for (;;) {
            fWake.wait(lock, [this] { return fStop || !fPending.empty(); });
            if (fPending.empty())
                return; // stopped, nothing left
            const int fd = fPending.front();
            fPending.pop_front();
            fClosing = true;
            lock.unlock();
            ::close(fd);
            lock.lock();
            fClosing = false;
            if (fPending.empty())
                fIdle.notify_all();
        }
    }

    std::mutex fMutex;
    std::condition_variable fWake, fIdle;
    std::deque<int> fPending;
    bool fClosing = false;
    bool fStop = false;
    std::thread fThread;
};

} // namespace

void WaitForReplacedFilesReleased() { TReplacedFiles::Instance().Wait(); }

bool IsSafeFileTemporaryName(const QString &fileName)
{
    static const QRegularExpression name(QStringLiteral("^.+\\.sprouthold-tmp-[A-Za-z0-9]{6}$"));
    return name.match(fileName).hasMatch();
}

namespace {

// Whether a leftover in a shared folder may go: old enough, and no save holds it. Checked on the open file, so
// a link put in its place is never followed.
bool IsAbandoned(const QByteArray &path, int *fd)
{
    *fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (*fd < 0)
        return false;
    struct stat info {};
    if (::fstat(*fd, &info) != 0 || !S_ISREG(info.st_mode)
        || ::time(nullptr) - info.st_mtime < kLeftoverAgeSeconds)
        return false;
    return ::flock(*fd, LOCK_EX | LOCK_NB) == 0;
}

} // namespace

void RemoveLeftoverTemporaries(const QString &folder, const std::function<bool(const QString &target)> &isOurs,
                               bool shared)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString name = entry.fileName();
        if (entry.isSymLink() || !entry.isFile() || !IsSafeFileTemporaryName(name))
            continue;
        if (!isOurs(name.left(name.lastIndexOf(kTemporaryMark))))
            continue;
        const QByteArray path = QFile::encodeName(entry.absoluteFilePath());
        if (!shared) {
            ::unlink(path.constData());
            continue;
        }
        int fd = -1;
        if (IsAbandoned(path, &fd))
            ::unlink(path.constData());
        if (fd >= 0)
            ::close(fd);
    }
}

bool WriteFileAtomicallyWith(const QString &path, const TFileContentWriter &write, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Renaming over a link would replace the link; writing through it could replace any file the user owns.
    if (QFileInfo(path).isSymLink())
        return fail(QStringLiteral(u"Файл «%1» является символической ссылкой и не будет записан").arg(path));
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(FileErrorReason(EISDIR));
    // A file the user made read-only stays as it is.
    if (exists && ::access(target.constData(), W_OK) != 0)
        return fail(FileErrorReason(errno));

    // The temporary file is named so that it can never be taken for a file of the user's; a save killed
    // part-way leaves it for the clean-up of the next load (IsSafeFileTemporaryName).
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
        temporary = QFile::encodeName(path + kTemporaryMark + suffix);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(FileErrorReason(errno));
    // Held until the file is closed: the clean-up of another running copy leaves a file that is being written.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    const auto abandon = [&](const QString &reason) {
        ::close(fd);
        ::unlink(temporary.constData());
        return fail(reason);
    };
    // The new file keeps the old one's permissions, as a file written in place would.
    if (exists)
        (void)::fchmod(fd, old.st_mode & 07777);
    QString reason;
    if (!write(fd, &reason))
        return abandon(reason.isEmpty() ? QStringLiteral(u"%1: не записан").arg(path) : reason);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return abandon(FileErrorReason(errno));
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return fail(FileErrorReason(code));
    }
    const int replaced = exists && S_ISREG(old.st_mode) && old.st_size >= kReleaseAsideFrom
                             ? ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)
                             : -1;
    const bool renamed = ::rename(temporary.constData(), target.constData()) == 0;
    const int code = errno;
    if (replaced >= 0)
        TReplacedFiles::Instance().Close(replaced);
    if (!renamed) {
        ::unlink(temporary.constData());
        return fail(FileErrorReason(code));
    }
    return true;
}

bool WriteAllToFile(int fd, const char *data, std::size_t size, QString *reason, const QString &path)
{
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = errno;
            if (reason)
                *reason = n < 0 && code != 0 ? FileErrorReason(code)
                                             : QStringLiteral(u"%1: записано только %2 из %3 байт")
                                                   .arg(path)
                                                   .arg(written)
                                                   .arg(size);
            return false;
        }
        written += std::size_t(n);
    }
    return true;
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteFileAtomicallyWith(path, [&](int fd, QString *reason) {
        return WriteAllToFile(fd, bytes.constData(), std::size_t(bytes.size()), reason, path);
    }, error);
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

bool CopyToNewFile(const QString &from, const QString &to, QString *error)
{
    QFile file(from);
    if (file.copy(to))
        return true;
    if (error) {
        // Qt names the system's error of a failed write, not of a source it could not open or a taken name.
        QFile source(from);
        if (!source.open(QIODevice::ReadOnly))
            *error = FileErrorReason(source);
        else if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            *error = FileErrorReason(EEXIST);
        else
            *error = FileErrorReason(file);
    }
    return false;
}

bool ReadWholeFile(const QString &path, QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = FileErrorReason(file);
        return false;
    }
    // A file larger than the memory to be had (a damaged file system can give a file any size) fails to read
    // like any unreadable file, instead of ending the program.
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc &) {
        bytes.clear();
        if (error)
            *error = QStringLiteral(u"%1: файл (%2 байт) больше свободной памяти")
                         .arg(path)
                         .arg(file.size());
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = FileErrorReason(file);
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
