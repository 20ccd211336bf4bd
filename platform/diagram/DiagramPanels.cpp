/*
 * Three panels sit around a scheme view. The navigator draws a scaled miniature of the view's
 * pages, caches it until the drawing changes or the panel is resized, overlays the visible part in
 * red, and recentres the view where it is clicked or dragged. The layer manager lists the
 * diagram's layers with visibility check boxes, rebuilds on each diagram Changed, and sends edits
 * back through the diagram's layer methods. The library editor shows the manager's libraries as a
 * tree with block previews, rebuilt on each manager Changed. It lets blocks be dragged out as
 * diagram fragments and adds the diagram's selection as a new block.
 */
#include "platform/diagram/DiagramPanels.h"

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramLibrary.h"
#include "platform/diagram/DiagramPainter.h"
#include "platform/diagram/DiagramView.h"
#include "platform/seams/UiRunner.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sprout {

namespace {

// Each tree row stores its library index under kLibraryRole and its block index under kItemRole,
// with -1 as the block index on library rows. These are positions in the manager's lists, and
// Refill rewrites them on each Changed.
constexpr int kLibraryRole = Qt::UserRole;
constexpr int kItemRole = Qt::UserRole + 1;

// Encodes a block's objects as a fragment, with NextId one past the largest Id. Unlike a freshly
// added block, each object keeps its Layer as loaded.
QByteArray ItemFragment(const TDgrLibraryItem &item)
{
    TDiagramContent fragment;
    fragment.Objects = item.Objects;
    for (const TDiagramObject &o : fragment.Objects)
        fragment.NextId = std::max(fragment.NextId, o.Id + 1);
    return EncodeDiagram(fragment, TDiagramFileKind::Fragment);
}

// Renders the block alone in a scratch diagram at scale 1 with a 2-unit margin, then fits it
// centred into a white 32×32 pixmap with proportions kept. A 64×32 render becomes 32×16, drawn 8
// pixels from the top. An empty block gives a null icon, and this runs for every block on every
// Refill.
QIcon ItemIcon(const TDgrLibraryItem &item)
{
    TDiagram preview;
    preview.PlaceObjects(item.Objects, QPointF(0, 0));
    const QImage picture = RenderDiagramPicture(preview, 1, 2);
    if (picture.isNull())
        return {};
    QPixmap icon(32, 32);
    icon.fill(Qt::white);
    QPainter p(&icon);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage scaled = picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(QPointF((32 - scaled.width()) / 2.0, (32 - scaled.height()) / 2.0), scaled);
    return QIcon(icon);
}

// The library tree drags its blocks as diagram fragments, which the view places where they are dropped.
class TLibraryTree : public QTreeWidget
{
public:
    explicit TLibraryTree(TDgrLibraryManagerEditor *owner) : fOwner(owner)
    {
        setDragEnabled(true);
        // Drag only: nothing can be dropped onto the tree.
        setDragDropMode(QAbstractItemView::DragOnly);
        setHeaderHidden(true);
        setIconSize(QSize(32, 32));
    }

protected:
    QStringList mimeTypes() const override { return {QLatin1String(kDiagramFragmentMime)}; }
    // Only the first dragged row counts. Library rows carry -1 as block index and fail the range
    // check, so they give no data. Block rows give their fragment under the fragment MIME type for
    // the view to place.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        TDgrLibraryManager *manager = fOwner->Manager();
        if (!manager || items.isEmpty())
            return nullptr;
        const int lib = items.first()->data(0, kLibraryRole).toInt();
        const int item = items.first()->data(0, kItemRole).toInt();
        if (lib < 0 || lib >= int(manager->Libraries().size()) || item < 0
            || item >= int(manager->Libraries()[size_t(lib)].Items.size()))
            return nullptr;
        auto *mime = new QMimeData;
        mime->setData(QLatin1String(kDiagramFragmentMime), ItemFragment(manager->Libraries()[size_t(lib)].Items[size_t(item)]));
        return mime;
    }

private:
    TDgrLibraryManagerEditor *fOwner;
};

} // namespace

// --- navigator -----------------------------------------------------------------------------------------

TDiagramNavigator::TDiagramNavigator(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(80, 60);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

// Drops every connection from the old view, then repaints on ViewportMoved. Scrolling only moves
// the red frame, which paintEvent draws over the cached miniature.
void TDiagramNavigator::SetView(TDiagramView *view)
{
    if (fView)
        disconnect(fView, nullptr, this, nullptr);
    fView = view;
    if (view)
        connect(view, &TDiagramView::ViewportMoved, this, qOverload<>(&QWidget::update));
    FollowDiagram();
    update();
}

// Switches to whatever diagram the view now shows, and Picture calls this too, so a diagram switch
// is seen on the next paint. A new diagram clears the cache, and its Changed clears the cache
// again and repaints.
void TDiagramNavigator::FollowDiagram()
{
    TDiagram *diagram = fView ? fView->Diagram() : nullptr;
    if (diagram == fDiagram)
        return;
    if (fDiagram)
        disconnect(fDiagram, nullptr, this, nullptr);
    fDiagram = diagram;
    fPicture = QPixmap();
    if (diagram)
        connect(diagram, &TDiagram::Changed, this, [this] {
            fPicture = QPixmap();
            update();
        });
}

QRectF TDiagramNavigator::ShownArea() const { return fView ? fView->PagesRect() : QRectF(); }

// Fits the page area into the panel less 4 pixels each side, taking the smaller ratio so both
// directions fit. A 200×150 panel with a 794×1123 area gives min(192/794, 142/1123) ≈ 0.126. An
// empty area gives 1.
double TDiagramNavigator::Scale() const
{
    const QRectF area = ShownArea();
    if (area.isEmpty())
        return 1;
    return std::min((width() - 8) / area.width(), (height() - 8) / area.height());
}

// Maps the view's visible scene rect into panel pixels with the same offset and scale as the
// miniature.
QRectF TDiagramNavigator::ViewFrame() const
{
    if (!fView)
        return {};
    const QRectF area = ShownArea();
    const double s = Scale();
    const QRectF visible = fView->VisibleSceneRect();
    return QRectF(QPointF(4, 4) + (visible.topLeft() - area.topLeft()) * s, visible.size() * s);
}

// The inverse of that mapping, turning a panel point into a scene point.
QPointF TDiagramNavigator::ToScene(const QPointF &p) const
{
    return ShownArea().topLeft() + (p - QPointF(4, 4)) / Scale();
}

// Paints with a 4-pixel offset, then the scale, then the area's top-left moved to the origin. A
// grey border then outlines the page area in panel pixels.
void TDiagramNavigator::DrawPicture(QPainter &p) const
{
    p.fillRect(rect(), Qt::white);
    if (!fView || !fView->Diagram())
        return;
    const QRectF area = ShownArea();
    const double s = Scale();
    p.save();
    p.translate(4, 4);
    p.scale(s, s);
    p.translate(-area.topLeft());
    PaintDiagramBackground(p, *fView->Diagram(), area);
    PaintDiagramObjects(p, *fView->Diagram(), area);
    p.restore();
    p.setPen(QColor(160, 160, 160));
    p.drawRect(QRectF(QPointF(4, 4), area.size() * s));
}

QPixmap TDiagramNavigator::Picture()
{
    FollowDiagram();
    const qreal ratio = devicePixelRatioF();
    // Scrolling and zooming move only the frame: the miniature is drawn again when the drawing changes (its
    // Changed signal, undo and redo included) or the panel's size does.
    if (fPicture.isNull() || fPicture.deviceIndependentSize() != QSizeF(size()) || fPicture.devicePixelRatio() != ratio) {
        fPicture = QPixmap((QSizeF(size()) * ratio).toSize());
        fPicture.setDevicePixelRatio(ratio);
        QPainter p(&fPicture);
        DrawPicture(p);
    }
    return fPicture;
}

void TDiagramNavigator::paintEvent(QPaintEvent *)
{
    // The miniature comes from the cache; only the 2-pixel red frame is drawn anew.
    const QPixmap picture = Picture();
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
    if (!fView || !fView->Diagram())
        return;
    p.setPen(QPen(QColor(220, 0, 0), 2));
    p.drawRect(ViewFrame());
}

void TDiagramNavigator::mousePressEvent(QMouseEvent *event)
{
    // A left click centres the view on the scene point under the cursor, and the move handler
    // keeps doing so while the button is held.
    if (fView && event->button() == Qt::LeftButton)
        fView->CenterOnScene(ToScene(event->position()));
}

void TDiagramNavigator::mouseMoveEvent(QMouseEvent *event)
{
    if (fView && (event->buttons() & Qt::LeftButton))
        fView->CenterOnScene(ToScene(event->position()));
}

// --- layer manager -------------------------------------------------------------------------------------

TDgrLayerManager::TDgrLayerManager(QWidget *parent) : QWidget(parent)
{
    fList = new QListWidget(this);
    fList->setObjectName(QStringLiteral("LayerList"));
    fAdd = new QPushButton(QStringLiteral(u"Добавить"), this);
    fRename = new QPushButton(QStringLiteral(u"Переименовать"), this);
    fDelete = new QPushButton(QStringLiteral(u"Удалить"), this);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(fAdd);
    buttons->addWidget(fRename);
    buttons->addWidget(fDelete);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(fList);
    layout->addLayout(buttons);
    connect(fAdd, &QPushButton::clicked, this, &TDgrLayerManager::AddLayer);
    connect(fRename, &QPushButton::clicked, this, &TDgrLayerManager::RenameLayer);
    connect(fDelete, &QPushButton::clicked, this, &TDgrLayerManager::DeleteLayer);
    connect(fList, &QListWidget::itemChanged, this, &TDgrLayerManager::ItemChanged);
    // Double-clicking a row renames the current layer.
    connect(fList, &QListWidget::itemDoubleClicked, this, [this] { RenameLayer(); });
    // Rename and delete need a current row.
    connect(fList, &QListWidget::currentRowChanged, this, [this](int row) {
        fRename->setEnabled(row >= 0);
        fDelete->setEnabled(row >= 0);
    });
    Refill();
}

void TDgrLayerManager::SetDiagram(TDiagram *diagram)
{
    if (fDiagram)
        disconnect(fDiagram, nullptr, this, nullptr);
    fDiagram = diagram;
    if (diagram)
        connect(diagram, &TDiagram::Changed, this, &TDgrLayerManager::Refill);
    Refill();
}

// fFilling makes ItemChanged ignore the itemChanged signals that setCheckState raises while the
// list is built. The previous current row is kept where possible: row 3 with two layers left
// becomes 1, and -1 or an empty list leaves no current row.
void TDgrLayerManager::Refill()
{
    fFilling = true;
    const int row = fList->currentRow();
    fList->clear();
    if (fDiagram)
        for (const TDiagramLayer &layer : fDiagram->Layers()) {
            auto *item = new QListWidgetItem(layer.Name, fList);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(layer.Visible ? Qt::Checked : Qt::Unchecked);
            item->setToolTip(QStringLiteral(u"Флажок: слой показан"));
        }
    fList->setCurrentRow(std::min(row, fList->count() - 1));
    fAdd->setEnabled(fDiagram != nullptr);
    fRename->setEnabled(fList->currentRow() >= 0);
    fDelete->setEnabled(fList->currentRow() >= 0);
    fFilling = false;
}

void TDgrLayerManager::ItemChanged(QListWidgetItem *item)
{
    if (fFilling || !fDiagram)
        return;
    // Rows are built in layer order, so the row number is the layer index.
    const int row = fList->row(item);
    fDiagram->SetLayerVisible(row, item->checkState() == Qt::Checked);
}

bool TDgrLayerManager::AddLayer()
{
    if (!fDiagram)
        return false;
    // Suggests a name numbered one past the layer count. The entered name is trimmed before
    // AddLayer, which refuses an empty or used name.
    QString name = QStringLiteral(u"Слой %1").arg(fDiagram->Layers().size() + 1);
    if (!UiRunner().InputQuery(this, QStringLiteral(u"Новый слой"), QStringLiteral(u"Название слоя:"), name))
        return false;
    if (!fDiagram->AddLayer(name.trimmed())) {
        UiRunner().MessageBox(this, TMsgKind::Warning, QStringLiteral(u"Слои"),
                              QStringLiteral(u"Слой без названия или с названием, которое уже есть, добавить нельзя."),
                              mbOK);
        return false;
    }
    // After a successful add, the last row becomes current.
    fList->setCurrentRow(fList->count() - 1);
    return true;
}

bool TDgrLayerManager::RenameLayer()
{
    const int row = fList->currentRow();
    if (!fDiagram || row < 0 || row >= int(fDiagram->Layers().size()))
        return false;
    QString name = fDiagram->Layers()[size_t(row)].Name;
    if (!UiRunner().InputQuery(this, QStringLiteral(u"Слой"), QStringLiteral(u"Название слоя:"), name))
        return false;
    // A name unchanged after trimming returns false without calling RenameLayer.
    if (name.trimmed() == fDiagram->Layers()[size_t(row)].Name)
        return false;
    if (!fDiagram->RenameLayer(row, name.trimmed())) {
        UiRunner().MessageBox(this, TMsgKind::Warning, QStringLiteral(u"Слои"),
                              QStringLiteral(u"Слой без названия или с названием, которое уже есть, быть не может."),
                              mbOK);
        return false;
    }
    return true;
}

bool TDgrLayerManager::DeleteLayer()
{
    const int row = fList->currentRow();
    if (!fDiagram || row < 0 || row >= int(fDiagram->Layers().size()))
        return false;
    // The layer is deleted only after a yes.
    if (UiRunner().MessageBox(this, TMsgKind::Confirmation, QStringLiteral(u"Подтверждение удаления"),
                              QStringLiteral(u"Удалить слой \"%1\"? Его объекты останутся без слоя.")
                                  .arg(fDiagram->Layers()[size_t(row)].Name),
                              mbYes | mbNo)
        != mbYes)
        return false;
    return fDiagram->DeleteLayer(row);
}

// --- library panel -------------------------------------------------------------------------------------

TDgrLibraryManagerEditor::TDgrLibraryManagerEditor(QWidget *parent) : QWidget(parent)
{
    fTree = new TLibraryTree(this);
    fTree->setObjectName(QStringLiteral("LibraryTree"));
    fLoad = new QPushButton(QStringLiteral(u"Загрузить"), this);
    fLoad->setToolTip(QStringLiteral(u"Прочитать библиотеки из папки"));
    fNew = new QPushButton(QStringLiteral(u"Новая"), this);
    fNew->setToolTip(QStringLiteral(u"Новая библиотека"));
    fDelete = new QPushButton(QStringLiteral(u"Удалить"), this);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(fLoad);
    buttons->addWidget(fNew);
    buttons->addWidget(fDelete);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(fTree);
    layout->addLayout(buttons);
    connect(fLoad, &QPushButton::clicked, this, &TDgrLibraryManagerEditor::LoadLibraries);
    connect(fNew, &QPushButton::clicked, this, &TDgrLibraryManagerEditor::NewLibrary);
    connect(fDelete, &QPushButton::clicked, this, &TDgrLibraryManagerEditor::DeleteCurrent);
    Refill();
}

// The old manager is disconnected, and the tree rebuilds on each Changed from the new one.
void TDgrLibraryManagerEditor::SetManager(TDgrLibraryManager *manager)
{
    if (fManager)
        disconnect(fManager, nullptr, this, nullptr);
    fManager = manager;
    if (manager)
        connect(manager, &TDgrLibraryManager::Changed, this, &TDgrLibraryManagerEditor::Refill);
    Refill();
}

void TDgrLibraryManagerEditor::Refill()
{
    // The whole tree is rebuilt, expanded and with fresh preview icons, so no row stays current
    // afterwards. Without a manager all three buttons are disabled.
    fTree->clear();
    const bool on = fManager != nullptr;
    fLoad->setEnabled(on);
    fNew->setEnabled(on);
    fDelete->setEnabled(on);
    if (!fManager)
        return;
    const auto &libraries = fManager->Libraries();
    for (size_t l = 0; l < libraries.size(); ++l) {
        auto *top = new QTreeWidgetItem(fTree, {libraries[l].Name});
        top->setData(0, kLibraryRole, int(l));
        top->setData(0, kItemRole, -1);
        top->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        for (size_t i = 0; i < libraries[l].Items.size(); ++i) {
            const TDgrLibraryItem &item = libraries[l].Items[i];
            auto *row = new QTreeWidgetItem(top, {item.Name});
            row->setData(0, kLibraryRole, int(l));
            row->setData(0, kItemRole, int(i));
            row->setIcon(0, ItemIcon(item));
            row->setToolTip(0, item.Name);
            // Only block rows are draggable.
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
    }
    fTree->expandAll();
}

// The current row's library. With no current row it falls back to 0 only when there is exactly one
// library, else -1.
int TDgrLibraryManagerEditor::CurrentLibrary() const
{
    const QTreeWidgetItem *item = fTree->currentItem();
    return item ? item->data(0, kLibraryRole).toInt() : (fManager && fManager->Libraries().size() == 1 ? 0 : -1);
}

// -1 for a library row or when no row is current.
int TDgrLibraryManagerEditor::CurrentItem() const
{
    const QTreeWidgetItem *item = fTree->currentItem();
    return item ? item->data(0, kItemRole).toInt() : -1;
}

bool TDgrLibraryManagerEditor::LoadLibraries()
{
    if (!fManager)
        return false;
    // A Damaged result still leaves the readable libraries loaded, and the warning shows the
    // result's detail.
    const TDiagramResult result = fManager->LoadLibraries();
    if (!result.Ok())
        UiRunner().MessageBox(this, TMsgKind::Warning, QStringLiteral(u"Библиотека"),
                              QStringLiteral(u"Некоторые блоки библиотеки не удалось прочитать: %1").arg(result.Detail),
                              mbOK);
    return result.Ok();
}

bool TDgrLibraryManagerEditor::NewLibrary()
{
    if (!fManager)
        return false;
    QString name = QStringLiteral(u"Библиотека");
    if (!UiRunner().InputQuery(this, QStringLiteral(u"Новая библиотека"), QStringLiteral(u"Название библиотеки:"), name))
        return false;
    QString error;
    // AddLibrary's reason is shown as it comes.
    if (!fManager->AddLibrary(name, &error)) {
        UiRunner().MessageBox(this, TMsgKind::Warning, QStringLiteral(u"Библиотека"), error, mbOK);
        return false;
    }
    return true;
}

bool TDgrLibraryManagerEditor::DeleteCurrent()
{
    // A current row is required. A block row deletes that block, and a library row deletes the
    // library with its block files.
    const int lib = CurrentLibrary(), item = CurrentItem();
    if (!fManager || lib < 0 || !fTree->currentItem())
        return false;
    const QString what = item >= 0 ? QStringLiteral(u"Удалить блок \"%1\"?").arg(fManager->Libraries()[size_t(lib)].Items[size_t(item)].Name)
                                   : QStringLiteral(u"Удалить библиотеку \"%1\" со всеми её блоками?").arg(fManager->Libraries()[size_t(lib)].Name);
    if (UiRunner().MessageBox(this, TMsgKind::Confirmation, QStringLiteral(u"Подтверждение удаления"), what, mbYes | mbNo)
        != mbYes)
        return false;
    QString error;
    const bool done = item >= 0 ? fManager->DeleteItem(lib, item, &error) : fManager->DeleteLibrary(lib, &error);
    // A false result with no error text comes from an index out of range, and nothing is shown.
    if (!done && !error.isEmpty())
        UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Библиотека"), error, mbOK);
    return done;
}

bool TDgrLibraryManagerEditor::AddSelection()
{
    if (!fManager || !fDiagram)
        return false;
    if (fDiagram->Selection().isEmpty()) {
        UiRunner().MessageBox(this, TMsgKind::Information, QStringLiteral(u"Библиотека"),
                              QStringLiteral(u"Выделите объекты, которые нужно добавить в библиотеку."), mbOK);
        return false;
    }
    // The libraries are read on first use, so adding works without pressing Load first.
    if (!fManager->Loaded())
        fManager->LoadLibraries();
    // With no library at all the user is asked to make one, and cancelling that cancels the
    // addition.
    if (fManager->Libraries().empty() && !NewLibrary())
        return false;
    // With no current row and several libraries, the first library in sorted order is used.
    int lib = CurrentLibrary();
    if (lib < 0)
        lib = 0;
    // The name is not trimmed here, so AddItem refuses one with leading or trailing blanks and its
    // message is shown.
    QString name = QStringLiteral(u"Блок");
    if (!UiRunner().InputQuery(this, QStringLiteral(u"Добавить в библиотеку \"%1\"").arg(fManager->Libraries()[size_t(lib)].Name),
                               QStringLiteral(u"Название блока:"), name))
        return false;
    // The name offered is always the same: a second block under it would silently take the first one's place.
    const TDgrLibrary &library = fManager->Libraries()[size_t(lib)];
    // Uses the same exact-name match that AddItem uses to decide on replacing.
    const bool used = std::any_of(library.Items.begin(), library.Items.end(),
                                  [&name](const TDgrLibraryItem &item) { return item.Name == name; });
    if (used
        && UiRunner().MessageBox(this, TMsgKind::Confirmation, QStringLiteral(u"Библиотека"),
                                 QStringLiteral(u"Блок «%1» уже есть в библиотеке «%2». Заменить его?").arg(name, library.Name),
                                 mbYes | mbNo)
               != mbYes)
        return false;
    // The diagram's selected objects become the block, and any write failure's text is shown.
    const TDiagramResult result = fManager->AddItem(lib, name, *fDiagram);
    if (!result.Ok()) {
        UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Библиотека"), result.Detail, mbOK);
        return false;
    }
    return true;
}

} // namespace sprout
