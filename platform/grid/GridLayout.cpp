// Layout files (jGrid1.dat .. jGrid5.dat): a small JSON document of our own,
//   {"format": "SproutholdGridLayout", "version": 1, "view": ..., "columns": [...], "sort": {...},
//    "detail": {"columns": [...], "sort": {...}}}
// Columns are listed in visual order and matched by name; a file that is not ours, of a newer version or
// damaged in any part changes nothing.
#include "platform/grid/GridModel.h"

#include "platform/files/SafeFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace sprout {

namespace {

// kMaxWidth is the largest stored column width that ParseView accepts.
const QString kFormat = QStringLiteral("SproutholdGridLayout");
constexpr int kVersion = 1;
constexpr int kMaxWidth = 100000;

// One parsed column entry; Index is the view's column index found by the entry's name.
struct TColumnState
{
    int Index;
    int Width;
    bool Visible;
};

struct TViewState
{
    QList<TColumnState> Columns; // in the file's order
    int SortColumn = -1;
    TGridSortOrder SortOrder = TGridSortOrder::None;
};

// Only columns with StoredInLayout are written, in visual order; sort stays an empty object when
// nothing is sorted or the sort column is not stored.
QJsonObject ViewToJson(const TGridTableView &view)
{
    QJsonArray columns;
    for (int index : view.ColumnOrder()) {
        const TGridColumn &c = view.Column(index);
        if (!c.StoredInLayout)
            continue;
        columns.append(QJsonObject{{"name", c.Name}, {"width", c.Width}, {"visible", c.Visible}});
    }
    QJsonObject sort;
    const int sc = view.SortColumn();
    if (sc >= 0 && view.Column(sc).StoredInLayout) {
        sort.insert("column", view.Column(sc).Name);
        sort.insert("order", view.SortOrder() == TGridSortOrder::Descending ? "desc" : "asc");
    }
    return QJsonObject{{"columns", columns}, {"sort", sort}};
}

// Reads one view object into state without touching the view. Any malformed entry fails the whole
// parse and sets error. Entries naming unknown, unstored or repeated columns are skipped.
bool ParseView(const QJsonObject &obj, const TGridTableView &view, TViewState &state, QString &error)
{
    const QJsonValue cols = obj.value("columns");
    if (!cols.isArray()) {
        error = QStringLiteral("нет списка колонок");
        return false;
    }
    QSet<int> seen;
    for (const QJsonValue &v : cols.toArray()) {
        if (!v.isObject()) {
            error = QStringLiteral("повреждено описание колонки");
            return false;
        }
        const QJsonObject c = v.toObject();
        const QJsonValue name = c.value("name"), width = c.value("width"), visible = c.value("visible");
        if (!name.isString() || !width.isDouble() || !visible.isBool()) {
            error = QStringLiteral("повреждено описание колонки");
            return false;
        }
        const double w = width.toDouble();
        // The range test runs before the int conversion; 120.0 passes, while 120.5, -1 and 100001
        // fail.
        if (w < 0 || w > kMaxWidth || w != double(int(w))) {
            error = QStringLiteral("неверная ширина колонки");
            return false;
        }
        const int index = view.ColumnIndexByName(name.toString());
        // Columns we no longer have, and those the program shows and hides itself, are passed over.
        if (index < 0 || !view.Column(index).StoredInLayout || seen.contains(index))
            continue;
        seen.insert(index);
        state.Columns.append(TColumnState{index, int(w), visible.toBool()});
    }
    const QJsonValue sort = obj.value("sort");
    // A missing sort is allowed, but a sort of any other type than object is an error.
    if (!sort.isUndefined() && !sort.isObject()) {
        error = QStringLiteral("повреждена сортировка");
        return false;
    }
    const QJsonObject s = sort.toObject();
    if (!s.isEmpty()) {
        const QJsonValue column = s.value("column"), order = s.value("order");
        if (!column.isString() || !order.isString()
            || (order.toString() != "asc" && order.toString() != "desc")) {
            error = QStringLiteral("повреждена сортировка");
            return false;
        }
        const int index = view.ColumnIndexByName(column.toString());
        // An unknown or unstored sort column leaves the state unsorted, and ApplyView then clears
        // the view's sort.
        if (index >= 0 && view.Column(index).StoredInLayout) {
            state.SortColumn = index;
            state.SortOrder = order.toString() == "desc" ? TGridSortOrder::Descending : TGridSortOrder::Ascending;
        }
    }
    return true;
}

void ApplyView(TGridTableView &view, const TViewState &state)
{
    // The restored columns take, in the file's order, the places that they hold now; the others stay put.
    QList<int> order = view.ColumnOrder();
    QSet<int> restored;
    for (const TColumnState &c : state.Columns)
        restored.insert(c.Index);
    // Example: order A,B,C,D with a file listing D,B; the restored slots at positions 1 and 3 take
    // D and B, giving A,D,C,B.
    qsizetype next = 0;
    for (int &slot : order)
        if (restored.contains(slot))
            slot = state.Columns.at(next++).Index;
    view.SetColumnOrder(order);
    // A stored width below the column's MinWidth is raised to it, and columns already matching
    // skip SetColumn.
    for (const TColumnState &c : state.Columns) {
        TGridColumn column = view.Column(c.Index);
        const int width = std::max(c.Width, column.MinWidth);
        if (column.Width != width || column.Visible != c.Visible) {
            column.Width = width;
            column.Visible = c.Visible;
            view.SetColumn(c.Index, column);
        }
    }
    // Runs even when SortColumn is -1, so a layout without a usable sort clears the current one.
    view.SetSorting(state.SortColumn, state.SortOrder);
}

} // namespace

// The root holds the main view's columns and sort plus format, version and view name; detail is
// added only when a detail view exists.
QByteArray TGridTableView::LayoutBytes() const
{
    QJsonObject root = ViewToJson(*this);
    root.insert("format", kFormat);
    root.insert("version", kVersion);
    root.insert("view", fName);
    if (fDetail)
        root.insert("detail", ViewToJson(*fDetail));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Both views are parsed and checked before either is changed, so a failure anywhere leaves them as
// they were; error, when not null, receives the reason.
bool TGridTableView::ApplyLayoutBytes(const QByteArray &bytes, QString *error)
{
    QString why;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    TViewState own, detail;
    bool ok = true;
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        why = QStringLiteral("файл раскладки повреждён");
        ok = false;
    }
    // On a failed parse this object is empty, and ok stays false, so no later check runs.
    const QJsonObject root = doc.object();
    if (ok && (root.value("format").toString() != kFormat || !root.value("version").isDouble())) {
        why = QStringLiteral("это не файл раскладки таблицы");
        ok = false;
    }
    // The version is compared as a number, so 1.0 matches and 2 is rejected.
    if (ok && root.value("version").toDouble() != kVersion) {
        why = QStringLiteral("неизвестная версия файла раскладки");
        ok = false;
    }
    ok = ok && ParseView(root, *this, own, why);
    // A detail section is applied only when this view has a detail table, but a detail value that
    // is not an object fails the load even without one.
    const bool hasDetail = fDetail && root.value("detail").isObject();
    if (ok && root.contains("detail") && !root.value("detail").isObject()) {
        why = QStringLiteral("повреждена раскладка подчинённой таблицы");
        ok = false;
    }
    ok = ok && (!hasDetail || ParseView(root.value("detail").toObject(), *fDetail, detail, why));
    if (!ok) {
        if (error)
            *error = why;
        return false;
    }
    ApplyView(*this, own);
    if (hasDetail)
        ApplyView(*fDetail, detail);
    return true;
}

bool TGridTableView::SaveLayout(const QString &path, QString *error) const
{
    // The bytes come from LayoutBytes; a write failure returns false with the reason in error.
    return WriteFileAtomically(path, LayoutBytes(), error);
}

bool TGridTableView::RestoreLayout(const QString &path, QString *error)
{
    QByteArray bytes;
    // A read failure returns before any parsing, leaving the views unchanged.
    if (!ReadWholeFile(path, bytes, error))
        return false;
    return ApplyLayoutBytes(bytes, error);
}

} // namespace sprout
