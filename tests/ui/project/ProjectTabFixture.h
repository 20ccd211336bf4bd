/*
 * A test base that opens a project window over a fixed clock and a scripted UI runner, so tests
 * can drive the window's tabs. Create must run first: it makes the project and records its folder
 * and file, which TearDown deletes and File and Stored read. Stored reloads journal.dat from disk
 * to see what commands saved, and Answer queues a handler for a dialog of a given form.
 */
#pragma once
// A project window on a fresh project of 30 days from 1 March 2026, with a scripted runner and a fixed
// clock (10 March 2026, noon), for the tests of the window's tabs.

#include "ui/project/FormProjectView.h"
#include "EngineResultMessage.h"
#include "FixedClock.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"

#include "engine/engine/SproutholdEngine.h"
#include "engine/store/SproutholdJournalMemory.h"
#include "platform/grid/GridModel.h"
#include "platform/seams/Clock.h"
#include "platform/base/DayCount.h"
#include "platform/seams/UiRunner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

#include <functional>

namespace tabtest {

inline const QDate kStart(2026, 3, 1);
inline const QDate kToday(2026, 3, 10); // day index 9

inline double Days(const QDate &d, const QTime &t = QTime(0, 0))
{
    return sprout::daycount::FromDateTime(QDateTime(d, t));
}

struct ProjectTab : ::testing::Test
{
    void TearDown() override
    {
        // Only a test that called Create has a folder and file to remove.
        if (!projectPath.isEmpty()) {
            QDir(projectPath).removeRecursively();
            QFile::remove(projectFile);
        }
    }
    void Create(int days = 30)
    {
        // The process id and a rising counter give each created project its own name, so repeated
        // Create calls do not share a folder.
        static int counter = 0;
        w.MioVerdello->ProjectName =
            QStringLiteral(u"Вкладки %1 %2").arg(QCoreApplication::applicationPid()).arg(++counter);
        QString error;
        ASSERT_TRUE(sprouttest::WithMessage(w.NewProject(Days(kStart), days), error)) << error.toStdString();
        projectPath = w.MioVerdello->ProjectPath;
        projectFile = w.MioVerdello->ProjectFilePath;
    }
    QString File(const char *name) const { return projectPath + QLatin1Char('/') + QString::fromLatin1(name); }
    sprout::TSproutholdProject Stored() const
    {
        sprout::TSproutholdJournalMemory memory;
        EXPECT_TRUE(memory.LoadFromFile(File("journal.dat")));
        // With no project in the loaded file, a default-constructed project comes back.
        return memory.HasProject() ? memory.ilVerdello.front() : sprout::TSproutholdProject();
    }
    sprout::TGridDataController *Days_() { return w.cxGridTimetable->DataController(); }
    void FocusDay(int d) { w.cxGridTimetable->FocusRecord(Days_(), d); }
    // Answers the next dialog after letting fill() look at it and set its fields.
    template <class TForm>
    void Answer(std::function<void(TForm &)> fill, int result = QDialog::Accepted)
    {
        runner.DialogHandlers.push_back([fill, result](QDialog &d) {
            auto *form = dynamic_cast<TForm *>(&d);
            // A dialog of another form fails the check, skips fill and still returns result.
            EXPECT_NE(form, nullptr) << d.objectName().toStdString();
            if (form)
                fill(*form);
            return result;
        });
    }

    // Members are built in declaration order, so both scopes exist before w is constructed and
    // outlive it.
    sprout::TFixedClock clock{QDateTime(kToday, QTime(12, 0))};
    sprout::TScopedClock clockScope{clock};
    sprout::TScriptedUiRunner runner;
    sprout::TScopedUiRunner runnerScope{runner};
    QString projectPath, projectFile;
    sprout::TFormProjectView w;
};

} // namespace tabtest
