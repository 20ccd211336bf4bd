// The table commands of the notebook editor beyond inserting and deleting rows and columns.
#include "platform/richtext/RichEditActions.h"

#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditDialogs.h"
#include "platform/seams/UiRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>
#include <optional>

namespace sprout {

namespace {

// Copies everything a cell holds, with its formatting, by selecting from the cell's first to its
// last cursor position; an empty cell gives an empty fragment.
QTextDocumentFragment CellContents(const QTextTableCell &cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selection();
}

// Replaces what a cell holds with a fragment. The cell is taken by value because the caller's copy
// may be a const one read from the table.
void SetCellContents(QTextTableCell cell, const QTextDocumentFragment &contents)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertFragment(contents);
}

// A merged cell counts only when its rows reach fromRow or below it. For example, a cell at row 1
// spanning 2 rows ends before row 3, and 1 + 2 = 3 > 2, so it counts for fromRow 2. With the
// default 0, any merged cell counts. A merged cell is met once for each position it covers, but
// the first match returns.
bool HasMergedCells(const QTextTable &table, int fromRow = 0)
{
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if ((cell.rowSpan() > 1 || cell.columnSpan() > 1) && cell.row() + cell.rowSpan() > fromRow)
                return true;
        }
    return false;
}

// Anchors the cursor at the start of the top left cell and moves it to the end of the bottom right
// cell, which gives the editor a selection of table cells. The row and column ranges must lie
// inside the table.
void SelectCells(QTextEdit &editor, QTextTable *table, int row, int rows, int column, int columns)
{
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table->cellAt(row + rows - 1, column + columns - 1).lastCursorPosition().position(),
                       QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// A number when the whole text is one (either decimal separator), for sorting numbers as numbers.
std::optional<double> AsNumber(QString text)
{
    // Treats a comma like a point, so "3,5" and "3.5" both give 3.5. Text that is empty or has
    // anything besides the number gives nullopt and sorts as a word.
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

// Returns false, changing nothing, when the cursor is not in a table. The whole change is one edit
// block, so a single undo brings the table back.
bool TRichEditActions::ConvertTableToText()
{
    QTextCursor cursor = FEditor.textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    // Row by row: the cells of a row become one paragraph, separated by tabs.
    QList<QList<QTextDocumentFragment>> rows;
    for (int r = 0; r < table->rows(); ++r) {
        QList<QTextDocumentFragment> cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // Only the top left position of a merged cell passes this test, so its contents appear
            // once. A row covered wholly by a cell from an earlier row yields no cells and becomes
            // an empty paragraph.
            if (cell.row() == r && cell.column() == c)
                cells.append(CellContents(cell));
        }
        rows.append(cells);
    }
    // Taken before the rows go, since the table's positions mean nothing afterwards; the
    // paragraphs are inserted where the table began.
    const int start = table->firstPosition() - 1;
    cursor.beginEditBlock();
    // Removing every row removes the table itself, so the table pointer must not be used after
    // this line.
    table->removeRows(0, table->rows());
    QTextCursor out(FEditor.document());
    out.setPosition(start);
    for (const QList<QTextDocumentFragment> &cells : std::as_const(rows)) {
        for (int c = 0; c < cells.size(); ++c) {
            if (c > 0)
                out.insertText(QStringLiteral("\t"));
            out.insertFragment(cells.at(c));
        }
        // Each row ends with its own paragraph break, so a table of three rows gives three
        // paragraphs.
        out.insertBlock();
    }
    cursor.endEditBlock();
    // Leaves the cursor just after the last converted row.
    FEditor.setTextCursor(out);
    return true;
}

bool TRichEditActions::SplitTableAtCursor(QString *error)
{
    QTextCursor cursor = FEditor.textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    // For a merged cell this is its top row, so the cut falls above the merged cell rather than
    // through it.
    const int split = table->cellAt(cursor).row();
    if (split == 0) {
        if (error)
            *error = QStringLiteral(u"Таблица делится перед строкой курсора; курсор стоит в первой строке.");
        return false;
    }
    // A cell found at the split row but starting above it spans across the cut. The table is
    // refused then, because neither part could hold that cell.
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(split, c);
        if (cell.row() < split) {
            if (error)
                *error = QStringLiteral(u"Объединённая ячейка пересекает место деления таблицы.");
            return false;
        }
    }
    struct TMoved
    {
        int Row, Column, RowSpan, ColumnSpan;
        QTextCharFormat Format;
        QTextDocumentFragment Contents;
    };
    QList<TMoved> moved;
    // Keeps only the top left position of each merged cell, with its row counted from the cut: row
    // 5 of a table cut at row 3 becomes row 2 of the new table.
    for (int r = split; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() == r && cell.column() == c)
                moved.append({r - split, c, cell.rowSpan(), cell.columnSpan(), cell.format(), CellContents(cell)});
        }
    const int rows = table->rows() - split, columns = table->columns();
    // The new table takes the old one's whole format, so both parts look the same.
    const QTextTableFormat format = table->format();
    cursor.beginEditBlock();
    table->removeRows(split, rows);
    QTextCursor after(FEditor.document());
    after.setPosition(table->lastPosition() + 1);
    after.insertBlock(); // one empty paragraph keeps the two tables apart
    // Built at once with every row and column that was cut off, then merged and filled below.
    QTextTable *second = after.insertTable(rows, columns, format);
    // Merges run before any cell is filled, so each recorded top left position is already the cell
    // that covers its span.
    for (const TMoved &cell : std::as_const(moved))
        if (cell.RowSpan > 1 || cell.ColumnSpan > 1)
            second->mergeCells(cell.Row, cell.Column, cell.RowSpan, cell.ColumnSpan);
    for (const TMoved &cell : std::as_const(moved)) {
        QTextTableCell target = second->cellAt(cell.Row, cell.Column);
        QTextCharFormat cellFormat = cell.Format;
        // The spans were made by mergeCells above; clearing them means the copied format brings
        // only the cell's look.
        cellFormat.clearProperty(QTextFormat::TableCellRowSpan);
        cellFormat.clearProperty(QTextFormat::TableCellColumnSpan);
        target.setFormat(cellFormat);
        SetCellContents(target, cell.Contents);
    }
    cursor.endEditBlock();
    // Puts the cursor into the first cell of the new table.
    FEditor.setTextCursor(second->cellAt(0, 0).firstCursorPosition());
    return true;
}

bool TRichEditActions::SortTableRows(int column, bool descending, bool headerRow, QString *error)
{
    QTextTable *table = FEditor.textCursor().currentTable();
    // An out of range column or a missing table fails without an error text, so the caller shows
    // nothing.
    if (!table || column < 0 || column >= table->columns())
        return false;
    if (HasMergedCells(*table)) {
        if (error)
            *error = QStringLiteral(u"Таблица с объединёнными ячейками не сортируется.");
        return false;
    }
    struct TRow
    {
        QString Key;
        QList<QTextCharFormat> Formats;
        QList<QTextDocumentFragment> Cells;
    };
    // With headerRow set, row 0 is neither read nor rewritten and stays first.
    const int first = headerRow ? 1 : 0;
    QList<TRow> rows;
    for (int r = first; r < table->rows(); ++r) {
        TRow row;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            row.Formats.append(cell.format());
            row.Cells.append(CellContents(cell));
        }
        // Compared as plain text, so formatting in the key cell has no effect on the order.
        row.Key = row.Cells.at(column).toPlainText();
        rows.append(row);
    }
    QCollator collator;
    // Numeric mode orders digit runs by value, so "item 2" comes before "item 10".
    collator.setNumericMode(true);
    auto less = [&collator](const TRow &a, const TRow &b) {
        const auto x = AsNumber(a.Key), y = AsNumber(b.Key);
        if (x && y)
            return *x < *y;
        // Only one key is a number here; it sorts first. Keys "abc", "10", "9" give 9, 10, abc
        // ascending. Descending swaps the arguments, which gives abc, 10, 9, so words then come
        // before numbers.
        if (x != std::nullopt || y != std::nullopt)
            return x.has_value(); // numbers before words
        return collator.compare(a.Key, b.Key) < 0;
    };
    // A stable sort keeps rows with equal keys in the order they had.
    std::stable_sort(rows.begin(), rows.end(), [&](const TRow &a, const TRow &b) {
        return descending ? less(b, a) : less(a, b);
    });
    QTextCursor edit = FEditor.textCursor();
    edit.beginEditBlock();
    // Writes the sorted rows back into the same cells, formats first and then contents. With only
    // a header row nothing is written, and the call still returns true.
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(first + i, c);
            cell.setFormat(rows.at(i).Formats.at(c));
            SetCellContents(cell, rows.at(i).Cells.at(c));
        }
    edit.endEditBlock();
    return true;
}

// The sides are a bit mask: 1 is left, 2 right, 4 top and 8 bottom, so 15 is all four. A width of
// 0 removes the chosen sides. Sides not in the mask keep what they had.
void TRichEditActions::SetCellBorders(int sides, double width)
{
    QTextCursor cursor = FEditor.textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return;
    // Without a multi cell selection, the cells are the one at the cursor with its full span.
    int row = 0, rows = 0, column = 0, columns = 0;
    const QTextTableCell at = table->cellAt(cursor);
    row = at.row();
    column = at.column();
    rows = at.rowSpan();
    columns = at.columnSpan();
    // Several selected cells replace the cursor's cell as the range.
    if (cursor.hasComplexSelection())
        cursor.selectedTableCells(&row, &rows, &column, &columns);
    cursor.beginEditBlock();
    // Qt draws the borders of single cells only in a table whose borders collapse.
    QTextTableFormat tableFormat = table->format();
    if (!tableFormat.borderCollapse()) {
        // This turns on collapsing for the whole table, not only for the chosen cells.
        tableFormat.setBorderCollapse(true);
        table->setFormat(tableFormat);
    }
    for (int r = row; r < row + rows; ++r)
        for (int c = column; c < column + columns; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            // A zero width also sets the style to none, so the side is hidden rather than drawn
            // with width 0.
            const auto style = width > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
            if (sides & 1) {
                format.setLeftBorder(width);
                format.setLeftBorderStyle(style);
                format.setLeftBorderBrush(Qt::black);
            }
            if (sides & 2) {
                format.setRightBorder(width);
                format.setRightBorderStyle(style);
                format.setRightBorderBrush(Qt::black);
            }
            if (sides & 4) {
                format.setTopBorder(width);
                format.setTopBorderStyle(style);
                format.setTopBorderBrush(Qt::black);
            }
            if (sides & 8) {
                format.setBottomBorder(width);
                format.setBottomBorderStyle(style);
                format.setBottomBorderBrush(Qt::black);
            }
            cell.setFormat(format);
        }
    cursor.endEditBlock();
    UpdateStates();
}

void TRichEditActions::CreateMoreTableActions()
{
    TableToText = Make(QStringLiteral(u"Преобразовать в текст"));
    connect(TableToText, &QAction::triggered, this, [this] { ConvertTableToText(); });

    // The kinds are 0 for the whole table, 1 for the rows the cursor's cell spans across all
    // columns, 2 for its columns across all rows, and anything else for the contents of that one
    // cell.
    auto select = [this](const QString &text, int kind) {
        QAction *action = Make(text);
        connect(action, &QAction::triggered, this, [this, kind] {
            QTextCursor cursor = FEditor.textCursor();
            QTextTable *table = cursor.currentTable();
            if (!table)
                return;
            const QTextTableCell cell = table->cellAt(cursor);
            switch (kind) {
            case 0: SelectCells(FEditor, table, 0, table->rows(), 0, table->columns()); break;
            case 1: SelectCells(FEditor, table, cell.row(), cell.rowSpan(), 0, table->columns()); break;
            case 2: SelectCells(FEditor, table, 0, table->rows(), cell.column(), cell.columnSpan()); break;
            default: {
                QTextCursor contents = cell.firstCursorPosition();
                contents.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                FEditor.setTextCursor(contents);
            }
            }
        });
        return action;
    };
    SelectTable = select(QStringLiteral(u"Таблицу"), 0);
    SelectRows = select(QStringLiteral(u"Строки"), 1);
    SelectColumns = select(QStringLiteral(u"Столбцы"), 2);
    SelectCell = select(QStringLiteral(u"Ячейку"), 3);

    CellBorderAll = Make(QStringLiteral(u"Все границы"));
    // All four sides at width 1, or none of them.
    connect(CellBorderAll, &QAction::triggered, this, [this] { SetCellBorders(15, 1); });
    CellBorderNone = Make(QStringLiteral(u"Без границ"));
    connect(CellBorderNone, &QAction::triggered, this, [this] { SetCellBorders(15, 0); });
    auto side = [this](const QString &text, int mask) {
        QAction *action = Make(text, true);
        // Checking a side action sets that side to width 1; unchecking removes it.
        connect(action, &QAction::triggered, this, [this, mask](bool on) { SetCellBorders(mask, on ? 1 : 0); });
        return action;
    };
    CellBorderLeft = side(QStringLiteral(u"Левая граница"), 1);
    CellBorderRight = side(QStringLiteral(u"Правая граница"), 2);
    CellBorderTop = side(QStringLiteral(u"Верхняя граница"), 4);
    CellBorderBottom = side(QStringLiteral(u"Нижняя граница"), 8);

    SplitTable = Make(QStringLiteral(u"Разделить таблицу"));
    connect(SplitTable, &QAction::triggered, this, [this] {
        QString error;
        // Failing with an empty error (no table at the cursor) stays silent; only a reason given
        // by SplitTableAtCursor is shown.
        if (!SplitTableAtCursor(&error) && !error.isEmpty())
            UiRunner().MessageBox(&FEditor, TMsgKind::Information, QStringLiteral(u"Разделить таблицу"), error, mbOK);
    });
    SortTable = Make(QStringLiteral(u"Сортировать..."));
    connect(SortTable, &QAction::triggered, this, [this] {
        QTextCursor cursor = FEditor.textCursor();
        QTextTable *table = cursor.currentTable();
        if (!table)
            return;
        // The dialog offers one entry for each column and starts on the column under the cursor.
        TRichSortDialog dialog(table->columns(), table->cellAt(cursor).column(), &FEditor);
        if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
            return;
        QString error;
        // Order item 1 means descending; any other item sorts ascending.
        if (!SortTableRows(dialog.ColumnBox->currentIndex(), dialog.OrderBox->currentIndex() == 1,
                           dialog.HeaderRow->isChecked(), &error)
            && !error.isEmpty())
            UiRunner().MessageBox(&FEditor, TMsgKind::Information, QStringLiteral(u"Сортировка"), error, mbOK);
    });
    TableProperties = Make(QStringLiteral(u"Свойства таблицы..."));
    connect(TableProperties, &QAction::triggered, this, [this] {
        QTextTable *table = FEditor.textCursor().currentTable();
        if (!table)
            return;
        // Result is given the current format, so settings the dialog does not show keep their
        // values.
        TRichTableDialog dialog(FDisplayUnit, table->format(), &FEditor);
        if (UiRunner().ExecDialog(dialog) == QDialog::Accepted)
            table->setFormat(dialog.Result(table->format()));
    });
}

} // namespace sprout
