#pragma once

#include <QByteArray>
#include <QString>

namespace sprout {

// The one way every data file is written: the bytes go to a temporary file beside the target, which is
// then renamed over it, so a crash or a full disk never leaves a half-written file behind.
// Returns false (with a reason in *error when given) and leaves any existing file untouched on failure.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Reads a whole file. False when it does not exist or cannot be read.
bool ReadWholeFile(const QString &path, QByteArray &bytes, QString *error = nullptr);

} // namespace sprout
