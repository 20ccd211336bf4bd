#include "platform/grid/GridWidgets.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <utility>

namespace sprout {

TGridTable::TGridTable(TGridItemModel *model, TGridTableView *columnsView, QWidget *parent)
    : QTableView(parent), fModel(model), fColumnsView(columnsView)
{
    setHorizontalHeader(new TGridBandedHeader(columnsView, this));
    setModel(model);
    setItemDelegate(new TGridItemDelegate(model, this));
    verticalHeader()->setDefaultSectionSize(21);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setStyle(GridTableStyle());
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *header = horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!fSyncing && size > 0)
            fColumnsView->SetColumnWidth(logical, size);
    });
    connect(header, &QHeaderView::sectionMoved, this, [this]() {
        if (fSyncing)
            return;
        QList<int> order;
        for (int v = 0; v < horizontalHeader()->count(); ++v)
            order.append(horizontalHeader()->logicalIndex(v));
        fColumnsView->SetColumnOrder(order);
    });
    connect(header, &QHeaderView::sectionClicked, this, &TGridTable::OnSectionClicked);
    // The user's scrolling is the model's top row too.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this]() {
        TGridDataController *data = Data();
        if (fSyncing || fResetting || fModel->IsSyncing() || !data || fModel->rowCount(rootIndex()) == 0)
            return;
        fSyncing = true;
        data->SetTopRowIndex(std::max(0, rowAt(0)));
        fSyncing = false;
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (TGridDataController *data = Data(); data && index.isValid())
            fColumnsView->ClickCell(data, fModel->RecordOf(index), index.column(), std::exchange(fPressFocused, false));
    });
    connect(columnsView, &TGridTableView::ColumnsChanged, this, &TGridTable::ApplyColumns);
    connect(columnsView, &TGridTableView::SortingChanged, this, &TGridTable::FitSortedCaption);
    connect(columnsView, &TGridTableView::SortingChanged, this, &TGridTable::ApplyColumns);
    connect(columnsView, &TGridTableView::EmptyTextChanged, viewport(), [this]() { viewport()->update(); });

    TGridDataController *root = model->View()->DataController();
    // A reset (a detail level's columns changed) shows the top level for a moment: its scrolling is not the
    // user's.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this]() { fResetting = true; });
    connect(model, &QAbstractItemModel::modelReset, this, [this]() {
        fResetting = false;
        if (fMasterRecord >= 0)
            setRootIndex(fModel->MasterIndex(fMasterRecord));
        ApplyColumns();
        SyncFocus();
        ScrollToTopRow();
    });
    connect(root, &TGridDataController::FocusedRecordChanged, this, [this]() {
        if (fColumnsView == fModel->View())
            SyncFocus();
    });
    connect(root, &TGridDataController::TopRowIndexChanged, this, [this]() {
        if (fColumnsView == fModel->View())
            ScrollToTopRow();
    });
    connect(root, &TGridDataController::DetailFocusedRecordChanged, this, [this](int master) {
        if (master == fMasterRecord)
            SyncFocus();
    });
    connect(root, &TGridDataController::DetailTopRowIndexChanged, this, [this](int master) {
        if (master == fMasterRecord)
            ScrollToTopRow();
    });
    // The rows that came, went or moved took the current row along where its record stayed; where it went,
    // the data's focus has moved on and is shown now. A detail table whose master record moved on waits for
    // the master's focus, which shows it again.
    connect(model, &TGridItemModel::Synced, this, [this]() {
        const bool detail = fColumnsView != fModel->View();
        if (fSyncing || (detail && fMasterRecord != fModel->View()->DataController()->FocusedRecordIndex()))
            return;
        if (Data())
            SyncFocus();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { OnFocusChanged(now); });
    // The cell colours may depend on the focused record (today's row, the focus colour).
    connect(root, &TGridDataController::FocusedRecordChanged, viewport(), [this]() { viewport()->update(); });
    ApplyColumns();
}

TGridDataController *TGridTable::Data() const
{
    TGridDataController *root = fModel->View()->DataController();
    if (fColumnsView == fModel->View())
        return root;
    return fMasterRecord >= 0 ? root->DetailDataController(fMasterRecord) : nullptr;
}

void TGridTable::ShowMasterRecord(int masterRecord)
{
    fMasterRecord = masterRecord;
    fSyncing = true;
    setRootIndex(masterRecord >= 0 ? fModel->MasterIndex(masterRecord) : QModelIndex());
    fSyncing = false;
    ApplyColumns();
    SyncFocus();
    ScrollToTopRow();
}

void TGridTable::ApplyColumns()
{
    fSyncing = true;
    QHeaderView *header = horizontalHeader();
    const int n = std::min(fModel->columnCount(rootIndex()), fColumnsView->ColumnCount());
    for (int i = 0; i < n; ++i) {
        const TGridColumn &column = fColumnsView->Column(i);
        setColumnHidden(i, !column.Visible);
        if (column.Visible && header->sectionSize(i) != column.Width)
            setColumnWidth(i, column.Width);
    }
    const QList<int> order = fColumnsView->ColumnOrder();
    if (order.size() == header->count()) {
        for (int v = 0; v < order.size(); ++v)
            if (header->logicalIndex(v) != order.at(v))
                header->moveSection(header->visualIndex(order.at(v)), v);
    }
    const int sort = fColumnsView->SortColumn();
    // The table view leaves the header's arrow off while its own sorting is off; the grid sorts in its data.
    header->setSortIndicatorShown(true);
    if (sort >= 0 && sort < header->count())
        header->setSortIndicator(sort, fColumnsView->SortOrder() == TGridSortOrder::Descending ? Qt::DescendingOrder
                                                                                              : Qt::AscendingOrder);
    else
        header->setSortIndicator(-1, Qt::AscendingOrder);
    fSyncing = false;
    header->viewport()->update();
}

void TGridTable::FitSortedCaption()
{
    // A column that becomes sorted grows by what its arrow takes, so its caption stays whole; a grower
    // may narrow it again afterwards.
    const int sort = fColumnsView->SortColumn();
    if (sort < 0 || sort >= fColumnsView->ColumnCount() || !fColumnsView->Column(sort).Visible)
        return;
    const int width = fColumnsView->Column(sort).Width;
    const auto *header = static_cast<const TGridBandedHeader *>(horizontalHeader());
    fColumnsView->SetColumnWidth(sort, header->WidthWithSortArrow(sort, width));
}

void TGridTable::OnSectionClicked(int logicalIndex)
{
    // Click: ascending, then toggle; with Ctrl the sorting is cleared.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        fColumnsView->SetSorting(-1, TGridSortOrder::None);
        return;
    }
    const bool ascending =
        fColumnsView->SortColumn() != logicalIndex || fColumnsView->SortOrder() != TGridSortOrder::Ascending;
    fColumnsView->SetSorting(logicalIndex, ascending ? TGridSortOrder::Ascending : TGridSortOrder::Descending);
}

// While the table is being edited (the focus is in it or in its editor) its rows keep their order; when the
// focus goes to another field, they take their sorted places. Focus gone from every field (the window left for
// another program, or being taken down) leaves them as they are: the rows stay put for the grower's return, and
// a window being destroyed is sent no re-sorted rows to act on.
void TGridTable::OnFocusChanged(QWidget *now)
{
    if (now)
        fColumnsView->SetRowOrderHeld(now == this || isAncestorOf(now));
}

void TGridTable::SyncFocus()
{
    TGridDataController *data = Data();
    if (!selectionModel())
        return;
    fSyncing = true;
    const int record = data ? data->FocusedRecordIndex() : -1;
    const QModelIndex target =
        record >= 0 ? fModel->IndexOfRecord(fMasterRecord, record, std::max(0, currentIndex().column()))
                    : QModelIndex();
    if (target.isValid())
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clear();
    fSyncing = false;
    viewport()->update();
}

void TGridTable::ScrollToTopRow()
{
    TGridDataController *data = Data();
    if (fSyncing || !data)
        return;
    const QModelIndex target = fModel->index(data->TopRowIndex(), 0, rootIndex());
    if (!target.isValid())
        return;
    fSyncing = true;
    scrollTo(target, QAbstractItemView::PositionAtTop);
    fSyncing = false;
}

void TGridTable::mousePressEvent(QMouseEvent *event)
{
    const TGridDataController *before = Data();
    const int focused = before ? before->FocusedRecordIndex() : -1;
    QTableView::mousePressEvent(event);
    const TGridDataController *after = Data();
    fPressFocused = after && (after != before || after->FocusedRecordIndex() != focused);
}

void TGridTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (fSyncing || fModel->IsSyncing() || !current.isValid())
        return;
    TGridDataController *data = Data();
    if (!data)
        return;
    const int record = fModel->RecordOf(current);
    fColumnsView->FocusRecord(data, record);
    // A handler may keep the focus where it was (a changed page the user stays on); the row clicked is then
    // not left highlighted once the click that chose it has selected it.
    if (data->FocusedRecordIndex() != record)
        QMetaObject::invokeMethod(this, [this] { SyncFocus(); }, Qt::QueuedConnection);
}

bool IsUnseenActivationChange(const QWidget &view, const QEvent *event)
{
    return (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
           && view.palette().isEqual(QPalette::Active, QPalette::Inactive);
}

// A table of a thousand rows takes several milliseconds to paint: the journal's window, opened and then
// activated by the window manager, would otherwise paint every table twice in a row.
bool TGridTable::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        KeepCurrentRowInSight(static_cast<const QResizeEvent *>(event)->oldSize());
    return !IsUnseenActivationChange(*this, event) && QTableView::viewportEvent(event);
}

// A table made smaller (a table opening below it, the window made smaller) keeps the current row in sight when
// it was in sight before, even in part: a plant just added lay beneath the feeding table that opened for it.
void TGridTable::KeepCurrentRowInSight(const QSize &before)
{
    const QRect current = visualRect(currentIndex());
    if (current.isEmpty() || !before.isValid() || !QRect(QPoint(0, 0), before).intersects(current))
        return;
    // Once the scroll bars know the new size.
    QMetaObject::invokeMethod(this, [this] {
        const QModelIndex index = currentIndex();
        if (index.isValid() && !viewport()->rect().contains(visualRect(index)))
            scrollTo(index, QAbstractItemView::EnsureVisible);
    }, Qt::QueuedConnection);
}

void TGridTable::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (model()->rowCount(rootIndex()) > 0 || fColumnsView->EmptyText().isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop,
                     fColumnsView->EmptyText());
}

// ---- TGridControl ----

TGridControl::TGridControl(TGridTableView *view, QWidget *parent) : QWidget(parent), fView(view)
{
    fModel = new TGridItemModel(view, this);
    fMaster = new TGridTable(fModel, view, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!view->DetailView()) {
        layout->addWidget(fMaster);
        return;
    }
    auto *splitter = new QSplitter(Qt::Vertical, this);
    // Named after the view, so a window can keep where the user left it.
    splitter->setObjectName(view->Name() + QStringLiteral("Levels"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(fMaster);
    auto *lower = new QWidget(splitter);
    fDetailPane = lower;
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(2);
    fLevelCaption = new QLabel(view->DetailView()->LevelCaption(), lower);
    fDetail = new TGridTable(fModel, view->DetailView(), lower);
    lowerLayout->addWidget(fLevelCaption);
    lowerLayout->addWidget(fDetail, 1);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 300});
    layout->addWidget(splitter);

    TGridDataController *data = view->DataController();
    connect(data, &TGridDataController::FocusedRecordChanged, this, [this](int, int current) { ShowDetailOf(current); });
    connect(fModel, &QAbstractItemModel::modelReset, this,
            [this]() { ShowDetailOf(fView->DataController()->FocusedRecordIndex()); });
    ShowDetailOf(data->FocusedRecordIndex());
}

void TGridControl::ShowDetailOf(int record)
{
    if (!fDetail)
        return;
    fLevelCaption->setText(fView->DetailView()->LevelCaption());
    if (record < 0 || record >= fView->DataController()->RecordCount()) {
        fDetail->ShowMasterRecord(-1);
        // Without a master record there is no detail to show: the master table takes the whole height
        // rather than leave an empty pane under the level caption.
        fDetailPane->hide();
        return;
    }
    fDetailPane->show();
    const bool first = !fView->DataController()->IsDetailExpanded(record);
    fView->DataController()->DetailDataController(record); // the level exists once it is shown
    fDetail->ShowMasterRecord(record);
    // Showing a record's detail for the first time is its expansion.
    if (first)
        fView->ExpandDetail(record, true);
}

} // namespace sprout
