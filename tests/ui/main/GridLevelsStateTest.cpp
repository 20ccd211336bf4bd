// Where the user put the border between a grid's master and detail tables survives a restart, also when the
// detail pane was hidden (no focused master) at the time it was stored.
#include "ui/common/WindowState.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>

using namespace sprout;

namespace {

// A window with one grid control over a master table and its detail table, filled and then shown
// at 800 by 600, so the splitter between the two levels has real pixel sizes to store and compare.
struct TLevelsWindow
{
    // masters is the number of master records, each with 40 detail records; 0 leaves nothing to
    // focus, so the detail pane stays hidden.
    explicit TLevelsWindow(int masters)
    {
        TGridColumn column;
        column.Name = QStringLiteral("c");
        plants.AddColumn(column);
        feeding.AddColumn(column);
        plants.SetDetailView(&feeding);
        TGridDataController *data = plants.DataController();
        data->BeginUpdate();
        for (int p = 0; p < masters; ++p) {
            const int r = data->AppendRecord();
            TGridDataController *detail = data->DetailDataController(r);
            for (int d = 0; d < 40; ++d)
                detail->AppendRecord();
        }
        data->EndUpdate();
        // Every instance gets the same name, which lets a test's second window match what
        // SaveSplitterStates stored for the first.
        root.setObjectName(QStringLiteral("LevelsStateWindow"));
        auto *layout = new QVBoxLayout(&root);
        control = new TGridControl(&plants, &root);
        layout->addWidget(control);
        root.resize(800, 600);
        root.show();
        QApplication::processEvents();
    }
    QSplitter *Levels() const { return control->findChild<QSplitter *>(); }

    // Declared before root, so both table views outlive the control widget that root deletes as
    // its child.
    TGridTableView plants{QStringLiteral("LevelsPlants")};
    TGridTableView feeding{QStringLiteral("LevelsFeeding")};
    QWidget root;
    TGridControl *control = nullptr;
};

} // namespace

TEST(GridLevelsState, TheBorderBetweenMasterAndDetailIsKept)
{
    auto first = std::make_unique<TLevelsWindow>(3);
    first->plants.DataController()->SetFocusedRecordIndex(1);
    QApplication::processEvents();
    QSplitter *levels = first->Levels();
    ASSERT_TRUE(levels);
    EXPECT_FALSE(levels->objectName().isEmpty());
    const int total = levels->sizes().value(0) + levels->sizes().value(1);
    levels->setSizes({total / 4, total - total / 4});
    // Read back after setSizes, since the splitter may adjust what it was given; the restore must
    // bring back what it actually took.
    const QList<int> sizes = levels->sizes();
    SaveSplitterStates(first->root);
    // The first window is gone before the second is built, so only the stored state can carry the
    // sizes over.
    first.reset();

    TLevelsWindow second(3);
    // Restored while the detail pane is still hidden; the focus after it shows the pane, and the
    // border must survive that.
    ASSERT_TRUE(RestoreSplitterStates(second.root));
    second.plants.DataController()->SetFocusedRecordIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(second.Levels()->sizes(), sizes);
}

TEST(GridLevelsState, AStateStoredWithoutADetailStillShowsTheDetailLater)
{
    {
        TLevelsWindow empty(0); // no master: the detail pane is hidden
        SaveSplitterStates(empty.root);
    }
    TLevelsWindow later(3);
    RestoreSplitterStates(later.root);
    later.plants.DataController()->SetFocusedRecordIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(later.control->DetailTable()->isVisibleTo(&later.root));
    // For a control 580 tall, each pane needs at least 145, so a pane left collapsed by the state
    // stored while hidden fails here.
    EXPECT_GE(later.control->DetailTable()->height(), later.control->height() / 4);
    EXPECT_GE(later.control->MasterTable()->height(), later.control->height() / 4);
}
