#include "platform/grid/GridWidgets.h"

namespace sprout {

namespace {

// A colour cell holds a QColor, or an int in Windows byte order (0x00BBGGRR) as the journal stores it.
QColor CellColor(const QVariant &value)
{
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok);
    if (!ok)
        return QColor();
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

constexpr quintptr kTopLevel = 0;

} // namespace

TGridItemModel::TGridItemModel(TGridTableView *view, QObject *parent) : QAbstractItemModel(parent), fView(view)
{
    fColumns = view->ColumnCount();
    fDetailColumns = view->DetailView() ? view->DetailView()->ColumnCount() : 0;
    TGridDataController *data = view->DataController();
    connect(data, &TGridDataController::UpdateBegun, this, &TGridItemModel::OnUpdateBegun);
    connect(data, &TGridDataController::UpdateEnded, this, &TGridItemModel::OnUpdateEnded);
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
    connect(view, &TGridTableView::ColumnsChanged, this, &TGridItemModel::OnColumnsChanged);
    if (view->DetailView())
        connect(view->DetailView(), &TGridTableView::ColumnsChanged, this, &TGridItemModel::OnColumnsChanged);
}

void TGridItemModel::OnUpdateBegun()
{
    if (fInReset)
        return;
    fInReset = true;
    beginResetModel();
}

void TGridItemModel::OnUpdateEnded()
{
    if (!fInReset)
        return;
    fColumns = fView->ColumnCount();
    fDetailColumns = fView->DetailView() ? fView->DetailView()->ColumnCount() : 0;
    fInReset = false;
    endResetModel();
}

void TGridItemModel::OnColumnsChanged()
{
    if (fInReset)
        return; // counted again when the reset ends
    const int columns = fView->ColumnCount();
    const int detail = fView->DetailView() ? fView->DetailView()->ColumnCount() : 0;
    if (columns != fColumns || detail != fDetailColumns) {
        beginResetModel();
        fColumns = columns;
        fDetailColumns = detail;
        endResetModel();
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
        if (row >= data->RowCount() || column >= fColumns)
            return QModelIndex();
        return createIndex(row, column, kTopLevel);
    }
    if (parent.internalId() != kTopLevel || parent.column() != 0 || !fView->DetailView())
        return QModelIndex();
    const int master = data->RecordIndexOfRow(parent.row());
    const TGridDataController *detail = data->ExistingDetail(master);
    if (!detail || row >= detail->RowCount() || column >= fDetailColumns)
        return QModelIndex();
    return createIndex(row, column, quintptr(master) + 1);
}

QModelIndex TGridItemModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kTopLevel)
        return QModelIndex();
    const int master = int(child.internalId() - 1);
    const int row = fView->DataController()->RowIndexOfRecord(master);
    return row < 0 ? QModelIndex() : createIndex(row, 0, kTopLevel);
}

int TGridItemModel::rowCount(const QModelIndex &parent) const
{
    TGridDataController *data = fView->DataController();
    if (!parent.isValid())
        return data->RowCount();
    if (parent.internalId() != kTopLevel || parent.column() != 0 || !fView->DetailView())
        return 0;
    const TGridDataController *detail = data->ExistingDetail(data->RecordIndexOfRow(parent.row()));
    return detail ? detail->RowCount() : 0;
}

int TGridItemModel::columnCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return fColumns;
    if (parent.internalId() != kTopLevel || !fView->DetailView())
        return 0;
    return fDetailColumns;
}

TGridDataController *TGridItemModel::DataOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    TGridDataController *data = fView->DataController();
    if (index.internalId() == kTopLevel)
        return data;
    return data->DetailDataController(int(index.internalId() - 1));
}

int TGridItemModel::RecordOf(const QModelIndex &index) const
{
    const TGridDataController *data = DataOf(index);
    return data ? data->RecordIndexOfRow(index.row()) : -1;
}

TGridTableView *TGridItemModel::ViewOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    return index.internalId() == kTopLevel ? fView : fView->DetailView();
}

QModelIndex TGridItemModel::IndexOfRecord(int masterRecord, int record, int column) const
{
    TGridDataController *data = fView->DataController();
    if (masterRecord < 0)
        return index(data->RowIndexOfRecord(record), column);
    const TGridDataController *detail = data->ExistingDetail(masterRecord);
    if (!detail)
        return QModelIndex();
    return index(detail->RowIndexOfRecord(record), column, MasterIndex(masterRecord));
}

QVariant TGridItemModel::data(const QModelIndex &index, int role) const
{
    TGridTableView *view = ViewOf(index);
    TGridDataController *data = DataOf(index);
    if (!view || !data || index.column() >= view->ColumnCount())
        return QVariant();
    const TGridColumn &column = view->Column(index.column());
    const int record = data->RecordIndexOfRow(index.row());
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
        for (const TGridComboItem &item : column.ComboItems)
            if (item.Value.toString() == value.toString()) {
                if (item.ImageIndex >= 0 && item.ImageIndex < column.Images.size())
                    return column.Images.at(item.ImageIndex);
                break;
            }
        return QVariant();
    }
    case Qt::TextAlignmentRole:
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
    if (!view || !data || index.column() >= view->ColumnCount() || view->Column(index.column()).ReadOnly)
        return false;
    const TGridColumn &column = view->Column(index.column());
    const int record = data->RecordIndexOfRow(index.row());
    if (role == Qt::CheckStateRole && column.Kind == TGridColumnKind::CheckBox) {
        view->PostEditValue(data, record, index.column(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    view->PostEditValue(data, record, index.column(), value);
    return true;
}

Qt::ItemFlags TGridItemModel::flags(const QModelIndex &index) const
{
    TGridTableView *view = ViewOf(index);
    if (!view || index.column() >= view->ColumnCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.internalId() != kTopLevel || !fView->DetailView())
        f |= Qt::ItemNeverHasChildren;
    const TGridColumn &column = view->Column(index.column());
    if (!column.ReadOnly)
        f |= column.Kind == TGridColumnKind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant TGridItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= fColumns || section >= fView->ColumnCount())
        return QVariant();
    const TGridColumn &column = fView->Column(section);
    if (role == Qt::DisplayRole)
        return column.CaptionVisible ? column.Caption : QString();
    if (role == Qt::DecorationRole && !column.HeaderIcon.isNull())
        return column.HeaderIcon;
    return QVariant();
}

} // namespace sprout
