#pragma once
// desktop-file-validate on a desktop entry: what it finds wrong, empty when the entry is sound. The tool
// (Debian's desktop-file-utils) is part of the test set-up; without it the check fails, saying so.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace sprouttest {

inline QString DesktopFileProblems(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        return QStringLiteral("desktop-file-validate is not installed (desktop-file-utils)");
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(tool, {path});
    if (!check.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not finish");
    const QString said = QString::fromLocal8Bit(check.readAll()).trimmed();
    if (check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
        return said.isEmpty() ? QStringLiteral("desktop-file-validate failed") : said;
    return said; // hints and warnings count too
}

} // namespace sprouttest
