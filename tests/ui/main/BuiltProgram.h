#pragma once
// Runs one of this build's programs to its end, for the tests that look at a whole real start.

#include <gtest/gtest.h>

#include <QByteArray>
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

} // namespace sprouttest
