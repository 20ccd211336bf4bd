#pragma once

#include "platform/richtext/RichDocument.h"

#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class QAction;
class QColor;
class QTextCharFormat;
class QComboBox;
class QFontComboBox;
class QFont;
class QMenu;
class QPagedPaintDevice;
class QTextCursor;
class QTextTable;
class QWidget;

namespace sprout {

class TPrinter;
class TRichEdit;

// The editing actions of the notebook editor, in Russian, each working on the editor's current selection or
// paragraph. Dialogs (colours, font, picture file, find text, link address) go through the UI runner.
// The window arranges them into its menus and toolbar; Menus() builds the standard menu set.
class TRichEditActions : public QObject
{
    Q_OBJECT
public:
    explicit TRichEditActions(TRichEdit &editor, QObject *parent = nullptr);
    ~TRichEditActions() override;

    // Edit.
    QAction *Undo, *Redo, *Cut, *Copy, *Paste, *PasteAsText, *SelectAll, *Find, *FindNext, *InsertPageBreak,
        *RemovePageBreak, *ClearAll;
    // Font.
    QAction *Font, *Bold, *Italic, *Underline, *StrikeOut, *Subscript, *Superscript, *TextColor,
        *TextBackColor;
    // Paragraph.
    QAction *AlignLeft, *AlignCenter, *AlignRight, *AlignJustify, *Bullets, *Numbering, *IncreaseIndent,
        *DecreaseIndent, *LineSpacing100, *LineSpacing150, *LineSpacing200, *ParagraphColor, *WordWrap;
    // Format and insert.
    QAction *BackgroundColor, *InsertPicture, *InsertLine, *InsertHyperlink;
    // Table.
    QAction *InsertTable, *InsertRowsAbove, *InsertRowsBelow, *InsertColumnsLeft, *InsertColumnsRight,
        *DeleteRows, *DeleteColumns, *DeleteTable, *MergeCells, *SplitCells, *TableGridLines, *CellColor,
        *CellAlignTop, *CellAlignMiddle, *CellAlignBottom;
    // Upper case, lower case, capitalised words in turn.
    QAction *ChangeCase;

    // Document: export, page setup, print preview and print (each page headed by PrintHeader()).
    QAction *Export, *PageSetup, *PrintPreview, *Print;
    // More edit, font, paragraph, format and insert commands, each with its dialog.
    QAction *PasteSpecial, *Replace, *FontEx, *Paragraph, *ParagraphBorder, *ListStyle, *Background, *FillColor,
        *ItemProperties, *InsertFile, *InsertSymbol;
    // Vertical alignment of the picture at the cursor (or of the selected pictures) against its line.
    QAction *VAlignBaseline, *VAlignTop, *VAlignMiddle, *VAlignBottom;
    // The style sheet's named styles, in style order.
    QList<QAction *> TextStyleActions, ParagraphStyleActions;
    // More table commands.
    QAction *TableToText, *SelectTable, *SelectRows, *SelectColumns, *SelectCell, *CellBorderAll,
        *CellBorderNone, *CellBorderLeft, *CellBorderRight, *CellBorderTop, *CellBorderBottom, *SplitTable,
        *SortTable, *TableProperties;

    // The unit the dialogs show lengths in, and the unit of the page-setup margins.
    void SetDisplayUnit(TRichUnit unit) { FDisplayUnit = unit; }
    TRichUnit DisplayUnit() const { return FDisplayUnit; }
    void SetMarginUnit(QPageLayout::Unit unit);
    QPageLayout::Unit MarginUnit() const { return FMarginUnit; }
    // The printer whose page set-up the commands share, made on first use; null (after an error message)
    // when printing is not available.
    TPrinter *Printer();
    void SetPrintHeader(const QString &header) { FPrintHeader = header; }
    QString PrintHeader() const { return FPrintHeader; }

    // What the commands do after their dialogs, for the window and tests.
    int PrintTo(QPagedPaintDevice &device, QStringList *headers = nullptr);
    // Inserts a page (.rvf), an HTML file, a picture or a text file at the cursor; false with a reason.
    bool InsertFileAt(const QString &path, QString *error = nullptr);
    // The clipboard formats offered by paste special, as (text shown, MIME type), and pasting one of them.
    QList<std::pair<QString, QString>> PasteFormats() const;
    bool PasteAs(const QString &mimeType);
    void InsertSymbolText(char32_t code, const QFont &font);
    // Table commands at the cursor; false (with a reason) when they cannot be done here.
    bool ConvertTableToText();
    bool SplitTableAtCursor(QString *error = nullptr);
    bool SortTableRows(int column, bool descending, bool headerRow, QString *error = nullptr);
    // Sides: 1 left, 2 right, 4 top, 8 bottom; width 0 removes them.
    void SetCellBorders(int sides, double width);

    QList<QAction *> AllActions() const;
    // The font name and size boxes of the toolbar, kept in step with the cursor.
    QFontComboBox *FontNameBox(QWidget *parent);
    QComboBox *FontSizeBox(QWidget *parent);
    // "Правка", "Шрифт", "Абзац", "Формат", "Вставить", "Таблица", filled with the actions above.
    QList<QMenu *> Menus(QWidget *parent);

    // Inserts a table of the given size at the cursor (the table-size picker ends here).
    void InsertTableOfSize(int rows, int columns);
    // Looks for the text after the cursor, wrapping round once; false when it is nowhere.
    bool FindText(const QString &text);
    // Shows the table-size picker under the anchor widget; choosing a size inserts the table.
    void ShowTableSizePicker(QWidget *anchor);

    // The editor's context menu at a point of the editor: editing, character and paragraph commands, and
    // the table commands inside a table. The actions install it on the editor.
    QMenu *ContextMenu(QWidget *parent);

    // Updates the checked and enabled states from the cursor.
    void UpdateStates();

private:
    QAction *Make(const QString &text, bool checkable = false);
    void MergeChar(const QTextCharFormat &format);
    void SetAlignment(Qt::Alignment alignment);
    void ToggleList(int style);
    void ChangeIndent(int delta);
    void SetLineSpacing(int percent);
    bool ChooseColor(const QString &caption, QColor &color);
    void CreateDocumentActions();
    void CreateDialogActions();
    void CreateMoreTableActions();
    void UpdateMoreStates();
    void ShowError(const QString &text);
    // Selects the picture at (right after or before) the cursor; false when there is none.
    bool SelectPictureAtCursor(QTextCursor &cursor) const;

    TRichEdit &FEditor;
    QList<QAction *> FAll;
    QString FLastFind;
    QList<QFontComboBox *> FFontBoxes;
    QList<QComboBox *> FSizeBoxes;
    TRichUnit FDisplayUnit = TRichUnit::Pixels;
    QPageLayout::Unit FMarginUnit = QPageLayout::Millimeter;
    std::unique_ptr<TPrinter> FPrinter;
    QString FPrintHeader = QStringLiteral("- &p -");
};

} // namespace sprout
