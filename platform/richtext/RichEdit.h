#pragma once

#include "platform/richtext/RichDocument.h"

#include <QTextEdit>

#include <functional>

namespace sprout {

// The notebook editor: a QTextEdit over a TRichDocument. Pictures that are pasted or dropped keep their
// original bytes in the document; files dropped that are pictures are inserted as pictures.
class TRichEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit TRichEdit(TRichDocument &document, QWidget *parent = nullptr);

    TRichDocument &RichDocument() { return FDocument; }

    // "Очистить все": an empty document; reports no change.
    void ClearAll();
    // Loads a page file into the editor, replacing the document; reports no change. On failure the
    // document stays as it was.
    TRichPageResult LoadFile(const QString &path);
    // Appends a paragraph in text style 0 and paragraph style 0 (the date stamp); reports a change.
    void AppendParagraph(const QString &text);

    // Inserts the picture file at the cursor; false when it cannot be read or is no picture.
    bool InsertPictureFile(const QString &path);
    // Dropped or pasted files that are no pictures (pages, web pages, text) go here when it is set; true
    // when the file was inserted.
    std::function<bool(const QString &path)> InsertDroppedFile;

    // Inserts text at the cursor in the format of the text around it (never a picture's).
    void InsertPlainText(const QString &text);
    // Inserts clipboard-like data at the cursor the way a paste does.
    void InsertMimeData(const QMimeData *source) { insertFromMimeData(source); }

    // The page as it prints: dark text on a light page, whatever the window's palette.
    void ShowAsPrinted();

signals:
    // The user changed the document (typing, formatting, a unit conversion, a date stamp).
    void Changed();

protected:
    // Tab in a table cell goes to the next cell (a new row after the last one), Shift+Tab to the previous.
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    TRichDocument &FDocument;
    int FSilent = 0; // > 0 while the editor itself replaces the content
};

} // namespace sprout
