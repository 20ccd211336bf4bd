#include "platform/dialogs/FileDialog.h"

#include "platform/dialogs/TitleWidth.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace sprout {
namespace {

constexpr int kSizeColumn = 1;

// Qt writes file sizes with the binary prefixes, which its Russian locale data has only in English.
class TRussianSizes : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == kSizeColumn && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
                const QModelIndex source = mapToSource(index);
                if (!files->isDir(source))
                    return QLocale().formattedDataSize(files->size(source), 2, QLocale::DataSizeTraditionalFormat);
            }
        return QIdentityProxyModel::data(index, role);
    }
};

// Each detail column at least as wide as its widest shown text; never narrower than it is.
void WidenColumns(QTreeView *tree)
{
    QHeaderView *header = tree->header();
    const QAbstractItemView *view = tree; // where the size hint of a column is public
    // The name column takes what is left.
    for (int column = 1; column < header->count(); ++column)
        header->resizeSection(column, std::max({header->sectionSize(column), view->sizeHintForColumn(column),
                                                header->sectionSizeHint(column)}));
}

} // namespace

void PrepareFileDialog(QFileDialog &dialog)
{
    FitWidthToTitle(dialog);
    // A desktop's own dialog (when the platform has one) speaks the desktop's language; Qt's widgets get ours.
    auto *files = dialog.findChild<QFileSystemModel *>();
    QPointer<QTreeView> tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!files || !tree)
        return;
    dialog.setProxyModel(new TRussianSizes(&dialog));
    // The folder's entries arrive from a reading thread; their texts are known once it has read them.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, tree, [tree] {
        QTimer::singleShot(0, tree, [tree] { WidenColumns(tree); });
    });
}

} // namespace sprout
