/*
 * Checks that grid cells give back exactly what was written to them through a table view's data
 * controller. CellCases supplies one value of each kind; the tests write them once per column,
 * overwrite one cell with every ordered pair of them, and delete records around filled ones,
 * checking each read with ExpectSameValue or plain equality. The value-source tests give a
 * controller a function that answers for cells never set, and check that set cells, written nulls
 * included, override it, that reads outside the table never reach it, and that sorting uses what
 * it gives.
 */
#include "platform/grid/GridModel.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDate>
#include <QDateTime>

#include <limits>
#include <vector>

using namespace sprout;

namespace {

// Adds count columns named c0, c1 and so on, so callers address them in the order they were added;
// the returned view is not used by the callers here.
TGridTableView *WithColumns(TGridTableView &view, int count)
{
    for (int i = 0; i < count; ++i) {
        TGridColumn c;
        c.Name = QStringLiteral("c%1").arg(i);
        view.AddColumn(c);
    }
    return &view;
}

// What a cell must give back: the same type, the same null state and the same value.
void ExpectSameValue(const QVariant &read, const QVariant &written, const char *what)
{
    SCOPED_TRACE(what);
    // Type and null state are checked apart from equality, so a value that compares equal only
    // after a conversion, or that lost or gained its null state, still fails; SCOPED_TRACE names
    // the case in each failure.
    EXPECT_EQ(read.isValid(), written.isValid());
    EXPECT_EQ(read.typeId(), written.typeId());
    EXPECT_EQ(read.isNull(), written.isNull());
    EXPECT_EQ(read, written);
}

struct TCellCase
{
    const char *what;
    QVariant value;
};

// One case per kind, chosen at the edges: an invalid variant and typed nulls of double and int,
// which carry a type but no value; int at its maximum; uint, long long and unsigned long long
// beyond the int range; 0.1 + 0.2, which is not exactly 0.3; negative zero, which equals zero; a
// float; non-Latin text; empty text beside null text; a leap day; a date with a time; a colour;
// and a short.
std::vector<TCellCase> CellCases()
{
    return {
        {"null", QVariant()},
        {"false", false},
        {"true", true},
        {"int", -7},
        {"int max", std::numeric_limits<int>::max()},
        {"uint", 4000000000u},
        {"long long", qlonglong(-5000000000LL)},
        {"unsigned long long", qulonglong(18000000000000000000ULL)},
        {"double", 0.1 + 0.2},
        {"negative zero", -0.0},
        {"float", 1.5f},
        {"text", QStringLiteral(u"Вегетация")},
        {"empty text", QString("")},
        {"null text", QString()},
        {"date", QDate(2024, 2, 29)},
        {"date and time", QDateTime(QDate(2024, 2, 29), QTime(6, 30))},
        {"colour", QColor(10, 20, 30)},
        {"short", QVariant::fromValue<short>(-3)},
        {"typed null double", QVariant(QMetaType::fromType<double>())},
        {"typed null int", QVariant(QMetaType::fromType<int>())},
    };
}

} // namespace

TEST(GridCells, EveryValueIsReadBackWithItsTypeAndNullState)
{
    const auto cases = CellCases();
    TGridTableView view;
    WithColumns(view, int(cases.size()));
    TGridDataController *data = view.DataController();
    const int r = data->AppendRecord();
    // All values are written before any is read, so a write that disturbed another column of the
    // record shows up in the reading loop.
    for (int c = 0; c < int(cases.size()); ++c)
        data->SetValue(r, c, cases[size_t(c)].value);
    for (int c = 0; c < int(cases.size()); ++c)
        ExpectSameValue(data->Value(r, c), cases[size_t(c)].value, cases[size_t(c)].what);
}

TEST(GridCells, ACellOverwrittenWithAnyOtherKindOfValueGivesTheLastOne)
{
    // Each pair in turn in one cell, beside a neighbour that must keep its text throughout: a text that
    // gives way to a number and back, numbers that give way to texts, nulls in between.
    const auto cases = CellCases();
    TGridTableView view;
    WithColumns(view, 3);
    TGridDataController *data = view.DataController();
    const int r = data->AppendRecord();
    data->SetValue(r, 0, QStringLiteral("left"));
    data->SetValue(r, 2, QDate(2020, 1, 1));
    // All 20 × 20 ordered pairs, each case also following itself, so every kind is overwritten by
    // every other kind in the same cell.
    for (const TCellCase &first : cases) {
        for (const TCellCase &second : cases) {
            data->SetValue(r, 1, first.value);
            ExpectSameValue(data->Value(r, 1), first.value, first.what);
            data->SetValue(r, 1, second.value);
            ExpectSameValue(data->Value(r, 1), second.value, second.what);
        }
    }
    EXPECT_EQ(data->Value(r, 0), QVariant(QStringLiteral("left")));
    EXPECT_EQ(data->Value(r, 2), QVariant(QDate(2020, 1, 1)));
}

TEST(GridCells, RecordsKeepTheirOwnValuesWhenOthersAreDeleted)
{
    TGridTableView view;
    WithColumns(view, 2);
    TGridDataController *data = view.DataController();
    for (int r = 0; r < 4; ++r) {
        data->AppendRecord();
        data->SetValue(r, 0, QStringLiteral("text %1").arg(r));
        data->SetValue(r, 1, r * 1.5);
    }
    // Record 1 of 0 to 3 goes and the later records move down one index; kept maps each new index
    // to the record whose values it must still hold.
    data->DeleteRecord(1);
    ASSERT_EQ(data->RecordCount(), 3);
    const int kept[] = {0, 2, 3};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(data->Value(r, 0), QVariant(QStringLiteral("text %1").arg(kept[r])));
        EXPECT_EQ(data->Value(r, 1), QVariant(kept[r] * 1.5));
    }
}

TEST(GridCells, CellsWrittenInAnyOrderAndRecordsDeletedInAnyNumberKeepTheirValues)
{
    // Rows filled column after column, then widened afterwards from the first row on (a new fertiliser's
    // column), texts and numbers changing places; then most of the rows deleted one by one.
    TGridTableView view;
    WithColumns(view, 40);
    TGridDataController *data = view.DataController();
    constexpr int kRows = 300;
    // Final value of a cell: columns 30 to 39 always text; below 30, text where c % 3 == 0 and the
    // number r * 100 + c elsewhere, so row 5 gives "5:3" in column 3 and 504.0 in column 4.
    auto expected = [](int r, int c) -> QVariant {
        if (c >= 30)
            return QStringLiteral("wide %1/%2").arg(r).arg(c);
        return c % 3 == 0 ? QVariant(QStringLiteral("%1:%2").arg(r).arg(c)) : QVariant(r * 100.0 + c);
    };
    for (int r = 0; r < kRows; ++r) {
        ASSERT_EQ(data->AppendRecord(), r);
        // The first pass puts the opposite kinds into columns 0 to 9, a number where text will go
        // and "x" where a number will, so the second pass changes each cell's kind in place.
        for (int c = 0; c < 10; ++c)
            data->SetValue(r, c, c % 3 == 0 ? QVariant(r * 100.0 + c) : QVariant(QStringLiteral("x")));
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < 40; ++c)
            if (c < 10 || c >= 30 || (c + r) % 2 == 0)
                data->SetValue(r, c, expected(r, c));
    std::vector<int> kept(kRows);
    for (int r = 0; r < kRows; ++r)
        kept[size_t(r)] = r;
    for (int i = 0; i < kRows - 20; ++i) {
        // Each step deletes at (i * 7) modulo the current count, e.g. record 0 on the first step
        // and record 7 of the 299 left on the second; 280 steps leave 20, and kept is erased at
        // the same index to track which originals remain.
        const int at = (i * 7) % data->RecordCount();
        data->DeleteRecord(at);
        kept.erase(kept.begin() + at);
    }
    ASSERT_EQ(data->RecordCount(), 20);
    for (int r = 0; r < 20; ++r) {
        const int was = kept[size_t(r)];
        for (int c = 0; c < 40; ++c) {
            if (c < 10 || c >= 30 || (c + was) % 2 == 0)
                EXPECT_EQ(data->Value(r, c), expected(was, c)) << was << " " << c;
            else
                EXPECT_TRUE(data->IsNull(r, c)) << was << " " << c;
        }
    }
    // A refill after all are gone starts empty.
    data->DeleteAllRecords();
    ASSERT_EQ(data->AppendRecord(), 0);
    for (int c = 0; c < 40; ++c)
        EXPECT_TRUE(data->IsNull(0, c));
    data->SetValue(0, 5, QStringLiteral("again"));
    EXPECT_EQ(data->Value(0, 5), QVariant(QStringLiteral("again")));
}

TEST(GridValueSource, CellsNeverSetReadTheSourceAndSetCellsKeepWhatTheyWereGiven)
{
    TGridTableView plants, feeding;
    WithColumns(plants, 2);
    WithColumns(feeding, 4);
    plants.SetDetailView(&feeding);
    TGridDataController *data = plants.DataController();
    data->AppendRecord();
    data->AppendRecord();
    TGridDataController *detail = data->DetailDataController(1);
    ASSERT_NE(detail, nullptr);
    int calls = 0;
    // The source answers with master index, record and column joined by slashes and counts its
    // calls, so the text read shows which cell it was asked for and the count shows whether it was
    // asked at all.
    detail->SetValueSource([&calls](const TGridDataController &d, int record, int column) {
        ++calls;
        return QVariant(QStringLiteral("%1/%2/%3").arg(d.MasterRecordIndex()).arg(record).arg(column));
    });
    detail->AppendRecord();
    detail->AppendRecord();

    EXPECT_EQ(detail->Value(1, 2), QVariant(QStringLiteral("1/1/2")));
    detail->SetValue(1, 2, 3.25);
    EXPECT_EQ(detail->Value(1, 2), QVariant(3.25));
    detail->SetValue(1, 3, QVariant()); // a null written is a null, not the source's value
    EXPECT_TRUE(detail->IsNull(1, 3));
    EXPECT_EQ(detail->Value(1, 1), QVariant(QStringLiteral("1/1/1"))); // beside the set cells
    EXPECT_EQ(detail->Value(0, 3), QVariant(QStringLiteral("1/0/3")));
    // No source read outside the records or the view's columns.
    calls = 0;
    EXPECT_TRUE(detail->IsNull(2, 0));
    // Column 4 is one past the four feeding columns.
    EXPECT_TRUE(detail->IsNull(0, 4));
    EXPECT_TRUE(detail->IsNull(0, -1));
    EXPECT_EQ(calls, 0);

    // The master record moves down when one before it goes; the source is told the new index.
    data->DeleteRecord(0);
    // With master record 0 gone, master 1 is now at index 0 and DetailDataController(0) hands back
    // the same controller; its source now reports master 0 while its set cell keeps 3.25.
    TGridDataController *moved = data->DetailDataController(0);
    ASSERT_EQ(moved, detail);
    EXPECT_EQ(moved->Value(0, 0), QVariant(QStringLiteral("0/0/0")));
    EXPECT_EQ(moved->Value(1, 2), QVariant(3.25));
}

TEST(GridValueSource, SortingUsesTheSourcesValues)
{
    TGridTableView view;
    WithColumns(view, 2);
    TGridDataController *data = view.DataController();
    const double keys[] = {3, 1, 2};
    // Keys 3, 1, 2 for records 0, 1, 2 in column 0 and null elsewhere, set before the records
    // exist; ascending order on them puts records 1, 2, 0 into rows 0, 1, 2.
    data->SetValueSource([&keys](const TGridDataController &, int record, int column) {
        return column == 0 ? QVariant(keys[record]) : QVariant();
    });
    for (int i = 0; i < 3; ++i)
        data->AppendRecord();
    view.SetSorting(0, TGridSortOrder::Ascending);
    EXPECT_EQ(data->RecordIndexOfRow(0), 1);
    EXPECT_EQ(data->RecordIndexOfRow(1), 2);
    EXPECT_EQ(data->RecordIndexOfRow(2), 0);
}
