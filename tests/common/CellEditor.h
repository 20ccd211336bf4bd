#pragma once
// Opens the editor of a cell of a grid as a double click does, with its text selected for typing over: null
// when no line editor took the focus.

#include "platform/grid/GridWidgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

namespace sprouttest {

inline QLineEdit *OpenCellEditor(sprout::TGridControl &grid, int row, int column)
{
    QTableView *table = grid.MasterTable();
    const QModelIndex cell = grid.Model()->index(row, column);
    table->setCurrentIndex(cell);
    table->edit(cell);
    QApplication::processEvents();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (editor)
        editor->selectAll();
    return editor;
}

} // namespace sprouttest
