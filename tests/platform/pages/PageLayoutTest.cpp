#include "platform/pages/PageLayout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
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

    struct TPaintCount : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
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
