/*
 * Adapts a grid's data controller, a top level plus one detail level per master record, to Qt's
 * item model for the grid tables. Top-level items carry a null internal pointer, and detail items
 * carry their detail controller and hang under column 0 of their master's row. Between a level's
 * LevelAboutToChange and the controller's UpdateEnded, row lookups are answered from a snapshot of
 * record ids taken at the first notice, so the views keep seeing the rows they were last told of.
 * OnUpdateEnded then turns the differences into removals, one reordering, insertions and changed
 * cells, drops every snapshot and emits Synced. Column counts are cached and move only in
 * OnColumnsChanged, together with the signals sent there.
 */
#include "platform/grid/GridWidgets.h"

#include <algorithm>

namespace sprout {

namespace {

// A colour cell holds a QColor, or an int in Windows byte order (0x00BBGGRR) as the journal stores it.
QColor CellColor(const QVariant &value)
{
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    // A value that does not convert to an integer gives an invalid QColor.
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok);
    if (!ok)
        return QColor();
    // The low byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33, and bits above the
    // third byte are dropped.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// An item's internal pointer is its level: null for the top level, else the detail controller, which stays
// the same while master records before it come and go.
TGridDataController *LevelOf(const QModelIndex &index) { return static_cast<TGridDataController *>(index.internalPointer()); }

} // namespace

TGridItemModel::TGridItemModel(TGridTableView *view, QObject *parent) : QAbstractItemModel(parent), fView(view)
{
    // The counts are cached so that the model's column count changes only inside
    // OnColumnsChanged's begin/end signals; a grid without a detail view keeps zero detail
    // columns.
    fColumns = view->ColumnCount();
    fDetailColumns = view->DetailView() ? view->DetailView()->ColumnCount() : 0;
    TGridDataController *data = view->DataController();
    connect(data, &TGridDataController::LevelAboutToChange, this, &TGridItemModel::OnLevelAboutToChange);
    connect(data, &TGridDataController::UpdateEnded, this, &TGridItemModel::OnUpdateEnded);
    // A top-level record is looked up with master -1; a record without a row, or inside a bracket
    // without a snapshot row, gives an invalid index and no signal.
    connect(data, &TGridDataController::ValueChanged, this, [this](int record, int column) {
        const QModelIndex i = IndexOfRecord(-1, record, column);
        if (i.isValid())
            emit dataChanged(i, i);
    });
    connect(data, &TGridDataController::DetailValueChanged, this, [this](int master, int record, int column) {
        const QModelIndex i = IndexOfRecord(master, record, column);
        if (i.isValid())
            emit dataChanged(i, i);
    });
    // The master's and the detail view's column changes share one handler, which compares both
    // counts with the cached ones.
    connect(view, &TGridTableView::ColumnsChanged, this, &TGridItemModel::OnColumnsChanged);
    if (view->DetailView())
        connect(view->DetailView(), &TGridTableView::ColumnsChanged, this, &TGridItemModel::OnColumnsChanged);
}

// ---- rows as the views know them ----

const TGridItemModel::TAnnouncedRows *TGridItemModel::Announced(const TGridDataController *level) const
{
    // Outside a bracket the map is empty and the search is skipped; a null result sends callers to
    // the level's live rows.
    if (fAnnounced.empty())
        return nullptr;
    const auto it = fAnnounced.find(level);
    return it == fAnnounced.end() ? nullptr : &it->second;
}

int TGridItemModel::RowsOf(const TGridDataController *level) const
{
    // A null level is a master record without a detail controller, which has no rows.
    if (!level)
        return 0;
    const TAnnouncedRows *rows = Announced(level);
    return rows ? int(rows->Ids.size()) : level->RowCount();
}

int TGridItemModel::RecordAtRow(const TGridDataController *level, int row) const
{
    if (!level)
        return -1;
    const TAnnouncedRows *rows = Announced(level);
    // Inside a bracket a row maps through its snapshot id to the record holding that id now; a row
    // past the snapshot or a record that went gives -1.
    if (!rows)
        return level->RecordIndexOfRow(row);
    return row >= 0 && row < int(rows->Ids.size()) ? level->RecordOfId(rows->Ids[size_t(row)]) : -1;
}

int TGridItemModel::RowOfRecord(const TGridDataController *level, int record) const
{
    if (!level)
        return -1;
    const TAnnouncedRows *rows = Announced(level);
    if (!rows)
        return level->RowIndexOfRecord(record);
    // The record is range-checked before its id is asked for; the search through the snapshot is
    // linear.
    if (record < 0 || record >= level->RecordCount())
        return -1;
    const auto it = std::find(rows->Ids.begin(), rows->Ids.end(), level->RecordId(record));
    return it == rows->Ids.end() ? -1 : int(it - rows->Ids.begin());
}

QModelIndex TGridItemModel::ParentOf(const TGridDataController *level) const
{
    TGridDataController *root = fView->DataController();
    if (!level || level == root)
        return QModelIndex();
    // The master's row is looked up in the root, through the root's snapshot while one is held.
    int row = RowOfRecord(root, level->MasterRecordIndex());
    if (row < 0) {
        // A detail whose master record went in this bracket: its row is still among the announced ones.
        if (const TAnnouncedRows *rows = Announced(root)) {
            const auto it = std::find(rows->Ids.begin(), rows->Ids.end(), level->MasterRecordId());
            row = it == rows->Ids.end() ? -1 : int(it - rows->Ids.begin());
        }
    }
    return row < 0 ? QModelIndex() : createIndex(row, 0, nullptr);
}

// ---- telling the views ----

void TGridItemModel::OnLevelAboutToChange(TGridDataController *level)
{
    // Only the first notice in a bracket takes the snapshot, so it keeps the rows the views last
    // saw even when the level changes several times before UpdateEnded.
    if (fAnnounced.count(level))
        return;
    TAnnouncedRows &rows = fAnnounced[level];
    // Ids from Next upward are taken by SyncRows as records added in the bracket, and ids below it
    // as records that existed before.
    rows.Next = level->NextRecordId();
    const int n = level->RowCount();
    rows.Ids.resize(size_t(n));
    for (int r = 0; r < n; ++r)
        rows.Ids[size_t(r)] = level->RecordId(level->RecordIndexOfRow(r));
}

void TGridItemModel::OnUpdateEnded()
{
    TGridDataController *root = fView->DataController();
    const std::vector<TGridDataController *> levels = root->ChangedLevels();
    fSyncing = true;
    // The top level first: its rows are the parents of the details'.
    if (fAnnounced.count(root))
        SyncRows(root);
    // Each detail is synced while the root's snapshot, already brought in line with its live rows,
    // is still held; its own snapshot is then dropped. A detail whose master record went gets no
    // row signals of its own.
    for (TGridDataController *level : levels)
        if (level != root && fAnnounced.count(level)) {
            if (level->MasterRecordIndex() >= 0)
                SyncRows(level);
            fAnnounced.erase(level);
        }
    // Snapshots of levels missing from ChangedLevels are dropped here too, so none outlives the
    // bracket.
    fAnnounced.clear();
    // Cells are told only after every level's rows are in their final places, so their rows are
    // looked up in the live data.
    for (TGridDataController *level : levels)
        if (level == root || level->MasterRecordIndex() >= 0)
            SyncCells(level);
    fSyncing = false;
    emit Synced();
}

void TGridItemModel::SyncRows(TGridDataController *level)
{
    // The snapshot is edited together with each signal, so it always matches what the views have
    // been told so far.
    TAnnouncedRows &rows = fAnnounced[level];
    const QModelIndex parent = ParentOf(level);
    const bool top = level == fView->DataController();
    // A detail whose master row cannot be found has nowhere to tell its changes, so nothing is
    // sent for it.
    if (!top && !parent.isValid())
        return;
    // Rows whose records went, from the last run to the first.
    for (int last = int(rows.Ids.size()) - 1; last >= 0;) {
        if (level->RecordOfId(rows.Ids[size_t(last)]) >= 0) {
            --last;
            continue;
        }
        // Working backwards keeps the row numbers of the runs not yet removed valid: with snapshot
        // [a, b, c, d] and b and c gone, rows 1 to 2 go in one signal.
        int first = last;
        while (first > 0 && level->RecordOfId(rows.Ids[size_t(first - 1)]) < 0)
            --first;
        beginRemoveRows(parent, first, last);
        rows.Ids.erase(rows.Ids.begin() + first, rows.Ids.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
    // live holds the new display order of every row, the added ones included.
    const int n = level->RowCount();
    std::vector<quint64> live(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
        live[size_t(r)] = level->RecordId(level->RecordIndexOfRow(r));
    // The rows that stay, in their new order (a sorting): one layout change that takes the views' current
    // rows, selections and editors along.
    std::vector<quint64> kept;
    kept.reserve(rows.Ids.size());
    // Only ids below Next, records that existed before the bracket, are compared with the snapshot
    // to detect a reordering.
    for (const quint64 id : live)
        if (id < rows.Next)
            kept.push_back(id);
    if (kept != rows.Ids) {
        const QList<QPersistentModelIndex> parents = top ? QList<QPersistentModelIndex>() : QList<QPersistentModelIndex>{parent};
        emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
        std::unordered_map<quint64, int> newRow;
        for (size_t r = 0; r < kept.size(); ++r)
            newRow.emplace(kept[r], int(r));
        // Only persistent indexes of this level are moved, since top-level ones carry a null
        // pointer and a detail's carry its controller; one whose id is not among the kept rows
        // becomes invalid.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList from, to;
        for (const QModelIndex &index : before) {
            if (LevelOf(index) != (top ? nullptr : level) || index.row() >= int(rows.Ids.size()))
                continue;
            const auto it = newRow.find(rows.Ids[size_t(index.row())]);
            from.append(index);
            to.append(it == newRow.end() ? QModelIndex() : createIndex(it->second, index.column(), index.internalPointer()));
        }
        changePersistentIndexList(from, to);
        rows.Ids = kept;
        emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
    }
    // Rows of records added in the bracket, run by run.
    for (int first = 0; first < n;) {
        // Runs of new ids are inserted left to right at their own positions, so the snapshot
        // matches live up to each run: with Next 10, kept [3, 5] and live [3, 11, 12, 5, 13], rows
        // 1 to 2 are inserted, then row 4.
        if (live[size_t(first)] < rows.Next) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < n && live[size_t(last + 1)] >= rows.Next)
            ++last;
        beginInsertRows(parent, first, last);
        rows.Ids.insert(rows.Ids.begin() + first, live.begin() + first, live.begin() + last + 1);
        endInsertRows();
        first = last + 1;
    }
}

void TGridItemModel::SyncCells(TGridDataController *level)
{
    const std::vector<std::pair<quint64, int>> &cells = level->ChangedCells();
    if (cells.empty())
        return;
    const QModelIndex parent = ParentOf(level);
    const bool top = level == fView->DataController();
    if (!top && !parent.isValid())
        return;
    // The changed cells as (column, row), told a run of rows of one column at a time: an editor open in a
    // cell that did not change keeps what is typed in it.
    std::vector<std::pair<int, int>> at;
    at.reserve(cells.size());
    // Cells of records that now have no row are dropped.
    for (const auto &[id, column] : cells)
        if (const int row = level->RowIndexOfRecord(level->RecordOfId(id)); row >= 0)
            at.emplace_back(column, row);
    // Sorting by column, then row, and removing duplicates lets each run of consecutive rows in
    // one column become one signal: (2,5), (2,6), (2,8), (3,5) give rows 5 to 6 and row 8 of
    // column 2, then row 5 of column 3.
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    for (size_t i = 0; i < at.size();) {
        size_t j = i;
        while (j + 1 < at.size() && at[j + 1].first == at[i].first && at[j + 1].second == at[j].second + 1)
            ++j;
        const QModelIndex topLeft = index(at[i].second, at[i].first, parent);
        const QModelIndex bottomRight = index(at[j].second, at[j].first, parent);
        // index() checks the run against the live counts, so a run out of range is not told.
        if (topLeft.isValid() && bottomRight.isValid())
            emit dataChanged(topLeft, bottomRight);
        i = j + 1;
    }
}

void TGridItemModel::OnColumnsChanged()
{
    const int columns = fView->ColumnCount();
    const int detail = fView->DetailView() ? fView->DetailView()->ColumnCount() : 0;
    // A changed detail column count or fewer top columns resets the model; more top columns are
    // appended at the end; an equal count only refreshes the header.
    if (detail != fDetailColumns || columns < fColumns) {
        // Each master row's detail has the same columns: no insertion can be told for one of them alone.
        beginResetModel();
        fColumns = columns;
        fDetailColumns = detail;
        endResetModel();
    } else if (columns > fColumns) {
        beginInsertColumns(QModelIndex(), fColumns, columns - 1);
        fColumns = columns;
        endInsertColumns();
    } else if (fColumns > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, fColumns - 1);
    }
}

QModelIndex TGridItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0)
        return QModelIndex();
    TGridDataController *data = fView->DataController();
    if (!parent.isValid()) {
        if (row >= RowsOf(data) || column >= fColumns)
            return QModelIndex();
        return createIndex(row, column, nullptr);
    }
    // Only column 0 of a top-level row has children, and only when the grid has a detail view;
    // detail items never do.
    if (LevelOf(parent) || parent.column() != 0 || !fView->DetailView())
        return QModelIndex();
    // A master row for which ExistingDetail gives no controller has no children.
    const TGridDataController *detail = data->ExistingDetail(RecordAtRow(data, parent.row()));
    if (!detail || row >= RowsOf(detail) || column >= fDetailColumns)
        return QModelIndex();
    // The detail controller is stored as the internal pointer and is read back by LevelOf.
    return createIndex(row, column, const_cast<TGridDataController *>(detail));
}

QModelIndex TGridItemModel::parent(const QModelIndex &child) const
{
    // Top-level items have no parent.
    if (!child.isValid() || !LevelOf(child))
        return QModelIndex();
    return ParentOf(LevelOf(child));
}

int TGridItemModel::rowCount(const QModelIndex &parent) const
{
    TGridDataController *data = fView->DataController();
    if (!parent.isValid())
        return RowsOf(data);
    if (LevelOf(parent) || parent.column() != 0 || !fView->DetailView())
        return 0;
    // A master row has as many children as its detail level has rows, and none without a detail
    // controller.
    return RowsOf(data->ExistingDetail(RecordAtRow(data, parent.row())));
}

int TGridItemModel::columnCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return fColumns;
    if (LevelOf(parent) || !fView->DetailView())
        return 0;
    return fDetailColumns;
}

TGridDataController *TGridItemModel::DataOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    TGridDataController *level = LevelOf(index);
    // Top-level items belong to the root controller.
    return level ? level : fView->DataController();
}

int TGridItemModel::RecordOf(const QModelIndex &index) const
{
    return RecordAtRow(DataOf(index), index.row());
}

TGridTableView *TGridItemModel::ViewOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    return LevelOf(index) ? fView->DetailView() : fView;
}

QModelIndex TGridItemModel::IndexOfRecord(int masterRecord, int record, int column) const
{
    TGridDataController *data = fView->DataController();
    // Master -1 means a top-level record.
    if (masterRecord < 0)
        return index(RowOfRecord(data, record), column);
    const TGridDataController *detail = data->ExistingDetail(masterRecord);
    if (!detail)
        return QModelIndex();
    return index(RowOfRecord(detail, record), column, MasterIndex(masterRecord));
}

QVariant TGridItemModel::data(const QModelIndex &index, int role) const
{
    TGridTableView *view = ViewOf(index);
    TGridDataController *data = DataOf(index);
    // The column is checked against the item's own view, master or detail, before Column is read,
    // because the cached counts may lag behind that view.
    if (!view || !data || index.column() >= view->ColumnCount())
        return QVariant();
    const TGridColumn &column = view->Column(index.column());
    const int record = RecordAtRow(data, index.row());
    switch (role) {
    case Qt::DisplayRole:
        return view->DisplayText(data, record, index.column());
    case Qt::EditRole:
        return data->Value(record, index.column());
    case Qt::CheckStateRole:
        if (column.Kind != TGridColumnKind::CheckBox)
            return QVariant();
        return data->Value(record, index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
        const QVariant value = data->Value(record, index.column());
        if (column.Kind == TGridColumnKind::Color)
            return value.isValid() ? QVariant(CellColor(value)) : QVariant();
        if (column.Kind != TGridColumnKind::PictureCombo || !value.isValid())
            return QVariant();
        // The first combo item whose value matches the cell's as text chooses the picture; an
        // image index outside Images gives none.
        for (const TGridComboItem &item : column.ComboItems)
            if (item.Value.toString() == value.toString()) {
                if (item.ImageIndex >= 0 && item.ImageIndex < column.Images.size())
                    return column.Images.at(item.ImageIndex);
                break;
            }
        return QVariant();
    }
    case Qt::TextAlignmentRole:
        // Integer and Float columns are right-aligned, and every other column is left-aligned.
        if (column.Kind == TGridColumnKind::Integer || column.Kind == TGridColumnKind::Float)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

bool TGridItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TGridTableView *view = ViewOf(index);
    TGridDataController *data = DataOf(index);
    // A read-only column refuses every role.
    if (!view || !data || index.column() >= view->ColumnCount() || view->Column(index.column()).ReadOnly)
        return false;
    const TGridColumn &column = view->Column(index.column());
    const int record = RecordAtRow(data, index.row());
    if (role == Qt::CheckStateRole && column.Kind == TGridColumnKind::CheckBox) {
        // A toggled check is posted as a bool, true for Qt::Checked.
        view->PostEditValue(data, record, index.column(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    // True is returned once the value has been handed to PostEditValue, whatever the view then
    // does with it.
    view->PostEditValue(data, record, index.column(), value);
    return true;
}

Qt::ItemFlags TGridItemModel::flags(const QModelIndex &index) const
{
    TGridTableView *view = ViewOf(index);
    if (!view || index.column() >= view->ColumnCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Detail items, and every item of a grid without a detail view, are marked as childless.
    if (LevelOf(index) || !fView->DetailView())
        f |= Qt::ItemNeverHasChildren;
    const TGridColumn &column = view->Column(index.column());
    // A checkbox column is user-checkable rather than text-editable.
    if (!column.ReadOnly)
        f |= column.Kind == TGridColumnKind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant TGridItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Both the cached count and the view's own count are checked, since either may hold a section
    // the other does not yet know.
    if (orientation != Qt::Horizontal || section < 0 || section >= fColumns || section >= fView->ColumnCount())
        return QVariant();
    const TGridColumn &column = fView->Column(section);
    // A column with its caption hidden shows empty header text.
    if (role == Qt::DisplayRole)
        return column.CaptionVisible ? column.Caption : QString();
    if (role == Qt::DecorationRole && !column.HeaderIcon.isNull())
        return column.HeaderIcon;
    return QVariant();
}

} // namespace sprout
