#pragma once
// Runs one of this build's programs to its end, for the tests that look at a whole real start.

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace sprouttest {

struct TBuiltProgramRun
{
    QByteArray Output; // standard output
    QByteArray Errors; // standard error
};

// The program by its file name in the build's program folder, with these variables added to the
// environment; it must be there, end within a minute and end well.
inline TBuiltProgramRun RunBuiltProgram(const QString &program, const QList<QPair<QString, QString>> &variables)
{
    const QString path = QStringLiteral(SPROUT_BIN_DIR) + u'/' + program;
    EXPECT_TRUE(QFileInfo(path).isExecutable()) << path.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[key, value] : variables)
        env.insert(key, value);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(path, {});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    return {p.readAllStandardOutput(), p.readAllStandardError()};
}

// Sets p up to start the journal with a home, runtime and configuration folders of its own, so that it cannot
// see the hand-over of another one (as when that one is still starting), on the offscreen platform. Answers
// the home.
inline QString PrepareJournalAlone(QProcess &p, const QString &name)
{
    const QString home = MakeScratchDir(name);
    for (const char *sub : {"/runtime", "/Documents", "/config", "/data"})
        QDir().mkpath(home + sub);
    QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProgram(QStringLiteral(SPROUT_BIN_DIR) + "/ProjectSproutholdV2");
    return home;
}

} // namespace sprouttest
