#pragma once
// Runs the current test once more in a child process of the same test executable, with environment
// variables of its own: for what a process takes from its environment only at start (the system locale).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace sprouttest {

// The variables of a child run on a system whose locale is English.
inline const QList<QPair<QString, QString>> &EnglishSystemLocale()
{
    static const QList<QPair<QString, QString>> variables = {
        {QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8")},
        {QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8")},
        {QStringLiteral("LANGUAGE"), QStringLiteral("en_US")},
    };
    return variables;
}

// True in the child that RunAgainInChild started.
inline bool InChildRun() { return qEnvironmentVariableIsSet("SPROUT_TEST_CHILD_RUN"); }

// The current test in a child with these variables set; true when it ran and passed there. The child's
// output is in *output.
inline bool RunAgainInChild(const QList<QPair<QString, QString>> &variables, QString *output)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(info->test_suite_name()) + u'.' + QString::fromUtf8(info->name());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("SPROUT_TEST_LOCALE")); // the parent's run; the child's locale is its own
    for (const auto &[key, value] : variables)
        env.insert(key, value);
    env.insert(QStringLiteral("SPROUT_TEST_CHILD_RUN"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    const bool finished = child.waitForStarted(20000) && child.waitForFinished(240000);
    *output = QString::fromLocal8Bit(child.readAll());
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        && output->contains(QStringLiteral("[  PASSED  ] 1 test"));
}

} // namespace sprouttest
