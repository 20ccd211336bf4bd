/*
 * Checks the grid's data controller and table view together. Cells keep null apart from empty text
 * and ignore addresses outside the table; update brackets fold many changes into one begin and one
 * end; records appended in bulk behave as single ones; focus follows deletions; each master record
 * owns a detail controller whose changes surface at the root with the master index; run-time
 * columns are addressed by data index; sorting maps rows and records both ways; user actions post
 * edits and send signals; and cell text is formatted per column kind. QSignalSpy counts show what
 * each step sent.
 */
#include "platform/grid/GridModel.h"
#include "GridTestColumns.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSignalSpy>

using namespace sprout;

namespace {

using gridtest::Col;

// A plant grid with its feeding detail level, as the journal window builds them.
struct PlantGrids
{
    TGridTableView plants{QStringLiteral("cxGridPlants")};
    TGridTableView feeding{QStringLiteral("cxGridPlantWhatering")};
    // Three plant columns and ten feeding columns f0 to f9, so feeding's data indexes 0 to 9 exist
    // before later tests add columns from 10 on.
    PlantGrids()
    {
        for (int i = 0; i < 3; ++i)
            plants.AddColumn(Col(QStringLiteral("p%1").arg(i)));
        for (int i = 0; i < 10; ++i)
            feeding.AddColumn(Col(QStringLiteral("f%1").arg(i)));
        plants.SetDetailView(&feeding);
    }
    TGridDataController *data() { return plants.DataController(); }
};

} // namespace

TEST(GridDataController, NullIsKeptApartFromEmptyTextAndOutOfRangeReadsNull)
{
    TGridTableView view;
    view.AddColumn(Col("a"));
    view.AddColumn(Col("b"));
    auto *data = view.DataController();
    const int r = data->AppendRecord();
    EXPECT_EQ(r, 0);
    data->SetValue(r, 0, QString(""));
    EXPECT_FALSE(data->IsNull(r, 0));
    // Empty text and null both turn into text that compares equal to QString(), so only IsNull
    // keeps them apart.
    EXPECT_EQ(data->Value(r, 0).toString(), QString());
    EXPECT_TRUE(data->IsNull(r, 1)); // never written
    data->SetValue(r, 0, QVariant());
    EXPECT_TRUE(data->IsNull(r, 0));
    // Outside the table: reads give null, writes change nothing.
    data->SetValue(5, 0, 1);
    data->SetValue(r, 7, 1);
    EXPECT_TRUE(data->IsNull(5, 0));
    EXPECT_TRUE(data->IsNull(r, 7));
    EXPECT_TRUE(data->IsNull(-1, -1));
    EXPECT_EQ(data->RecordCount(), 1);
}

TEST(GridDataController, NestedBracketsReportOnceAtTheOutermostEnd)
{
    TGridTableView view;
    view.AddColumn(Col("a"));
    auto *data = view.DataController();
    QSignalSpy begun(data, &TGridDataController::UpdateBegun);
    QSignalSpy ended(data, &TGridDataController::UpdateEnded);
    QSignalSpy values(data, &TGridDataController::ValueChanged);

    // Two nested brackets: UpdateBegun comes at the first begin and UpdateEnded only when the
    // outer one closes, and the five writes inside send no ValueChanged of their own.
    data->BeginUpdate();
    data->BeginUpdate();
    for (int i = 0; i < 5; ++i)
        data->SetValue(data->AppendRecord(), 0, i);
    data->EndUpdate();
    EXPECT_TRUE(data->IsUpdating());
    EXPECT_EQ(ended.count(), 0);
    data->EndUpdate();
    EXPECT_FALSE(data->IsUpdating());
    EXPECT_EQ(begun.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(values.count(), 0);
    data->EndUpdate(); // unbalanced end is harmless
    EXPECT_EQ(ended.count(), 1);

    // Outside a bracket a cell change is one signal with its address.
    data->SetValue(3, 0, 42);
    ASSERT_EQ(values.count(), 1);
    // ValueChanged carries the record first and the column second.
    EXPECT_EQ(values.at(0).at(0).toInt(), 3);
    EXPECT_EQ(values.at(0).at(1).toInt(), 0);
}

// Records appended at once behave as records appended one by one: null until set, each cell its own, one
// reset for the lot; with a value source they read the source until a cell is set.
TEST(GridDataController, RecordsAppendedAtOnceAreOrdinaryRecords)
{
    TGridTableView view;
    for (int i = 0; i < 3; ++i)
        view.AddColumn(Col(QStringLiteral("c%1").arg(i)));
    auto *data = view.DataController();
    for (int c = 0; c < 3; ++c)
        data->SetValue(data->AppendRecord(), c, c + 10); // records before with cells of their own
    QSignalSpy ended(data, &TGridDataController::UpdateEnded);
    // A count of zero or below appends nothing and sends no reset; four append with one reset,
    // making 3 + 4 = 7 records while record 2 keeps its own 12.
    data->AppendRecords(0);
    data->AppendRecords(-2);
    EXPECT_EQ(ended.count(), 0);
    data->AppendRecords(4);
    EXPECT_EQ(ended.count(), 1);
    ASSERT_EQ(data->RecordCount(), 7);
    for (int r = 3; r < 7; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(data->IsNull(r, c)) << r << " " << c;
    for (int r = 3; r < 7; ++r)
        for (int c = 0; c < 3; ++c)
            data->SetValue(r, c, r * 10 + c);
    for (int r = 3; r < 7; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(data->Value(r, c), QVariant(r * 10 + c)) << r << " " << c;
    EXPECT_EQ(data->Value(2, 2), QVariant(12));

    TGridTableView sourced;
    sourced.AddColumn(Col("a"));
    auto *rows = sourced.DataController();
    // All thousand records read the source, record * 2, so 999 gives 1998; setting record 5
    // overrides only that cell and record 6 still reads 12.
    rows->SetValueSource([](const TGridDataController &, int record, int) { return QVariant(record * 2); });
    rows->AppendRecords(1000);
    ASSERT_EQ(rows->RecordCount(), 1000);
    EXPECT_EQ(rows->Value(999, 0), QVariant(1998));
    rows->SetValue(5, 0, QStringLiteral("set"));
    EXPECT_EQ(rows->Value(5, 0), QVariant(QStringLiteral("set")));
    EXPECT_EQ(rows->Value(6, 0), QVariant(12));
}

TEST(GridDataController, FocusFollowsDeletionAndIsReportedAfterTheBracket)
{
    TGridTableView view;
    view.AddColumn(Col("a"));
    auto *data = view.DataController();
    for (int i = 0; i < 4; ++i)
        data->SetValue(data->AppendRecord(), 0, i);
    EXPECT_EQ(data->FocusedRecordIndex(), -1);
    QSignalSpy focus(data, &TGridDataController::FocusedRecordChanged);

    // FocusedRecordChanged carries the old index then the new one; focus starts at -1, and an
    // index with no record is not taken.
    data->SetFocusedRecordIndex(2);
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.at(0).at(0).toInt(), -1);
    EXPECT_EQ(focus.at(0).at(1).toInt(), 2);
    data->SetFocusedRecordIndex(9); // no such record
    EXPECT_EQ(data->FocusedRecordIndex(), 2);

    // Values 0 to 3 with focus on 2: deleting record 0 leaves 1, 2, 3 with focus 1 on value 2;
    // deleting record 1 leaves 1, 3 with focus 1 on value 3; deleting record 1 again leaves focus
    // 0.
    data->DeleteRecord(0); // the same record stays focused under its new index
    EXPECT_EQ(data->FocusedRecordIndex(), 1);
    EXPECT_EQ(data->Value(1, 0).toInt(), 2);
    data->DeleteRecord(1); // the focused record goes: the next takes its place
    EXPECT_EQ(data->FocusedRecordIndex(), 1);
    EXPECT_EQ(data->Value(1, 0).toInt(), 3);
    data->DeleteRecord(1); // the last one goes: focus moves up
    EXPECT_EQ(data->FocusedRecordIndex(), 0);

    focus.clear();
    // Inside a bracket clearing and appending send no focus signal; EndUpdate sends one for the
    // net change, from 0 to -1, so the new record is not focused.
    data->BeginUpdate();
    data->DeleteAllRecords();
    data->SetValue(data->AppendRecord(), 0, 7);
    EXPECT_EQ(focus.count(), 0);
    data->EndUpdate();
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.at(0).at(0).toInt(), 0);
    EXPECT_EQ(focus.at(0).at(1).toInt(), -1);
}

TEST(GridMasterDetail, EachMasterRecordOwnsItsDetailDataAndFocus)
{
    PlantGrids g;
    auto *data = g.data();
    data->BeginUpdate();
    // Plant p gets 4 + p feeding rows holding p * 100 + d in column 9, so plant 1 row 3 holds 103
    // and plant 2 has six rows.
    for (int p = 0; p < 3; ++p) {
        const int r = data->AppendRecord();
        data->SetValue(r, 0, p + 1);
        TGridDataController *detail = data->DetailDataController(r);
        ASSERT_NE(detail, nullptr);
        detail->BeginUpdate();
        for (int d = 0; d < 4 + p; ++d)
            detail->SetValue(detail->AppendRecord(), 9, p * 100 + d);
        detail->EndUpdate();
    }
    data->EndUpdate();

    EXPECT_EQ(data->DetailDataController(0)->RecordCount(), 4);
    EXPECT_EQ(data->DetailDataController(2)->RecordCount(), 6);
    EXPECT_EQ(data->DetailDataController(1)->Value(3, 9).toInt(), 103);
    EXPECT_EQ(data->DetailDataController(1)->View(), &g.feeding);
    EXPECT_EQ(data->DetailDataController(1)->MasterDataController(), data);
    // No controller for a master record that does not exist, nor below the feeding level, which
    // has no detail view.
    EXPECT_EQ(data->DetailDataController(5), nullptr);
    EXPECT_EQ(data->DetailDataController(0)->DetailDataController(0), nullptr); // one level only

    // Focus and top row are set per detail controller, to check below that they move with it.
    data->DetailDataController(2)->SetFocusedRecordIndex(5);
    data->DetailDataController(2)->SetTopRowIndex(3);
    data->DetailDataController(0)->SetFocusedRecordIndex(1);

    // Deleting the second plant takes its feeding rows with it; the third plant's rows move up with it.
    data->DeleteRecord(1);
    ASSERT_EQ(data->RecordCount(), 2);
    TGridDataController *moved = data->DetailDataController(1);
    EXPECT_EQ(moved->MasterRecordIndex(), 1);
    EXPECT_EQ(moved->RecordCount(), 6);
    EXPECT_EQ(moved->Value(5, 9).toInt(), 205);
    EXPECT_EQ(moved->FocusedRecordIndex(), 5);
    EXPECT_EQ(moved->TopRowIndex(), 3);
    EXPECT_EQ(data->DetailDataController(0)->FocusedRecordIndex(), 1);

    // A new master record starts with empty detail data.
    const int r = data->AppendRecord();
    EXPECT_EQ(data->DetailDataController(r)->RecordCount(), 0);
    EXPECT_EQ(data->DetailDataController(r)->FocusedRecordIndex(), -1);
}

TEST(GridMasterDetail, DetailChangesReachTheRootWithTheMasterRecord)
{
    PlantGrids g;
    auto *data = g.data();
    data->AppendRecord();
    data->AppendRecord();
    TGridDataController *detail = data->DetailDataController(1);
    detail->AppendRecord();
    // The spies are made after the setup, so they count only what follows.
    QSignalSpy begun(data, &TGridDataController::UpdateBegun);
    QSignalSpy ended(data, &TGridDataController::UpdateEnded);
    QSignalSpy values(data, &TGridDataController::DetailValueChanged);
    QSignalSpy focus(data, &TGridDataController::DetailFocusedRecordChanged);

    detail->SetValue(0, 4, true);
    ASSERT_EQ(values.count(), 1);
    // DetailValueChanged carries the master record first and the column third.
    EXPECT_EQ(values.at(0).at(0).toInt(), 1);
    EXPECT_EQ(values.at(0).at(2).toInt(), 4);

    // A bracket of the master covers its details: one reset for all.
    data->BeginUpdate();
    detail->BeginUpdate();
    detail->AppendRecord();
    detail->EndUpdate();
    data->DetailDataController(0)->AppendRecord();
    data->EndUpdate();
    // Neither the detail's own bracket nor appends in two details add a begin, an end or a value
    // signal.
    EXPECT_EQ(begun.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(values.count(), 1);

    detail->SetFocusedRecordIndex(1);
    ASSERT_EQ(focus.count(), 1);
    // DetailFocusedRecordChanged carries the master record first and the new focus third.
    EXPECT_EQ(focus.at(0).at(0).toInt(), 1);
    EXPECT_EQ(focus.at(0).at(2).toInt(), 1);
}

TEST(GridTableView, RunTimeColumnsAreAddressedByDataIndex)
{
    PlantGrids g;
    auto *data = g.data();
    const int r = data->AppendRecord();
    TGridDataController *detail = data->DetailDataController(r);
    const int d = detail->AppendRecord();
    // Written before the columns exist: ignored.
    detail->SetValue(d, 10, 5.0);
    EXPECT_TRUE(detail->IsNull(d, 10));

    QSignalSpy columns(&g.feeding, &TGridTableView::ColumnsChanged);
    // A hundred hidden columns after the ten built ones: each AddColumn returns the next data
    // index and sends ColumnsChanged, so indexes run 10 to 109.
    for (int i = 10; i < 110; ++i) {
        TGridColumn c = Col(QStringLiteral("Column%1").arg(i), TGridColumnKind::Float);
        c.Visible = false;
        c.Width = 160;
        c.BandIndex = 2;
        c.StoredInLayout = false;
        EXPECT_EQ(g.feeding.AddColumn(c), i);
    }
    EXPECT_EQ(columns.count(), 100);
    EXPECT_EQ(g.feeding.ColumnIndexByName("Column57"), 57);
    EXPECT_EQ(g.feeding.ColumnIndexByName("nope"), -1);

    g.feeding.SetColumnVisible(10, true);
    g.feeding.SetColumnCaption(10, QStringLiteral(u"Азот"));
    detail->SetValue(d, 10, 5.0);
    detail->SetValue(d, 109, 1.5);
    EXPECT_TRUE(g.feeding.Column(10).Visible);
    EXPECT_EQ(g.feeding.Column(10).Caption, QStringLiteral(u"Азот"));
    EXPECT_DOUBLE_EQ(detail->Value(d, 10).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(detail->Value(d, 109).toDouble(), 1.5);
    EXPECT_EQ(g.feeding.ColumnOrder().size(), 110);

    // AddBand returns the band's index; widening it by one run-time column's 160 gives 275 + 160 =
    // 435.
    const int band = g.feeding.AddBand(QStringLiteral(u"Раствор"), 275);
    g.feeding.SetBandWidth(band, 275 + 160);
    EXPECT_EQ(g.feeding.Band(band).Width, 435);
    EXPECT_EQ(g.feeding.Band(band).Caption, QStringLiteral(u"Раствор"));
}

TEST(GridTableView, RecordsAndRowsMapBothWaysUnderSorting)
{
    TGridTableView view;
    view.AddColumn(Col("n", TGridColumnKind::Integer));
    view.AddColumn(Col("t"));
    auto *data = view.DataController();
    // Keys of records 0 to 4, with a null and two equal tens.
    const QList<QVariant> keys = {30, 10, QVariant(), 20, 10};
    for (const QVariant &k : keys) {
        const int r = data->AppendRecord();
        data->SetValue(r, 0, k);
    }
    EXPECT_EQ(data->RecordIndexOfRow(2), 2); // unsorted: rows are records

    QSignalSpy ended(data, &TGridDataController::UpdateEnded);
    view.SetSorting(0, TGridSortOrder::Ascending);
    EXPECT_EQ(ended.count(), 1);
    // null first; equal keys keep record order
    const std::vector<int> ascending = {2, 1, 4, 3, 0};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(data->RecordIndexOfRow(row), ascending[size_t(row)]) << row;
        EXPECT_EQ(data->RowIndexOfRecord(ascending[size_t(row)]), row);
    }
    view.SetSorting(0, TGridSortOrder::Descending);
    // Descending puts 30, record 0, first and the null, record 2, last.
    EXPECT_EQ(data->RecordIndexOfRow(0), 0);
    EXPECT_EQ(data->RecordIndexOfRow(4), 2);

    // Changing a sort key moves the row; the engine keeps addressing the record.
    data->SetValue(2, 0, 99);
    EXPECT_EQ(data->RecordIndexOfRow(0), 2);
    EXPECT_EQ(data->Value(2, 0).toInt(), 99);
    // Row 1 holds record 0, key 30, behind 99; once record 2 goes, records 3 and 4 become 2 and 3
    // and record 0 is first again.
    data->SetFocusedRecordIndex(data->RecordIndexOfRow(1));
    EXPECT_EQ(data->FocusedRecordIndex(), 0);
    data->DeleteRecord(2);
    EXPECT_EQ(data->RecordIndexOfRow(0), 0);
    // Indexes outside the table give -1 both ways.
    EXPECT_EQ(data->RowIndexOfRecord(9), -1);
    EXPECT_EQ(data->RecordIndexOfRow(-1), -1);

    view.SetSorting(0, TGridSortOrder::None);
    EXPECT_EQ(data->RecordIndexOfRow(3), 3);
}

TEST(GridTableView, SortingAPatternViewSortsEveryDetail)
{
    PlantGrids g;
    auto *data = g.data();
    for (int p = 0; p < 2; ++p) {
        TGridDataController *detail = data->DetailDataController(data->AppendRecord());
        for (int d = 0; d < 3; ++d)
            detail->SetValue(detail->AppendRecord(), 1, d);
    }
    // Feeding is the one pattern view behind every plant's detail controller; sorting it by column
    // 1 descending puts record 2, value 2, first in each, while the plants keep record order.
    g.feeding.SetSorting(1, TGridSortOrder::Descending);
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(data->DetailDataController(p)->RecordIndexOfRow(0), 2);
    EXPECT_EQ(data->RecordIndexOfRow(0), 0); // the master is not sorted
}

TEST(GridTableView, UserActionsFocusAndReport)
{
    PlantGrids g;
    // Three more feeding columns after f0 to f9: an immediate-post check box at 10, a read-only
    // one at 11 and one with an ellipsis button at 12.
    TGridColumn check = Col("c", TGridColumnKind::CheckBox);
    check.ImmediatePost = true;
    g.feeding.AddColumn(check); // index 10
    TGridColumn ro = Col("ro");
    ro.ReadOnly = true;
    g.feeding.AddColumn(ro);    // index 11
    TGridColumn reading = Col("r");
    reading.HasEllipsisButton = true;
    const int readingIndex = g.feeding.AddColumn(reading);

    auto *data = g.data();
    data->AppendRecord();
    data->AppendRecord();
    TGridDataController *detail = data->DetailDataController(1);
    detail->AppendRecord();
    detail->AppendRecord();

    QSignalSpy changed(&g.feeding, &TGridTableView::EditValueChanged);
    QSignalSpy posted(&g.feeding, &TGridTableView::AfterPost);
    QSignalSpy ellipsis(&g.feeding, &TGridTableView::EllipsisButtonClicked);
    // Posting into master 1's detail focuses both levels, writes the value, sends EditValueChanged
    // with record and column because the column posts at once, and sends AfterPost.
    g.feeding.PostEditValue(detail, 1, 10, true);
    EXPECT_EQ(data->FocusedRecordIndex(), 1);
    EXPECT_EQ(detail->FocusedRecordIndex(), 1);
    EXPECT_TRUE(detail->Value(1, 10).toBool());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 10);
    EXPECT_EQ(posted.count(), 1);

    g.feeding.PostEditValue(detail, 0, 6, QVariant()); // emptied in place: null
    EXPECT_TRUE(detail->IsNull(0, 6));
    EXPECT_EQ(changed.count(), 1); // not an immediate-post column
    EXPECT_EQ(posted.count(), 2);

    g.feeding.PostEditValue(detail, 0, 11, "x"); // read-only: refused
    EXPECT_TRUE(detail->IsNull(0, 11));
    EXPECT_EQ(posted.count(), 2);
    g.plants.PostEditValue(detail, 0, 1, "x"); // not this view's data
    EXPECT_EQ(posted.count(), 2);

    // Only a column with HasEllipsisButton sends EllipsisButtonClicked, whose second argument is
    // the column.
    g.feeding.ClickEllipsisButton(detail, 1, readingIndex);
    g.feeding.ClickEllipsisButton(detail, 1, 6); // no button there
    ASSERT_EQ(ellipsis.count(), 1);
    EXPECT_EQ(ellipsis.at(0).at(1).toInt(), readingIndex);

    QSignalSpy clicked(&g.plants, &TGridTableView::CellClicked);
    // A click focuses the record and sends CellClicked with the column second.
    g.plants.ClickCell(data, 0, 2);
    EXPECT_EQ(data->FocusedRecordIndex(), 0);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 2);

    QSignalSpy expanded(&g.plants, &TGridTableView::DetailExpanded);
    // Expanding sends DetailExpanded with the master record; collapsing changes the state but
    // sends nothing.
    g.plants.ExpandDetail(0, true);
    EXPECT_TRUE(data->IsDetailExpanded(0));
    EXPECT_FALSE(data->IsDetailExpanded(1));
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_EQ(expanded.at(0).at(0).toInt(), 0);
    g.plants.ExpandDetail(0, false);
    EXPECT_FALSE(data->IsDetailExpanded(0));
    EXPECT_EQ(expanded.count(), 1);
}

TEST(GridTableView, CustomDrawHookGetsTheCell)
{
    TGridTableView view;
    view.AddColumn(Col("a"));
    EXPECT_FALSE(view.CellBackground(TGridCellInfo{}).has_value());
    view.SetCellStyleHook([](const TGridCellInfo &c) -> std::optional<QColor> {
        if (c.Record == 3 && (!c.RowFocused || c.Column < 4))
            return QColor(155, 253, 96);
        return std::nullopt;
    });
    // Record 3, column 7 is coloured when unfocused; with both flags set the row counts as focused
    // and 7 is not below 4, so no colour; record 2 never is.
    EXPECT_EQ(view.CellBackground(TGridCellInfo{-1, 3, 7, false, false}), QColor(155, 253, 96));
    EXPECT_FALSE(view.CellBackground(TGridCellInfo{-1, 3, 7, true, true}).has_value());
    EXPECT_FALSE(view.CellBackground(TGridCellInfo{-1, 2, 0, false, false}).has_value());
}

TEST(GridDisplay, CellTextsByKind)
{
    struct Case
    {
        TGridColumnKind kind;
        QString format;
        QVariant value;
        QString text;
    };
    // Dates show a weekday abbreviation and the day, month and year with dots unless DisplayFormat
    // gives a pattern, and a day count keeps only its day. Numbers use a comma and drop trailing
    // zeros, 1/3 showing fifteen digits, in a text column too. Empty text, null and a check box
    // give no text.
    const QList<Case> cases = {
        {TGridColumnKind::Date, {}, QDate(2014, 5, 5), QStringLiteral(u"Пн. 05.05.2014")},
        {TGridColumnKind::Date, {}, QDate(2014, 5, 11), QStringLiteral(u"Вс. 11.05.2014")},
        {TGridColumnKind::Date, {}, 41764.75, QStringLiteral(u"Пн. 05.05.2014")}, // day count with time
        {TGridColumnKind::Date, QStringLiteral("d.M.yy dddd"), QDate(2014, 5, 7), QStringLiteral(u"7.5.14 среда")},
        {TGridColumnKind::Date, {}, QVariant(), QString()},
        {TGridColumnKind::Float, {}, 11.64, QStringLiteral("11,64")},
        {TGridColumnKind::Float, {}, 0.1 + 0.2, QStringLiteral("0,3")},
        {TGridColumnKind::Float, {}, 1234567.125, QStringLiteral("1234567,125")},
        {TGridColumnKind::Float, {}, 2.0, QStringLiteral("2")},
        {TGridColumnKind::Float, {}, 1.0 / 3.0, QStringLiteral("0,333333333333333")},
        {TGridColumnKind::Text, {}, 0.84, QStringLiteral("0,84")},
        {TGridColumnKind::Integer, {}, 1000000, QStringLiteral("1000000")},
        {TGridColumnKind::Text, {}, QString(""), QString()},
        {TGridColumnKind::Text, {}, QStringLiteral(u"0 кВат/день"), QStringLiteral(u"0 кВат/день")},
        {TGridColumnKind::CheckBox, {}, true, QString()},
    };
    for (const Case &c : cases) {
        TGridColumn col = Col("x", c.kind);
        col.DisplayFormat = c.format;
        EXPECT_EQ(TGridTableView::FormatValue(col, c.value), c.text) << c.text.toStdString();
    }
    TGridColumn gender = Col("g", TGridColumnKind::PictureCombo);
    gender.ComboItems = {{0, QStringLiteral(u"Женский"), 0}, {3, QStringLiteral(u"Мужской"), 3}};
    // A picture combo shows the text of the item for the value; 7 matches no item and shows as a
    // number.
    EXPECT_EQ(TGridTableView::FormatValue(gender, 3), QStringLiteral(u"Мужской"));
    EXPECT_EQ(TGridTableView::FormatValue(gender, 7), QStringLiteral("7"));
}
