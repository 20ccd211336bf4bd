// The journal tab at a small desktop size: the day grid, the plant grid and the feeding table each show
// several whole rows at the first start, without the user dragging a splitter.
#include "ProjectTabFixture.h"

#include "platform/grid/GridWidgets.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

using namespace sprout;
using tabtest::ProjectTab;

TEST_F(ProjectTab, AtTwelveHundredByEightHundredEveryJournalTableShowsSeveralRows)
{
    Create(60);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(w.MioVerdello->NewPlant(QStringLiteral(u"Сорт %1").arg(i), QString(), tabtest::Days(tabtest::kStart),
                                            tabtest::Days(tabtest::kStart.addDays(59)), QStringLiteral(u"Вегитация"),
                                            quint16(i % 4)));
    // The project window's share of a 1200 x 800 main window (menu, tab bar and status bar take the rest).
    w.resize(1200, 720);
    w.show();
    QApplication::processEvents();
    w.cxGridPlants->FocusRecord(w.cxGridPlants->DataController(), 1);
    QApplication::processEvents();
    constexpr int kRow = 21;
    auto rows = [](TGridTable *table) { return table->viewport()->height() / kRow; };
    TGridControl *plants = w.GridOf(w.cxGridPlants);
    ASSERT_TRUE(plants->DetailTable()->isVisible());
    EXPECT_GE(rows(w.GridOf(w.cxGridTimetable)->MasterTable()), 10);
    EXPECT_GE(rows(plants->MasterTable()), 4);
    EXPECT_GE(rows(plants->DetailTable()), 3);
}

// The moon tab from the project window's smallest size (its share of the main window's 1060 x 481) to a large
// one: every caption and value shows all its lines, and where there is room the date reads on one line.
TEST_F(ProjectTab, TheMoonTabShowsEveryLineFromTheSmallestSizeUp)
{
    Create(30);
    auto *pages = w.findChild<QTabWidget *>(QStringLiteral("cxPageControl2"));
    auto *moon = w.findChild<QWidget *>(QStringLiteral("cxTabSheetMoon"));
    ASSERT_TRUE(pages && moon);
    w.show();
    pages->setCurrentWidget(moon);
    FocusDay(3);
    auto *date = w.findChild<QLabel *>(QStringLiteral("cxLabel7"));
    ASSERT_NE(date, nullptr);
    ASSERT_TRUE(date->text().contains(QStringLiteral(u"лунный день")));
    for (const QSize size : {QSize(1060, 420), QSize(1600, 940)}) {
        w.resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(std::to_string(w.width()) + "x" + std::to_string(w.height()));
        for (QLabel *label : moon->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const int needs = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            EXPECT_GE(label->height(), needs) << label->text().toStdString();
            if (!label->wordWrap()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
        if (size.width() >= 1600) {
            EXPECT_LT(date->heightForWidth(date->width()), 2 * date->fontMetrics().lineSpacing());
        }
    }
}
