/*
 * Each launcher call appends one TCall holding its kind word, target and arguments to Calls, then
 * returns the shared Result flag, so one setting makes every launch succeed or fail.
 */
#include "RecordingLauncher.h"

namespace sprout {

bool TRecordingLauncher::StartProgram(const QString &program, const QStringList &arguments)
{
    Calls.append({QStringLiteral("start"), program, arguments});
    return Result;
}

bool TRecordingLauncher::OpenFile(const QString &path)
{
    Calls.append({QStringLiteral("open"), path, {}});
    return Result;
}

bool TRecordingLauncher::ShowFolder(const QString &path)
{
    Calls.append({QStringLiteral("folder"), path, {}});
    return Result;
}

bool TRecordingLauncher::OpenUrl(const QUrl &url)
{
    Calls.append({QStringLiteral("url"), url.toString(), {}});
    return Result;
}

} // namespace sprout
