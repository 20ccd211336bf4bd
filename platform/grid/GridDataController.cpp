/*
 * Keeps the records of one grid level in a flat cell store and tells views of changes in brackets.
 * Each record owns a block of TCell slots in fCells: scalar values sit in the cell itself, other
 * values sit in fBoxed slots that a free list reuses, and dead blocks are counted until
 * CompactCells packs them. Levels form a tree through fMaster, and the root holds the bracket
 * state. BeginUpdate or TreeBegin opens a bracket, each write registers its level through Touch or
 * RowsAboutToChange, and the outermost TreeEnd reports the collected levels through UpdateEnded.
 * Sorted row order is rebuilt lazily by EnsureRows after the rows are marked invalid.
 */
#include "platform/grid/GridModel.h"

#include <QDate>
#include <QDateTime>
#include <QMetaMethod>

#include <algorithm>
#include <numeric>

namespace sprout {

namespace {

// True for the scalar types that CompareValues compares as doubles; Bool is among them, so false
// and true order as 0 and 1 against other numbers.
bool IsNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool IsDateType(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Null first, then numbers and dates by value, text in the locale's order.
int CompareValues(const QVariant &a, const QVariant &b)
{
    // Two invalid values are equal: (invalid, 5) gives -1 and (5, invalid) gives 1.
    const bool na = !a.isValid(), nb = !b.isValid();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (IsNumberType(a) && IsNumberType(b)) {
        // Mixed number types compare here too: Int 2 against Double 2.5 becomes 2.0 < 2.5 and
        // gives -1.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (IsDateType(a) && IsDateType(b)) {
        // A QDate counts as its start of day, so it equals a QDateTime at midnight of that day and
        // is earlier than any later time that day.
        const QDateTime x = a.typeId() == QMetaType::QDate ? a.toDate().startOfDay() : a.toDateTime();
        const QDateTime y = b.typeId() == QMetaType::QDate ? b.toDate().startOfDay() : b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Any other pair, a number against a date included, is compared by its text form.
    return QString::localeAwareCompare(a.toString(), b.toString());
}

} // namespace

TGridDataController::TGridDataController(TGridTableView *view, QObject *parent) : QObject(parent), fView(view) {}

TGridDataController::~TGridDataController() = default;

// Follows fMaster links up to the level that has no master; the bracket state is kept only on that
// root.
TGridDataController *TGridDataController::Root()
{
    TGridDataController *c = this;
    while (c->fMaster)
        c = c->fMaster;
    return c;
}

void TGridDataController::TreeBegin()
{
    TGridDataController *root = Root();
    // Only the outermost open starts a new bracket in fBrackets, which Touch uses to see whether a
    // level is already registered in this bracket; nested opens only deepen the count.
    if (++root->fTreeDepth == 1) {
        ++root->fBrackets;
        // Without an item model nobody reads what changed: a headless fill keeps nothing for it.
        static const QMetaMethod watched = QMetaMethod::fromSignal(&TGridDataController::LevelAboutToChange);
        // Decided once per bracket, since Touch reads fWatched: a listener connected in the middle
        // of a bracket changes nothing until the next one.
        root->fWatched = root->isSignalConnected(watched);
        emit root->UpdateBegun();
    }
}

void TGridDataController::TreeEnd()
{
    TGridDataController *root = Root();
    // An end without a begin is ignored, and inner ends only lower the depth.
    if (root->fTreeDepth == 0 || --root->fTreeDepth > 0)
        return;
    // Taken out first: a listener may open a bracket of its own while it is told.
    std::vector<TGridDataController *> levels;
    levels.swap(root->fChangedLevels);
    std::vector<std::unique_ptr<TGridDataController>> buried;
    buried.swap(root->fBuried);
    // The previous pointer is saved and restored so that a bracket a listener opens and closes
    // leaves the outer list readable again once that listener returns.
    const std::vector<TGridDataController *> *outer = root->fEndedLevels;
    root->fEndedLevels = &levels;
    emit root->UpdateEnded();
    root->fEndedLevels = outer;
    // Every view has been told; the details of deleted records go with this scope. A level's changed cells
    // are dropped when it next changes.
}

// fEndedLevels is set only on the root while UpdateEnded is being emitted; at any other time, or
// on another level, this returns an empty list.
std::vector<TGridDataController *> TGridDataController::ChangedLevels() const
{
    return fEndedLevels ? *fEndedLevels : std::vector<TGridDataController *>();
}

void TGridDataController::Touch()
{
    TGridDataController *root = Root();
    // Registers the level at most once per bracket, and only while a bracket is open and someone
    // watches.
    if (!root->fWatched || root->fTreeDepth == 0 || fTouchedIn == root->fBrackets)
        return;
    fTouchedIn = root->fBrackets;
    // Records whose Id is below this existed before the change; SetValue lists changed cells only
    // for them, since later rows are announced as rows.
    fIdsAtTouch = fNextId;
    fRowsAnnounced = false;
    fChangedCells.clear();
    root->fChangedLevels.push_back(this);
}

void TGridDataController::RowsAboutToChange()
{
    Touch();
    TGridDataController *root = Root();
    // LevelAboutToChange goes out once per level per bracket, before the level's first row change.
    if (fRowsAnnounced || !root->fWatched || root->fTreeDepth == 0)
        return;
    fRowsAnnounced = true;
    emit root->LevelAboutToChange(this);
}

void TGridDataController::Bury(std::unique_ptr<TGridDataController> detail)
{
    if (!detail)
        return;
    // Marks the detail as no longer belonging to any master record.
    detail->fMasterRecord = -1;
    // A view may still hold indexes of its rows until the bracket has been told; without one it goes now.
    if (TGridDataController *root = Root(); root->fWatched)
        root->fBuried.push_back(std::move(detail));
}

quint64 TGridDataController::RecordId(int record) const
{
    // Gives ~quint64(0) for a record out of range.
    return record >= 0 && record < RecordCount() ? fRecords[size_t(record)].Id : ~quint64(0);
}

int TGridDataController::RecordOfId(quint64 id) const
{
    // The binary search relies on fRecords being sorted by Id. Ids only grow as records are
    // appended at the end, and erasing keeps the order.
    const auto it = std::lower_bound(fRecords.begin(), fRecords.end(), id,
                                     [](const TRecord &rec, quint64 value) { return rec.Id < value; });
    return it != fRecords.end() && it->Id == id ? int(it - fRecords.begin()) : -1;
}


void TGridDataController::BeginUpdate()
{
    // The focus is remembered only at the outermost BeginUpdate, so FinishOwnUpdate compares
    // against the focus from before the whole update.
    if (fUpdateDepth++ == 0) {
        fFocusAtBegin = fFocused;
        fFocusedRecordGone = false;
    }
    TreeBegin();
}

void TGridDataController::EndUpdate()
{
    if (fUpdateDepth == 0)
        return;
    --fUpdateDepth;
    // The views are told first, so that focus handlers see the new rows.
    TreeEnd();
    // FinishOwnUpdate runs only when this level's own depth reaches zero, after TreeEnd has
    // reported the rows.
    if (fUpdateDepth == 0)
        FinishOwnUpdate();
}

void TGridDataController::FinishOwnUpdate()
{
    // A deleted focused record is reported even if the index stays the same. For example, focus 3
    // stays 3 when record 3 is deleted and a next record takes its place.
    if (fFocused == fFocusAtBegin && !fFocusedRecordGone)
        return;
    const int previous = fFocusAtBegin;
    fFocusAtBegin = fFocused;
    fFocusedRecordGone = false;
    emit FocusedRecordChanged(previous, fFocused);
    // A detail level also reports through the root, together with its master record index.
    if (fMaster)
        emit Root()->DetailFocusedRecordChanged(fMasterRecord, previous, fFocused);
}

void TGridDataController::AppendRecords(int count)
{
    if (count <= 0)
        return;
    const bool own = fUpdateDepth == 0; // inside an update the views hear of the rows at its end
    if (own)
        BeginUpdate();
    RowsAboutToChange();
    // A block for as many values as the records before were given: a view designs many more columns than
    // a fill usually sets (the feeding detail has 110, about 40 in use). Rows read from a value source get
    // cells only where they are set.
    const std::size_t width = fSource ? 0 : fValuesWidth;
    const std::size_t first = fCells.size();
    fCells.resize(first + width * std::size_t(count));
    // Grown as push_back grows it, so that appending one record at a time stays linear.
    const std::size_t records = fRecords.size() + std::size_t(count);
    // Example: with capacity 8 and 9 records needed, this reserves 16 rather than 9.
    if (records > fRecords.capacity())
        fRecords.reserve(std::max(records, 2 * fRecords.capacity()));
    for (std::size_t i = 0; i < std::size_t(count); ++i) {
        TRecord rec;
        rec.First = first + width * i;
        rec.Capacity = width;
        // Ids come from fNextId and only increase, which keeps fRecords sorted by Id.
        rec.Id = fNextId++;
        fRecords.push_back(std::move(rec));
    }
    InvalidateRows();
    if (own)
        EndUpdate();
}

int TGridDataController::AppendRecord()
{
    AppendRecords(1);
    return int(fRecords.size()) - 1;
}

void TGridDataController::DeleteRecord(int record)
{
    if (record < 0 || record >= RecordCount())
        return;
    BeginUpdate();
    RowsAboutToChange();
    {
        // The cells are freed first so that boxed values return their slots to fFreeBoxed; after
        // that, the whole block counts as unused, whether its cells were set or not.
        TRecord &gone = fRecords[size_t(record)];
        for (std::size_t i = 0; i < gone.Count; ++i)
            FreeCell(fCells[gone.First + i]);
        fUnusedCells += gone.Capacity;
        Bury(std::move(gone.Detail));
    }
    fRecords.erase(fRecords.begin() + record);
    // Compaction runs only when more than 256 cells are dead and they are over half of fCells, so
    // single deletes don't copy the store each time.
    if (fUnusedCells > 256 && fUnusedCells > fCells.size() / 2)
        CompactCells();
    // Records after the deleted one shift down by one, so their details are given their new master
    // index.
    for (int i = record; i < RecordCount(); ++i)
        if (fRecords[size_t(i)].Detail)
            fRecords[size_t(i)].Detail->fMasterRecord = i;
    if (fFocused == record) {
        // The next record takes the place of the deleted one, or the new last one.
        fFocusedRecordGone = true;
        // Example: deleting focused record 5 of 6 leaves 5 records, so the focus moves to 4.
        // Deleting record 2 while record 5 is focused also gives 4.
        fFocused = record < RecordCount() ? record : RecordCount() - 1;
    } else if (fFocused > record) {
        --fFocused;
    }
    InvalidateRows();
    EndUpdate();
}

void TGridDataController::DeleteAllRecords()
{
    BeginUpdate();
    if (!fRecords.empty())
        RowsAboutToChange();
    for (TRecord &rec : fRecords)
        Bury(std::move(rec.Detail));
    fRecords.clear();
    fCells.clear(); // the lists keep their memory for the next fill
    fUnusedCells = 0;
    // Boxed slots and their free list are dropped as well, since no cell refers to them any
    // longer.
    fBoxed.clear();
    fFreeBoxed.clear();
    if (fFocused != -1) {
        fFocusedRecordGone = true;
        fFocused = -1;
    }
    // With no rows left, the top row returns to the first.
    fTopRow = 0;
    InvalidateRows();
    EndUpdate();
}

QVariant TGridDataController::CellValue(const TCell &cell) const
{
    // kUnset and UnknownType both read as an invalid value; every type not kept in place is read
    // from its fBoxed slot.
    switch (cell.Type) {
    case kUnset:
    case QMetaType::UnknownType:
        return QVariant();
    case QMetaType::Bool:
        return QVariant(cell.Payload.Bool);
    case QMetaType::Int:
        return QVariant(cell.Payload.Int);
    case QMetaType::UInt:
        return QVariant(cell.Payload.UInt);
    case QMetaType::LongLong:
        return QVariant(cell.Payload.LongLong);
    case QMetaType::ULongLong:
        return QVariant(cell.Payload.ULongLong);
    case QMetaType::Double:
        return QVariant(cell.Payload.Double);
    case QMetaType::Float:
        return QVariant(cell.Payload.Float);
    default:
        return fBoxed[cell.Payload.Box];
    }
}

void TGridDataController::FreeCell(TCell &cell)
{
    // The box slot is cleared and put on the free list for the next StoreCell to take; the cell
    // goes back to a default TCell.
    if (cell.Type == kBoxed) {
        fBoxed[cell.Payload.Box] = QVariant();
        fFreeBoxed.push_back(cell.Payload.Box);
    }
    cell = TCell();
}

void TGridDataController::StoreCell(TCell &cell, const QVariant &value)
{
    // The type as typeId() gives it, read in place (typeId() asks the library for it on every cell).
    const int type = value.data_ptr().type().id();
    TCell stored;
    stored.Type = type;
    bool inPlace = true;
    switch (type) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Bool:
        stored.Payload.Bool = *static_cast<const bool *>(value.constData());
        break;
    case QMetaType::Int:
        stored.Payload.Int = *static_cast<const int *>(value.constData());
        break;
    case QMetaType::UInt:
        stored.Payload.UInt = *static_cast<const uint *>(value.constData());
        break;
    case QMetaType::LongLong:
        stored.Payload.LongLong = *static_cast<const qlonglong *>(value.constData());
        break;
    case QMetaType::ULongLong:
        stored.Payload.ULongLong = *static_cast<const qulonglong *>(value.constData());
        break;
    case QMetaType::Double:
        stored.Payload.Double = *static_cast<const double *>(value.constData());
        break;
    case QMetaType::Float:
        stored.Payload.Float = *static_cast<const float *>(value.constData());
        break;
    default:
        inPlace = false;
        break;
    }
    // A null number (QVariant(QMetaType::fromType<double>())) is not a plain 0: it is boxed as it is.
    if (!inPlace || (type != QMetaType::UnknownType && value.data_ptr().is_null)) {
        stored.Type = kBoxed;
        // A boxed cell overwrites its own slot; otherwise a freed slot is taken before fBoxed
        // grows.
        if (cell.Type == kBoxed) {
            stored.Payload.Box = cell.Payload.Box; // the cell keeps its slot
            fBoxed[stored.Payload.Box] = value;
        } else if (!fFreeBoxed.empty()) {
            stored.Payload.Box = fFreeBoxed.back();
            fFreeBoxed.pop_back();
            fBoxed[stored.Payload.Box] = value;
        } else {
            stored.Payload.Box = quint32(fBoxed.size());
            fBoxed.emplace_back(value); // a new slot: made as a copy, rather than made empty and assigned
        }
        cell = stored;
        return;
    }
    // A scalar stored over a boxed value frees that box first, so its slot is not lost.
    if (cell.Type == kBoxed)
        FreeCell(cell);
    cell = stored;
}

void TGridDataController::GrowRecord(TRecord &record, std::size_t count)
{
    // Within capacity only the count moves, because the block already holds those cells.
    if (count <= record.Capacity) {
        record.Count = count; // the cells beyond the old count were never set
        return;
    }
    if (record.First + record.Capacity == fCells.size()) {
        // The last block (the usual fill, column after column) grows where it is.
        fCells.resize(record.First + count);
        record.Capacity = count;
    } else {
        // Any other moves to the end, with room to grow further.
        const std::size_t capacity = std::max(count, 2 * record.Capacity);
        const std::size_t first = fCells.size();
        fCells.resize(first + capacity);
        // The copy is made after the resize, through fresh iterators, because the resize may
        // reallocate fCells.
        std::copy_n(fCells.begin() + std::ptrdiff_t(record.First), record.Count, fCells.begin() + std::ptrdiff_t(first));
        fUnusedCells += record.Capacity;
        record.First = first;
        record.Capacity = capacity;
    }
    record.Count = count;
}

void TGridDataController::CompactCells()
{
    std::vector<TCell> cells;
    // Each record keeps its full Capacity, not just Count, so the room it had to grow is
    // preserved; the blocks come out in record order.
    cells.reserve(fCells.size() - fUnusedCells);
    for (TRecord &rec : fRecords) {
        const std::size_t first = cells.size();
        cells.insert(cells.end(), fCells.begin() + std::ptrdiff_t(rec.First),
                     fCells.begin() + std::ptrdiff_t(rec.First + rec.Capacity));
        rec.First = first;
    }
    fCells.swap(cells);
    fUnusedCells = 0;
}

QVariant TGridDataController::Value(int record, int column) const
{
    if (record < 0 || record >= RecordCount() || column < 0)
        return QVariant();
    const TRecord &rec = fRecords[size_t(record)];
    // A set cell wins. An unset cell falls back to fSource, which is asked only for columns the
    // view has.
    if (size_t(column) < rec.Count && fCells[rec.First + size_t(column)].Type != kUnset)
        return CellValue(fCells[rec.First + size_t(column)]);
    if (fSource && (!fView || column < fView->ColumnCount()))
        return fSource(*this, record, column);
    return QVariant();
}

void TGridDataController::SetValue(int record, int column, const QVariant &value)
{
    if (record < 0 || record >= RecordCount() || column < 0)
        return;
    if (fView && column >= fView->ColumnCount())
        return;
    // Only a change in the column the view sorts by can move the row.
    const bool sortKey = fView && fView->SortColumn() == column;
    const bool quiet = fUpdateDepth > 0 || Root()->fTreeDepth > 0;
    // Outside any bracket, a change to the sort key runs itself again inside one, where quiet is
    // then true.
    if (sortKey && !quiet) {
        // The row may move: the views hear of it at the end of a bracket.
        BeginUpdate();
        SetValue(record, column, value);
        EndUpdate();
        return;
    }
    TRecord &rec = fRecords[size_t(record)];
    if (quiet && Root()->fWatched) {
        if (sortKey)
            RowsAboutToChange(); // before the value, so that the rows as shown can be read
        else
            Touch();
        // Only records that existed when the level was touched get per-cell entries; newer records
        // are covered by the row announcement.
        if (rec.Id < fIdsAtTouch)
            fChangedCells.emplace_back(rec.Id, column);
    }
    if (size_t(column) >= rec.Count)
        GrowRecord(rec, size_t(column) + 1); // the usual fill order, column after column, adds one
    StoreCell(fCells[rec.First + size_t(column)], value);
    // fValuesWidth follows the widest record, so records appended later get a block that wide.
    fValuesWidth = std::max(fValuesWidth, rec.Count);
    if (sortKey)
        InvalidateRows();
    // Inside a bracket no per-cell signal is sent; the views learn of the change when the bracket
    // ends.
    if (!quiet) {
        emit ValueChanged(record, column);
        if (fMaster)
            emit Root()->DetailValueChanged(fMasterRecord, record, column);
    }
}

void TGridDataController::ChangeFocus(int record)
{
    if (record == fFocused)
        return;
    const int previous = fFocused;
    fFocused = record;
    // A focus change inside an update is left for FinishOwnUpdate to report.
    if (fUpdateDepth > 0)
        return; // reported by the outermost EndUpdate
    emit FocusedRecordChanged(previous, record);
    if (fMaster)
        emit Root()->DetailFocusedRecordChanged(fMasterRecord, previous, record);
}

void TGridDataController::SetFocusedRecordIndex(int record)
{
    // -1 is accepted and clears the focus.
    if (record < -1 || record >= RecordCount())
        return;
    ChangeFocus(record);
}

TGridDataController::TPlace TGridDataController::Place() const
{
    TPlace place;
    place.Record = fFocused;
    if (fFocused < 0)
        return place;
    // Example: a focused record shown at row 12 with top row 10 gives 2; a focused row above the
    // top gives 0.
    place.RowsBelowTop = std::max(0, RowIndexOfRecord(fFocused) - fTopRow);
    // The detail's place is read only from a detail that already exists; none is created here.
    if (const TGridDataController *detail = ExistingDetail(fFocused)) {
        const TPlace inner = detail->Place();
        place.DetailRecord = inner.Record;
        place.DetailRowsBelowTop = inner.RowsBelowTop;
    }
    return place;
}

void TGridDataController::SetTopRowIndex(int row)
{
    // The signal is sent even when the row equals the current top row.
    if (row < 0)
        return;
    fTopRow = row;
    emit TopRowIndexChanged(row);
    if (fMaster)
        emit Root()->DetailTopRowIndexChanged(fMasterRecord, row);
}

void TGridDataController::EnsureRows() const
{
    if (fRowsValid)
        return;
    fRowsValid = true;
    fRowToRecord.clear();
    fRecordToRow.clear();
    const int col = fView ? fView->SortColumn() : -1;
    // Without a sort column or order, the maps stay empty, which means row equals record, and the
    // next sort is forced to be a full one.
    if (col < 0 || !fView || fView->SortOrder() == TGridSortOrder::None) {
        fRowIds.clear();
        fSortForced = true;
        return;
    }
    if (fView->RowOrderHeld() && !fSortForced) {
        // The rows as they were, without the records gone, the records added since after them.
        fRowToRecord.reserve(fRecords.size());
        // Example: a held order of ids 7, 3, 9, with 3 deleted and a record with id 12 added
        // since, gives rows for 7, 9 and 12.
        for (const quint64 id : fRowIds)
            if (const int r = RecordOfId(id); r >= 0)
                fRowToRecord.push_back(r);
        const auto added = std::lower_bound(fRecords.begin(), fRecords.end(), fRowIdsNext,
                                            [](const TRecord &rec, quint64 value) { return rec.Id < value; });
        for (auto it = added; it != fRecords.end(); ++it)
            fRowToRecord.push_back(int(it - fRecords.begin()));
    } else {
        const bool desc = fView->SortOrder() == TGridSortOrder::Descending;
        fRowToRecord.resize(fRecords.size());
        std::iota(fRowToRecord.begin(), fRowToRecord.end(), 0);
        // stable_sort keeps records with equal keys in record order, so ties don't reshuffle
        // between rebuilds.
        std::stable_sort(fRowToRecord.begin(), fRowToRecord.end(), [&](int a, int b) {
            const int c = CompareValues(Value(a, col), Value(b, col));
            return desc ? c > 0 : c < 0;
        });
    }
    fSortForced = false;
    fRowIds.resize(fRowToRecord.size());
    for (size_t row = 0; row < fRowToRecord.size(); ++row)
        fRowIds[row] = fRecords[size_t(fRowToRecord[row])].Id;
    // Records with an Id from here up count as added the next time a held order is rebuilt.
    fRowIdsNext = fNextId;
    fRecordToRow.resize(fRecords.size());
    for (size_t row = 0; row < fRowToRecord.size(); ++row)
        fRecordToRow[size_t(fRowToRecord[row])] = int(row);
}

int TGridDataController::RecordIndexOfRow(int row) const
{
    if (row < 0 || row >= RecordCount())
        return -1;
    EnsureRows();
    // An empty map means the level is unsorted, so the row is the record.
    return fRowToRecord.empty() ? row : fRowToRecord[size_t(row)];
}

int TGridDataController::RowIndexOfRecord(int record) const
{
    if (record < 0 || record >= RecordCount())
        return -1;
    EnsureRows();
    return fRecordToRow.empty() ? record : fRecordToRow[size_t(record)];
}

void TGridDataController::InvalidateSortingTree()
{
    TGridDataController *root = Root();
    root->BeginUpdate();
    RowsAboutToChange();
    // Forcing drops a held row order, so the next EnsureRows sorts anew.
    fSortForced = true;
    InvalidateRows();
    root->EndUpdate();
}

// Only a level without a master can have details, so the tree has at most two levels.
bool TGridDataController::HasDetailLevel() const { return !fMaster && fView && fView->DetailView(); }

TGridDataController *TGridDataController::DetailDataController(int record)
{
    if (!HasDetailLevel() || record < 0 || record >= RecordCount())
        return nullptr;
    TRecord &rec = fRecords[size_t(record)];
    if (!rec.Detail) {
        // Created on first request and owned by the record. It is given the record's index and Id.
        rec.Detail = std::make_unique<TGridDataController>(fView->DetailView());
        rec.Detail->fMaster = this;
        rec.Detail->fMasterRecord = record;
        rec.Detail->fMasterId = rec.Id;
    }
    return rec.Detail.get();
}

const TGridDataController *TGridDataController::ExistingDetail(int record) const
{
    if (record < 0 || record >= RecordCount())
        return nullptr;
    return fRecords[size_t(record)].Detail.get();
}

bool TGridDataController::IsDetailExpanded(int record) const
{
    return record >= 0 && record < RecordCount() && fRecords[size_t(record)].Expanded;
}

void TGridDataController::SetDetailExpanded(int record, bool expanded)
{
    // No signal is sent when the state is unchanged or the record is out of range.
    if (record < 0 || record >= RecordCount() || fRecords[size_t(record)].Expanded == expanded)
        return;
    fRecords[size_t(record)].Expanded = expanded;
    emit DetailExpandedChanged(record, expanded);
}

} // namespace sprout
