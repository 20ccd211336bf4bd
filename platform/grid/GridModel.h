#pragma once

// The headless side of the journal's tables: unbound records x columns of QVariant, addressed by record
// index and fixed column (data) index, with update brackets, a focused record, per-master detail data,
// columns and bands, sorting with the record/row mapping, and the layout files. The widgets in
// GridWidgets.h only show a view and turn user input into the calls of the "user actions" below.

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sprout {

class TGridTableView;

enum class TGridColumnKind {
    Text,         // free text
    CheckBox,     // Boolean, drawn as a check box
    Date,         // QDate / QDateTime / day count from 1899-12-30, shown through DisplayFormat
    Integer,      // whole number
    Float,        // real number (up to 15 significant digits, locale decimal separator)
    PictureCombo, // value -> item of ComboItems, drawn with its picture from Images
    TextCombo,    // free text with a drop-down list of ComboItems texts
    ProgressBar,  // 0..100
    Color,        // QColor, or an int in Windows byte order 0x00BBGGRR
};

enum class TGridSortOrder { None, Ascending, Descending };

struct TGridComboItem
{
    QVariant Value;
    QString Text;
    int ImageIndex = -1; // into TGridColumn::Images; -1 none
};

struct TGridColumn
{
    QString Name;               // component name, the key of the layout file
    QString Caption;
    bool CaptionVisible = true; // false: the header shows only HeaderIcon
    QIcon HeaderIcon;
    bool Visible = true;
    int Width = 64;             // pixels
    int MinWidth = 0;           // a stored layout never makes the column narrower than this
    int BandIndex = -1;         // -1: no band
    TGridColumnKind Kind = TGridColumnKind::Text;
    bool ReadOnly = false;
    bool ImmediatePost = false;  // the editor posts (EditValueChanged + AfterPost) at every change
    bool HasEllipsisButton = false;
    QString DisplayFormat;       // Date: d dd ddd dddd M MM MMM MMMM yy yyyy; "ddd. dd.MM.yyyy" when empty
    QList<TGridComboItem> ComboItems;
    QList<QIcon> Images;         // picture list of a PictureCombo column
    std::optional<double> MinValue; // number editors
    bool StoredInLayout = true;  // false: columns the program shows and hides itself
};

struct TGridBand
{
    QString Caption;
    int Width = 0;
    bool Visible = true;
};

// What a custom-draw hook gets for one cell.
struct TGridCellInfo
{
    int MasterRecord = -1; // record of the master row for a detail cell, -1 on the top level
    int Record = -1;
    int Column = -1;       // data index
    bool RowFocused = false;
    bool ViewFocused = false; // the widget showing this level has the keyboard focus
};

// Records of one level. The top level of a view owns one; with a detail level, each of its records owns
// a detail data controller of its own (created on first use), with its own focus and top row.
class TGridDataController : public QObject
{
    Q_OBJECT
public:
    explicit TGridDataController(TGridTableView *view, QObject *parent = nullptr);
    ~TGridDataController() override;

    TGridTableView *View() const { return fView; } // the view whose columns apply (the pattern for details)

    int RecordCount() const { return int(fRecords.size()); }
    int AppendRecord();                 // returns the new record's index
    void AppendRecords(int count);      // that many records at once, as many AppendRecord calls would
    void DeleteRecord(int record);      // with its detail data; later records shift down by one
    void DeleteAllRecords();

    // Null (an invalid QVariant) is kept distinct from the empty text. Out of range reads give null;
    // out of range writes are ignored.
    QVariant Value(int record, int column) const;
    void SetValue(int record, int column, const QVariant &value);
    bool IsNull(int record, int column) const { return !Value(record, column).isValid(); }

    // Where the cells that were never set read their value (for a column of the view): a fill can leave
    // its rows to the store they show instead of copying every value. A cell once set, null included,
    // keeps what it was given. Without a source such cells are null.
    using TValueSource = std::function<QVariant(const TGridDataController &data, int record, int column)>;
    void SetValueSource(TValueSource source) { fSource = std::move(source); }

    // Nestable; no change signals until the outermost EndUpdate of the tree. The views then hear of the rows
    // that came and went and of the cells that changed, so that the user's place in a table stays.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return fUpdateDepth > 0; }

    int FocusedRecordIndex() const { return fFocused; } // -1 = none
    void SetFocusedRecordIndex(int record);

    int TopRowIndex() const { return fTopRow; }
    void SetTopRowIndex(int row);

    // Where the user is in the table: the focused record (-1 for none) and how many rows below the top row
    // its row is shown, and the same within that record's detail (a plant's feeding table), which a refill
    // of the master level makes anew. A refill forgets all; TGridTableView::RestorePlace puts them back.
    struct TPlace
    {
        int Record = -1;
        int RowsBelowTop = 0;
        int DetailRecord = -1;
        int DetailRowsBelowTop = 0;
    };
    TPlace Place() const;

    // Rows are records in display order (sorted by the view's sort column, stable by record index).
    int RowCount() const { return RecordCount(); }
    int RecordIndexOfRow(int row) const;    // -1 out of range
    int RowIndexOfRecord(int record) const; // -1 out of range

    // Master-detail.
    bool HasDetailLevel() const;
    TGridDataController *DetailDataController(int record); // nullptr without a detail level or record
    const TGridDataController *ExistingDetail(int record) const; // nullptr when not created yet
    TGridDataController *MasterDataController() const { return fMaster; }
    int MasterRecordIndex() const { return fMasterRecord; } // -1 also once the master record is deleted
    quint64 MasterRecordId() const { return fMasterId; }
    bool IsDetailExpanded(int record) const;
    void SetDetailExpanded(int record, bool expanded);

    TGridDataController *Root();

    // For the item model: a record's identity, which stays while later records come and earlier ones go.
    // Records are only appended, so identities rise with the record index.
    quint64 RecordId(int record) const;
    int RecordOfId(quint64 id) const; // -1 when that record is gone
    quint64 NextRecordId() const { return fNextId; }
    // While UpdateEnded is told: the records (as identities) whose cells changed inside the bracket that
    // ended, with the column (records added inside it are not listed), and on the root the controllers that
    // changed in it. Every listener reads the same.
    const std::vector<std::pair<quint64, int>> &ChangedCells() const { return fChangedCells; }
    std::vector<TGridDataController *> ChangedLevels() const;

signals:
    // Emitted by the top-level controller for a change anywhere in its tree.
    void UpdateBegun();
    void UpdateEnded();
    void DetailValueChanged(int masterRecord, int record, int column);
    void DetailFocusedRecordChanged(int masterRecord, int previous, int current);
    void DetailTopRowIndexChanged(int masterRecord, int row);
    // Emitted by every controller for itself.
    void ValueChanged(int record, int column);
    void FocusedRecordChanged(int previous, int current);
    void TopRowIndexChanged(int row);
    void DetailExpandedChanged(int record, bool expanded);
    // Emitted by the root, inside a bracket, before the rows of that level (this controller or one of its
    // details) first change their number or order in it.
    void LevelAboutToChange(TGridDataController *level);

private:
    friend class TGridTableView;
    static constexpr int kBoxed = -1;
    static constexpr int kUnset = -2; // never set: the value source's, or null
    // A cell in 16 bytes: null, a number or Boolean held in place, or any other value (texts, dates,
    // colours) boxed in the controller's list of values. A feeding row of 40 cells then takes 640 bytes
    // instead of 1280 as QVariants, and every read gives back a QVariant of the type that was stored.
    struct TCell
    {
        int Type = kUnset; // kBoxed: Payload.Box indexes fBoxed
        union {
            bool Bool;
            int Int;
            uint UInt;
            qlonglong LongLong;
            qulonglong ULongLong;
            double Double;
            float Float;
            quint32 Box;
        } Payload{};
    };
    // The cells of all records lie in one list, a block per record: a fill of many rows makes no heap
    // block per row, and a refill after DeleteAllRecords reuses the same memory.
    struct TRecord
    {
        std::size_t First = 0;    // the record's cells are fCells[First, First + Count)
        std::size_t Count = 0;
        std::size_t Capacity = 0; // the block's size; the cells from Count on are never set
        std::unique_ptr<TGridDataController> Detail;
        bool Expanded = false;
        quint64 Id = 0;
    };
    QVariant CellValue(const TCell &cell) const;
    void StoreCell(TCell &cell, const QVariant &value);
    void FreeCell(TCell &cell);
    void GrowRecord(TRecord &record, std::size_t count);
    void CompactCells();

    void TreeBegin();
    void TreeEnd();
    void ChangeFocus(int record);
    void FinishOwnUpdate();
    void EnsureRows() const;
    void InvalidateRows() { fRowsValid = false; }
    void InvalidateSortingTree();
    void Touch();             // first change of this controller in the open bracket of the tree
    void RowsAboutToChange(); // before rows come, go or move
    void Bury(std::unique_ptr<TGridDataController> detail);

    TGridTableView *fView;
    TGridDataController *fMaster = nullptr;
    int fMasterRecord = -1;
    quint64 fMasterId = 0;
    std::vector<TRecord> fRecords;
    std::vector<TCell> fCells;
    std::size_t fUnusedCells = 0;      // cells of blocks left behind by deleted or moved records
    std::deque<QVariant> fBoxed;       // values of the boxed cells (never moved as the list grows); a freed slot is invalid
    std::vector<quint32> fFreeBoxed;   // those slots, taken again first
    TValueSource fSource;
    std::size_t fValuesWidth = 0; // most cells any record was given: the block a new record gets
    int fUpdateDepth = 0;
    int fTreeDepth = 0;      // on the root: brackets open anywhere in the tree
    int fFocused = -1;
    int fFocusAtBegin = -1;
    bool fFocusedRecordGone = false;
    int fTopRow = 0;
    mutable bool fRowsValid = true;
    mutable std::vector<int> fRowToRecord; // empty while unsorted
    mutable std::vector<int> fRecordToRow;
    // The sorted order as identities, and the first identity not in it: while the view holds its row order
    // the rows keep it, records added since following at the end.
    mutable std::vector<quint64> fRowIds;
    mutable quint64 fRowIdsNext = 0;
    mutable bool fSortForced = true;
    quint64 fNextId = 0;
    // Change tracking of the open bracket of the tree.
    quint64 fTouchedIn = 0;      // the bracket this controller was last changed in (the root's count)
    quint64 fIdsAtTouch = 0;     // records from this identity on came inside the bracket
    bool fRowsAnnounced = false; // LevelAboutToChange was emitted in the bracket
    std::vector<std::pair<quint64, int>> fChangedCells;
    // On the root.
    quint64 fBrackets = 0;
    bool fWatched = false; // an item model listens: the changes are kept for it
    std::vector<TGridDataController *> fChangedLevels;
    const std::vector<TGridDataController *> *fEndedLevels = nullptr; // while UpdateEnded is told
    std::vector<std::unique_ptr<TGridDataController>> fBuried; // details of deleted records, kept to the bracket's end
};

// A table view: columns, bands, its data, an optional detail level (a pattern view whose columns apply to
// the detail data of every master record), sorting, the empty-view text and the layout files.
class TGridTableView : public QObject
{
    Q_OBJECT
public:
    explicit TGridTableView(const QString &name = QString(), QObject *parent = nullptr);
    ~TGridTableView() override;

    QString Name() const { return fName; }
    TGridDataController *DataController() const { return fData.get(); }
    // The view's update bracket is its data's (for a detail pattern view, use the master's data).
    void BeginUpdate() { fData->BeginUpdate(); }
    void EndUpdate() { fData->EndUpdate(); }

    // Columns by data index.
    int ColumnCount() const { return int(fColumns.size()); }
    const TGridColumn &Column(int index) const { return fColumns.at(index); }
    int AddColumn(const TGridColumn &column); // also at run time; returns the data index
    void SetColumn(int index, const TGridColumn &column);
    int ColumnIndexByName(const QString &name) const;
    void SetColumnVisible(int index, bool visible);
    void SetColumnCaption(int index, const QString &caption);
    void SetColumnWidth(int index, int width);
    // Visual order, as data indexes (every column once).
    QList<int> ColumnOrder() const { return fOrder; }
    void SetColumnOrder(const QList<int> &order); // ignored unless a permutation of all columns

    int BandCount() const { return int(fBands.size()); }
    const TGridBand &Band(int index) const { return fBands.at(index); }
    int AddBand(const QString &caption, int width = 0);
    void SetBandWidth(int index, int width);

    // Detail level: the pattern view is not owned.
    void SetDetailView(TGridTableView *detail);
    TGridTableView *DetailView() const { return fDetail; }
    TGridTableView *MasterView() const { return fMasterView; }
    QString LevelCaption() const { return fLevelCaption; }
    void SetLevelCaption(const QString &caption) { fLevelCaption = caption; }

    QString EmptyText() const { return fEmptyText; }
    void SetEmptyText(const QString &text);

    // Sorting (one column). Applies to every detail controller when this is a pattern view.
    int SortColumn() const { return fSortColumn; }
    TGridSortOrder SortOrder() const { return fSortOrder; }
    void SetSorting(int column, TGridSortOrder order);
    // While held (the table is being edited), a changed value does not move its row: the rows keep their
    // order, new ones at the end, until the hold ends and they take their sorted places.
    void SetRowOrderHeld(bool held);
    bool RowOrderHeld() const { return fRowOrderHeld; }

    // Text of a cell as shown (dates with Russian day names, floats with 15 significant digits).
    QString DisplayText(const TGridDataController *data, int record, int column) const;
    static QString FormatValue(const TGridColumn &column, const QVariant &value);

    using TCellStyleHook = std::function<std::optional<QColor>(const TGridCellInfo &)>;
    void SetCellStyleHook(TCellStyleHook hook) { fStyleHook = std::move(hook); }
    std::optional<QColor> CellBackground(const TGridCellInfo &info) const;

    // User actions: the widgets call these, tests call them to act as the user. For a detail controller
    // the master record is focused first, then the detail record.
    void FocusRecord(TGridDataController *data, int record);
    // Focuses the place's record again (the last record when there are fewer now) and scrolls so that its row
    // is shown as far below the top as before, and likewise in the detail of that record. Where nothing was
    // focused, nothing is.
    void RestorePlace(TGridDataController *data, TGridDataController::TPlace place);
    void PostEditValue(TGridDataController *data, int record, int column, const QVariant &value);
    void ClickEllipsisButton(TGridDataController *data, int record, int column);
    // focusedByPress: the mouse press of this click focused the record already (the widget tells).
    void ClickCell(TGridDataController *data, int record, int column, bool focusedByPress = false);
    // While CellClicked is sent: whether this click moved the focus to its record, so that whatever the focus
    // change did need not be done again for the click.
    bool ClickFocusedRecord() const { return fClickFocused; }
    void ExpandDetail(int masterRecord, bool expand); // on the master view

    // Layout: column order by name, widths, visibility and sorting, of this view and its detail level.
    QByteArray LayoutBytes() const;
    bool ApplyLayoutBytes(const QByteArray &bytes, QString *error = nullptr); // all or nothing
    bool SaveLayout(const QString &path, QString *error = nullptr) const;
    bool RestoreLayout(const QString &path, QString *error = nullptr);

signals:
    void ColumnsChanged();  // count, order or any property of a column
    void BandsChanged();
    void EmptyTextChanged();
    void SortingChanged();
    void EditValueChanged(int record, int column); // user edit of an ImmediatePost column
    void AfterPost(int record);                     // a user edit was posted
    void EllipsisButtonClicked(int record, int column);
    void CellClicked(int record, int column); // after the click focused the record
    void DetailExpanded(int masterRecord);

private:
    void ForEachController(const std::function<void(TGridDataController *)> &fn);

    QString fName;
    bool fClickFocused = false;
    std::unique_ptr<TGridDataController> fData;
    std::vector<TGridColumn> fColumns;
    QList<int> fOrder;
    std::vector<TGridBand> fBands;
    TGridTableView *fDetail = nullptr;
    TGridTableView *fMasterView = nullptr;
    QString fLevelCaption;
    QString fEmptyText;
    int fSortColumn = -1;
    TGridSortOrder fSortOrder = TGridSortOrder::None;
    bool fRowOrderHeld = false;
    TCellStyleHook fStyleHook;
};

// Day count from 1899-12-30 (the journal's date values) or QDate/QDateTime to a date; invalid otherwise.
QDate GridValueToDate(const QVariant &value);
// A date through a pattern with Russian day and month names.
QString FormatGridDate(const QDate &date, const QString &pattern);
// Up to 15 significant digits with the default locale's decimal separator, no group separators.
QString FormatGridFloat(double value);
// A number typed into a cell: the default locale's form or the C form, never with digit groups ("1,500" is
// refused rather than taken as another number). Nullopt for any other text and for a value that is not
// finite.
std::optional<double> ParseGridFloat(const QString &text);

} // namespace sprout
