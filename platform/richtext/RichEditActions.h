#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QColor;
class QTextCharFormat;
class QComboBox;
class QFontComboBox;
class QMenu;
class QWidget;

namespace sprout {

class TRichEdit;

// The editing actions of the notebook editor, in Russian, each working on the editor's current selection or
// paragraph. Dialogs (colours, font, picture file, find text, link address) go through the UI runner.
// The window arranges them into its menus and toolbar; Menus() builds the standard menu set.
class TRichEditActions : public QObject
{
    Q_OBJECT
public:
    explicit TRichEditActions(TRichEdit &editor, QObject *parent = nullptr);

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

    TRichEdit &FEditor;
    QList<QAction *> FAll;
    QString FLastFind;
    QList<QFontComboBox *> FFontBoxes;
    QList<QComboBox *> FSizeBoxes;
};

} // namespace sprout
