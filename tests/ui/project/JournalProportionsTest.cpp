// The journal tab at a small desktop size: the day grid, the plant grid and the feeding table each show
// several whole rows at the first start, without the user dragging a splitter.
#include "ProjectTabFixture.h"

#include "platform/grid/GridWidgets.h"

#include <QApplication>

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
