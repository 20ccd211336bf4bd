/*
 * Builds the shared QAction set that edits a TRichEdit: clipboard, search, character and paragraph
 * formatting, lists, tables and case change, along with font name and size combo boxes and the
 * menus that show these actions. Every action is created through Make, which parents it to this
 * object and records it in FAll. Its triggered signal runs an editor slot or a lambda that changes
 * the cursor's char, block, list, frame or table format. UpdateStates reads those formats back
 * into check marks, enabled flags and every registered combo box. It runs after each formatting
 * change and whenever the editor's cursor or current format changes, so it needs every action
 * pointer it touches to exist before its first call.
 */
#include "platform/richtext/RichEditActions.h"

#include "platform/print/Printing.h"
#include "platform/richtext/RichEdit.h"
#include "platform/dialogs/EditKeys.h"
#include "platform/edits/DecimalPoint.h"
#include "platform/seams/UiRunner.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

namespace sprout {

namespace {

// Font sizes as the window writes numbers ("10,5"), without group separators either way.
QLocale SizeLocale()
{
    // Starts from the default locale, so the decimal separator follows the system setting; only
    // group separators are switched off, both when writing sizes and when reading them back.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// A grid of squares under the insert-table button: the squares under the mouse give the table's size.
class TTableSizePicker : public QWidget
{
public:
    // The grid is 10 by 8 squares of 18 pixels, so the widget is 10*18+2 = 182 pixels wide and
    // 8*18+2 = 146 pixels plus one text line and 4 pixels tall, leaving room for the caption under
    // the grid.
    static constexpr int kRows = 8, kColumns = 10, kCell = 18;

    // A parentless Qt::Popup, so it shows as its own window and closes when the user clicks
    // outside it. WA_DeleteOnClose frees it on close(), and mouse tracking delivers move events
    // with no button held.
    explicit TTableSizePicker(std::function<void(int, int)> chosen)
        : QWidget(nullptr, Qt::Popup), FChosen(std::move(chosen))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setMouseTracking(true);
        setFixedSize(kColumns * kCell + 2, kRows * kCell + 2 + fontMetrics().height() + 4);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint p = event->position().toPoint();
        // Integer division maps the pointer to a count of squares. For example, y = 40 gives
        // 40/18+1 = 3 rows, and x = 200 gives 12 columns, clamped to 10. Over the caption line the
        // row count clamps to 8.
        FRows = qBound(0, p.y() / kCell + 1, kRows);
        FColumns = qBound(0, p.x() / kCell + 1, kColumns);
        update();
    }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        // Both counts stay 0 until the mouse has moved over the popup, so a release without any
        // movement only closes it, and no table is inserted.
        if (FRows > 0 && FColumns > 0)
            FChosen(FRows, FColumns);
        close();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        // Each square is inset by one pixel and drawn 16 pixels wide. Squares inside the chosen
        // rows and columns take the highlight brush, and the rest take the button brush.
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const QRect cell(1 + c * kCell, 1 + r * kCell, kCell - 2, kCell - 2);
                painter.fillRect(cell, r < FRows && c < FColumns ? palette().highlight() : palette().button());
                painter.setPen(palette().mid().color());
                painter.drawRect(cell);
            }
        }
        painter.setPen(palette().text().color());
        // Shows the chosen size, such as "3 x 4", or the cancel caption while nothing is chosen.
        const QString text = FRows > 0 ? QStringLiteral("%1 x %2").arg(FRows).arg(FColumns)
                                       : QStringLiteral(u"Отмена");
        painter.drawText(QRect(0, kRows * kCell + 2, width(), fontMetrics().height() + 2), Qt::AlignCenter, text);
    }

private:
    // Called once on release with rows and columns, both at least 1, before the popup closes and
    // deletes itself.
    std::function<void(int, int)> FChosen;
    // Zero means nothing is chosen yet. Both values are set together by mouseMoveEvent.
    int FRows = 0, FColumns = 0;
};

} // namespace

// Parenting to this object gives ownership of the action to it, and FAll keeps creation order for
// AllActions.
QAction *TRichEditActions::Make(const QString &text, bool checkable)
{
    auto *action = new QAction(text, this);
    action->setCheckable(checkable);
    FAll.append(action);
    return action;
}

// Creates and wires every action first, then hooks the editor's signals, then sets the initial
// undo, redo and check states. The signals are connected last, so no UpdateStates call can reach
// an action pointer that is not yet set.
TRichEditActions::TRichEditActions(TRichEdit &editor, QObject *parent) : QObject(parent), FEditor(editor)
{
    Undo = Make(QStringLiteral(u"Отменить"));
    Undo->setShortcut(QKeySequence::Undo);
    // Wired straight to the editor's slots. Whether undo and redo are enabled follows the
    // undoAvailable and redoAvailable connections further down.
    connect(Undo, &QAction::triggered, &FEditor, &QTextEdit::undo);
    Redo = Make(QStringLiteral(u"Повторить"));
    // setShortcuts takes a list, so redo can answer to more than one key combination.
    Redo->setShortcuts(RedoKeys());
    connect(Redo, &QAction::triggered, &FEditor, &QTextEdit::redo);
    Cut = Make(QStringLiteral(u"Вырезать"));
    connect(Cut, &QAction::triggered, &FEditor, &QTextEdit::cut);
    Copy = Make(QStringLiteral(u"Копировать"));
    connect(Copy, &QAction::triggered, &FEditor, &QTextEdit::copy);
    Paste = Make(QStringLiteral(u"Вставить"));
    connect(Paste, &QAction::triggered, &FEditor, &QTextEdit::paste);
    PasteAsText = Make(QStringLiteral(u"Вставить как текст"));
    // Reads only the clipboard's text, so any formatting on the clipboard is dropped before the
    // text reaches the editor.
    connect(PasteAsText, &QAction::triggered, this, [this] {
        FEditor.InsertPlainText(QApplication::clipboard()->text());
    });
    SelectAll = Make(QStringLiteral(u"Выделить все"));
    connect(SelectAll, &QAction::triggered, &FEditor, &QTextEdit::selectAll);
    Find = Make(QStringLiteral(u"Найти..."));
    connect(Find, &QAction::triggered, this, [this] {
        // The prompt opens with the previous search. Cancelling keeps FLastFind unchanged. An
        // accepted empty string is stored but not searched, so FindNext then does nothing.
        QString text = FLastFind;
        if (!UiRunner().InputQuery(&FEditor, QStringLiteral(u"Поиск"), QStringLiteral(u"Найти:"), text))
            return;
        FLastFind = text;
        if (!text.isEmpty() && !FindText(text))
            UiRunner().MessageBox(&FEditor, TMsgKind::Information, QStringLiteral(u"Поиск"),
                                  QStringLiteral(u"Текст \"%1\" не найден.").arg(text), mbOK);
    });
    FindNext = Make(QStringLiteral(u"Найти далее"));
    FindNext->setShortcut(QKeySequence::FindNext);
    connect(FindNext, &QAction::triggered, this, [this] {
        if (!FLastFind.isEmpty())
            FindText(FLastFind);
    });
    InsertPageBreak = Make(QStringLiteral(u"Вставить разрыв страницы"));
    connect(InsertPageBreak, &QAction::triggered, this, [this] {
        // Only the page-break policy is set in the format, so merging it keeps the other block
        // properties of every paragraph the cursor touches.
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        FEditor.textCursor().mergeBlockFormat(format);
    });
    RemovePageBreak = Make(QStringLiteral(u"Удалить разрыв страницы"));
    connect(RemovePageBreak, &QAction::triggered, this, [this] {
        QTextBlockFormat format;
        // PageBreak_Auto replaces a forced break, so the page breaks only where layout needs it.
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        FEditor.textCursor().mergeBlockFormat(format);
    });
    ClearAll = Make(QStringLiteral(u"Очистить все"));
    connect(ClearAll, &QAction::triggered, &FEditor, &TRichEdit::ClearAll);

    Font = Make(QStringLiteral(u"Шрифт..."));
    connect(Font, &QAction::triggered, this, [this] {
        QFontDialog dialog(FEditor.currentFont(), &FEditor);
        dialog.setObjectName(QStringLiteral("RichFontDialog"));
        if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
            return;
        QTextCharFormat format;
        // FontPropertiesSpecifiedOnly copies only the properties the dialog's font has explicitly
        // set, so unset ones leave the text's existing values alone.
        format.setFont(dialog.selectedFont(), QTextCharFormat::FontPropertiesSpecifiedOnly);
        MergeChar(format);
    });
    Bold = Make(QStringLiteral(u"Полужирный"), true);
    Bold->setShortcut(QKeySequence::Bold);
    // triggered passes the new checked state: checked sets the Bold weight, and unchecked sets the
    // Normal weight.
    connect(Bold, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        MergeChar(format);
    });
    Italic = Make(QStringLiteral(u"Курсив"), true);
    Italic->setShortcut(QKeySequence::Italic);
    connect(Italic, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        MergeChar(format);
    });
    Underline = Make(QStringLiteral(u"Подчёркнутый"), true);
    Underline->setShortcut(QKeySequence::Underline);
    connect(Underline, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        MergeChar(format);
    });
    StrikeOut = Make(QStringLiteral(u"Зачёркнутый"), true);
    connect(StrikeOut, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontStrikeOut(on);
        MergeChar(format);
    });
    Subscript = Make(QStringLiteral(u"Нижний индекс"), true);
    connect(Subscript, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        // Subscript and superscript share one vertical-alignment property, so turning one on
        // replaces the other. The UpdateStates call in MergeChar then unchecks the other action.
        format.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
        MergeChar(format);
    });
    Superscript = Make(QStringLiteral(u"Верхний индекс"), true);
    connect(Superscript, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
        MergeChar(format);
    });
    TextColor = Make(QStringLiteral(u"Цвет текста..."));
    connect(TextColor, &QAction::triggered, this, [this] {
        // The dialog opens on the current colour, and the format is merged only when ChooseColor
        // reports an accepted, valid colour.
        QColor color = FEditor.textColor();
        if (!ChooseColor(QStringLiteral(u"Цвет текста"), color))
            return;
        QTextCharFormat format;
        format.setForeground(color);
        MergeChar(format);
    });
    TextBackColor = Make(QStringLiteral(u"Цвет фона текста..."));
    connect(TextBackColor, &QAction::triggered, this, [this] {
        QColor color = FEditor.textBackgroundColor();
        if (!ChooseColor(QStringLiteral(u"Цвет фона текста"), color))
            return;
        QTextCharFormat format;
        format.setBackground(color);
        MergeChar(format);
    });

    AlignLeft = Make(QStringLiteral(u"По левому краю"), true);
    // AlignAbsolute pins left and right to the physical sides even in right-to-left text. Center
    // and justify need no such flag.
    connect(AlignLeft, &QAction::triggered, this, [this] { SetAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
    AlignCenter = Make(QStringLiteral(u"По центру"), true);
    connect(AlignCenter, &QAction::triggered, this, [this] { SetAlignment(Qt::AlignHCenter); });
    AlignRight = Make(QStringLiteral(u"По правому краю"), true);
    connect(AlignRight, &QAction::triggered, this, [this] { SetAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
    AlignJustify = Make(QStringLiteral(u"По ширине"), true);
    connect(AlignJustify, &QAction::triggered, this, [this] { SetAlignment(Qt::AlignJustify); });
    Bullets = Make(QStringLiteral(u"Маркеры"), true);
    connect(Bullets, &QAction::triggered, this, [this] { ToggleList(QTextListFormat::ListDisc); });
    Numbering = Make(QStringLiteral(u"Нумерация"), true);
    connect(Numbering, &QAction::triggered, this, [this] { ToggleList(QTextListFormat::ListDecimal); });
    IncreaseIndent = Make(QStringLiteral(u"Увеличить отступ"));
    connect(IncreaseIndent, &QAction::triggered, this, [this] { ChangeIndent(1); });
    DecreaseIndent = Make(QStringLiteral(u"Уменьшить отступ"));
    connect(DecreaseIndent, &QAction::triggered, this, [this] { ChangeIndent(-1); });
    LineSpacing100 = Make(QStringLiteral(u"Междустрочный интервал 100 %"), true);
    connect(LineSpacing100, &QAction::triggered, this, [this] { SetLineSpacing(100); });
    LineSpacing150 = Make(QStringLiteral(u"Междустрочный интервал 150 %"), true);
    connect(LineSpacing150, &QAction::triggered, this, [this] { SetLineSpacing(150); });
    LineSpacing200 = Make(QStringLiteral(u"Междустрочный интервал 200 %"), true);
    connect(LineSpacing200, &QAction::triggered, this, [this] { SetLineSpacing(200); });
    ParagraphColor = Make(QStringLiteral(u"Цвет абзаца..."));
    connect(ParagraphColor, &QAction::triggered, this, [this] {
        // Starts from the background of the cursor's block. The merge then paints the background
        // of every paragraph the cursor covers.
        QColor color = FEditor.textCursor().blockFormat().background().color();
        if (!ChooseColor(QStringLiteral(u"Цвет абзаца"), color))
            return;
        QTextBlockFormat format;
        format.setBackground(color);
        FEditor.textCursor().mergeBlockFormat(format);
    });
    // A paragraph of its own: lines that do not wrap keep the paragraph on one line, however wide.
    WordWrap = Make(QStringLiteral(u"Перенос по словам"), true);
    WordWrap->setChecked(true);
    // nonBreakableLines is the inverse of wrapping, so checked means lines may break. UpdateStates
    // re-reads the block so the check mark follows the paragraph.
    connect(WordWrap, &QAction::triggered, this, [this](bool on) {
        QTextBlockFormat format;
        format.setNonBreakableLines(!on);
        FEditor.textCursor().mergeBlockFormat(format);
        UpdateStates();
    });

    BackgroundColor = Make(QStringLiteral(u"Цвет фона..."));
    connect(BackgroundColor, &QAction::triggered, this, [this] {
        // Colours the root frame, which is the whole document's background. When no brush is set,
        // the dialog starts from white.
        QTextFrame *root = FEditor.document()->rootFrame();
        QTextFrameFormat format = root->frameFormat();
        QColor color = format.background().style() == Qt::NoBrush ? QColor(Qt::white) : format.background().color();
        if (!ChooseColor(QStringLiteral(u"Цвет фона"), color))
            return;
        format.setBackground(color);
        root->setFrameFormat(format);
    });
    InsertPicture = Make(QStringLiteral(u"Рисунок..."));
    connect(InsertPicture, &QAction::triggered, this, [this] {
        const QString path = OpenPictureName(
            &FEditor, QStringLiteral(u"Вставить рисунок"),
            QStringLiteral(u"Рисунки (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.ico);;Все файлы (*)"));
        // An empty path means the file dialog was cancelled.
        if (path.isEmpty())
            return;
        if (!FEditor.InsertPictureFile(path))
            UiRunner().MessageBox(&FEditor, TMsgKind::Error, QStringLiteral(u"Ошибка"),
                                  QStringLiteral(u"Не удалось вставить рисунок из файла %1.").arg(path), mbOK);
    });
    InsertLine = Make(QStringLiteral(u"Горизонтальная линия"));
    connect(InsertLine, &QAction::triggered, this, [this] {
        // The cursor is a copy. It inserts one block that carries a full-width horizontal ruler,
        // then a block with plain formats so that typing continues in a normal paragraph.
        // setTextCursor then moves the editor's caret after the line.
        QTextCursor cursor = FEditor.textCursor();
        QTextBlockFormat line;
        line.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
        cursor.insertBlock(line);
        cursor.insertBlock(QTextBlockFormat(), TRichDocument::NormalTextFormat());
        FEditor.setTextCursor(cursor);
    });
    InsertHyperlink = Make(QStringLiteral(u"Гиперссылка..."));
    connect(InsertHyperlink, &QAction::triggered, this, [this] {
        // Starts with the link under the cursor, if any. An empty address turns the anchor off and
        // clears the href but leaves the colour and underline as they were. Without a selection,
        // the address itself is inserted as the link text.
        QString address = FEditor.textCursor().charFormat().anchorHref();
        if (!UiRunner().InputQuery(&FEditor, QStringLiteral(u"Гиперссылка"), QStringLiteral(u"Адрес:"), address))
            return;
        QTextCursor cursor = FEditor.textCursor();
        QTextCharFormat format;
        format.setAnchor(!address.isEmpty());
        format.setAnchorHref(address);
        if (!address.isEmpty()) {
            format.setForeground(QColor(Qt::blue));
            format.setFontUnderline(true);
        }
        if (!cursor.hasSelection())
            cursor.insertText(address, format);
        else
            cursor.mergeCharFormat(format);
    });

    InsertTable = Make(QStringLiteral(u"Вставить таблицу..."));
    connect(InsertTable, &QAction::triggered, this, [this] { ShowTableSizePicker(&FEditor); });
    // Wraps a table body into a slot that runs only when the cursor is inside a table. It passes a
    // cursor copy, the table and the cell at the cursor.
    auto withTable = [this](auto body) {
        return [this, body] {
            QTextCursor cursor = FEditor.textCursor();
            if (QTextTable *table = cursor.currentTable())
                body(cursor, table, table->cellAt(cursor));
        };
    };
    // Defaults to the cursor cell's own span and is overridden by the cell rectangle when several
    // cells are selected. For example, a cell at row 2 with rowSpan 2 gives row 2 and rows 2, so
    // DeleteRows removes rows 2 and 3.
    auto selectedCells = [](const QTextCursor &cursor, const QTextTableCell &cell, int &row, int &rows, int &col,
                            int &cols) {
        row = cell.row();
        col = cell.column();
        rows = cell.rowSpan();
        cols = cell.columnSpan();
        if (cursor.hasComplexSelection())
            cursor.selectedTableCells(&row, &rows, &col, &cols);
    };
    InsertRowsAbove = Make(QStringLiteral(u"Вставить строку выше"));
    connect(InsertRowsAbove, &QAction::triggered, this,
            withTable([](QTextCursor &, QTextTable *t, const QTextTableCell &c) { t->insertRows(c.row(), 1); }));
    InsertRowsBelow = Make(QStringLiteral(u"Вставить строку ниже"));
    connect(InsertRowsBelow, &QAction::triggered, this, withTable([](QTextCursor &, QTextTable *t, const QTextTableCell &c) {
                // Inserts after the last row the cell spans: a cell at row 1 with rowSpan 2
                // inserts the new row at index 3.
                t->insertRows(c.row() + c.rowSpan(), 1);
            }));
    InsertColumnsLeft = Make(QStringLiteral(u"Вставить столбец слева"));
    connect(InsertColumnsLeft, &QAction::triggered, this, withTable([](QTextCursor &, QTextTable *t, const QTextTableCell &c) {
                t->insertColumns(c.column(), 1);
            }));
    InsertColumnsRight = Make(QStringLiteral(u"Вставить столбец справа"));
    connect(InsertColumnsRight, &QAction::triggered, this, withTable([](QTextCursor &, QTextTable *t, const QTextTableCell &c) {
                // Inserts after the last column the cell spans, for the same reason as the row
                // case above.
                t->insertColumns(c.column() + c.columnSpan(), 1);
            }));
    DeleteRows = Make(QStringLiteral(u"Удалить строки"));
    connect(DeleteRows, &QAction::triggered, this,
            withTable([selectedCells](QTextCursor &cur, QTextTable *t, const QTextTableCell &c) {
                int row, rows, col, cols;
                selectedCells(cur, c, row, rows, col, cols);
                t->removeRows(row, rows);
            }));
    DeleteColumns = Make(QStringLiteral(u"Удалить столбцы"));
    connect(DeleteColumns, &QAction::triggered, this,
            withTable([selectedCells](QTextCursor &cur, QTextTable *t, const QTextTableCell &c) {
                int row, rows, col, cols;
                selectedCells(cur, c, row, rows, col, cols);
                t->removeColumns(col, cols);
            }));
    DeleteTable = Make(QStringLiteral(u"Удалить таблицу"));
    connect(DeleteTable, &QAction::triggered, this, withTable([](QTextCursor &, QTextTable *t, const QTextTableCell &) {
                // Removes every row of the table at the cursor.
                t->removeRows(0, t->rows());
            }));
    MergeCells = Make(QStringLiteral(u"Объединить ячейки"));
    connect(MergeCells, &QAction::triggered, this, withTable([](QTextCursor &cur, QTextTable *t, const QTextTableCell &) {
                // mergeCells merges the cells the cursor has selected. UpdateStates enables this
                // action only for a multi-cell selection.
                t->mergeCells(cur);
            }));
    SplitCells = Make(QStringLiteral(u"Разбить ячейки"));
    connect(SplitCells, &QAction::triggered, this, withTable([](QTextCursor &, QTextTable *t, const QTextTableCell &c) {
                // Splits the cell at the cursor back into 1 by 1 cells.
                t->splitCell(c.row(), c.column(), 1, 1);
            }));
    TableGridLines = Make(QStringLiteral(u"Линии сетки"), true);
    connect(TableGridLines, &QAction::triggered, this, withTable([](QTextCursor &, QTextTable *t, const QTextTableCell &) {
                QTextTableFormat format = t->format();
                // Toggles between no border and a 1-pixel border. Any width above 0 counts as on,
                // so a 3-pixel border turns off.
                format.setBorder(format.border() > 0 ? 0 : 1);
                t->setFormat(format);
            }));

    CellColor = Make(QStringLiteral(u"Цвет заливки ячейки..."));
    connect(CellColor, &QAction::triggered, this, withTable([this, selectedCells](QTextCursor &cur, QTextTable *t,
                                                                                    const QTextTableCell &c) {
                // The dialog opens on the cursor cell's fill. Every position in the selected
                // rectangle is then painted. A merged cell covering several positions is returned
                // by cellAt for each of them and is set each time.
                QColor color = c.format().background().color();
                if (!ChooseColor(QStringLiteral(u"Цвет заливки ячейки"), color))
                    return;
                int row, rows, col, cols;
                selectedCells(cur, c, row, rows, col, cols);
                for (int r = row; r < row + rows; ++r) {
                    for (int k = col; k < col + cols; ++k) {
                        QTextTableCell cell = t->cellAt(r, k);
                        QTextCharFormat format = cell.format();
                        format.setBackground(color);
                        cell.setFormat(format);
                    }
                }
            }));
    // Builds one checkable action per vertical alignment. align is captured by value, so each of
    // the three actions keeps its own value, and the cell's char format stores the alignment.
    auto cellAlign = [this, withTable, selectedCells](const QString &text, QTextCharFormat::VerticalAlignment align) {
        QAction *action = Make(text, true);
        connect(action, &QAction::triggered, this, withTable([align, selectedCells](QTextCursor &cur, QTextTable *t,
                                                                                      const QTextTableCell &c) {
                    int row, rows, col, cols;
                    selectedCells(cur, c, row, rows, col, cols);
                    for (int r = row; r < row + rows; ++r) {
                        for (int k = col; k < col + cols; ++k) {
                            QTextTableCell cell = t->cellAt(r, k);
                            QTextCharFormat format = cell.format();
                            format.setVerticalAlignment(align);
                            cell.setFormat(format);
                        }
                    }
                }));
        return action;
    };
    CellAlignTop = cellAlign(QStringLiteral(u"По верхнему краю ячейки"), QTextCharFormat::AlignTop);
    CellAlignMiddle = cellAlign(QStringLiteral(u"По середине ячейки"), QTextCharFormat::AlignMiddle);
    CellAlignBottom = cellAlign(QStringLiteral(u"По нижнему краю ячейки"), QTextCharFormat::AlignBottom);

    ChangeCase = Make(QStringLiteral(u"Изменить регистр"));
    connect(ChangeCase, &QAction::triggered, this, [this] {
        // With no selection, the word under the cursor is used. If the cursor is not on a word,
        // the selection stays empty and nothing changes.
        QTextCursor cursor = FEditor.textCursor();
        if (!cursor.hasSelection())
            cursor.select(QTextCursor::WordUnderCursor);
        const QString text = cursor.selectedText();
        if (text.isEmpty())
            return;
        QString next;
        // Cycles through three cases. All upper becomes lower, all lower capitalises each word,
        // and anything else becomes all upper. For example, "hello world" becomes "Hello World",
        // then "HELLO WORLD", then "hello world" again.
        if (text == text.toUpper() && text != text.toLower()) {
            next = text.toLower();
        } else if (text == text.toLower()) {
            next = text;
            bool start = true;
            for (QChar &ch : next) {
                if (start && ch.isLetter())
                    ch = ch.toUpper();
                // A new word starts after any character that is neither a letter nor a digit, so
                // "3d" stays "3d" while "a-b" becomes "A-B".
                start = !ch.isLetterOrNumber();
            }
        } else {
            next = text.toUpper();
        }
        // Character by character, so every piece keeps its own format.
        const int begin = cursor.selectionStart();
        // The edit block is document-wide, so all the single-character replacements below undo as
        // one step.
        cursor.beginEditBlock();
        for (int i = 0; i < next.size(); ++i) {
            // Only changed characters are rewritten, so unchanged ones keep their positions and
            // formats untouched.
            if (next.at(i) == text.at(i))
                continue;
            // A fresh cursor selects exactly one character, and its char format is reused for the
            // replacement, so each letter keeps its own bold, colour or size.
            QTextCursor one(FEditor.document());
            one.setPosition(begin + i);
            one.setPosition(begin + i + 1, QTextCursor::KeepAnchor);
            const QTextCharFormat format = one.charFormat();
            one.insertText(QString(next.at(i)), format);
        }
        cursor.endEditBlock();
        // Reselects the whole changed range, so triggering the action again continues the case
        // cycle on the same text.
        QTextCursor keep(FEditor.document());
        keep.setPosition(begin);
        keep.setPosition(begin + int(next.size()), QTextCursor::KeepAnchor);
        FEditor.setTextCursor(keep);
    });

    // Further actions are built by these helpers before the editor signals are connected and
    // before the first UpdateStates run.
    CreateDocumentActions();
    CreateDialogActions();
    CreateMoreTableActions();

    // Any caret move or change of the current format refreshes every check mark and enabled flag.
    connect(&FEditor, &QTextEdit::cursorPositionChanged, this, &TRichEditActions::UpdateStates);
    connect(&FEditor, &QTextEdit::currentCharFormatChanged, this, &TRichEditActions::UpdateStates);
    connect(&FEditor, &QTextEdit::undoAvailable, Undo, &QAction::setEnabled);
    connect(&FEditor, &QTextEdit::redoAvailable, Redo, &QAction::setEnabled);
    // With a custom policy, the editor shows this class's menu. Each request builds a fresh menu
    // that deletes itself once closed, and the position is mapped from the viewport to screen
    // coordinates.
    FEditor.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&FEditor, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu *menu = ContextMenu(&FEditor);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(FEditor.viewport()->mapToGlobal(pos));
    });
    // undoAvailable and redoAvailable fire only on changes, so the starting state is read from the
    // document directly.
    Undo->setEnabled(FEditor.document()->isUndoAvailable());
    Redo->setEnabled(FEditor.document()->isRedoAvailable());
    UpdateStates();
}

TRichEditActions::~TRichEditActions() = default;

// Returns a copy of the list, in creation order.
QList<QAction *> TRichEditActions::AllActions() const { return FAll; }

// With no selection, the word under the caret is formatted. mergeCurrentCharFormat also sets the
// format for the next typed text, so formatting at a caret between words still takes effect.
void TRichEditActions::MergeChar(const QTextCharFormat &format)
{
    QTextCursor cursor = FEditor.textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    FEditor.mergeCurrentCharFormat(format);
    UpdateStates();
}

// The editor applies the alignment to the paragraphs the cursor covers. UpdateStates then moves
// the check mark to the matching action.
void TRichEditActions::SetAlignment(Qt::Alignment alignment)
{
    FEditor.setAlignment(alignment);
    UpdateStates();
}

// If the cursor is already in a list of the same style, the covered paragraphs leave their lists.
// Otherwise a new list of that style is made, so Numbering on a bullet list switches it to
// numbers. The whole change undoes as one step.
void TRichEditActions::ToggleList(int style)
{
    QTextCursor cursor = FEditor.textCursor();
    cursor.beginEditBlock();
    if (QTextList *list = cursor.currentList(); list && list->format().style() == style) {
        // Off again: the paragraphs leave the list and keep their indent level.
        const QTextBlock first = FEditor.document()->findBlock(cursor.selectionStart());
        const QTextBlock last = FEditor.document()->findBlock(cursor.selectionEnd());
        // Walks from the block at the selection start through the block at the selection end,
        // inclusive. The break at last stops it, and b.isValid ends it at the document's end.
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            if (QTextList *l = b.textList())
                l->remove(b);
            QTextCursor c(b);
            QTextBlockFormat format = b.blockFormat();
            format.setIndent(0);
            c.setBlockFormat(format);
            if (b == last)
                break;
        }
    } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::Style(style));
        // The list sits one level deeper than the block, and at least at level 1: a block at
        // indent 0 gives list indent 1, and one at indent 2 gives 3.
        format.setIndent(qMax(1, cursor.blockFormat().indent() + 1));
        cursor.createList(format);
    }
    cursor.endEditBlock();
    UpdateStates();
}

void TRichEditActions::ChangeIndent(int delta)
{
    QTextCursor cursor = FEditor.textCursor();
    // Inside a list, the whole list's indent changes, not just the current item's. It never drops
    // below 1, so a list cannot be outdented out of itself.
    if (QTextList *list = cursor.currentList()) {
        QTextListFormat format = list->format();
        format.setIndent(qMax(1, format.indent() + delta));
        list->setFormat(format);
        return;
    }
    QTextBlockFormat format = cursor.blockFormat();
    // Outside a list, the block indent is clamped at 0, so decreasing from 0 stays 0. Only the
    // indent is merged into the covered paragraphs.
    const int indent = qMax(0, format.indent() + delta);
    QTextBlockFormat change;
    change.setIndent(indent);
    cursor.mergeBlockFormat(change);
}

void TRichEditActions::SetLineSpacing(int percent)
{
    QTextBlockFormat format;
    // ProportionalHeight treats the value as a percentage of the normal line height, so 150 gives
    // one and a half lines.
    format.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
    FEditor.textCursor().mergeBlockFormat(format);
    UpdateStates();
}

// color is both the starting colour and the result. It is left unchanged when the dialog is
// cancelled or yields an invalid colour, and the return value is true only when it was replaced.
bool TRichEditActions::ChooseColor(const QString &caption, QColor &color)
{
    QColorDialog dialog(color, &FEditor);
    dialog.setObjectName(QStringLiteral("RichColorDialog"));
    dialog.setWindowTitle(caption);
    if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.currentColor();
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool TRichEditActions::FindText(const QString &text)
{
    // QTextEdit::find searches forward from the caret and selects the match it finds.
    if (FEditor.find(text))
        return true;
    // Round once from the start.
    const QTextCursor keep = FEditor.textCursor();
    QTextCursor start(FEditor.document());
    FEditor.setTextCursor(start);
    if (FEditor.find(text))
        return true;
    // Neither search found the text, so the caret returns to where it was before the search
    // started from the top.
    FEditor.setTextCursor(keep);
    return false;
}

void TRichEditActions::InsertTableOfSize(int rows, int columns)
{
    // Sizes below 1 in either direction insert nothing.
    if (rows < 1 || columns < 1)
        return;
    // One-pixel solid borders, 2-pixel padding, no gap between cells, and the full page width.
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor cursor = FEditor.textCursor();
    cursor.insertTable(rows, columns, format);
    // insertTable leaves the copied cursor at the start of the first cell, and this puts the
    // editor's caret there.
    FEditor.setTextCursor(cursor);
}

void TRichEditActions::ShowTableSizePicker(QWidget *anchor)
{
    // The picker has no parent and frees itself on close. Its callback inserts the chosen table at
    // the editor's caret.
    auto *picker = new TTableSizePicker([this](int rows, int columns) { InsertTableOfSize(rows, columns); });
    // Under a toolbar button; from the menu, under the text cursor: the editor's own bottom edge may well be
    // the screen's.
    const QRect place = anchor == &FEditor
        ? QRect(FEditor.viewport()->mapToGlobal(FEditor.cursorRect().topLeft()), FEditor.cursorRect().size())
        : QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    // Starts just below the anchor rectangle.
    QPoint at(place.left(), place.bottom() + 1);
    // Wholly on the screen, above the place when there is no room below it.
    if (const QScreen *screen = anchor->screen()) {
        const QRect room = screen->availableGeometry();
        // Flips above the anchor when the picker would cross the screen's usable bottom. For
        // example, an anchor bottom at 1050 on a 1079-pixel bottom leaves no room for a picker
        // about 166 pixels tall.
        if (at.y() + picker->height() > room.bottom())
            at.setY(place.top() - picker->height());
        // The final clamp keeps the picker wholly inside the usable screen area, even when neither
        // above nor below fits.
        at.setX(qBound(room.left(), at.x(), room.right() - picker->width()));
        at.setY(qBound(room.top(), at.y(), room.bottom() - picker->height()));
    }
    picker->move(at);
    picker->show();
}

// Mirrors the caret's char, block, list and table formats into check and enabled states. It also
// sets every registered font and size box, blocking their signals so the update is not taken as a
// user choice.
void TRichEditActions::UpdateStates()
{
    const QTextCharFormat format = FEditor.currentCharFormat();
    // Any weight from Bold upwards, heavier ones included, shows as bold.
    Bold->setChecked(format.fontWeight() >= QFont::Bold);
    Italic->setChecked(format.fontItalic());
    Underline->setChecked(format.fontUnderline());
    StrikeOut->setChecked(format.fontStrikeOut());
    Subscript->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSubScript);
    Superscript->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    const QTextCursor cursor = FEditor.textCursor();
    // Only the horizontal bits are compared, so a vertical flag in the block alignment does not
    // hide the match.
    const Qt::Alignment align = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    AlignLeft->setChecked(align == Qt::AlignLeft || align == (Qt::AlignLeft | Qt::AlignAbsolute)
                          || align == Qt::AlignLeading);
    AlignCenter->setChecked(align == Qt::AlignHCenter);
    AlignRight->setChecked(align == Qt::AlignRight || align == (Qt::AlignRight | Qt::AlignAbsolute)
                           || align == Qt::AlignTrailing);
    AlignJustify->setChecked(align == Qt::AlignJustify);
    const QTextList *list = cursor.currentList();
    Bullets->setChecked(list && list->format().style() == QTextListFormat::ListDisc);
    Numbering->setChecked(list && list->format().style() == QTextListFormat::ListDecimal);
    const QTextBlockFormat block = cursor.blockFormat();
    const bool proportional = block.lineHeightType() == QTextBlockFormat::ProportionalHeight;
    // Any non-proportional line height counts as 100, so a fixed-height paragraph shows the 100 %
    // action checked.
    const int height = proportional ? int(block.lineHeight()) : 100;
    LineSpacing100->setChecked(height == 100 || block.lineHeightType() == QTextBlockFormat::SingleHeight);
    LineSpacing150->setChecked(height == 150);
    LineSpacing200->setChecked(height == 200);
    const QTextTable *table = cursor.currentTable();
    // All table actions turn on only inside a table. MergeCells is narrowed afterwards, so that
    // line must stay after this loop.
    for (QAction *action : {InsertRowsAbove, InsertRowsBelow, InsertColumnsLeft, InsertColumnsRight, DeleteRows,
                            DeleteColumns, DeleteTable, MergeCells, SplitCells, TableGridLines, CellColor,
                            CellAlignTop, CellAlignMiddle, CellAlignBottom})
        action->setEnabled(table != nullptr);
    // With no table, -1 matches none of the three alignments, so none stays checked.
    const int cellAlign = table ? int(table->cellAt(cursor).format().verticalAlignment()) : -1;
    CellAlignTop->setChecked(cellAlign == QTextCharFormat::AlignTop);
    CellAlignMiddle->setChecked(cellAlign == QTextCharFormat::AlignMiddle);
    CellAlignBottom->setChecked(cellAlign == QTextCharFormat::AlignBottom);
    TableGridLines->setChecked(table && table->format().border() > 0);
    MergeCells->setEnabled(table && cursor.hasComplexSelection());
    WordWrap->setChecked(!block.nonBreakableLines());
    UpdateMoreStates();
    // Falls back to the document's default family and size when the format names none, so the
    // boxes never show an empty value.
    const QString family = format.fontFamilies().toStringList().value(0, FEditor.document()->defaultFont().family());
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : FEditor.document()->defaultFont().pointSizeF();
    for (QFontComboBox *box : std::as_const(FFontBoxes)) {
        const QSignalBlocker block(box);
        box->setCurrentFont(QFont(family));
    }
    for (QComboBox *box : std::as_const(FSizeBoxes)) {
        const QSignalBlocker block(box);
        // Written with SizeLocale, so 10.5 shows as "10,5" where the locale uses a comma.
        box->setCurrentText(SizeLocale().toString(size));
    }
}

QFontComboBox *TRichEditActions::FontNameBox(QWidget *parent)
{
    auto *box = new QFontComboBox(parent);
    box->setObjectName(QStringLiteral("cmbFont"));
    // Registered so that UpdateStates keeps this box in step with the caret.
    FFontBoxes.append(box);
    // Taken when chosen from the list or confirmed with Enter. While a name is typed the box completes it at
    // every letter, and taking each completion sent the rest of the name into the page.
    connect(box, &QComboBox::activated, this, [this, box] {
        QTextCharFormat format;
        format.setFontFamilies({box->currentFont().family()});
        MergeChar(format);
        FEditor.setFocus();
    });
    // Drops the pointer when the box is destroyed, so UpdateStates never touches a deleted box.
    connect(box, &QObject::destroyed, this, [this, box] { FFontBoxes.removeAll(box); });
    // Shows the caret's font at once, before the first cursor move.
    UpdateStates();
    return box;
}

QComboBox *TRichEditActions::FontSizeBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbFontSize"));
    box->setEditable(true);
    // Lists the standard point sizes, while the editable line also accepts any other value.
    for (int size : QFontDatabase::standardSizes())
        box->addItem(QString::number(size));
    FSizeBoxes.append(box);
    connect(box, &QComboBox::textActivated, this, [this, box](const QString &text) {
        // "10,5" as the window writes it, or with a dot.
        QString number = text.trimmed();
        // The typed text is normalised for the default locale before SizeLocale parses it.
        TakeDotAsDecimalPoint(number, QLocale());
        bool ok = false;
        const double size = SizeLocale().toDouble(number, &ok);
        // Accepts sizes above 0 and up to 1638. Text such as "abc", "0" or "2000" is refused and
        // the box reverts.
        if (!ok || size <= 0 || size > 1638) {
            UpdateStates(); // the box shows the text's size again, not a size the text has not got
            ShowFieldRefusal(box, QStringLiteral(u"Размер шрифта: число пунктов больше 0 и не больше 1638, например 10,5."));
            return;
        }
        QTextCharFormat format;
        format.setFontPointSize(size);
        MergeChar(format);
        FEditor.setFocus();
    });
    connect(box, &QObject::destroyed, this, [this, box] { FSizeBoxes.removeAll(box); });
    UpdateStates();
    return box;
}

QMenu *TRichEditActions::ContextMenu(QWidget *parent)
{
    // Refreshes the check states first, because the shared actions show them in the menu too.
    UpdateStates();
    const bool selection = FEditor.textCursor().hasSelection();
    // Cut needs both a selection and a writable editor, while Copy needs only a selection.
    Cut->setEnabled(selection && !FEditor.isReadOnly());
    Copy->setEnabled(selection);
    Paste->setEnabled(FEditor.canPaste());
    PasteAsText->setEnabled(FEditor.canPaste());
    auto *menu = new QMenu(parent);
    // A null entry in the list becomes a separator.
    const QList<QAction *> items{Undo, Redo, nullptr, Cut, Copy, Paste, PasteAsText, nullptr, Font, ParagraphColor,
                                 Bullets, Numbering, nullptr, InsertPicture, InsertHyperlink, InsertTable};
    for (QAction *a : items) {
        if (a)
            menu->addAction(a);
        else
            menu->addSeparator();
    }
    // The table submenu appears only while the caret is inside a table.
    if (FEditor.textCursor().currentTable()) {
        QMenu *table = menu->addMenu(QStringLiteral(u"Таблица"));
        for (QAction *a : {InsertRowsAbove, InsertRowsBelow, InsertColumnsLeft, InsertColumnsRight, DeleteRows,
                           DeleteColumns, DeleteTable, MergeCells, SplitCells, CellColor, SplitTable,
                           TableProperties})
            table->addAction(a);
    }
    menu->addSeparator();
    menu->addAction(SelectAll);
    return menu;
}

QList<QMenu *> TRichEditActions::Menus(QWidget *parent)
{
    // Adds actions in order and turns each null entry into a separator. It returns the menu so the
    // calls can be nested.
    auto fill = [](QMenu *m, const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            if (a)
                m->addAction(a);
            else
                m->addSeparator();
        }
        return m;
    };
    // Creates a titled menu parented to parent, which then owns it, and fills it.
    auto menu = [parent, fill](const QString &title, const QList<QAction *> &actions) {
        return fill(new QMenu(title, parent), actions);
    };
    QMenu *edit = menu(QStringLiteral(u"Правка"),
                       {Undo, Redo, nullptr, Cut, Copy, Paste, PasteAsText, PasteSpecial, nullptr, Find, FindNext,
                        Replace, nullptr, ChangeCase, nullptr, InsertPageBreak, RemovePageBreak, nullptr, SelectAll});
    QMenu *font = menu(QStringLiteral(u"Шрифт"), {Font, FontEx, nullptr, Bold, Italic, Underline, StrikeOut,
                                                 Subscript, Superscript, nullptr, TextColor, TextBackColor, nullptr});
    // The submenu goes after the last separator of the Font menu.
    fill(font->addMenu(QStringLiteral(u"Стиль текста")), TextStyleActions);
    QMenu *paragraph = menu(QStringLiteral(u"Абзац"),
                            {Paragraph, ParagraphBorder, ListStyle, nullptr, AlignLeft, AlignCenter, AlignRight,
                             AlignJustify, nullptr, Bullets, Numbering, WordWrap, nullptr, IncreaseIndent,
                             DecreaseIndent, nullptr, LineSpacing100, LineSpacing150, LineSpacing200, nullptr,
                             ParagraphColor, nullptr});
    fill(paragraph->addMenu(QStringLiteral(u"Стиль абзаца")), ParagraphStyleActions);
    QMenu *format = menu(QStringLiteral(u"Формат"), {Background, BackgroundColor, FillColor, ItemProperties});
    fill(format->addMenu(QStringLiteral(u"Вертикальное выравнивание")),
         {VAlignBaseline, VAlignTop, VAlignMiddle, VAlignBottom});
    QMenu *insert = menu(QStringLiteral(u"Вставить"), {InsertFile, InsertPicture, InsertLine, InsertHyperlink, InsertSymbol});
    QMenu *table = menu(QStringLiteral(u"Таблица"), {InsertTable, nullptr, InsertColumnsLeft, InsertColumnsRight,
                                                    InsertRowsAbove, InsertRowsBelow, nullptr, DeleteRows,
                                                    DeleteColumns, DeleteTable, nullptr, TableToText, nullptr});
    fill(table->addMenu(QStringLiteral(u"Выделить")), {SelectTable, SelectRows, SelectColumns, SelectCell});
    fill(table->addMenu(QStringLiteral(u"Выравнивание в ячейке")), {CellAlignTop, CellAlignMiddle, CellAlignBottom});
    fill(table->addMenu(QStringLiteral(u"Рамка ячейки")), {CellBorderAll, CellBorderNone, nullptr, CellBorderLeft,
                                                           CellBorderRight, CellBorderTop, CellBorderBottom});
    // Appended after the submenus, so these entries follow them at the bottom of the Table menu.
    fill(table, {nullptr, SplitTable, SplitCells, MergeCells, nullptr, CellColor, TableGridLines, SortTable, nullptr,
                 TableProperties});
    // The six menus in bar order. They share the same action objects as the context menu, so check
    // and enabled states match everywhere.
    return {edit, font, paragraph, format, insert, table};
}

} // namespace sprout
