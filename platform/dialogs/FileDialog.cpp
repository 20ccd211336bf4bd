#include "platform/dialogs/FileDialog.h"

#include "platform/dialogs/TitleWidth.h"
#include "platform/os/RussianPlural.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace sprout {
namespace {

constexpr int kSizeColumn = 1;

// Qt writes file sizes with the binary prefixes, which its Russian locale data has only in English, and
// its Russian bytes as "1 байты" whatever the number.
class TRussianSizes : public QIdentityProxyModel
{
public:
    static QString Size(qint64 bytes)
    {
        if (bytes >= 1024)
            return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
        return QLocale().toString(bytes) + QLatin1Char(' ') +
               RussianPlural(bytes, QStringLiteral(u"байт"), QStringLiteral(u"байта"), QStringLiteral(u"байт"));
    }

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == kSizeColumn && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
                const QModelIndex source = mapToSource(index);
                if (!files->isDir(source))
                    return Size(files->size(source));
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

QString &LastChosenFolder(TFileKind kind)
{
    static QString documents, pictures;
    return kind == TFileKind::Pictures ? pictures : documents;
}

} // namespace

QString StartFolder(TFileKind kind)
{
    const QString last = LastChosenFolder(kind);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString own = QStandardPaths::writableLocation(kind == TFileKind::Pictures
                                                             ? QStandardPaths::PicturesLocation
                                                             : QStandardPaths::DocumentsLocation);
    return QFileInfo(own).isDir() ? own : QDir::homePath();
}

void RememberChosenFile(TFileKind kind, const QString &file)
{
    if (!file.isEmpty())
        LastChosenFolder(kind) = QFileInfo(file).absolutePath();
}

void PrepareFileDialog(QFileDialog &dialog)
{
    FitWidthToTitle(dialog);
    // A desktop's own dialog (when the platform has one) speaks the desktop's language; Qt's widgets get ours.
    auto *files = dialog.findChild<QFileSystemModel *>();
    QPointer<QTreeView> tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!files || !tree)
        return;
    auto *shown = new TRussianSizes(&dialog);
    dialog.setProxyModel(shown);
    // The folder's entries arrive from a reading thread, and another filter or folder shows other entries:
    // the columns are widened once whatever came in has been laid out.
    auto *widen = new QTimer(tree);
    widen->setSingleShot(true);
    widen->setInterval(0);
    QObject::connect(widen, &QTimer::timeout, tree, [tree] { WidenColumns(tree); });
    auto later = [widen] { widen->start(); };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, widen, later);
    QObject::connect(shown, &QAbstractItemModel::rowsInserted, widen, later);
    QObject::connect(shown, &QAbstractItemModel::layoutChanged, widen, later);
    QObject::connect(shown, &QAbstractItemModel::modelReset, widen, later);
    QObject::connect(shown, &QAbstractItemModel::dataChanged, widen, later);
}

} // namespace sprout
