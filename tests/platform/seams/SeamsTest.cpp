#include "platform/dialogs/BusyCursor.h"
#include "platform/seams/Clock.h"
#include "platform/base/DayCount.h"
#include "platform/seams/Launcher.h"
#include "platform/seams/UiRunner.h"

#include "FixedClock.h"
#include "RecordingLauncher.h"
#include "ScriptedUiRunner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QAbstractButton>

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

// Before 1899-12-30 the whole part is the day and the absolute fraction the time: the day of a count is
// its truncation, so -1.25 is 29 December 06:00 and -0.75 still 30 December, at 18:00.
TEST(DayCount, DaysBeforeAndAfterDayZeroSplitAsTheFilesHoldThem)
{
    struct Case { double Days; QDateTime Dt; };
    const Case cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {0.25, QDateTime(QDate(1899, 12, 30), QTime(6, 0))},
        {-1.0, QDateTime(QDate(1899, 12, 29), QTime(0, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {-2.5, QDateTime(QDate(1899, 12, 28), QTime(12, 0))},
        {46371.75, QDateTime(QDate(2026, 12, 15), QTime(18, 0))},
        {-36522.5, QDateTime(QDate(1800, 1, 1), QTime(12, 0))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Days);
        EXPECT_EQ(daycount::ToDateTime(c.Days), c.Dt);
        EXPECT_EQ(DayCountToDateTime(c.Days), c.Dt);
        EXPECT_EQ(daycount::ToDate(c.Days), c.Dt.date());
        EXPECT_DOUBLE_EQ(daycount::FromDateTime(c.Dt), c.Days);
        EXPECT_DOUBLE_EQ(DateTimeToDayCount(c.Dt), c.Days);
    }
    // Day zero's times have two counts; the files' -0.75 reads as 18:00, which is written back as 0.75.
    EXPECT_EQ(daycount::ToDateTime(-0.75), QDateTime(QDate(1899, 12, 30), QTime(18, 0)));
    EXPECT_DOUBLE_EQ(daycount::FromDateTime(daycount::ToDateTime(-0.75)), 0.75);
    EXPECT_DOUBLE_EQ(daycount::FromDate(QDate(1899, 12, 29)), -1.0);
    EXPECT_DOUBLE_EQ(daycount::FromDate(QDate(2026, 12, 15)), 46371.0);
    // A time that rounds up to 24:00 is the next day's midnight, on either side of day zero.
    EXPECT_EQ(daycount::ToDateTime(5.9999999999), QDateTime(QDate(1900, 1, 5), QTime(0, 0)));
    EXPECT_EQ(daycount::ToDateTime(-5.9999999999), QDateTime(QDate(1899, 12, 24), QTime(0, 0)));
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

// A clock that moves on by a second each time it is read.
class TTickingClock : public TClock
{
public:
    QDateTime Now() const override { return fStart.addSecs(fReads++); }
    int Reads() const { return fReads; }

private:
    QDateTime fStart{QDate(2026, 12, 15), QTime(23, 59, 59)};
    mutable int fReads = 0;
};

TEST(Clock, SnapshotReadsTheClockOnceAndGivesItBackAfterwards)
{
    TTickingClock ticking;
    TScopedClock scope(ticking);
    {
        const TClockSnapshot snapshot;
        const double today = TodayAsDayCount();
        for (int i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(TodayAsDayCount(), today); // midnight passes outside, not within
            EXPECT_DOUBLE_EQ(NowAsDayCount(), daycount::FromDateTime(snapshot.Now()));
        }
        {
            const TClockSnapshot inner; // takes the outer snapshot's moment, and gives the outer back
            EXPECT_EQ(Clock().Now(), snapshot.Now());
        }
        EXPECT_EQ(&Clock(), &snapshot);
        EXPECT_EQ(ticking.Reads(), 1);
    }
    EXPECT_EQ(&Clock(), &ticking);
    EXPECT_EQ(Clock().Now(), QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0)));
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

// A message's text is shown as it stands: a file or folder name that looks like markup is not read as markup.
TEST(UiRunner, AMessageBoxShowsItsTextAsPlainText)
{
    TWidgetUiRunner runner;
    int format = -1;
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            format = int(box->textFormat());
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(10);
    const QString text = QStringLiteral(u"Не удалось открыть папку \"<b>Томаты</b>\"");
    EXPECT_EQ(runner.MessageBox(nullptr, TMsgKind::Error, QStringLiteral("c"), text, mbOK), mbOK);
    EXPECT_EQ(format, int(Qt::PlainText));
    EXPECT_EQ(shown, text);
}

// Enter, Escape and the close box of a real message box give the answer that loses nothing: "Отмена" where
// offered, else "Нет"; never the "Да" that deletes or discards.
TEST(UiRunner, EnterEscapeAndTheCloseBoxOfAQuestionLoseNothing)
{
    enum TGesture { Enter, Escape, CloseBox };
    struct TCase
    {
        int Buttons;
        int Keeping;
    };
    const TCase cases[] = {
        {mbYes | mbNo, mbNo},
        {mbYes | mbNo | mbCancel, mbCancel},
        {mbRetry | mbIgnore | mbCancel, mbCancel},
        {mbOK | mbCancel, mbCancel},
        {mbOK, mbOK},
    };
    TWidgetUiRunner runner;
    for (const TCase &c : cases) {
        for (TGesture gesture : {Enter, Escape, CloseBox}) {
            SCOPED_TRACE(testing::Message() << "buttons " << c.Buttons << ", gesture " << int(gesture));
            bool shown = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || shown)
                    return;
                shown = true;
                QWidget *focus = box->focusWidget() ? box->focusWidget() : box;
                switch (gesture) {
                case Enter: QTest::keyClick(focus, Qt::Key_Return); break;
                case Escape: QTest::keyClick(focus, Qt::Key_Escape); break;
                case CloseBox: box->close(); break;
                }
            });
            poll.start(10);
            const int answer = runner.MessageBox(nullptr, TMsgKind::Confirmation, QStringLiteral(u"Вопрос"),
                                                 QStringLiteral(u"Удалить?"), c.Buttons);
            EXPECT_TRUE(shown);
            EXPECT_EQ(answer, c.Keeping);
        }
    }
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

namespace {

// The children of this process that have ended but were not waited for.
QStringList DefunctChildren()
{
    QStringList defunct;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its closing parenthesis.
        const QString text = QString::fromLatin1(stat.readAll());
        const QStringList rest = text.mid(text.lastIndexOf(u')') + 2).split(u' ');
        if (rest.size() > 1 && rest.at(0) == u"Z" && rest.at(1) == self)
            defunct << pid;
    }
    return defunct;
}

} // namespace

TEST(Launcher, StartedProgramLeavesNoDefunctChildWhenItEnds)
{
    const QString marker = QDir::tempPath() + QStringLiteral("/sprout-launch-") +
                           QString::number(QCoreApplication::applicationPid());
    QFile::remove(marker);
    ASSERT_TRUE(Launcher().StartProgram(QStringLiteral("/bin/sh"),
                                        {QStringLiteral("-c"), QStringLiteral("touch \"$0\""), marker}));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(marker) && waited.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_TRUE(QFile::exists(marker));
    QTest::qWait(200); // the program ends after writing its marker
    EXPECT_EQ(DefunctChildren(), QStringList());
    QFile::remove(marker);
}

TEST(BusyCursor, AnOperationRunsUnderTheWaitCursorAndTheCursorComesBackAfter)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const int answer = WhileBusy([] {
        const QCursor *during = QGuiApplication::overrideCursor();
        EXPECT_NE(during, nullptr);
        if (during) {
            EXPECT_EQ(during->shape(), Qt::WaitCursor);
        }
        // A load inside a save shows one cursor, and the outer one stays until its own end.
        WhileBusy([] { return 0; });
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        return 42;
    });
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
