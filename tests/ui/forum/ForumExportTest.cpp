/*
 * Tests the forum export window together with a project view, driving both through their widgets
 * and public methods. Most tests load a two-day sample journal into a TFormProjectView, bind it to
 * a TFormForumExport and run the export by clicking its buttons. They then compare the rendered
 * BBCode entries, the log lines, the progress value and which widgets are enabled. The fixture
 * installs a scripted UI runner, a fixed clock and network settings aimed at a refused local port;
 * each is installed through a scoped seam that lives exactly as long as the fixture. The moon-tab
 * tests compute their expected label and advice texts from the engine's moon functions instead of
 * fixed strings.
 */
#include "ui/forum/FormForumExport.h"
#include "ui/forum/ForumTemplates.h"
#include "ui/main/FormMain.h"
#include "ui/project/FormProjectView.h"
#include "ui/forum/ForumRenderer.h"
#include "ui/project/JournalTab.h"
#include "FixedClock.h"
#include "ScopedSeams.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"

#include "engine/encoding/DynArray.h"
#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/IniFile.h"
#include "engine/moon/Astro.h"
#include "engine/moon/Moon.h"
#include "engine/moon/MoonCalendar.h"
#include "platform/grid/GridModel.h"
#include "platform/seams/Clock.h"
#include "platform/base/NetworkSettings.h"
#include "platform/seams/UiRunner.h"
#include "platform/shelllist/ShellListModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

using namespace sprout;

namespace {

using T = TGrowJournalExportTemplate;

// Midnight of the given date as the engine's day count, so journal dates and expected moon texts
// come from the same value.
double D(int y, int m, int d) { return DateTimeToDayCount(QDateTime(QDate(y, m, d), QTime(0, 0))); }

// Two days of June 2014: a reminder, one lamp, one fertiliser and one plant with EC, temperature, water and
// one fertiliser amount on the first day; a note and nothing else on the second.
TSproutholdProject SampleJournal()
{
    TSproutholdProject p;
    p.Name = u"P"_qs;
    p.UID = u"{00000000-0000-0000-0000-000000000001}"_qs;
    p.ElectroItems = {{u"Лампа"_qs, 400}};
    // A start of 25.05.2014 is what gives the golden output "день: 8" on 01.06: the gap is 7 days,
    // and the expected text counts the start day as day 1.
    p.PlantItems = {{u"Автоцвет"_qs, u"Сорт"_qs, D(2014, 5, 25), D(2014, 8, 1), 0, u"Вега"_qs}};
    p.SoilItems = {{u"Bio Grow"_qs, u"мл"_qs}};
    TDayItem d0;
    d0.ReportDate = D(2014, 6, 1);
    d0.ReportRemindItems = {{u"Полить"_qs, 0, QString()}};
    // 1080 minutes with the lamp on: the golden text shows "18\6 (1080 мин.)" and a total of 7,2
    // кВат/день, i.e. 400 × 18 h = 7200 Wh.
    d0.ReportElectroItems = {{1080, true}};
    TReportPlantItem e0;
    // Kept as text with a decimal comma; the golden entry prints it unchanged as "EC/TDS: 1,2".
    e0.MixEC = u"1,2"_qs;
    e0.MixTemperature = u"22"_qs;
    e0.MixWhaterWeight = 1.5L;
    // One amount per soil item, in the order of SoilItems; 2.5 renders as "2,50 мл" both in the
    // day's fertiliser list and under the plant.
    e0.ReportSoilItems = {{2.5L}};
    d0.ReportPlantItems = {e0};
    TDayItem d1;
    d1.ReportDate = D(2014, 6, 2);
    d1.ReportNote = u"Заметка дня"_qs;
    // Lamp off on the second day, which the golden text shows as "рабочее время 0" and a total of
    // 0 кВат/день.
    d1.ReportElectroItems = {{0, false}};
    TReportPlantItem e1;
    e1.ReportSoilItems = {{0}};
    d1.ReportPlantItems = {e1};
    p.DayItems = {d0, d1};
    return p;
}

// Builds the moon part of a day header from the same engine calls the renderer output is compared
// against, so the golden test holds whatever the astronomy values are.
QString MoonLine(double day)
{
    const TMoonTexts t = GetMoonTexts(day);
    return u"[b]луна:[/b] "_qs + t.Illumination + u" освещености, фаза: "_qs + t.PhaseAngle + u", знак: "_qs +
           ZodiacNameOfIndex(GetPlanetZodiacIndex(1, day));
}

// Photo uploads go to a closed port on this machine: refused at once, nothing leaves it.
TNetworkSettings LocalNetworkSettings()
{
    TNetworkSettings settings = DefaultNetworkSettings();
    settings.ImageHost = u"http://127.0.0.1:1/"_qs;
    settings.UploadTimeout = 5;
    return settings;
}

// Member order matters: each scope object is declared after the object it installs, so it is
// constructed after that object and destroyed before it. The window and view come after all
// scopes, so they are built with the seams in place and destroyed while those seams are still
// installed.
struct ForumExport : ::testing::Test
{
    TNetworkSettings network = LocalNetworkSettings();
    TScopedNetworkSettings networkScope{network};

    void SetUp() override
    {
        // A fresh scratch folder per test; the window's default projects path points inside it so
        // nothing is written elsewhere.
        dir = sprouttest::MakeScratchDir(u"forum"_qs);
        window.DefaultProjectsPath = dir + u"/Sprouthold"_qs;
    }

    // Writes a one-project journal and a project file that names it, and returns the project
    // file's path. Each call uses a new numbered folder.
    QString WriteProject(const TSproutholdProject &journal)
    {
        // Each project in a folder of its own: a window keeps its project's folder while it lives.
        const QString base = dir + u"/"_qs + QString::number(++projects);
        // The ini's workdir "P" names this folder relative to the project file, which sits in the
        // numbered base folder.
        const QString folder = base + u"/P"_qs;
        // The Pictures folder is created up front because the photo tests write image files into
        // the project's pictures path.
        QDir().mkpath(folder + u"/Pictures"_qs);
        // EXPECT rather than ASSERT: a gtest ASSERT can only be used in a function returning void.
        EXPECT_TRUE(SaveArrayToFile(folder + u"/journal.dat"_qs, TSproutholdProjects{journal}));
        const QString file = base + u"/P.spproject"_qs;
        TIniFile ini(file);
        ini.WriteStrings(u"Project"_qs, {{u"name"_qs, u"P"_qs}});
        ini.WriteStrings(u"Project"_qs, {{u"workdir"_qs, u"P"_qs}});
        return file;
    }

    // Replaces any earlier view, which destroys it; a test that needs the old view alive moves it
    // out first.
    void Load(const TSproutholdProject &journal = SampleJournal())
    {
        view = std::make_unique<TFormProjectView>();
        view->MioVerdello->ProjectFilePath = WriteProject(journal);
        EXPECT_TRUE(view->LoadProject());
        // ASSERT in a helper only returns from the helper; the failure is still recorded, but the
        // test body goes on.
        ASSERT_TRUE(view->IsProjectLoaded);
    }

    void Bind()
    {
        // The project view's export command is what binds the view to the global export window;
        // BoundExport points that global at this fixture's window beforehand.
        view->ExportGrowJournalToForumFormat();
        ASSERT_EQ(window.ProjectView, view.get());
    }

    // Both filters off, no upload: every day and plant.
    void AllDaysAndPlants(bool upload = false)
    {
        window.cxCheckBox4->setChecked(false);
        window.cxCheckBox1->setChecked(false);
        // The third box turns photo upload on; it also governs whether cxCheckBox2 is enabled (see
        // the run test).
        window.cxCheckBox3->setChecked(upload);
    }

    // Plain text of the log box split on '\n'; its first line is always the "лог:" header.
    QStringList LogLines() const { return window.cxRichEdit4->toPlainText().split(u'\n'); }
    TGridDataController *Days() { return view->cxGridTimetable->DataController(); }
    QLabel *Label(const char *name) { return view->findChild<QLabel *>(QString::fromLatin1(name)); }
    QTextEdit *Advice() { return view->findChild<QTextEdit *>(u"cxRichEdit2"_qs); }
    TGridDataController *Plants() { return view->cxGridPlants->DataController(); }

    // Records message boxes in Messages instead of showing them, so a test can check caption, text
    // and kind.
    TScriptedUiRunner runner;
    TScopedUiRunner scope{runner};
    // Fixed at noon of the first journal day.
    TFixedClock clock{QDateTime(QDate(2014, 6, 1), QTime(12, 0))};
    TScopedClock clockScope{clock};
    QString dir;
    int projects = 0;
    TFormForumExport window;
    std::unique_ptr<TFormProjectView> view;

    // Clears the global pointer so no later test sees this fixture's destroyed window through it.
    void TearDown() override { FormForumExport = nullptr; }
};

// The export command of a window without the main window binds the window made for it.
struct BoundExport : ForumExport
{
    void SetUp() override
    {
        ForumExport::SetUp();
        // Set before any Bind so the view's export command finds this window rather than making
        // none.
        FormForumExport = &window;
    }
};

} // namespace

// SplitTextLines accepts CRLF, LF and CR breaks; a trailing break adds no empty line, but a blank
// line before it is kept. DeletePlaceholderLines matches placeholders regardless of case. A line
// that is only a placeholder disappears, while a line with any other text, even a single space,
// keeps that text with the placeholder cut out.
TEST(ForumRendererText, LinesAndPlaceholderLines)
{
    EXPECT_EQ(SplitTextLines(QString()), QStringList());
    EXPECT_EQ(SplitTextLines(u"a\r\nb\nc\rd"_qs), (QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}));
    EXPECT_EQ(SplitTextLines(u"a\r\n"_qs), QStringList{u"a"_qs});
    EXPECT_EQ(SplitTextLines(u"a\r\n\r\n"_qs), (QStringList{u"a"_qs, QString()}));
    EXPECT_EQ(SplitTextLines(u"\r\n"_qs), QStringList{QString()});

    const QStringList lines = {u"{block.day.reminds}"_qs, u"{BLOCK.Day.Note}"_qs, u" {block.day.note}"_qs,
                               u"x{block.day.reminds}y"_qs, u"{block.day.note} "_qs, u"keep"_qs};
    EXPECT_EQ(DeletePlaceholderLines(lines, DayBlockPlaceholders()),
              (QStringList{u" "_qs, u"xy"_qs, u" "_qs, u"keep"_qs}));
    EXPECT_EQ(DeletePlaceholderLines({u"{water.weight}"_qs, u"{plant.solution.ph}x"_qs}, PlantBlockPlaceholders()),
              QStringList{u"x"_qs});
}

TEST_F(BoundExport, GoldenExportOfTheFullTemplate)
{
    Load();
    Bind();
    window.FormShow();
    AllDaysAndPlants();
    // A click runs the whole export before returning, so all results can be checked straight after
    // it.
    window.cxButton6->click();

    const QString expected0 = u"[b]день:[/b] 1 [b]неделя:[/b] 1 [b]дата:[/b] Вс. 01.06.2014 / "_qs +
                              MoonLine(D(2014, 6, 1)) +
                              u"\r\n[spoiler]\r\n"
                              u"[b]Напоминания[/b]\r\n[list=1]\r\n[*] Полить\r\n[/list]\r\n"
                              u"[b]Электричество[/b]\r\nобщее потребление: 7,2 кВат/день\r\n[list=1]\r\n"
                              u"[*] Лампа 400, рабочее время 18\\6  (1080 мин.)\r\n[/list]\r\n"
                              u"[b]Удобрения[/b]\r\n[list=1]\r\n[*] Bio Grow: 2,50 мл\r\n[/list]\r\n"
                              u"[b]Растения[/b] (1)\r\n[list]\r\n"
                              u"[*] 1. Автоцвет, Сорт, Женский, Вега, начало: 25.05.2014, день: 8 неделя: 2 "
                              u"зрелость: 10%\r\n"
                              u"EC/TDS: 1,2\r\nТемпература: 22\r\nВода: 1,50 л.\r\n"
                              u"[list=1]\r\n[*] Bio Grow: 2,50 мл\r\n[/list]\r\n"
                              u"[/list]\r\n[/spoiler]\r\n"_qs;
    // Day 2 has no reminder, so its reminder block and that block's header are absent; its note
    // appears where day 1 had none.
    const QString expected1 = u"[b]день:[/b] 2 [b]неделя:[/b] 1 [b]дата:[/b] Пн. 02.06.2014 / "_qs +
                              MoonLine(D(2014, 6, 2)) +
                              u"\r\n[spoiler]\r\n"
                              u"[b]Электричество[/b]\r\nобщее потребление: 0 кВат/день\r\n[list=1]\r\n"
                              u"[*] Лампа 400, рабочее время 0\r\n[/list]\r\n"
                              u"[b]Заметка[/b]\r\nЗаметка дня\r\n"
                              u"[b]Удобрения[/b]\r\n[list=1]\r\n[*] Bio Grow: 0 мл\r\n[/list]\r\n"
                              u"[b]Растения[/b] (1)\r\n[list]\r\n"
                              u"[*] 1. Автоцвет, Сорт, Женский, Вега, начало: 25.05.2014, день: 9 неделя: 2 "
                              u"зрелость: 10%\r\n"
                              u"[/list]\r\n[/spoiler]\r\n"_qs;
    const QStringList entries = window.ResultEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], expected0);
    EXPECT_EQ(entries[1], expected1);
    // Compares the UTF-8 bytes as well as the QString values.
    EXPECT_EQ(entries[0].toUtf8(), expected0.toUtf8()); // exact bytes
    EXPECT_EQ(LogLines(), (QStringList{u"лог:"_qs, u"Начало работы"_qs, u"Конец работы"_qs}));
    EXPECT_EQ(window.cxProgressBar1->value(), 100);
    // inWork reads true after a run and false during one (see the run test).
    EXPECT_TRUE(window.inWork);
    EXPECT_TRUE(window.cxButton6->isEnabled());
    EXPECT_FALSE(window.cxButton7->isEnabled());
    // The project's page control is enabled again once the run has ended.
    EXPECT_TRUE(view->cxPageControl1->isEnabled());

    // The result box shows the days; "Копировать" puts its whole text on the clipboard.
    window.cxButton8->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(u"[b]день:[/b] 1 "_qs));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(u"Заметка дня"_qs));
}

TEST_F(BoundExport, PlaceholderLinesGoButOtherTextStays)
{
    Load();
    Bind();
    AllDaysAndPlants();
    // Line by line: day number, a note line led by a space, a reminder line with a prefix, and a
    // line that is only the reminder placeholder.
    window.SetEditorText(&T::DayFormat, u"{day.no}\r\n {block.day.note}\r\nR:{block.day.reminds}\r\n{block.day.reminds}"_qs);
    window.cxButton6Click();
    ASSERT_EQ(window.ResultEntries().size(), 2);
    // Day 1 has a reminder but no note; day 2 a note but no reminder.
    EXPECT_EQ(window.ResultEntries()[0],
              u"1\r\n \r\nR:[b]Напоминания[/b]\r\n[list=1]\r\n[*] Полить\r\n[/list]\r\n"
              u"[b]Напоминания[/b]\r\n[list=1]\r\n[*] Полить\r\n[/list]\r\n"_qs);
    // On day 2 the last line, holding only the empty reminder block, is dropped, while "R:" keeps
    // its line with the block removed.
    EXPECT_EQ(window.ResultEntries()[1], u"2\r\n [b]Заметка[/b]\r\nЗаметка дня\r\nR:\r\n"_qs);
}

TEST_F(BoundExport, MarkedDaysAndPlants)
{
    Load();
    Bind();
    // Only upload is turned off; the two marked-only filters keep their starting state, which is
    // on.
    window.cxCheckBox3->setChecked(false);
    window.SetEditorText(&T::DayFormat, u"{day.no} {block.day.solutions}\r\n{block.day.plants}"_qs);
    window.SetEditorText(&T::BlockSolutions, u"{solution.list}"_qs);
    window.SetEditorText(&T::BlockPlants, u"n={plant.count}"_qs);

    // No day marked: the message, nothing rendered, nothing logged.
    window.cxButton6Click();
    // With the marked-days filter on and no day marked, the run stops at one information message
    // before logging anything.
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Caption, u"Подтверждение удаления"_qs);
    EXPECT_EQ(runner.Messages[0].Text, u"У вас стоит опция экспорта @ отмеченных дней, но ни один день не отмечен!"_qs);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Information);
    EXPECT_TRUE(window.ResultEntries().isEmpty());
    EXPECT_EQ(LogLines(), QStringList{u"лог:"_qs});

    // Day 1 marked, no plant marked: only day 1, no plants and a zero total.
    Days()->SetValue(0, journalcols::kDayMark, true);
    window.cxButton6Click();
    // No plant marked: the fertiliser total is 0 and the plants line is dropped as an empty block.
    EXPECT_EQ(window.ResultEntries(), QStringList{u"1 [*] Bio Grow: 0 мл\r\n"_qs});

    // The plant marked: its amount counts.
    Plants()->SetValue(0, journalcols::kPlantMark, true);
    window.cxButton6Click();
    EXPECT_EQ(window.ResultEntries(), QStringList{u"1 [*] Bio Grow: 2,50 мл\r\nn=1\r\n"_qs});

    // Both options off: every day and every plant.
    Plants()->SetValue(0, journalcols::kPlantMark, false);
    AllDaysAndPlants();
    window.cxButton6Click();
    EXPECT_EQ(window.ResultEntries(),
              (QStringList{u"1 [*] Bio Grow: 2,50 мл\r\nn=1\r\n"_qs, u"2 [*] Bio Grow: 0 мл\r\nn=1\r\n"_qs}));
}

// The photo named with a parent folder is skipped without any log line; the bare name is tried
// against the refused port, logged as failed, and the day is still rendered. The empty picture
// block removes its line, leaving just the day number.
TEST_F(BoundExport, PhotosAreLoggedAsNotUploadedAndTheDayGoesOn)
{
    TSproutholdProject journal = SampleJournal();
    journal.DayItems[0].ReportPhotoItems = {{u"1.jpg"_qs}, {u"../escape.jpg"_qs}};
    Load(journal);
    Bind();
    AllDaysAndPlants(true);
    window.SetEditorText(&T::DayFormat, u"{day.no}\r\n{block.day.pictures}"_qs);
    window.cxButton6Click();
    EXPECT_EQ(window.ResultEntries(), (QStringList{u"1\r\n"_qs, u"2\r\n"_qs}));
    // A name that is not a bare file name is never joined to the folder.
    EXPECT_EQ(LogLines(),
              (QStringList{u"лог:"_qs, u"Начало работы"_qs, u"Закачка файла: 1.jpg"_qs, u"не удалось закачать: 1.jpg"_qs,
                           u"Конец работы"_qs}));
    // A log line is shown as it stands, whatever a file name holds.
    window.AddLog(u"Закачка файла: 2.<i>jpg</i> & 3"_qs);
    EXPECT_EQ(LogLines().back(), u"Закачка файла: 2.<i>jpg</i> & 3"_qs);
}

TEST_F(BoundExport, CancelDuringADayGivesNoTextForIt)
{
    TSproutholdProject journal = SampleJournal();
    journal.DayItems[0].ReportPhotoItems = {{u"1.jpg"_qs}};
    Load(journal);
    Bind();
    AllDaysAndPlants(true);
    // "Отменить" is pressed while the day's photo is under way.
    QObject::connect(window.cxRichEdit4, &QTextEdit::textChanged, &window, [this] {
        if (window.cxRichEdit4->toPlainText().endsWith(u"не удалось закачать: 1.jpg"_qs) && window.cxButton7->isEnabled())
            window.cxButton7->click();
    });
    window.cxButton6->click();
    EXPECT_TRUE(window.ResultEntries().isEmpty());
    EXPECT_TRUE(window.cxRichEdit2->toPlainText().isEmpty());
    EXPECT_EQ(LogLines(), (QStringList{u"лог:"_qs, u"Начало работы"_qs, u"Закачка файла: 1.jpg"_qs,
                                       u"не удалось закачать: 1.jpg"_qs, u"Отменено"_qs, u"Конец работы"_qs}));
    EXPECT_EQ(window.cxProgressBar1->value(), 50); // the cancel set it to 0; the cancelled day still counted
    EXPECT_TRUE(window.inWork);

    // A cancel at the very start renders nothing at all.
    window.cxRichEdit4->setPlainText(u"лог:"_qs);
    // A zero timer fires only when the run processes events, so this cancel lands right after the
    // run begins.
    QTimer::singleShot(0, &window, [this] { window.cxButton7->click(); });
    window.cxButton6->click();
    EXPECT_TRUE(window.ResultEntries().isEmpty());
    EXPECT_EQ(LogLines(), (QStringList{u"лог:"_qs, u"Начало работы"_qs, u"Отменено"_qs, u"Конец работы"_qs}));
}

// The checks inside the timer run while the export is under way: options and run button disabled,
// cancel enabled, tab change refused, the project view marked running, and rebinding ignored.
TEST_F(BoundExport, TheRunHoldsTheWindowAndItsOptions)
{
    Load();
    Bind();
    AllDaysAndPlants(true); // no photos: nothing to upload
    // Outside a run the page control changes tab freely, which the refusal inside the run is
    // compared against.
    window.cxPageControl1->setCurrentIndex(0);
    EXPECT_EQ(window.cxPageControl1->currentIndex(), 0);
    window.cxPageControl1->setCurrentIndex(2);
    bool seen = false;
    QTimer::singleShot(0, &window, [&] {
        seen = true;
        EXPECT_FALSE(window.inWork);
        EXPECT_FALSE(window.cxButton6->isEnabled());
        EXPECT_TRUE(window.cxButton7->isEnabled());
        for (QCheckBox *box : {window.cxCheckBox6, window.cxCheckBox3, window.cxCheckBox2, window.cxCheckBox4,
                               window.cxCheckBox1})
            EXPECT_FALSE(box->isEnabled());
        window.cxPageControl1->setCurrentIndex(0); // refused during the run
        EXPECT_EQ(window.cxPageControl1->currentIndex(), 2);
        EXPECT_TRUE(view->ForumExportRunning);
        EXPECT_FALSE(view->cxPageControl1->isEnabled()); // the journal's commands are closed
        // The export command of the same window does not re-bind during the run.
        TFormProjectView other;
        window.BindProjectView(&other);
        EXPECT_EQ(window.ProjectView, view.get());
    });
    window.cxButton6->click();
    EXPECT_TRUE(seen);
    // After the run cxCheckBox2 is enabled again, and it follows the upload box: unchecking upload
    // disables it.
    EXPECT_TRUE(window.cxCheckBox2->isEnabled());
    window.cxCheckBox3->setChecked(false);
    EXPECT_FALSE(window.cxCheckBox2->isEnabled());
}

TEST_F(BoundExport, PhotoFilterListFollowsTheMarkedDays)
{
    TSproutholdProject journal = SampleJournal();
    journal.DayItems[0].ReportPhotoItems = {{u"1.jpg"_qs}};
    // Day 2 lists an upper-case extension and a name with a folder part; 3.jpg exists on disk but
    // is in no day.
    journal.DayItems[1].ReportPhotoItems = {{u"2.JPG"_qs}, {u"a/b.jpg"_qs}};
    Load(journal);
    const QString pictures = view->ProjectPicturesPath();
    for (const char *name : {"1.jpg", "2.JPG", "3.jpg"}) {
        QFile f(pictures + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // With no day marked the marked-days filter string is "/", and the all-days string holds only
    // 1.jpg and 2.JPG in journal order; a/b.jpg is in neither.
    EXPECT_EQ(view->GetAtChecekDaysMediaFilterString(), u"/"_qs);
    EXPECT_EQ(view->GetAllDaysMediaFilterString(), u"1.jpg;2.JPG;"_qs);
    Days()->SetValue(1, journalcols::kDayMark, true);
    EXPECT_EQ(view->GetAtChecekDaysMediaFilterString(), u"2.JPG;"_qs);

    Bind();
    // Binding fills the window's file list from the project's pictures folder using the
    // marked-days filter first; combo index 1 switches to all days.
    EXPECT_EQ(window.JamShellList1->Folder(), pictures);
    EXPECT_EQ(window.JamShellList1->Names(), QStringList{u"2.JPG"_qs});
    window.cxComboBox2->setCurrentIndex(1);
    EXPECT_EQ(window.JamShellList1->Names(), (QStringList{u"1.jpg"_qs, u"2.JPG"_qs}));
    EXPECT_TRUE(window.JamShellList1->CheckBoxes());

    // Nothing in the list is checked yet, so no name may be uploaded; cxButton1 checks all entries
    // and cxButton2 clears them.
    EXPECT_FALSE(window.IsImageAllowedToUpload(u"2.jpg"_qs));
    window.cxButton1->click();
    EXPECT_TRUE(window.IsImageAllowedToUpload(u"2.jpg"_qs)); // a capital extension found by the small name
    EXPECT_TRUE(window.IsImageAllowedToUpload(u"1.JPG"_qs));
    EXPECT_FALSE(window.IsImageAllowedToUpload(u"3.jpg"_qs)); // not listed
    window.JamShellList1->SetChecked(0, false);
    EXPECT_FALSE(window.IsImageAllowedToUpload(u"1.jpg"_qs));
    window.cxButton2->click();
    EXPECT_EQ(window.JamShellList1->CheckedCount(), 0);
}

// Bound to another project, the window shows none of the last project's log and text; bound again to the
// same project, it keeps them.
TEST_F(BoundExport, AnotherProjectStartsWithAnEmptyLogAndText)
{
    Load();
    Bind();
    AllDaysAndPlants();
    window.cxButton6->click();
    ASSERT_FALSE(window.ResultEntries().isEmpty());
    ASSERT_FALSE(window.cxRichEdit2->toPlainText().isEmpty());
    window.AddLog(u"строка первого проекта"_qs);
    // Keeps the first view alive so the next Load does not destroy it, making this a real switch
    // between two live projects.
    const std::unique_ptr<TFormProjectView> first = std::move(view);

    Load();
    Bind();
    // A new project resets the log to its header, empties the text and result and sets progress to
    // 0.
    EXPECT_EQ(window.cxRichEdit4->toPlainText(), u"лог:"_qs);
    EXPECT_EQ(window.cxRichEdit2->toPlainText(), QString());
    EXPECT_TRUE(window.ResultEntries().isEmpty());
    EXPECT_EQ(window.cxProgressBar1->value(), 0);

    window.cxButton6->click();
    const QString text = window.cxRichEdit2->toPlainText();
    const QString log = window.cxRichEdit4->toPlainText();
    ASSERT_FALSE(text.isEmpty());
    // Binding the same view again keeps the text and log of its last run.
    Bind();
    EXPECT_EQ(window.cxRichEdit2->toPlainText(), text);
    EXPECT_EQ(window.cxRichEdit4->toPlainText(), log);
}

// Escape closes the window wherever the focus is, as its close box does; during a run it stays.
TEST_F(BoundExport, EscapeClosesTheWindowButNotDuringARun)
{
    Load();
    Bind();
    // Key clicks reach the focused widget only when the window is active.
    QApplication::setActiveWindow(&window);
    const QList<QWidget *> targets = {window.cxRichEdit2, window.cxCheckBox4, window.cxButton6};
    for (QWidget *target : targets) {
        SCOPED_TRACE(target->objectName().toStdString());
        window.show();
        window.cxPageControl1->setCurrentIndex(2);
        target->setFocus();
        // Lets the show and focus changes take effect before the key is sent.
        QCoreApplication::processEvents();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
    window.show();
    AllDaysAndPlants();
    bool stayed = false;
    // Escape is pressed from inside the running export; the window must still be visible
    // afterwards.
    QTimer::singleShot(0, &window, [&] {
        QTest::keyClick(window.cxRichEdit4, Qt::Key_Escape);
        stayed = window.isVisible();
    });
    window.cxButton6->click();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(BoundExport, AClosedProjectWindowIsNoLongerBound)
{
    Load();
    Bind();
    EXPECT_TRUE(window.cxButton6->isEnabled());
    // Closing the view unbinds it from the window and disables the run button before the view
    // object is freed.
    view->FormClose();
    EXPECT_EQ(window.ProjectView, nullptr);
    EXPECT_FALSE(window.cxButton6->isEnabled());
    view.reset();
    // With no bound view the run handler returns without rendering.
    window.cxButton6Click(); // nothing to run
    EXPECT_TRUE(window.ResultEntries().isEmpty());
}

TEST_F(ForumExport, OneExportWindowMadeLastAtStart)
{
    {
        TFormMain main;
        // MakeDialogs creates the global export window as a child of the main window, after the
        // project-name dialog in the children list, and as a separate top-level window.
        main.MakeDialogs();
        ASSERT_TRUE(FormForumExport);
        EXPECT_EQ(FormForumExport->parent(), &main);
        EXPECT_TRUE(FormForumExport->isWindow());
        const QObjectList children = main.children();
        const qsizetype exportAt = children.indexOf(static_cast<QObject *>(FormForumExport.data()));
        const qsizetype nameAt = children.indexOf(main.findChild<QObject *>(u"FormProjectName"_qs));
        EXPECT_GT(exportAt, nameAt);
        EXPECT_GE(nameAt, 0);
        // Without a project window the command does nothing.
        main.dxBarButton11Click();
        EXPECT_FALSE(FormForumExport->isVisible());
    }
    // The global pointer reads null once the main window and its children are destroyed.
    EXPECT_FALSE(FormForumExport);
}

TEST_F(ForumExport, ClosingTheProjectTabDuringARunEndsTheRunFirst)
{
    TFormMain main;
    main.MakeDialogs();
    // Makes the main window's export window create projects inside this test's scratch folder.
    FormForumExport->DefaultProjectsPath = window.DefaultProjectsPath;
    main.OpenProject(WriteProject(SampleJournal()));
    ASSERT_EQ(main.ProjectWindows().size(), 1);
    QPointer<TFormProjectView> project = main.ProjectWindows().front();
    main.dxBarButton11Click();
    TFormForumExport &w = *FormForumExport;
    ASSERT_EQ(w.ProjectView, project);
    w.cxCheckBox4->setChecked(false);
    w.cxCheckBox3->setChecked(false);
    // The tab close request is emitted from inside the run; the run is cancelled and unbound
    // first, so no entry is produced.
    QTimer::singleShot(0, &main, [&] { emit main.dxTabbedMDIManager1->tabCloseRequested(0); });
    w.cxButton6->click();
    EXPECT_EQ(main.dxTabbedMDIManager1->count(), 0);
    EXPECT_EQ(w.ProjectView, nullptr);
    EXPECT_FALSE(w.cxButton6->isEnabled());
    EXPECT_TRUE(w.ResultEntries().isEmpty());
    EXPECT_TRUE(w.cxRichEdit4->toPlainText().endsWith(u"Отменено\nКонец работы"_qs));
    // The window itself goes once the run has returned.
    ASSERT_TRUE(project);
    // Outside an event loop, deferred deletions run only when DeferredDelete is named explicitly,
    // which is what finally frees the project view.
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(project);
}

// The moon tab ------------------------------------------------------------------------------------------

TEST_F(ForumExport, MoonTabShowsTheFocusedDay)
{
    Load();
    // The first focus came with the load; move it to the first day.
    view->cxGridTimetable->DataController()->SetFocusedRecordIndex(1);
    view->cxGridTimetable->DataController()->SetFocusedRecordIndex(0);
    const double a = D(2014, 6, 1), b = D(2014, 6, 2);
    const TMoonTexts ta = GetMoonTexts(a), tb = GetMoonTexts(b);
    // The ages of the moon at the two midnights (the moon values take the clock time as universal time).
    EXPECT_EQ(Label("cxLabel7")->text(), u"01.06.2014  -  02.06.2014  /  3,22  -  4,22  лунный день"_qs);
    EXPECT_EQ(Label("cxLabel8")->text(), ta.Distance + u"  -  "_qs + tb.Distance);
    EXPECT_EQ(Label("cxLabel9")->text(), ta.PhaseAngle + u"  -  "_qs + tb.PhaseAngle);
    EXPECT_EQ(Label("cxLabel11")->text(), ta.Illumination + u"  -  "_qs + tb.Illumination);
    EXPECT_TRUE(Label("cxLabel11")->text().contains(u'%'));
    const int sign = GetPlanetZodiacIndex(1, a);
    // The advice uses the phase at the start of the day and the sign at its start; CRLF is changed
    // to LF because the editor's plain text uses '\n'.
    EXPECT_EQ(Advice()->toPlainText(),
              GetMoonCalendarText(GetMoonValues(a).PhaseAngle, sign).replace(u"\r\n"_qs, u"\n"_qs));
}

TEST_F(ForumExport, MoonTabOnADayTheMoonChangesSign)
{
    // The first day of June 2014 at whose end the Moon stands in another sign than at its start.
    int changeDay = -1;
    // Searches June 2014 for the first day whose sign at midnight differs from the next
    // midnight's.
    for (int day = 1; day <= 30 && changeDay < 0; ++day)
        if (GetPlanetZodiacIndex(1, D(2014, 6, day)) != GetPlanetZodiacIndex(1, D(2014, 6, day + 1)))
            changeDay = day;
    ASSERT_GT(changeDay, 0);
    TSproutholdProject journal = SampleJournal();
    // Moves the second journal day onto that date so focusing record 1 shows a day with two
    // different signs.
    journal.DayItems[1].ReportDate = D(2014, 6, changeDay);
    Load(journal);
    view->cxGridTimetable->DataController()->SetFocusedRecordIndex(1);
    const double a = D(2014, 6, changeDay);
    const int atStart = GetPlanetZodiacIndex(1, a), atEnd = GetPlanetZodiacIndex(1, a + 1);
    EXPECT_EQ(Label("cxLabel10")->text(), ZodiacNameOfIndex(atStart) + u"  -  "_qs + ZodiacNameOfIndex(atEnd));
    EXPECT_NE(ZodiacNameOfIndex(atStart), ZodiacNameOfIndex(atEnd));
    EXPECT_EQ(Advice()->toPlainText(),
              GetMoonCalendarText(GetMoonValues(a).PhaseAngle, atStart).replace(u"\r\n"_qs, u"\n"_qs));
}

TEST_F(ForumExport, MoonTabOfAnEmptyJournalKeepsItsTexts)
{
    TSproutholdProject journal = SampleJournal();
    journal.DayItems.clear();
    Load(journal);
    // With no day to show, the labels keep the "%" text they started with.
    view->ShowMoonInfo();
    EXPECT_EQ(Label("cxLabel7")->text(), u"%"_qs);
    EXPECT_EQ(Label("cxLabel10")->text(), u"%"_qs);

    Load();
    view->cxGridTimetable->DataController()->SetFocusedRecordIndex(0);
    const QString shown = Label("cxLabel7")->text();
    // With no record focused, showing the moon info leaves the last shown texts in place.
    view->cxGridTimetable->DataController()->SetFocusedRecordIndex(-1);
    view->ShowMoonInfo();
    EXPECT_EQ(Label("cxLabel7")->text(), shown);
}
