#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>

namespace sprout {

// The one way every data file is written: the bytes go to a temporary file beside the target, which is
// then renamed over it, so a crash or a full disk never leaves a half-written file behind.
// Returns false (with a reason in *error when given) and leaves any existing file untouched on failure.
// A target that is a symbolic link is refused: writing through it could replace any file the user owns.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The same with the bytes given as they are made: write is handed the temporary file, open for writing, and
// returns false with a reason when it could not write it all (the old file then stays untouched).
using TFileContentWriter = std::function<bool(int fd, QString *reason)>;
bool WriteFileAtomicallyWith(const QString &path, const TFileContentWriter &write, QString *error = nullptr);
// Writes size bytes to fd, going on after a short write; false with the system's reason when it is refused
// (a file system that takes nothing more without one: the count written, after path).
bool WriteAllToFile(int fd, const char *data, std::size_t size, QString *reason, const QString &path);

// A large file replaced by WriteFileAtomically is freed by a thread of its own after the save has returned;
// this waits until every such file is freed (the program's end waits for them as well).
void WaitForReplacedFilesReleased();

// WriteFileAtomically, unless the file already holds exactly these bytes: then nothing is written or synced.
// *written (when given) is set to true when the file was written.
bool WriteFileIfChanged(const QString &path, const QByteArray &bytes, bool *written = nullptr,
                        QString *error = nullptr);

// Whether a file name is one of the temporary files WriteFileAtomically writes beside its target
// ("journal.dat.sprouthold-tmp-Ab12Cd"); no other name is ever taken for one.
bool IsSafeFileTemporaryName(const QString &fileName);

// Removes from folder the temporary files of saves killed part-way, for targets whose file name isOurs
// accepts. A folder that another running copy of the program may write into is `shared`: there a temporary
// file that a save still writes (the save holds a lock on it) stays, and so does one written less than
// kLeftoverAge ago (the moments before the lock is taken and after it is let go, just before the rename).
void RemoveLeftoverTemporaries(const QString &folder, const std::function<bool(const QString &target)> &isOurs,
                               bool shared);
constexpr int kLeftoverAgeSeconds = 600;

// Keeps a file that could not be read out of the way of the next save: renames it to path + suffix
// (suffix + ".1", ... when taken, so an earlier copy set aside is never lost). True, with the new name in
// *aside, when it was moved or is not there.
bool SetFileAside(const QString &path, QString *aside = nullptr, QString *error = nullptr,
                  const QString &suffix = QStringLiteral(".unreadable"));

// What a store remembers of its file: a file found there but not readable is set aside before the first
// save writes a new one, so the user's data is never overwritten.
class TUnreadableFileGuard
{
public:
    // After a load from path: remembers the file when it exists and did not load.
    void Loaded(const QString &path, bool ok);
    // Before a save to path; false (with *error) when the unreadable file could not be set aside.
    bool BeforeSave(const QString &path, QString *error) const;
    // The name the unreadable file was given; empty until it was set aside.
    QString SetAsidePath() const { return fSetAside; }

private:
    mutable QString fUnreadable;
    mutable QString fSetAside;
};

// Copies a file to a name not taken yet, never replacing a file, through a temporary file (QFile::copy), so no
// half copy ever bears the name. False with the reason in *error (in Russian, as FileErrorReason) on failure.
bool CopyToNewFile(const QString &from, const QString &to, QString *error);

// Reads a whole file. False when it does not exist or cannot be read.
bool ReadWholeFile(const QString &path, QByteArray &bytes, QString *error = nullptr);

} // namespace sprout
