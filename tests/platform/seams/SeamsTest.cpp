#include "platform/seams/Clock.h"
#include "platform/seams/Launcher.h"
#include "platform/seams/UiRunner.h"

#include <gtest/gtest.h>

#include <QDialog>

using namespace sprout;

TEST(Clock, DayCountsRoundTripThroughDateTime)
{
    struct Case { QDateTime Dt; double Days; };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 29), QTime(0, 0)), -1.0},
        {QDateTime(QDate(2026, 12, 15), QTime(0, 0)), 46371.0},
        {QDateTime(QDate(2026, 12, 15), QTime(18, 0)), 46371.75},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(DateTimeToDayCount(c.Dt), c.Days) << c.Dt.toString().toStdString();
        EXPECT_EQ(DayCountToDateTime(c.Days), c.Dt);
    }
}

TEST(Clock, FixedClockDrivesTodayUntilTheScopeEnds)
{
    TFixedClock fixed(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)));
    {
        TScopedClock scope(fixed);
        EXPECT_DOUBLE_EQ(TodayAsDayCount(), 46371.0);
        EXPECT_GT(NowAsDayCount(), 46371.99);
    }
    EXPECT_NE(Clock().Now(), fixed.Now());
}

TEST(UiRunner, ScriptedRunnerRecordsAndAnswers)
{
    TScriptedUiRunner runner;
    TScopedUiRunner scope(runner);
    runner.MessageAnswers.push_back(mbNo);
    EXPECT_EQ(UiRunner().MessageBox(nullptr, TMsgKind::Confirmation, "c", "t", mbYes | mbNo), mbNo);
    // An empty queue answers with the first button of the set.
    EXPECT_EQ(UiRunner().MessageBox(nullptr, TMsgKind::Warning, "c2", "t2", mbYes | mbNo), mbYes);
    ASSERT_EQ(runner.Messages.size(), 2);
    EXPECT_EQ(runner.Messages[1].Text, "t2");

    QDialog dialog;
    dialog.setObjectName("dlg");
    runner.DialogHandlers.push_back([](QDialog &d) {
        d.setWindowTitle("filled");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(UiRunner().ExecDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.windowTitle(), "filled");
    EXPECT_EQ(UiRunner().ExecDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(runner.DialogsShown, QStringList({"dlg", "dlg"}));

    QString value = "default";
    runner.InputAnswers.push_back(std::nullopt);
    EXPECT_FALSE(UiRunner().InputQuery(nullptr, "cap", "prompt", value));
    EXPECT_EQ(value, "default");
    runner.InputAnswers.push_back(QString("typed"));
    EXPECT_TRUE(UiRunner().InputQuery(nullptr, "cap", "prompt", value));
    EXPECT_EQ(value, "typed");
}

TEST(Launcher, RecordingLauncherKeepsArgumentsApart)
{
    TRecordingLauncher rec;
    SetLauncher(&rec);
    EXPECT_TRUE(Launcher().StartProgram("/opt/x/Metrovine", {"a b", "c;d"}));
    EXPECT_TRUE(Launcher().OpenFile("/tmp/p q.jpg"));
    SetLauncher(nullptr);
    ASSERT_EQ(rec.Calls.size(), 2);
    EXPECT_EQ(rec.Calls[0].Arguments, QStringList({"a b", "c;d"}));
    EXPECT_EQ(rec.Calls[1].Kind, "open");
}
