#pragma once
// Why a file operation failed, in the words the user reads: Russian, whatever the session's language. The
// system's texts and Qt's file errors are English, or in the session's language, and Qt's own part of a
// message ("Failure to write block") is never translated; every file error that reaches the user goes
// through here.

#include <QString>

#include <system_error>

class QFileDevice;

namespace sprout {

// The reason for an errno value, e.g. "на диске нет свободного места".
QString FileErrorReason(int code);
// The reason for the last failure of a QFile or QSaveFile call (its errorString() names the system's error).
QString FileErrorReason(const QFileDevice &file);
// The reason for a failure of a std::filesystem call.
QString FileErrorReason(const std::error_code &code);

} // namespace sprout
