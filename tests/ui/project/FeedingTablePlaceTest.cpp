// The grower's place in a feeding table of the journal tab outlasts what each edit makes the engine write back:
// a tick and a typed pH on day 60 of 90 leave that day current and in sight, and the next "Внести раствор"
// proposes it.
#include "ProjectTabFixture.h"

#include "engine/engine/JournalColumns.h"
#include "platform/grid/GridWidgets.h"
#include "ui/dialogs/JournalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace sprout;
using namespace sprout::journalcols;
using namespace tabtest;

namespace {

// Helpers that reach the plants grid's data, one plant's feeding detail, the detail table widget,
// and a feeding cell's model index.
struct FeedingTablePlace : ProjectTab
{
    TGridDataController *Plants() { return w.cxGridPlants->DataController(); }
    TGridDataController *Feeding(int plant) { return Plants()->DetailDataController(plant); }
    TGridTable *Table() { return w.GridOf(w.cxGridPlants)->DetailTable(); }
    QModelIndex Cell(int day, int column)
    {
        // The master record is whichever plant is focused at the call, so a cell refers to the
        // focused plant's feeding rows.
        return w.GridOf(w.cxGridPlants)->Model()->IndexOfRecord(Plants()->FocusedRecordIndex(), day, column);
    }
};

void Settle()
{
    // Several passes let events posted while others are handled, such as layout, focus and
    // write-back, run before the checks.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

TEST_F(FeedingTablePlace, ATickAndAPHOnDaySixtyKeepTheDayForTheNextSolution)
{
    // Ninety days, and each plant spans all of them (start plus 89 days), so every plant has
    // ninety feeding rows; row 59 is day sixty.
    Create(90);
    for (const char16_t *name : {u"Томат", u"Огурец"})
        ASSERT_TRUE(w.MioVerdello->NewPlant(QString::fromUtf16(name), QString(), Days(kStart), Days(kStart.addDays(89)),
                                            QStringLiteral(u"Вегитация"), 0));
    w.resize(1500, 1000);
    w.show();
    QApplication::setActiveWindow(&w);
    w.cxGridPlants->FocusRecord(Plants(), 0);
    Settle();
    TGridTable *table = Table();
    ASSERT_TRUE(table && table->isVisible());
    // Row 57 on top puts row 59 in view, off the first screen. The nonzero scroll value recorded
    // next must survive each edit.
    Feeding(0)->SetTopRowIndex(57);
    Settle();
    const int scroll = table->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);

    // A click on the remind cell ticks it; the engine stores the tick, yet the focus and the
    // scroll must stay on day 59.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(Cell(59, kFeedRemind)).center());
    Settle();
    EXPECT_TRUE(Stored().DayItems.at(59).ReportPlantItems.at(0).RemindWhatering);
    EXPECT_EQ(Feeding(0)->FocusedRecordIndex(), 59);
    EXPECT_EQ(table->verticalScrollBar()->value(), scroll);

    table->setCurrentIndex(Cell(59, kFeedPH));
    table->edit(Cell(59, kFeedPH));
    Settle();
    // Opening the pH editor must give it focus; the typed value is committed with Return.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("6,2"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Stored().DayItems.at(59).ReportPlantItems.at(0).MixPH, QStringLiteral("6,2"));
    EXPECT_EQ(Feeding(0)->FocusedRecordIndex(), 59);
    EXPECT_EQ(table->verticalScrollBar()->value(), scroll);

    // The stuff dialog is answered by reading the date it proposes, then rejecting it, so the
    // trigger records the proposal and changes nothing.
    QDate proposed;
    Answer<TFormStuff>([&](TFormStuff &f) { proposed = f.findChild<QDateEdit *>(QStringLiteral("cxDateEdit1"))->date(); },
                       QDialog::Rejected);
    w.dxBarButtonPlantStuff->trigger();
    EXPECT_EQ(proposed, kStart.addDays(59));

    // The other plant and back: the table where it was left.
    w.cxGridPlants->FocusRecord(Plants(), 1);
    Settle();
    w.cxGridPlants->FocusRecord(Plants(), 0);
    Settle();
    EXPECT_EQ(table->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(Feeding(0)->FocusedRecordIndex(), 59);
}
