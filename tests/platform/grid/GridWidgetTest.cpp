/*
 * Tests of the grid's Qt layer. TGridItemModel presents a TGridTableView's data controller as a
 * flat or two-level item model. TGridItemDelegate turns editor text into values and posts them
 * through the view. TGridControl shows a master table and a detail table. Each test fills a
 * controller between BeginUpdate and EndUpdate, wraps it in a model or a control, changes one side
 * and checks that the other follows, counting model signals and view events with QSignalSpy.
 * Widget tests show the control and process events so that deferred work runs before the checks.
 */
#include "platform/grid/GridWidgets.h"
#include "platform/seams/UiRunner.h"
#include "CellEditor.h"
#include "GridTestColumns.h"
#include "PaintCount.h"
#include "PixelContrast.h"
#include "ScriptedUiRunner.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace sprout;

namespace {

using gridtest::Col;

// Appends records records, each with columns values. Even columns get the int r + c + seed. Odd
// columns get the string of seed + (r * 31 % 97), because % binds before +. For example, r = 999
// and seed = 19000 give 30969 % 97 = 26, so the string is "19026".
void Fill(TGridDataController *data, int records, int columns, int seed = 0)
{
    // The appends and writes sit in one BeginUpdate/EndUpdate bracket, so listeners see the whole
    // fill as one update. The flat-model test counts it as a single rows insertion.
    data->BeginUpdate();
    for (int r = 0; r < records; ++r) {
        const int rec = data->AppendRecord();
        for (int c = 0; c < columns; ++c)
            data->SetValue(rec, c, c % 2 ? QVariant(QString::number(seed + r * 31 % 97)) : QVariant(r + c + seed));
    }
    data->EndUpdate();
}

struct DayGrid
{
    TGridTableView view{QStringLiteral("cxGridTimetable")};
    // Twelve columns: column 0 is a check box with ImmediatePost set, column 2 is an integer
    // column and the rest are text. Fill gives the default 1000 records a value in every column.
    DayGrid(int records = 1000)
    {
        TGridColumn mark = Col("mark", TGridColumnKind::CheckBox);
        mark.ImmediatePost = true;
        view.AddColumn(mark);
        // Starting at 1 adds c1 to c11 after the mark column, so there are twelve columns,
        // matching the twelve that Fill writes.
        for (int i = 1; i < 12; ++i)
            view.AddColumn(Col(QStringLiteral("c%1").arg(i), i == 2 ? TGridColumnKind::Integer : TGridColumnKind::Text));
        // This text is painted when the grid has no records, as EmptyGridShowsItsText checks.
        view.SetEmptyText(QStringLiteral(u"<Напоминаний нет>"));
        Fill(view.DataController(), records, 12);
    }
};

// A text column of the grid becomes a reading cell: its editor has an ellipsis button.
void GiveEllipsisButton(TGridTableView &view, int column)
{
    // The column is edited in a local and written back with SetColumn; the flag reaches the view
    // only through that call.
    TGridColumn reading = view.Column(column);
    reading.HasEllipsisButton = true;
    view.SetColumn(column, reading);
}

// Two levels: the plants view has four text columns and gets feeding as its detail view. Each
// master record p holds p + 1 in column 0 and owns a detail controller filled with seed p * 1000.
// Row 0, column 0 of master 8's details is therefore 8000.
struct PlantGrid
{
    TGridTableView plants{QStringLiteral("cxGridPlants")};
    TGridTableView feeding{QStringLiteral("cxGridPlantWhatering")};
    PlantGrid(int masters = 20, int details = 1000)
    {
        for (int i = 0; i < 4; ++i)
            plants.AddColumn(Col(QStringLiteral("p%1").arg(i)));
        for (int i = 0; i < 10; ++i)
            feeding.AddColumn(Col(QStringLiteral("f%1").arg(i), i == 9 ? TGridColumnKind::Float : TGridColumnKind::Text));
        // The level caption is the QLabel that the control shows above the detail table while a
        // master is focused.
        feeding.SetLevelCaption(QStringLiteral(u"Таблица питания"));
        plants.SetDetailView(&feeding);
        TGridDataController *data = plants.DataController();
        data->BeginUpdate();
        for (int p = 0; p < masters; ++p) {
            const int r = data->AppendRecord();
            data->SetValue(r, 0, p + 1);
            // Each master's detail controller comes from DetailDataController(r), so it must be
            // asked for after the record is appended.
            Fill(data->DetailDataController(r), details, 10, p * 1000);
        }
        data->EndUpdate();
    }
};

} // namespace

TEST(GridItemModel, TesterAcceptsTheFlatModelThroughEveryKindOfChange)
{
    DayGrid g(40);
    TGridItemModel model(&g.view);
    // In Fatal mode the tester aborts the test on the first inconsistency it finds while watching
    // every change made below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TGridDataController *data = g.view.DataController();
    EXPECT_EQ(model.rowCount(), 40);
    EXPECT_EQ(model.columnCount(), 12);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy sorted(&model, &QAbstractItemModel::layoutChanged);
    // One value written gives exactly one dataChanged, and its first argument is the changed
    // cell's own index.
    data->SetValue(5, 3, QStringLiteral("x"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(5, 3));
    EXPECT_EQ(model.data(model.index(5, 3)).toString(), QStringLiteral("x"));

    data->AppendRecord();
    data->DeleteRecord(0);
    Fill(data, 10, 12);
    // Column 2 holds the ints r + 2, so a descending sort already puts the highest record on top.
    // Writing 100000 into record 7 then has to move that record to row 0.
    g.view.SetSorting(2, TGridSortOrder::Descending);
    data->SetValue(7, 2, 100000); // moves the row to the top
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toInt(), 100000);
    // RecordOf maps a row of the sorted model back to the controller's record number. Here row 0
    // is record 7.
    EXPECT_EQ(model.RecordOf(model.index(0, 2)), 7);
    g.view.AddColumn(Col("runtime"));
    EXPECT_EQ(model.columnCount(), 13);
    g.view.SetColumnCaption(1, QStringLiteral(u"Дата"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral(u"Дата"));
    // Emptying the controller must go through rowsRemoved, not a reset. The counts below check
    // this.
    data->DeleteAllRecords();
    EXPECT_EQ(model.rowCount(), 0);
    // Rows told as they come and go, a sorting as a layout change: never a reset, which loses the user's place.
    EXPECT_EQ(reset.count(), 0);
    // Two insertions: the single AppendRecord and Fill's one bracket. Two removals: DeleteRecord
    // and DeleteAllRecords. Two layout changes: SetSorting and the value that moved record 7 to
    // the top.
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(sorted.count(), 2);
}

TEST(GridItemModel, TesterAcceptsTheTwoLevelModel)
{
    // Five masters with thirty detail rows each keep the tester's full walk of the tree short.
    PlantGrid g(5, 30);
    TGridItemModel model(&g.plants);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TGridDataController *data = g.plants.DataController();
    // MasterIndex gives the column-0 index of a master record. Detail rows are its children, with
    // the detail view's ten columns.
    const QModelIndex master = model.MasterIndex(2);
    ASSERT_EQ(model.rowCount(master), 30);
    EXPECT_EQ(model.columnCount(master), 10);
    EXPECT_EQ(model.rowCount(model.index(2, 1)), 0); // only column 0 has children
    const QModelIndex cell = model.index(4, 9, master);
    EXPECT_EQ(model.parent(cell), master);
    // A detail cell resolves to the owning master's controller and the detail view, which is how
    // edits and sorting reach the right level.
    EXPECT_EQ(model.DataOf(cell), data->DetailDataController(2));
    EXPECT_EQ(model.ViewOf(cell), &g.feeding);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    data->DetailDataController(2)->SetValue(4, 9, 2.5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), cell);
    // The display role formats the float with a comma as the decimal separator, so 2.5 reads
    // "2,5".
    EXPECT_EQ(model.data(cell).toString(), QStringLiteral("2,5"));

    data->DeleteRecord(1); // the third plant's rows follow it to row 1
    EXPECT_EQ(model.index(4, 9, model.MasterIndex(1)).data(Qt::EditRole).toDouble(), 2.5);
    // Column 8 of the plant seeded 2000 holds ints from 2008 to 2037, so 1000000 in record 4 ranks
    // first once the detail view sorts descending.
    data->DetailDataController(1)->SetValue(4, 8, 1000000);
    g.feeding.SetSorting(8, TGridSortOrder::Descending);
    // Sorting only reorders rows: row 0 under master 1 is now record 4 and still carries its 2.5.
    EXPECT_EQ(model.index(0, 9, model.MasterIndex(1)).data(Qt::EditRole).toDouble(), 2.5);
    EXPECT_EQ(model.RecordOf(model.index(0, 9, model.MasterIndex(1))), 4);
    Fill(data->DetailDataController(0), 3, 10);
    // Adding a column to the detail view widens the detail level of every master, here master 0 to
    // eleven columns.
    g.feeding.AddColumn(Col("Column10", TGridColumnKind::Float));
    EXPECT_EQ(model.columnCount(model.MasterIndex(0)), 11);
}

TEST(GridItemModel, EditsPostThroughTheView)
{
    DayGrid g(3);
    TGridItemModel model(&g.view);
    // Column 11 is replaced by a read-only column, so its cells lose ItemIsEditable and setData
    // refuses them without posting.
    TGridColumn ro = Col("ro");
    ro.ReadOnly = true;
    g.view.SetColumn(11, ro);
    QSignalSpy changedByUser(&g.view, &TGridTableView::EditValueChanged);
    QSignalSpy posted(&g.view, &TGridTableView::AfterPost);

    EXPECT_TRUE(model.flags(model.index(1, 0)) & Qt::ItemIsUserCheckable);
    // A check-state edit goes through the view: it stores true, focuses record 1 and emits
    // EditValueChanged once and AfterPost once.
    EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(g.view.DataController()->Value(1, 0).toBool());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(g.view.DataController()->FocusedRecordIndex(), 1);
    EXPECT_EQ(changedByUser.count(), 1);
    EXPECT_EQ(posted.count(), 1);

    // An invalid QVariant clears the cell to null, and this still counts as a post.
    EXPECT_TRUE(model.setData(model.index(2, 8), QVariant(), Qt::EditRole));
    EXPECT_TRUE(g.view.DataController()->IsNull(2, 8));
    EXPECT_EQ(posted.count(), 2);

    EXPECT_FALSE(model.flags(model.index(0, 11)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 11), "x", Qt::EditRole));
    EXPECT_EQ(posted.count(), 2);
}

TEST(GridItemDelegate, EditorsGiveNullWhenEmptiedAndParseTheLocale)
{
    struct Case
    {
        TGridColumnKind kind;
        QString text;
        QVariant value;
    };
    // Every kind gives a null QVariant for empty text. A Text column keeps "6.5" as it is, while
    // Float accepts either a comma or a dot. MinValue is set to 0.0 for every case, and only the
    // negative float shows it.
    const QList<Case> cases = {
        {TGridColumnKind::Text, QString(), QVariant()},
        {TGridColumnKind::Text, QStringLiteral("6.5"), QStringLiteral("6.5")},
        {TGridColumnKind::Float, QString(), QVariant()},
        {TGridColumnKind::Float, QStringLiteral("2,5"), 2.5},
        {TGridColumnKind::Float, QStringLiteral("2.5"), 2.5},
        {TGridColumnKind::Float, QStringLiteral("-3"), 0.0}, // the water editor's minimum is 0
        {TGridColumnKind::Integer, QStringLiteral("1440"), 1440},
        {TGridColumnKind::Integer, QString(), QVariant()},
    };
    for (const Case &c : cases) {
        TGridColumn column = Col("x", c.kind);
        column.MinValue = 0.0;
        QLineEdit edit;
        edit.setText(c.text);
        // Streaming the typed text names the failing case in the test output.
        EXPECT_EQ(TGridItemDelegate::EditorValue(column, &edit), c.value) << c.text.toStdString();
    }
}

TEST(GridItemDelegate, EllipsisEditorAsksTheView)
{
    DayGrid g(3);
    GiveEllipsisButton(g.view, 8);
    TGridItemModel model(&g.view);
    TGridItemDelegate delegate(&model);
    QWidget parent;
    // A column with HasEllipsisButton gets an editor widget with a child QToolButton named
    // "ellipsis".
    QWidget *editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(2, 8));
    ASSERT_NE(editor, nullptr);
    QSignalSpy ellipsis(&g.view, &TGridTableView::EllipsisButtonClicked);
    // Clicking the button emits EllipsisButtonClicked with the record, 2 here, and focuses that
    // record first.
    editor->findChild<QToolButton *>(QStringLiteral("ellipsis"))->click();
    ASSERT_EQ(ellipsis.count(), 1);
    EXPECT_EQ(ellipsis.at(0).at(0).toInt(), 2);
    EXPECT_EQ(g.view.DataController()->FocusedRecordIndex(), 2);
    // The check box column gets no editor at all; it is toggled by clicking instead.
    EXPECT_EQ(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(2, 0)), nullptr); // check box
}

TEST(GridControl, ShowsADayGridAndFollowsTheModel)
{
    DayGrid g;
    TGridControl control(&g.view);
    control.resize(900, 500);
    control.show();
    // Without a focused master the control still has a master table showing the model's 1000 rows
    // and 12 columns.
    TGridTable *table = control.MasterTable();
    EXPECT_EQ(table->model()->rowCount(), 1000);
    EXPECT_EQ(table->model()->columnCount(), 12);

    // Focus: both ways.
    g.view.DataController()->SetFocusedRecordIndex(500);
    EXPECT_EQ(table->currentIndex().row(), 500);
    table->setCurrentIndex(control.Model()->index(42, 3));
    EXPECT_EQ(g.view.DataController()->FocusedRecordIndex(), 42);

    // Columns: the model's visibility, width and order reach the table; the user's widths come back.
    g.view.SetColumnVisible(5, false);
    EXPECT_TRUE(table->isColumnHidden(5));
    g.view.SetColumnWidth(1, 123);
    EXPECT_EQ(table->columnWidth(1), 123);
    // The list gives the logical column for each visual position, so visual position 0 shows
    // logical column 11.
    g.view.SetColumnOrder({11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(table->horizontalHeader()->logicalIndex(0), 11);
    // A width changed by dragging the header is written back into the view's column.
    table->horizontalHeader()->resizeSection(2, 77);
    EXPECT_EQ(g.view.Column(2).Width, 77);

    // The header sorts the model; the focused record stays focused on its new row.
    table->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(g.view.SortColumn(), 2);
    EXPECT_EQ(g.view.SortOrder(), TGridSortOrder::Ascending);
    table->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(g.view.SortOrder(), TGridSortOrder::Descending);
    // Record 42 was focused before the sort, and the table's current index follows it to its new
    // row.
    EXPECT_EQ(control.Model()->RecordOf(table->currentIndex()), 42);

    // Top row: set by the engine, and followed when the user scrolls.
    g.view.DataController()->SetTopRowIndex(600);
    EXPECT_EQ(table->rowAt(0), control.Model()->index(600, 0).row());
    // Moving the scroll bar by five steps must be reported back, so TopRowIndex becomes the row
    // now at the top rather than 600.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->value() + 5);
    EXPECT_EQ(g.view.DataController()->TopRowIndex(), table->rowAt(0));
    EXPECT_NE(g.view.DataController()->TopRowIndex(), 600);

    // A refill in one bracket keeps the widget consistent.
    g.view.DataController()->DeleteAllRecords();
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_FALSE(table->currentIndex().isValid());
    EXPECT_FALSE(control.grab().isNull());
}

TEST(GridControl, MasterDetailShowsTheFocusedRecordsOwnRows)
{
    PlantGrid g;
    TGridControl control(&g.plants);
    control.resize(900, 700);
    control.show();
    ASSERT_NE(control.DetailTable(), nullptr);
    QSignalSpy expanded(&g.plants, &TGridTableView::DetailExpanded);
    TGridDataController *data = g.plants.DataController();

    // Focusing master 7 shows the detail table rooted at that master's index, with its 1000 rows
    // and 10 columns. DetailExpanded is emitted once, with 7.
    data->SetFocusedRecordIndex(7);
    TGridTable *detail = control.DetailTable();
    EXPECT_TRUE(detail->isVisibleTo(&control));
    EXPECT_EQ(detail->MasterRecord(), 7);
    EXPECT_EQ(detail->model()->rowCount(detail->rootIndex()), 1000);
    EXPECT_EQ(detail->model()->columnCount(detail->rootIndex()), 10);
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_EQ(expanded.at(0).at(0).toInt(), 7);

    // Its own focus and top row.
    data->DetailDataController(7)->SetFocusedRecordIndex(321);
    EXPECT_EQ(detail->currentIndex().row(), 321);
    detail->setCurrentIndex(control.Model()->index(10, 2, detail->rootIndex()));
    EXPECT_EQ(data->DetailDataController(7)->FocusedRecordIndex(), 10);
    // Switching to master 3 and back to 7 shows that each master keeps its own detail focus: row
    // 10 comes back.
    data->SetFocusedRecordIndex(3);
    EXPECT_EQ(detail->MasterRecord(), 3);
    data->SetFocusedRecordIndex(7);
    EXPECT_EQ(detail->currentIndex().row(), 10);
    EXPECT_EQ(expanded.count(), 2); // record 3 expanded once; 7 was already

    // Deleting the focused master shows the next one's rows.
    data->DeleteRecord(7);
    EXPECT_EQ(detail->MasterRecord(), 7);
    EXPECT_EQ(detail->model()->index(0, 0, detail->rootIndex()).data(Qt::EditRole).toInt(), 8000);
    // With no masters left the detail table is hidden.
    data->DeleteAllRecords();
    EXPECT_FALSE(detail->isVisibleTo(&control));
}

TEST(GridControl, WithoutAFocusedMasterTheMasterTableTakesTheWholeHeight)
{
    // Zero masters and five masters are both checked. With zero there is no record to focus, so
    // only the first half runs.
    for (const int masters : {0, 5}) {
        SCOPED_TRACE(masters);
        PlantGrid g(masters, 30);
        TGridControl control(&g.plants);
        control.resize(900, 600);
        control.show();
        // Events are processed after showing and after each focus change so that the layout has
        // been applied before heights are read.
        QApplication::processEvents();
        TGridDataController *data = g.plants.DataController();
        data->SetFocusedRecordIndex(-1);
        QApplication::processEvents();
        ASSERT_EQ(data->FocusedRecordIndex(), -1);
        // No level caption over an empty pane: the plants have the room.
        const QLabel *caption = control.findChild<QLabel *>();
        ASSERT_TRUE(caption);
        EXPECT_FALSE(caption->isVisibleTo(&control));
        EXPECT_FALSE(control.DetailTable()->isVisibleTo(&control));
        // The two pixels of slack allow for anything drawn around the master table; otherwise it
        // fills the control's height.
        EXPECT_GE(control.MasterTable()->height(), control.height() - 2);
        if (masters == 0)
            continue;
        // A focused master brings the caption and its rows back, each level with room for several rows.
        data->SetFocusedRecordIndex(2);
        QApplication::processEvents();
        EXPECT_TRUE(caption->isVisibleTo(&control));
        EXPECT_TRUE(control.DetailTable()->isVisibleTo(&control));
        // With a master focused, each table gets at least a third of the control's height.
        EXPECT_GE(control.DetailTable()->height(), control.height() / 3);
        EXPECT_GE(control.MasterTable()->height(), control.height() / 3);
    }
}

TEST(GridControl, EmptyGridShowsItsText)
{
    TGridTableView reminds(QStringLiteral("cxGridReminds"));
    reminds.AddColumn(Col(QStringLiteral(u"№")));
    reminds.SetEmptyText(QStringLiteral(u"<Напоминаний нет>"));
    TGridControl control(&reminds);
    control.resize(300, 120);
    control.show();
    // The two images differ only if the empty text is actually painted into the otherwise empty
    // table.
    const QImage empty = control.grab().toImage();
    reminds.SetEmptyText(QString());
    const QImage blank = control.grab().toImage();
    EXPECT_NE(empty, blank);
}

TEST(GridItemDelegate, AnUnchangedEditorPostsNothing)
{
    DayGrid g(2);
    g.view.DataController()->SetValue(1, 8, QStringLiteral("24"));
    TGridItemModel model(&g.view);
    TGridItemDelegate delegate(&model);
    QSignalSpy posted(&g.view, &TGridTableView::AfterPost);
    QLineEdit edit;
    // setEditorData shows the stored "24". Committing it unchanged is compared with the stored
    // value and posts nothing.
    delegate.setEditorData(&edit, model.index(1, 8));
    EXPECT_EQ(edit.text(), QStringLiteral("24"));
    delegate.setModelData(&edit, &model, model.index(1, 8));
    EXPECT_EQ(posted.count(), 0);
    edit.setText(QStringLiteral("25"));
    delegate.setModelData(&edit, &model, model.index(1, 8));
    EXPECT_EQ(posted.count(), 1);
    EXPECT_EQ(g.view.DataController()->Value(1, 8).toString(), QStringLiteral("25"));
    edit.clear();
    // A cleared editor posts again, storing null; the earlier change to "25" was the first post.
    delegate.setModelData(&edit, &model, model.index(1, 8));
    EXPECT_TRUE(g.view.DataController()->IsNull(1, 8));
    EXPECT_EQ(posted.count(), 2);
}

// A number left half typed ("-", or not one number) is refused: the cell keeps its value, nothing is posted, and the user is told
// once the editor has closed. Only an emptied editor (spaces count as empty) clears the cell.
TEST(GridItemDelegate, AHalfTypedNumberKeepsTheCellAndSaysWhy)
{
    // One master with three detail rows is enough. The amount is column 9, the feeding view's
    // Float column.
    PlantGrid g(1, 3);
    TGridDataController *feeding = g.plants.DataController()->DetailDataController(0);
    ASSERT_TRUE(feeding);
    TGridItemModel model(&g.plants);
    TGridItemDelegate delegate(&model);
    // The scripted runner collects the user messages in Messages for as long as the scope object
    // lives, so no dialog is shown.
    TScriptedUiRunner runner;
    TScopedUiRunner scope(runner);
    QSignalSpy posted(&g.feeding, &TGridTableView::AfterPost);
    const QModelIndex amount = model.index(1, 9, model.MasterIndex(0)); // a number column of a feeding row
    for (const char *typed : {"-", "1,5,0", "e5"}) {
        SCOPED_TRACE(typed);
        // Each pass starts from 2.5 with no messages collected, so every input is judged on its
        // own.
        feeding->SetValue(1, 9, 2.5);
        runner.Messages.clear();
        QLineEdit edit;
        edit.setText(QString::fromUtf8(typed));
        delegate.setModelData(&edit, &model, amount);
        EXPECT_EQ(feeding->Value(1, 9), QVariant(2.5));
        EXPECT_EQ(posted.count(), 0);
        EXPECT_TRUE(runner.Messages.isEmpty()); // not while the editor closes
        // Processing events delivers the deferred warning, which must be exactly one and quote the
        // typed text in guillemets.
        QCoreApplication::processEvents();
        ASSERT_EQ(runner.Messages.size(), 1);
        EXPECT_EQ(runner.Messages.front().Kind, TMsgKind::Warning);
        EXPECT_TRUE(runner.Messages.front().Text.contains(QStringLiteral(u"«%1»").arg(QString::fromUtf8(typed))));
    }
    QLineEdit blank;
    // Two spaces count as empty, so the cell is cleared to null and exactly one post follows.
    blank.setText(QStringLiteral("  "));
    delegate.setModelData(&blank, &model, amount);
    EXPECT_TRUE(feeding->IsNull(1, 9));
    EXPECT_EQ(posted.count(), 1);
}

using sprouttest::OpenCellEditor;

// The same through a real editor that loses the focus: the editor closes, the value stays, one message.
TEST(GridControl, AHalfTypedNumberLeftByTheFocusKeepsTheCell)
{
    DayGrid g(5);
    g.view.DataController()->SetValue(2, 2, 1440);
    TGridControl control(&g.view);
    QLineEdit elsewhere(&control);
    control.resize(700, 300);
    control.show();
    QApplication::setActiveWindow(&control);
    TScriptedUiRunner runner;
    TScopedUiRunner scope(runner);
    // Opens the editor on record 2 of column 2, which holds 1440.
    QLineEdit *editor = OpenCellEditor(control, 2, 2); // an integer column
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("-"));
    elsewhere.setFocus();
    // Several rounds of event processing let the focus-out close the editor and let the deferred
    // message arrive.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(g.view.DataController()->Value(2, 2), QVariant(1440));
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_TRUE(runner.Messages.front().Text.contains(QStringLiteral(u"«-»")));
}

// A text typed into a cell with an ellipsis button is posted once the focus leaves its editor for another
// control, as the text of every other cell is; the ellipsis button itself takes no focus. Before, the text
// stayed in the open editor and was lost when the window closed.
TEST(GridControl, TextLeftInAnEllipsisCellIsPostedWhenTheFocusLeaves)
{
    DayGrid g(5);
    GiveEllipsisButton(g.view, 8);
    TGridControl control(&g.view);
    QLineEdit elsewhere(&control);
    control.resize(900, 300);
    control.show();
    QApplication::setActiveWindow(&control);
    QSignalSpy posted(&g.view, &TGridTableView::AfterPost);
    QLineEdit *editor = OpenCellEditor(control, 3, 8);
    ASSERT_TRUE(editor);
    QToolButton *ellipsis = editor->parentWidget()->findChild<QToolButton *>(QStringLiteral("ellipsis"));
    ASSERT_TRUE(ellipsis);
    // Without ClickFocus, clicking the button leaves the focus in the line edit, so the click
    // itself does not end the edit.
    EXPECT_EQ(ellipsis->focusPolicy() & Qt::ClickFocus, 0);
    // Typing alone posts nothing; the text is committed only when the focus leaves the editor.
    QTest::keyClicks(editor, QStringLiteral("23,5"));
    EXPECT_EQ(posted.count(), 0);
    elsewhere.setFocus();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(g.view.DataController()->Value(3, 8), QVariant(QStringLiteral("23,5")));
    ASSERT_EQ(posted.count(), 1);
    // AfterPost carries the record that was posted, 3 here.
    EXPECT_EQ(posted.at(0).at(0).toInt(), 3);

    // Escape still takes the typing back, and the focus then leaving posts nothing.
    const QVariant before = g.view.DataController()->Value(4, 8);
    editor = OpenCellEditor(control, 4, 8);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("99"));
    // Escape discards the typed 99, so the focus leaving afterwards finds nothing to post and the
    // count stays at 1.
    QTest::keyClick(editor, Qt::Key_Escape);
    elsewhere.setFocus();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(g.view.DataController()->Value(4, 8), before);
    EXPECT_EQ(posted.count(), 1);
}

// A dot typed into a number cell (the number pad's key on many keyboards) is the decimal comma, not a
// keystroke refused: "2.5" goes in as 2,5 rather than 25.
TEST(GridControl, ADotTypedInANumberCellIsTheDecimalComma)
{
    TGridTableView view{QStringLiteral("cxGridPlantWhatering")};
    view.AddColumn(Col("water", TGridColumnKind::Float));
    // Two empty records are added and record 1's water cell is edited.
    view.DataController()->AppendRecords(2);
    TGridControl control(&view);
    control.resize(400, 200);
    control.show();
    QApplication::setActiveWindow(&control);
    QLineEdit *editor = OpenCellEditor(control, 1, 0);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("2.5"));
    // The dot is shown as a comma in the editor's text, and Return then commits 2.5.
    EXPECT_EQ(editor->text(), QStringLiteral("2,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(view.DataController()->Value(1, 0), QVariant(2.5));
}

TEST(GridControl, ClickingACheckBoxPostsAtOnce)
{
    DayGrid g(10);
    // The check box column is narrowed to 24 pixels, and the click aims at the centre of record
    // 3's cell.
    g.view.SetColumnWidth(0, 24);
    g.view.DataController()->SetValue(3, 0, false);
    TGridControl control(&g.view);
    control.resize(600, 400);
    control.show();
    TGridTable *table = control.MasterTable();
    QSignalSpy changed(&g.view, &TGridTableView::EditValueChanged);
    QSignalSpy posted(&g.view, &TGridTableView::AfterPost);
    QSignalSpy clicked(&g.view, &TGridTableView::CellClicked);
    const QRect cell = table->visualRect(control.Model()->index(3, 0));
    // A single click focuses the record, flips false to true and emits EditValueChanged, AfterPost
    // and CellClicked once each, with no separate editor to commit.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(g.view.DataController()->FocusedRecordIndex(), 3);
    EXPECT_TRUE(g.view.DataController()->Value(3, 0).toBool());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(posted.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    // A second click on the same cell flips the value back.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(g.view.DataController()->Value(3, 0).toBool());
    EXPECT_EQ(changed.count(), 2);
}

// A row the hook colours (the journal's today) keeps its check boxes readable on the dark skin.
TEST(GridControl, CheckBoxesOnAColouredRowShowWhetherTheyAreTicked)
{
    DayGrid g(10);
    g.view.SetColumnWidth(0, 24);
    g.view.DataController()->SetValue(2, 0, true);
    g.view.DataController()->SetValue(3, 0, false);
    // The hook colours records 2 and 3. Record 2 is ticked and record 3 is not, so the two boxes
    // differ only in the tick.
    g.view.SetCellStyleHook([](const TGridCellInfo &cell) -> std::optional<QColor> {
        if (cell.Record == 2 || cell.Record == 3)
            return QColor(155, 253, 96);
        return std::nullopt;
    });
    TGridControl control(&g.view);
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Window, QColor(0x44, 0x44, 0x44));
    // A dark base, light text and dark window make up the dark palette the boxes are drawn
    // against.
    control.setPalette(palette);
    control.resize(600, 400);
    control.show();
    TGridTable *table = control.MasterTable();
    const QImage image = table->viewport()->grab().toImage();
    // The middle of each box, where a tick is drawn.
    const auto middle = [&](int record) {
        const QPoint centre = table->visualRect(control.Model()->index(record, 0)).center();
        // A 7×7 square around the cell's centre, from three pixels before it to three after, on
        // both axes.
        return QRect(centre - QPoint(3, 3), QSize(7, 7));
    };
    // A ticked box must show strong contrast in its middle, and an unticked one almost none, even
    // on the coloured row.
    EXPECT_GE(test::StrongestContrastIn(image, middle(2)), 3.0);
    EXPECT_LT(test::StrongestContrastIn(image, middle(3)), 1.5);
}

TEST(GridItemModel, ATreeViewShowsBothLevels)
{
    PlantGrid g;
    TGridItemModel model(&g.plants);
    QTreeView tree;
    tree.setModel(&model);
    tree.resize(600, 400);
    tree.show();
    // Master 19 is the last of the default twenty; its children are its thousand detail rows.
    tree.expand(model.MasterIndex(19));
    EXPECT_TRUE(tree.isExpanded(model.MasterIndex(19)));
    tree.scrollTo(model.index(999, 0, model.MasterIndex(19)));
    EXPECT_TRUE(tree.visualRect(model.index(999, 0, model.MasterIndex(19))).isValid());
    // Column 1 is odd, so Fill stored the string "19026" (999 * 31 % 97 is 26, plus seed 19000),
    // which toInt reads back.
    EXPECT_EQ(model.index(999, 1, model.MasterIndex(19)).data().toInt(), 999 * 31 % 97 + 19000);
}

// The tables draw their grid lines light grey and are otherwise drawn by the application's style: other
// hints and metrics are its own.
TEST(GridControl, TablesHaveLightGreyGridLinesInTheApplicationsStyle)
{
    DayGrid grid(30);
    TGridControl control(&grid.view);
    control.resize(500, 300);
    control.show();
    QCoreApplication::processEvents();
    TGridTable *table = control.MasterTable();
    ASSERT_TRUE(table->showGrid());
    QStyleOptionViewItem option;
    option.initFrom(table);
    // The grid line colour comes from the style hint that the table's style answers.
    EXPECT_EQ(QRgb(table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table)),
              qRgb(0xE0, 0xE0, 0xE0));
    // Scroll bar extent and single-click activation must match the application style, so only the
    // grid line colour differs.
    EXPECT_EQ(table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table),
              QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table));
    EXPECT_EQ(table->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, &option, table),
              QApplication::style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, &option, table));

    // A pixel on the line below the first row, away from any text.
    const QImage image = table->viewport()->grab().toImage();
    const int x = table->columnViewportPosition(3) + 2;
    // The last pixel row of row 0, two pixels into column 3, lies on the horizontal grid line.
    const int y = table->rowViewportPosition(0) + table->rowHeight(0) - 1;
    EXPECT_EQ(image.pixelColor(x, y).rgb(), qRgb(0xE0, 0xE0, 0xE0));
}

// A window that becomes active or inactive repaints its tables only when they look different in the two
// states: with the same colours in both, a table of a thousand rows is not painted again for nothing.
TEST(GridControl, ActivatingTheWindowRepaintsATableOnlyWhenItsColoursChange)
{
    for (const bool sameColours : {true, false}) {
        DayGrid grid(30);
        TGridControl control(&grid.view);
        // Every colour given for both states, as the journal's skin gives its colours.
        QPalette palette(QColor(0x44, 0x44, 0x44));
        palette.setColor(QPalette::Highlight, QColor(0x2B, 0x57, 0x9A));
        if (!sameColours)
            palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x80, 0x80, 0x80));
        control.setPalette(palette);
        control.resize(500, 300);
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        QTest::qWait(20); // the first paint and the layout after it

        TGridTable *table = control.MasterTable();
        // Both the table's viewport and its header's viewport are watched, since either could
        // repaint on activation.
        QWidget *viewports[] = {table->viewport(), table->horizontalHeader()->viewport()};
        sprout::test::TPaintCount count;
        for (QWidget *viewport : viewports)
            viewport->installEventFilter(&count);
        // Deactivation and then activation are sent to each viewport, and the pending events are
        // processed before the count is read.
        for (const QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate})
            for (QWidget *viewport : viewports) {
                QEvent change(type);
                QCoreApplication::sendEvent(viewport, &change);
            }
        QCoreApplication::processEvents();
        // Paint events are expected exactly when the inactive highlight differs from the active
        // one.
        EXPECT_EQ(count.count > 0, !sameColours) << "same colours: " << sameColours;
    }
}
