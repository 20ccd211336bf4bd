/*
 * Shows a TShellListModel as an icon grid. TShellListItemModel turns the list into a Qt item
 * model: it answers names, cached thumbnails, file paths and check states, and sends ticks back to
 * the list. TShellListView shows that model and keeps its own selection equal to the list's in
 * both directions. A change of the list's items resets the Qt model, while a change of check state
 * repaints only the rows it touched. FSyncing stops each selection copy from echoing back, and it
 * stays set for the whole of a model reset.
 */
#include "platform/shelllist/ShellListView.h"

#include "platform/seams/Launcher.h"
#include "platform/shelllist/ShellThumbnail.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>

namespace sprout {

TShellListItemModel::TShellListItemModel(TShellListModel &list, QObject *parent)
    : QAbstractListModel(parent), FList(list)
{
    // A full reset is used because ItemsChanged does not say which rows changed. The reset also
    // makes the view drop its selection.
    connect(&FList, &TShellListModel::ItemsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&FList, &TShellListModel::CheckedChanged, this, [this](int row) {
        if (FList.Count() == 0)
            return;
        // A negative row means every row changed: with 3 items, row -1 gives rows 0 to 2, and row
        // 1 gives only row 1. The empty check above keeps the last index from being index(-1).
        const QModelIndex first = index(row < 0 ? 0 : row), last = index(row < 0 ? FList.Count() - 1 : row);
        emit dataChanged(first, last, {Qt::CheckStateRole});
    });
}

int TShellListItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FList.Count();
}

QVariant TShellListItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FList.Count())
        return {};
    const TShellItem &item = FList.Item(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return item.Name;
    case Qt::DecorationRole:
        return IconFor(item);
    case FilePathRole:
        return item.FilePath;
    case Qt::CheckStateRole:
        // With check boxes off, no check state is answered, so the view draws no box.
        if (!FList.CheckBoxes())
            return {};
        return FList.IsChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

Qt::ItemFlags TShellListItemModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    if (index.isValid() && FList.CheckBoxes())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TShellListItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || !FList.CheckBoxes() || index.row() >= FList.Count())
        return false;
    // Only Qt::Checked counts as ticked, so a partially checked value unticks the row.
    FList.SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

void TShellListItemModel::SetThumbnailSize(const QSize &size)
{
    if (size == FThumbSize)
        return;
    FThumbSize = size;
    // Cached icons were drawn at the old box size, so all of them are dropped and every row's
    // decoration is asked for again.
    FThumbs.clear();
    if (FList.Count() > 0)
        emit dataChanged(index(0), index(FList.Count() - 1), {Qt::DecorationRole});
}

QIcon TShellListItemModel::IconFor(const TShellItem &item) const
{
    auto it = FThumbs.find(item.FilePath);
    // A cached icon is reused only while the file's size and modification time both match, so an
    // edited file gets a fresh thumbnail.
    if (it != FThumbs.end() && it->Size == item.Size && it->Modified == item.Modified)
        return it->Icon;

    // Every icon is drawn centred on a box of the thumbnail size, so the view's grid stays even.
    QPixmap box(FThumbSize);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    const QImage thumb = MakeShellThumbnail(item.FilePath, FThumbSize.width(), FThumbSize.height());
    if (!thumb.isNull()) {
        painter.drawImage((FThumbSize.width() - thumb.width()) / 2, (FThumbSize.height() - thumb.height()) / 2,
                          thumb);
    } else {
        static QFileIconProvider provider;
        // Fallback icons are at most 64 pixels: in a 90 x 90 box, a 64-pixel icon sits 13 pixels
        // in from each side.
        const int side = qMin(qMin(FThumbSize.width(), FThumbSize.height()), 64);
        const QPixmap icon = provider.icon(QFileInfo(item.FilePath)).pixmap(side, side);
        painter.drawPixmap((FThumbSize.width() - icon.width()) / 2, (FThumbSize.height() - icon.height()) / 2, icon);
    }
    // The painter must finish with the pixmap before the pixmap is turned into an icon.
    painter.end();
    TThumb entry;
    entry.Size = item.Size;
    entry.Modified = item.Modified;
    entry.Icon = QIcon(box);
    // Keyed by path, so insert replaces a stale entry for the same file.
    FThumbs.insert(item.FilePath, entry);
    return entry.Icon;
}

TShellListView::TShellListView(TShellListModel &list, QWidget *parent)
    : QListView(parent), FList(list), FItems(list, this)
{
    setModel(&FItems);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setWordWrap(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setContextMenuPolicy(Qt::CustomContextMenu);
    UpdateGrid();

    // A reset of the item model clears the view's selection; that must not clear the model's.
    connect(&FItems, &QAbstractItemModel::modelAboutToBeReset, this, [this] { FSyncing = true; });
    connect(&FItems, &QAbstractItemModel::modelReset, this, [this] { FSyncing = false; });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ViewSelectionToModel(); });
    connect(&FList, &TShellListModel::SelectionChanged, this, [this] { ModelSelectionToView(); });
    connect(&FList, &TShellListModel::ItemsChanged, this, [this] { ModelSelectionToView(); });
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        RunDefaultCommand(index.row());
    });
    // The list may already hold a selection when the view is built, so it is copied into the view
    // once here.
    ModelSelectionToView();
}

void TShellListView::SetThumbnailSize(int width, int height)
{
    // Sizes below 1 become 1, so the box and its pixmap are never empty.
    FItems.SetThumbnailSize(QSize(qMax(1, width), qMax(1, height)));
    UpdateGrid();
}

void TShellListView::UpdateGrid()
{
    const QSize thumb = FItems.ThumbnailSize();
    setIconSize(thumb);
    const int textHeight = fontMetrics().height() * 2;
    // Each cell is the box plus 24 pixels wide, and the box plus two text lines plus 12 pixels
    // high. A 90 x 90 box with a 15-pixel line gives 114 x 132.
    setGridSize(QSize(thumb.width() + 24, thumb.height() + textHeight + 12));
}

bool TShellListView::RunDefaultCommand(int row)
{
    if (row < 0 || row >= FList.Count())
        return false;
    // The hook is asked before anything else happens; a refusal returns false without calling
    // OpenFailed.
    if (BeforeShellCommand && !BeforeShellCommand(QStringLiteral("default")))
        return false;
    const QString path = FList.Item(row).FilePath;
    if (Launcher().OpenFile(path))
        return true;
    if (OpenFailed)
        OpenFailed(path);
    return false;
}

void TShellListView::ModelSelectionToView()
{
    if (FSyncing)
        return;
    // Set while selecting, so the selectionChanged signal this raises does not write straight back
    // into the list.
    FSyncing = true;
    QItemSelection selection;
    for (int row : FList.SelectedIndexes())
        selection.select(FItems.index(row), FItems.index(row));
    // ClearAndSelect replaces the whole view selection, so an empty row list clears it.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    FSyncing = false;
}

void TShellListView::ViewSelectionToModel()
{
    if (FSyncing)
        return;
    FSyncing = true;
    QList<int> rows;
    // The model has one column, so each selected row gives one index and the rows are not
    // repeated.
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    FList.SetSelection(rows);
    FSyncing = false;
}

} // namespace sprout
