#pragma once
// The launcher of the tests: it records every call and starts nothing.

#include "platform/seams/Launcher.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace sprout {

class TRecordingLauncher : public TLauncher
{
public:
    struct TCall
    {
        QString Kind; // "start", "open", "folder", "url"
        QString Target;
        QStringList Arguments;
    };
    bool StartProgram(const QString &program, const QStringList &arguments) override;
    bool OpenFile(const QString &path) override;
    bool ShowFolder(const QString &path) override;
    bool OpenUrl(const QUrl &url) override;

    QList<TCall> Calls;
    bool Result = true;
};

} // namespace sprout
