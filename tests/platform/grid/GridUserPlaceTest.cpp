// The user's place in a table (current row, selection, scroll position, open editor) outlasts every update
// of the table's data, as the journal's handlers make them: a tick or a typed value posts, and the handler
// writes the row again inside an update bracket.
#include "platform/grid/GridWidgets.h"
#include "CellEditor.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace sprout;

namespace {

enum : int { kMark, kDate, kRemind, kDone, kPH, kAmount, kFeedingColumns };

TGridColumn Col(const QString &name, TGridColumnKind kind = TGridColumnKind::Text)
{
    TGridColumn c;
    c.Name = c.Caption = name;
    c.Kind = kind;
    c.Width = kind == TGridColumnKind::CheckBox ? 24 : 70;
    c.ImmediatePost = kind == TGridColumnKind::CheckBox;
    return c;
}

// Plants with a feeding table of 90 days each; every post is written back in a bracket, as the engine does.
struct FeedingGrid
{
    TGridTableView plants{QStringLiteral("cxGridPlants")};
    TGridTableView feeding{QStringLiteral("cxGridPlantWhatering")};
    FeedingGrid()
    {
        plants.AddColumn(Col(QStringLiteral("name")));
        const std::pair<const char *, TGridColumnKind> columns[] = {
            {"mark", TGridColumnKind::CheckBox}, {"date", TGridColumnKind::Text},
            {"remind", TGridColumnKind::CheckBox}, {"done", TGridColumnKind::CheckBox},
            {"ph", TGridColumnKind::Text}, {"amount", TGridColumnKind::Float}};
        for (const auto &[name, kind] : columns)
            feeding.AddColumn(Col(QString::fromLatin1(name), kind));
        plants.SetDetailView(&feeding);
        TGridDataController *data = plants.DataController();
        data->BeginUpdate();
        for (int p = 0; p < 3; ++p) {
            const int r = data->AppendRecord();
            data->SetValue(r, 0, QStringLiteral("plant %1").arg(p + 1));
            TGridDataController *days = data->DetailDataController(r);
            days->AppendRecords(90);
            for (int d = 0; d < 90; ++d) {
                days->SetValue(d, kDate, QStringLiteral("day %1").arg(d + 1));
                days->SetValue(d, kRemind, false);
            }
        }
        data->EndUpdate();
        // The handlers write the posted row again (the engine's SetRemind, EditStuffParams).
        const auto rewrite = [this](int record) {
            TGridDataController *days = plants.DataController()->DetailDataController(
                plants.DataController()->FocusedRecordIndex());
            days->BeginUpdate();
            for (int c = 0; c < kFeedingColumns; ++c)
                days->SetValue(record, c, days->Value(record, c));
            days->EndUpdate();
        };
        QObject::connect(&feeding, &TGridTableView::AfterPost, &feeding, rewrite);
    }
    TGridDataController *Days(int plant) { return plants.DataController()->DetailDataController(plant); }
};

// Counts Qt's complaints about an editor handed to a view that no longer knows it.
struct WarningCount
{
    static inline int count = 0;
    static void Handler(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg && text.contains(QStringLiteral("commitData")))
            ++count;
    }
    QtMessageHandler previous;
    WarningCount() : previous(qInstallMessageHandler(&Handler)) { count = 0; }
    ~WarningCount() { qInstallMessageHandler(previous); }
};

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The grid shown in an active window, the given plant focused.
void Show(TGridControl &control, TGridTableView &plants, int plant, int height = 700)
{
    control.resize(700, height);
    control.show();
    QApplication::setActiveWindow(&control);
    if (plant >= 0)
        plants.DataController()->SetFocusedRecordIndex(plant);
    Settle();
}

// The editor of a detail cell, opened as a double click opens it.
QLineEdit *OpenDetailEditor(TGridControl &control, int row, int column)
{
    TGridTable *detail = control.DetailTable();
    const QModelIndex cell = control.Model()->index(row, column, detail->rootIndex());
    detail->setCurrentIndex(cell);
    detail->edit(cell);
    Settle();
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

} // namespace

TEST(GridUserPlace, ATickAndATypedValueInADetailRowKeepTheRowTheScrollAndTheNextCommandsDay)
{
    FeedingGrid g;
    TGridControl control(&g.plants);
    Show(control, g.plants, 1);
    g.Days(1)->SetTopRowIndex(55);
    Settle();
    TGridTable *detail = control.DetailTable();
    const int scroll = detail->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    WarningCount warnings;

    // A tick in "Напомнить" on day 60.
    const QModelIndex remind = control.Model()->index(59, kRemind, detail->rootIndex());
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {}, detail->visualRect(remind).center());
    Settle();
    EXPECT_TRUE(g.Days(1)->Value(59, kRemind).toBool());
    EXPECT_EQ(g.Days(1)->FocusedRecordIndex(), 59);
    EXPECT_EQ(control.Model()->RecordOf(detail->currentIndex()), 59);
    EXPECT_TRUE(detail->selectionModel()->isRowSelected(detail->currentIndex().row(), detail->rootIndex()));
    EXPECT_EQ(detail->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(g.Days(1)->TopRowIndex(), 55);

    // A pH typed and Enter on the same day.
    QLineEdit *editor = OpenDetailEditor(control, 59, kPH);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("6,2"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(g.Days(1)->Value(59, kPH), QVariant(QStringLiteral("6,2")));
    // The next command (the feeding dialog) proposes the focused day: still day 60.
    EXPECT_EQ(g.Days(1)->FocusedRecordIndex(), 59);
    EXPECT_EQ(control.Model()->RecordOf(detail->currentIndex()), 59);
    EXPECT_EQ(detail->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(warnings.count, 0);

    // Another plant and back: the table shows where it was left.
    g.plants.DataController()->SetFocusedRecordIndex(2);
    Settle();
    g.plants.DataController()->SetFocusedRecordIndex(1);
    Settle();
    EXPECT_EQ(detail->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(g.Days(1)->TopRowIndex(), 55);
    EXPECT_EQ(control.Model()->RecordOf(detail->currentIndex()), 59);
}

// An editor open in one cell keeps its typing while the program updates other cells, in a bracket or not.
TEST(GridUserPlace, AnOpenEditorSurvivesAnUpdateOfAnotherCell)
{
    FeedingGrid g;
    TGridControl control(&g.plants);
    Show(control, g.plants, 0);
    QLineEdit *editor = OpenDetailEditor(control, 10, kPH);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("5,8"));

    TGridDataController *days = g.Days(0);
    days->BeginUpdate();
    days->SetValue(11, kPH, QStringLiteral("7"));
    days->SetValue(10, kAmount, 2.5);
    days->EndUpdate();
    days->SetValue(12, kPH, QStringLiteral("7,1"));
    g.plants.DataController()->SetValue(2, 0, QStringLiteral("renamed"));
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("5,8"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(days->Value(10, kPH), QVariant(QStringLiteral("5,8")));
    EXPECT_EQ(days->Value(11, kPH), QVariant(QStringLiteral("7")));
}

// Rows added or removed: the current record stays current where it still exists, and the view is told of
// exactly those rows, never with a reset.
TEST(GridUserPlace, RowsAddedOrRemovedKeepTheCurrentRecord)
{
    FeedingGrid g;
    TGridControl control(&g.plants);
    QAbstractItemModelTester tester(control.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(control.Model(), &QAbstractItemModel::modelReset);
    Show(control, g.plants, 2);
    TGridTable *detail = control.DetailTable();
    detail->setCurrentIndex(control.Model()->index(40, kPH, detail->rootIndex()));
    TGridDataController *days = g.Days(2);
    ASSERT_EQ(days->FocusedRecordIndex(), 40);

    days->DeleteRecord(3); // above the current day
    EXPECT_EQ(days->FocusedRecordIndex(), 39);
    EXPECT_EQ(detail->currentIndex().row(), 39);
    days->BeginUpdate();
    days->DeleteRecord(0);
    days->AppendRecords(5);
    days->SetValue(0, kPH, QStringLiteral("x"));
    days->EndUpdate();
    Settle();
    EXPECT_EQ(days->FocusedRecordIndex(), 38);
    EXPECT_EQ(detail->currentIndex().row(), 38);
    EXPECT_EQ(detail->model()->rowCount(detail->rootIndex()), 93);
    EXPECT_EQ(detail->currentIndex().sibling(0, kPH).data().toString(), QStringLiteral("x"));

    // A plant above the focused one goes: the same plant's rows stay shown, its day still current.
    g.plants.DataController()->DeleteRecord(0);
    Settle();
    EXPECT_EQ(g.plants.DataController()->FocusedRecordIndex(), 1);
    EXPECT_EQ(detail->MasterRecord(), 1);
    EXPECT_EQ(control.Model()->RecordOf(detail->currentIndex()), 38);
    EXPECT_EQ(control.Model()->RecordOf(control.MasterTable()->currentIndex()), 1);
    EXPECT_EQ(reset.count(), 0);
}

// A click on a header sorts by that column and the header shows it with its arrow, in both directions.
TEST(GridUserPlace, ASortedColumnShowsItsArrow)
{
    FeedingGrid g;
    TGridControl control(&g.plants);
    Show(control, g.plants, -1, 500);
    QHeaderView *header = control.MasterTable()->horizontalHeader();
    const QRect section(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height());
    const QImage unsorted = header->viewport()->grab(section).toImage();
    QImage shown[2];
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section.center());
        Settle();
        EXPECT_EQ(g.plants.SortColumn(), 0);
        EXPECT_EQ(g.plants.SortOrder(), click == 0 ? TGridSortOrder::Ascending : TGridSortOrder::Descending);
        EXPECT_EQ(header->sortIndicatorSection(), 0);
        shown[click] = header->viewport()->grab(section).toImage();
        EXPECT_NE(shown[click], unsorted) << "no arrow after click " << click + 1;
    }
    EXPECT_NE(shown[0], shown[1]);
}

// A value typed into the column the table is sorted by leaves its row in place while the table is being
// edited, so the next value goes into the row the user sees next; the rows take their sorted places once the
// focus goes to another field.
TEST(GridUserPlace, EditingTheSortedColumnDoesNotMoveTheRow)
{
    TGridTableView view{QStringLiteral("cxGrid6TableView1")};
    view.AddColumn(Col(QStringLiteral("Серия")));
    view.AddColumn(Col(QStringLiteral("X"), TGridColumnKind::Integer));
    TGridDataController *data = view.DataController();
    const char *names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        data->AppendRecord();
        data->SetValue(i, 0, QString::fromLatin1(names[i]));
        data->SetValue(i, 1, 10 + i);
    }
    TGridControl control(&view);
    QLineEdit elsewhere(&control);
    elsewhere.move(0, 260);
    control.resize(400, 300);
    control.show();
    QApplication::setActiveWindow(&control);
    Settle();
    TGridTable *table = control.MasterTable();
    QHeaderView *header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    ASSERT_EQ(view.SortColumn(), 1);

    // A (row 0) gets 30, then Down and B (row 1) gets 25.
    QLineEdit *editor = sprouttest::OpenCellEditor(control, 0, 1);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("30"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(control.Model()->RecordOf(table->currentIndex()), 0);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_F2);
    Settle();
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("25"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(data->Value(0, 1), QVariant(30));
    EXPECT_EQ(data->Value(1, 1), QVariant(25));
    EXPECT_EQ(data->Value(2, 1), QVariant(12));

    // The focus gone from every field (the grower in another program, or the window being taken down): the
    // rows stay where they were, and a window being destroyed is sent no re-sorted rows.
    const QAbstractItemModel *model = table->model();
    QSignalSpy updates(data, &TGridDataController::UpdateEnded);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QApplication::focusWidget()->clearFocus();
    Settle();
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(model->index(2, 0).data().toString(), QStringLiteral("C"));
    EXPECT_EQ(updates.count(), 0);

    elsewhere.setFocus();
    Settle();
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("C"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("B"));
    EXPECT_EQ(model->index(2, 0).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(control.Model()->RecordOf(table->currentIndex()), 1);
}

// Two tables over one grid (as a window and a dialog may show it) both hear every change of a bracket.
TEST(GridUserPlace, EveryModelOfAGridHearsTheSameChanges)
{
    FeedingGrid g;
    TGridItemModel first(&g.plants), second(&g.plants);
    QAbstractItemModelTester checkFirst(&first, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester checkSecond(&second, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changedFirst(&first, &QAbstractItemModel::dataChanged);
    QSignalSpy changedSecond(&second, &QAbstractItemModel::dataChanged);
    TGridDataController *days = g.Days(1);
    days->BeginUpdate();
    days->DeleteRecord(0);
    days->AppendRecords(2);
    days->SetValue(10, kPH, QStringLiteral("6"));
    days->EndUpdate();
    for (TGridItemModel *model : {&first, &second}) {
        EXPECT_EQ(model->rowCount(model->MasterIndex(1)), 91);
        EXPECT_EQ(model->index(10, kPH, model->MasterIndex(1)).data().toString(), QStringLiteral("6"));
    }
    EXPECT_EQ(changedFirst.count(), 1);
    EXPECT_EQ(changedSecond.count(), 1);
}
