/*
 * Puts a three-tab QTabWidget through mouse clicks, keys and code. The tests check that
 * TPageChangeGuard calls its callback with the page about to be shown, that a false answer keeps
 * the current page and emits no currentChanged, and that setCurrentIndex is never asked while
 * RequestPage is.
 */
#include "platform/pages/PageChangeGuard.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace sprout;

namespace {

// The guard is declared after widget, asked and allow because members are built in declaration
// order, and its callback uses all three.
struct Pages
{
    Pages()
    {
        for (const char *name : {"first", "second", "third"})
            widget.addTab(new QLabel(QString::fromLatin1(name)), QString::fromLatin1(name));
        widget.resize(400, 300);
        widget.show();
        // The window must be on screen before the tab rectangles are valid targets for clicks.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    // The point is in the tab bar's coordinates, which is what mouseClick on the tab bar expects.
    QPoint TabCentre(int index) { return widget.tabBar()->tabRect(index).center(); }

    QTabWidget widget;
    QList<int> asked;
    bool allow = true;
    TPageChangeGuard guard{&widget, [this](int page) {
                               asked.append(page);
                               return allow;
                           }};
};

} // namespace

TEST(PageChangeGuard, AClickOnATabAsksFirstAndARefusalKeepsThePage)
{
    Pages p;
    QSignalSpy changed(&p.widget, &QTabWidget::currentChanged);
    p.allow = false;
    // A click on the third tab (index 2) while allow is false.
    QTest::mouseClick(p.widget.tabBar(), Qt::LeftButton, Qt::NoModifier, p.TabCentre(2));
    EXPECT_EQ(p.asked, QList<int>{2});
    EXPECT_EQ(p.widget.currentIndex(), 0);
    EXPECT_EQ(p.widget.tabBar()->currentIndex(), 0);
    EXPECT_EQ(p.widget.currentWidget(), p.widget.widget(0));
    EXPECT_EQ(changed.count(), 0);

    p.allow = true;
    QTest::mouseClick(p.widget.tabBar(), Qt::LeftButton, Qt::NoModifier, p.TabCentre(1));
    EXPECT_EQ(p.asked, (QList<int>{2, 1}));
    EXPECT_EQ(p.widget.currentIndex(), 1);
    EXPECT_EQ(p.widget.currentWidget(), p.widget.widget(1));
    EXPECT_EQ(changed.count(), 1);

    // A click on the page already shown asks nothing.
    QTest::mouseClick(p.widget.tabBar(), Qt::LeftButton, Qt::NoModifier, p.TabCentre(1));
    EXPECT_EQ(p.asked.size(), 2);
}

TEST(PageChangeGuard, KeysAskWithThePageTheyWouldTurnTo)
{
    Pages p;
    p.widget.tabBar()->setFocus();
    p.allow = false;
    // With allow false, Right asks for page 1 and is refused; the next two presses are allowed, so
    // the calls asked are 1, 1, 2.
    QTest::keyClick(p.widget.tabBar(), Qt::Key_Right);
    EXPECT_EQ(p.asked, QList<int>{1});
    EXPECT_EQ(p.widget.currentIndex(), 0);
    p.allow = true;
    QTest::keyClick(p.widget.tabBar(), Qt::Key_Right);
    QTest::keyClick(p.widget.tabBar(), Qt::Key_Right);
    EXPECT_EQ(p.asked, (QList<int>{1, 1, 2}));
    EXPECT_EQ(p.widget.currentIndex(), 2);
    // Ctrl+Tab in the pages wraps round to the first.
    QTest::keyClick(&p.widget, Qt::Key_Tab, Qt::ControlModifier);
    // From the last page (2), Ctrl+Tab asks for page 0.
    EXPECT_EQ(p.asked.last(), 0);
    EXPECT_EQ(p.widget.currentIndex(), 0);
}

TEST(PageChangeGuard, CodeChangesAreNotAskedButRequestsAre)
{
    Pages p;
    p.widget.setCurrentIndex(2);
    EXPECT_TRUE(p.asked.isEmpty());
    p.allow = false;
    EXPECT_FALSE(p.guard.RequestPage(0));
    EXPECT_EQ(p.widget.currentIndex(), 2);
    p.allow = true;
    EXPECT_TRUE(p.guard.RequestPage(1));
    EXPECT_EQ(p.widget.currentIndex(), 1);
    // A page out of range is refused without asking: asked holds only the two earlier requests.
    EXPECT_FALSE(p.guard.RequestPage(7));
    EXPECT_EQ(p.asked, (QList<int>{0, 1}));
}
