// Feeds outside bytes to the grid layout reader of a master view with a detail level. A layout that is
// refused must change nothing; one that is taken must leave every column once in the order, and must
// read back from its own saved bytes to the same layout.

#include "platform/grid/GridModel.h"

#include <cstdint>
#include <cstdlib>

using namespace sprout;

namespace {

void AddColumns(TGridTableView &view, const char *prefix)
{
    for (int i = 0; i < 5; ++i) {
        TGridColumn column;
        column.Name = QString::fromLatin1(prefix) + QString::number(i);
        column.Width = 50 + i;
        column.StoredInLayout = i != 3;
        view.AddColumn(column);
    }
}

bool IsPermutation(const TGridTableView &view)
{
    QList<int> order = view.ColumnOrder();
    std::sort(order.begin(), order.end());
    for (int i = 0; i < order.size(); ++i)
        if (order[i] != i)
            return false;
    return order.size() == view.ColumnCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TGridTableView master(QStringLiteral("cxGridTimetable"));
    TGridTableView detail(QStringLiteral("detail"));
    AddColumns(master, "col");
    AddColumns(detail, "det");
    master.SetDetailView(&detail);
    const QByteArray designed = master.LayoutBytes();

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    if (!master.ApplyLayoutBytes(bytes, &error)) {
        if (master.LayoutBytes() != designed || error.isEmpty())
            std::abort();
        return 0;
    }
    if (!IsPermutation(master) || !IsPermutation(detail))
        std::abort();
    const QByteArray saved = master.LayoutBytes();
    if (!master.ApplyLayoutBytes(saved) || master.LayoutBytes() != saved)
        std::abort();
    return 0;
}
