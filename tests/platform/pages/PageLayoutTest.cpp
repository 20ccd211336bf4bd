#include "platform/pages/PageLayout.h"
#include "PaintCount.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace sprout;

namespace {

// Two page controls one inside the other, in a window with a layout, as the journal's project window has
// them; the inner page holds a label.
struct NestedPages
{
    explicit NestedPages(bool guarded)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(outer);
        outer->addTab(inner, QStringLiteral("Журнал"));
        inner->addTab(label, QStringLiteral("Растения"));
        if (guarded) {
            SkipLayoutRequestsThatMoveNothing(outer);
            SkipLayoutRequestsThatMoveNothing(inner);
        }
        window.resize(400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        outer->installEventFilter(&paints);
    }
    // Runs the event loop until the requests have gone up every level.
    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }

    sprout::test::TPaintCount paints;
    QWidget window;
    QTabWidget *outer = new QTabWidget;
    QTabWidget *inner = new QTabWidget;
    QLabel *label = new QLabel(QStringLiteral("Томат"));
};

} // namespace

// A page that asks for a new layout while nothing of the page controls moves repaints them without the guard,
// and not with it.
TEST(PageLayout, ARequestThatMovesNothingRepaintsNothing)
{
    for (const bool guarded : {false, true}) {
        NestedPages p(guarded);
        p.label->updateGeometry(); // the same size hints as before
        NestedPages::Settle();
        EXPECT_EQ(p.paints.count > 0, !guarded) << "guarded: " << guarded;
    }
}

// What does move still moves: a page that needs more room makes both controls and the window ask for it, and
// a tab bar that grows is laid out anew.
TEST(PageLayout, ChangesOfThePagesAndTabsStillReachTheLayout)
{
    NestedPages p(true);
    const int before = p.window.minimumSizeHint().height();
    p.label->setMinimumHeight(600);
    NestedPages::Settle();
    EXPECT_GE(p.inner->minimumSizeHint().height(), 600);
    EXPECT_GE(p.window.minimumSizeHint().height(), 600);
    EXPECT_GT(p.window.minimumSizeHint().height(), before);
    EXPECT_GE(p.label->height(), 600);

    const int barHeight = p.inner->tabBar()->height();
    QFont large = p.inner->tabBar()->font();
    large.setPointSize(large.pointSize() * 3);
    p.inner->tabBar()->setFont(large);
    NestedPages::Settle();
    EXPECT_GT(p.inner->tabBar()->height(), barHeight);
    EXPECT_GE(p.label->mapTo(p.inner, QPoint(0, 0)).y(), p.inner->tabBar()->geometry().bottom());
}

// A page control shown inside a window already on screen (a new project's window) is laid out by its show,
// not by a request: the first request after that, from a page that changes nothing, repaints nothing either.
// One that does change its needs still reaches the window.
TEST(PageLayout, TheFirstRequestAfterAControlIsShownIsJudgedByWhatItMoves)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *pages = new QTabWidget;
    auto *label = new QLabel(QStringLiteral("Томат"));
    pages->addTab(label, QStringLiteral("Растения"));
    SkipLayoutRequestsThatMoveNothing(pages);
    layout->addWidget(pages);
    pages->show();
    QCoreApplication::removePostedEvents(pages, QEvent::LayoutRequest); // laid out by its show and size alone
    QTest::qWait(20);
    sprout::test::TPaintCount paints;
    pages->installEventFilter(&paints);

    label->updateGeometry();
    NestedPages::Settle();
    EXPECT_EQ(paints.count, 0);

    label->setMinimumHeight(500);
    NestedPages::Settle();
    EXPECT_GE(window.minimumSizeHint().height(), 500);
    EXPECT_GE(label->height(), 500);
}

// A command that changes a window on screen in one go (a caption, a table filled anew, a bar shown) asks for
// one paint first and for the rest after it: without the join the table is painted twice.
TEST(PageLayout, AWindowChangedInOneGoPaintsItsTableOnce)
{
    for (const bool joined : {false, true}) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *caption = new QLabel(QStringLiteral("Проект"));
        auto *table = new QTableView;
        auto *model = new QStandardItemModel(0, 3, &window);
        table->setModel(model);
        layout->addWidget(caption);
        layout->addWidget(table);
        if (joined)
            PaintPendingChangesWithTheNextPaint(&window);
        window.resize(500, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        sprout::test::TPaintCount paints;
        table->viewport()->installEventFilter(&paints);

        caption->setText(QStringLiteral("Томаты 2027"));
        model->setRowCount(200);
        for (int r = 0; r < 200; ++r)
            model->setItem(r, 0, new QStandardItem(QString::number(r)));
        auto *bar = new QLabel(QStringLiteral("Готово"));
        layout->addWidget(bar);
        bar->show();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(5);
        }
        EXPECT_EQ(paints.count == 1, joined) << "joined: " << joined << ", paints: " << paints.count;
    }
}
