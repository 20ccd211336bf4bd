#pragma once

#include "platform/shelllist/ShellListModel.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QListView>

#include <functional>

namespace sprout {

// Qt item model over a TShellListModel: one row per listed file, its name as text, its thumbnail as icon.
class TShellListItemModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum { FilePathRole = Qt::UserRole + 1 };

    explicit TShellListItemModel(TShellListModel &list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // With the list's check boxes on, the items are user-checkable and a tick goes to the list.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void SetThumbnailSize(const QSize &size);
    QSize ThumbnailSize() const { return FThumbSize; }

private:
    struct TThumb
    {
        qint64 Size = -1;
        QDateTime Modified;
        QIcon Icon;
    };
    QIcon IconFor(const TShellItem &item) const;

    TShellListModel &FList;
    QSize FThumbSize{90, 90};
    mutable QHash<QString, TThumb> FThumbs; // by file path; dropped when the file or the size changes
};

// Large-icon view of a shell list: thumbnails, names under them, automatic arrangement, extended
// selection kept in step with the model, no drag and drop and no shell menu (a right click emits
// customContextMenuRequested for the window's own menu). Double click or Enter runs the "default" command:
// the file is opened with the desktop's program for it, unless BeforeShellCommand refuses.
class TShellListView : public QListView
{
    Q_OBJECT
public:
    explicit TShellListView(TShellListModel &list, QWidget *parent = nullptr);

    TShellListModel &List() { return FList; }
    // Thumbnail box (90 x 90 at start); the gallery's zoom slider sets both to its value.
    void SetThumbnailSize(int width, int height);
    QSize ThumbnailSize() const { return FItems.ThumbnailSize(); }

    // Asked before a shell command runs on the items; returning false refuses it. The only command
    // offered is "default".
    std::function<bool(const QString &verb)> BeforeShellCommand;

    // Told the file's path when the "default" command ran but no program could be started for the file.
    std::function<void(const QString &path)> OpenFailed;

    // Runs the "default" command on the item at row (opening the file); false when refused or failed.
    bool RunDefaultCommand(int row);

private:
    void ModelSelectionToView();
    void ViewSelectionToModel();
    void UpdateGrid();

    TShellListModel &FList;
    TShellListItemModel FItems;
    bool FSyncing = false;
};

} // namespace sprout
