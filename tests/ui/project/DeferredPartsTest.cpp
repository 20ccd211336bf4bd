// Parts of a window made when their page first shows: on their own, and the project window's hidden tabs.
#include "ui/project/DeferredParts.h"
#include "ProjectTabFixture.h"

#include "engine/engine/JournalColumns.h"
#include "platform/grid/GridWidgets.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichEdit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace sprout;

namespace {

// Two pages; the second holds a part of its own and a tab widget whose second page holds another.
struct Pages : ::testing::Test
{
    void SetUp() override
    {
        outer.addTab(new QWidget, QStringLiteral("one"));
        auto *two = new QWidget;
        auto *box = new QVBoxLayout(two);
        box->addWidget(a);
        box->addWidget(inner);
        outer.addTab(two, QStringLiteral("two"));
        inner->addTab(new QWidget, QStringLiteral("inner one"));
        auto *innerTwo = new QWidget;
        (new QVBoxLayout(innerTwo))->addWidget(b);
        inner->addTab(innerTwo, QStringLiteral("inner two"));
        new QVBoxLayout(a);
        new QVBoxLayout(b);
        parts.Add(a, [this] { made.append(Label(a, "a")); });
        parts.Add(b, [this] { made.append(Label(b, "b")); });
        parts.Follow(&outer);
        parts.Follow(inner);
        outer.resize(400, 300);
    }
    static QLabel *Label(QWidget *host, const char *text)
    {
        auto *label = new QLabel(QString::fromLatin1(text), host);
        host->layout()->addWidget(label);
        return label;
    }
    QStringList Made() const
    {
        QStringList texts;
        for (const QLabel *label : made)
            texts << label->text();
        return texts;
    }

    TDeferredParts parts;
    QTabWidget outer;
    QWidget *a = new QWidget;
    QTabWidget *inner = new QTabWidget;
    QWidget *b = new QWidget;
    QList<QLabel *> made;
};

TEST_F(Pages, APartIsMadeOnceWhenItsOwnPageShowsAndIsOnViewAtOnce)
{
    outer.show();
    EXPECT_TRUE(Made().isEmpty());
    EXPECT_TRUE(parts.Pending(a) && parts.Pending(b));

    outer.setCurrentIndex(1);
    // The part of a side page not chosen waits for it.
    ASSERT_EQ(Made(), QStringList({QStringLiteral("a")}));
    // Shown and laid out before any event is handled: the page's first paint has it.
    EXPECT_TRUE(made[0]->isVisible());
    EXPECT_GT(made[0]->width(), 0);
    EXPECT_FALSE(parts.Pending(a));

    inner->setCurrentIndex(1);
    ASSERT_EQ(Made(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(made[1]->isVisible());

    // Turning to the pages again, or asking again, makes nothing new.
    outer.setCurrentIndex(0);
    outer.setCurrentIndex(1);
    inner->setCurrentIndex(0);
    inner->setCurrentIndex(1);
    parts.Make(a);
    parts.Make(b);
    EXPECT_EQ(made.size(), 2);
}

TEST_F(Pages, AskingMakesAPartBeforeItsPageShowsAndOnlyOnce)
{
    parts.Make(b);
    ASSERT_EQ(Made(), QStringList({QStringLiteral("b")}));
    EXPECT_FALSE(made[0]->isVisible()); // its page is not on view
    outer.show();
    outer.setCurrentIndex(1);
    inner->setCurrentIndex(1);
    EXPECT_EQ(Made(), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_TRUE(made[0]->isVisible());
    // A widget that was never deferred is no part: asking for it does nothing.
    parts.Make(&outer);
    EXPECT_EQ(made.size(), 2);
}

TEST_F(Pages, APartThatAsksForItselfWhileBeingMadeIsMadeOnce)
{
    QWidget host;
    int calls = 0;
    parts.Add(&host, [&] {
        ++calls;
        parts.Make(&host);
        parts.Make(a);
    });
    parts.Make(&host);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Made(), QStringList({QStringLiteral("a")}));
}

// The project window: only what is on view at the first paint is made with it.
struct HiddenTabs : tabtest::ProjectTab
{
    TGridControl *Made(const char *view) { return w.findChild<TGridControl *>(QString::fromLatin1(view) + "Grid"); }
    QTabWidget *Tabs(const char *name) { return w.findChild<QTabWidget *>(QString::fromLatin1(name)); }
};

TEST_F(HiddenTabs, TheTablesAndNotebookOfHiddenTabsWaitForTheirTab)
{
    Create();
    w.resize(1400, 900);
    w.show();
    for (const char *shown : {"cxGridTimetable", "cxGridPlants", "cxGridReminds"})
        EXPECT_NE(Made(shown), nullptr) << shown;
    for (const char *hidden : {"cxGridElectro", "cxGridSoils", "cxGrid7TableView1", "cxGridTableView1",
                               "cxGridTableView2", "cxGridTableView3"})
        EXPECT_EQ(Made(hidden), nullptr) << hidden;
    EXPECT_FALSE(w.NotebookMade());
    EXPECT_EQ(w.findChild<QFontComboBox *>(), nullptr);

    w.cxPageControl1->setCurrentIndex(3); // notebook
    EXPECT_TRUE(w.NotebookMade());
    ASSERT_NE(Made("cxGridTableView3"), nullptr);
    EXPECT_TRUE(Made("cxGridTableView3")->isVisible());
    EXPECT_TRUE(w.Notebook().cmbFont->isVisible());
    // No page yet: the page commands are closed, as a window made whole would have them.
    EXPECT_TRUE(w.Notebook().dxBarButton176->isEnabled());
    EXPECT_FALSE(w.Notebook().dxBarButton36->isEnabled());
    EXPECT_FALSE(w.Notebook().RichViewEdit1->isEnabled());
    EXPECT_EQ(Made("cxGridElectro"), nullptr); // other tabs still wait

    w.cxPageControl1->setCurrentIndex(0);
    Tabs("cxPageControl2")->setCurrentIndex(1); // devices
    ASSERT_NE(Made("cxGridElectro"), nullptr);
    EXPECT_TRUE(Made("cxGridElectro")->isVisible());
}

TEST_F(HiddenTabs, ATableMadeLateShowsWhatTheEngineFilledMeanwhile)
{
    Create();
    ASSERT_TRUE(w.MioVerdello->NewDevice(QStringLiteral(u"Лампа"), 250));
    ASSERT_TRUE(w.MioVerdello->NewDevice(QStringLiteral(u"Насос"), 40));
    ASSERT_EQ(Made("cxGridElectro"), nullptr);
    TGridControl *grid = w.GridOf(w.cxGridElectro); // asking makes it
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid, Made("cxGridElectro"));
    ASSERT_EQ(grid->Model()->rowCount(), 2);
    EXPECT_EQ(grid->Model()->data(grid->Model()->IndexOfRecord(-1, 1, journalcols::kDeviceName)).toString(),
              QStringLiteral(u"Насос"));
    EXPECT_EQ(w.GridOf(w.cxGridElectro), grid);
}

TEST_F(HiddenTabs, TheNotebookMadeOnDemandFollowsThePageFocusedBefore)
{
    Create();
    ASSERT_TRUE(w.MioVerdello->NoteBookAddNewPageFile(QStringLiteral(u"Лист")));
    w.cxGridTableView3->DataController()->SetFocusedRecordIndex(0);
    QTextCursor(w.RichViewEdit1Document->Document()).insertText(QStringLiteral(u"Всходы"));
    ASSERT_FALSE(w.NotebookMade());
    TFormProjectView::TNotebookWidgets &n = w.Notebook();
    EXPECT_EQ(&n, &w.Notebook());
    EXPECT_TRUE(n.dxBarButton36->isEnabled());
    EXPECT_TRUE(n.RichViewEdit1->isEnabled());
    EXPECT_TRUE(n.RichViewEdit1->toPlainText().contains(QStringLiteral(u"Всходы")));
    // The editor's changes from now on are the user's.
    EXPECT_FALSE(w.NotebookEdited());
    QTextCursor cursor = n.RichViewEdit1->textCursor();
    cursor.insertText(QStringLiteral("!"));
    EXPECT_TRUE(w.NotebookEdited());
}

} // namespace
