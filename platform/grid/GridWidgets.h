#pragma once

// The widget side of the journal's tables: a QAbstractItemModel over a TGridTableView (two levels when
// the view has a detail level), a delegate per column kind, a banded header, and the table widget with
// the empty-view text. The widgets hold no data of their own: every edit goes through the view's user
// actions, every state (focus, widths, order, visibility, sorting, expansion) lives in the model.

#include "platform/grid/GridModel.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <memory>
#include <unordered_map>
#include <vector>

class QLabel;
class QSplitter;
class QStyle;
class QStyleOptionHeader;

namespace sprout {

// Whether a table's viewport can leave out the repaint that an item view makes whenever its window becomes
// active or inactive: true for that change when the widget's palette is the same in both states, so that
// nothing in the table looks different.
bool IsUnseenActivationChange(const QWidget &view, const QEvent *event);

// Top-level items are the master view's rows (in display order); with a detail level, the item in
// column 0 of a master row has the rows of that record's detail data as children.
class TGridItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TGridItemModel(TGridTableView *view, QObject *parent = nullptr);

    TGridTableView *View() const { return fView; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Where an item lives: its data controller (master or detail), record and the view of its columns.
    TGridDataController *DataOf(const QModelIndex &index) const;
    int RecordOf(const QModelIndex &index) const;
    TGridTableView *ViewOf(const QModelIndex &index) const;
    // The item of a record (column 0 by default); master = -1 for the top level.
    QModelIndex IndexOfRecord(int masterRecord, int record, int column = 0) const;
    QModelIndex MasterIndex(int masterRecord) const { return IndexOfRecord(-1, masterRecord); }

    // While the changes of a bracket are being told to the views (rows removed, moved, inserted, cells).
    bool IsSyncing() const { return fSyncing; }

signals:
    // The views have been told of every change of a bracket.
    void Synced();

private:
    // The rows of a level as the views last heard of them, as record identities in row order, and the first
    // identity of a record added since: kept from a level's first change of rows in a bracket to its end.
    struct TAnnouncedRows
    {
        std::vector<quint64> Ids;
        quint64 Next = 0;
    };
    const TAnnouncedRows *Announced(const TGridDataController *level) const;
    int RowsOf(const TGridDataController *level) const;
    int RecordAtRow(const TGridDataController *level, int row) const;
    int RowOfRecord(const TGridDataController *level, int record) const;
    QModelIndex ParentOf(const TGridDataController *level) const;
    void OnLevelAboutToChange(TGridDataController *level);
    void OnUpdateEnded();
    void SyncRows(TGridDataController *level);
    void SyncCells(TGridDataController *level);
    void OnColumnsChanged();

    TGridTableView *fView;
    std::unordered_map<const TGridDataController *, TAnnouncedRows> fAnnounced;
    bool fSyncing = false;
    int fColumns = 0;
    int fDetailColumns = 0;
};

// A proxy style whose dynamic property of this name is true draws item-view items as its base style does
// (the skin changes only indicators and icons): the tables may then draw a plain cell's text themselves.
inline constexpr char kStyleDrawsItemsAsBase[] = "sproutDrawsItemsAsBase";

class TCellTextCache;

// Paints and edits cells by their column's kind; posts through the view's PostEditValue.
// A plain text cell under Fusion (bare, or under a proxy with kStyleDrawsItemsAsBase) has its panel drawn by
// the style and its text from a layout prepared once per text, font and width, with the pixels of the style's
// own drawing: the style shapes the text two or three times on every paint.
class TGridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TGridItemDelegate(TGridItemModel *model, QObject *parent = nullptr);
    ~TGridItemDelegate() override;

    // Off: the style draws every cell whole (the reference the prepared text is held to).
    void SetPreparedText(bool on) { fPreparedText = on; }
    // The prepared texts kept, the least recently drawn dropped past the limit.
    static constexpr int kPreparedTextLimit = 4096;
    int PreparedTextCount() const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The value an editor holds, as the cell is to receive it (empty input -> null).
    static QVariant EditorValue(const TGridColumn &column, QWidget *editor);
    // The text of a line editor (also the one inside an ellipsis editor); empty for other editors.
    static QString EditorText(QWidget *editor);

private:
    QRect CheckRect(const QStyleOptionViewItem &option) const;
    bool PaintPreparedText(QPainter *painter, const QStyleOptionViewItem &opt, const QStyle *style) const;
    bool StyleDrawsItemsAsFusion() const;

    TGridItemModel *fModel;
    bool fPreparedText = true;
    std::unique_ptr<TCellTextCache> fTexts;
    mutable QPointer<QStyle> fCheckedStyle; // the application style last judged by StyleDrawsItemsAsFusion
    mutable bool fCheckedStyleFits = false;
};

// Column captions from the view (not from the model, so that a detail table shows its own), with a row
// of band captions above them when the view has bands.
class TGridBandedHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit TGridBandedHeader(TGridTableView *view, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    // The width a section needs for its whole caption (or picture) beside the sort arrow; at least width.
    int WidthWithSortArrow(int logicalIndex, int width) const;

protected:
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int RowHeight() const;
    void InitSectionOption(QStyleOptionHeader &opt, const QRect &rect, int logicalIndex) const;
    TGridTableView *fView;
};

// The tables' style: the application's, with light grey grid lines (GridStyle.cpp).
QStyle *GridTableStyle();

// One level of a grid in a table: the top level (root index invalid), or one master record's detail.
class TGridTable : public QTableView
{
    Q_OBJECT
public:
    TGridTable(TGridItemModel *model, TGridTableView *columnsView, QWidget *parent = nullptr);

    TGridTableView *ColumnsView() const { return fColumnsView; }
    // Shows the detail data of one master record (-1: the top level / nothing for a detail table).
    void ShowMasterRecord(int masterRecord);
    int MasterRecord() const { return fMasterRecord; }
    TGridDataController *Data() const;

protected:
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void KeepCurrentRowInSight(const QSize &before);
    void ApplyColumns();
    void FitSortedCaption();
    void SyncFocus();
    void ScrollToTopRow();
    void OnSectionClicked(int logicalIndex);
    void OnFocusChanged(QWidget *now);

    TGridItemModel *fModel;
    TGridTableView *fColumnsView;
    int fMasterRecord = -1;
    bool fSyncing = false;
    bool fResetting = false;
    bool fPressFocused = false; // the last mouse press moved the focus
};

// A whole grid: the master table and, with a detail level, the detail table of the focused master
// record under it, headed by the level's caption.
class TGridControl : public QWidget
{
    Q_OBJECT
public:
    explicit TGridControl(TGridTableView *view, QWidget *parent = nullptr);

    TGridItemModel *Model() const { return fModel; }
    TGridTable *MasterTable() const { return fMaster; }
    TGridTable *DetailTable() const { return fDetail; }

private:
    void ShowDetailOf(int record);

    TGridTableView *fView;
    TGridItemModel *fModel;
    TGridTable *fMaster;
    TGridTable *fDetail = nullptr;
    QWidget *fDetailPane = nullptr; // the level caption and the detail table
    QLabel *fLevelCaption = nullptr;
};

} // namespace sprout
