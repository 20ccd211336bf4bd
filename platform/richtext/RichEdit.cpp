#include "platform/richtext/RichEdit.h"

#include "platform/files/SafeFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

namespace sprout {

TRichEdit::TRichEdit(TRichDocument &document, QWidget *parent) : QTextEdit(parent), FDocument(document)
{
    setDocument(FDocument.Document());
    setAcceptRichText(true);
    // Text and format changes alike.
    connect(FDocument.Document(), &QTextDocument::contentsChanged, this, [this] {
        if (FSilent == 0)
            emit Changed();
    });
    connect(&FDocument, &TRichDocument::DocumentUnitChanged, this, [this] { emit Changed(); });
    // Lines wrap, and tables take their share, at the editor's width: Qt sets it only when the editor is
    // resized, so a page cleared or loaded in between kept the width it came with (none: no wrapping).
    // Setting the wrap width again is what lays the document out at the editor's width.
    connect(&FDocument, &TRichDocument::ContentReplaced, this,
            [this] { setLineWrapColumnOrWidth(lineWrapColumnOrWidth()); });
}

void TRichEdit::ClearAll()
{
    ++FSilent;
    FDocument.Clear();
    --FSilent;
}

TRichPageResult TRichEdit::LoadFile(const QString &path)
{
    ++FSilent;
    const TRichPageResult result = FDocument.LoadFromFile(path);
    --FSilent;
    return result;
}

void TRichEdit::AppendParagraph(const QString &text)
{
    FDocument.AppendParagraph(text);
    emit Changed();
}

void TRichEdit::ShowAsPrinted()
{
    QPalette paper = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paper.setColor(group, QPalette::Base, Qt::white);
        paper.setColor(group, QPalette::Text, group == QPalette::Disabled ? QColor(120, 120, 120) : QColor(Qt::black));
        paper.setColor(group, QPalette::PlaceholderText, QColor(110, 110, 110));
    }
    setPalette(paper);
}

void TRichEdit::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    QTextTable *table = tab && !isReadOnly() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        ? textCursor().currentTable()
        : nullptr;
    if (!table) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    const QTextTableCell from = table->cellAt(textCursor());
    // Cells in reading order; a merged cell counts once, at its first row and column.
    int row = from.row(), column = from.column();
    QTextTableCell to;
    do {
        if (back) {
            if (--column < 0) {
                column = table->columns() - 1;
                if (--row < 0)
                    return; // the first cell: Shift+Tab stays
            }
        } else if (++column >= table->columns()) {
            column = 0;
            if (++row >= table->rows()) {
                table->appendRows(1); // past the last cell, as word processors do
                break;
            }
        }
        to = table->cellAt(row, column);
    } while (to.row() != row || to.column() != column || to == from);
    to = table->cellAt(row, column);
    // The cell's text is selected, so typing replaces it.
    QTextCursor cursor = to.firstCursorPosition();
    cursor.setPosition(to.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool TRichEdit::InsertPictureFile(const QString &path)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    QTextCursor cursor = textCursor();
    if (!FDocument.InsertPicture(cursor, bytes))
        return false;
    setTextCursor(cursor);
    return true;
}

namespace {

bool IsPictureFile(const QUrl &url)
{
    return url.isLocalFile() && !QImageReader::imageFormat(url.toLocalFile()).isEmpty();
}

} // namespace

bool TRichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    if (source->hasUrls()) {
        for (const QUrl &url : source->urls()) {
            if (IsPictureFile(url) || (InsertDroppedFile && url.isLocalFile()))
                return true;
        }
    }
    return QTextEdit::canInsertFromMimeData(source);
}

void TRichEdit::insertFromMimeData(const QMimeData *source)
{
    // A paste command reaches here even when the editor takes no input; the pictures below would go in.
    if (isReadOnly())
        return;
    // Encoded pictures first, so the bytes stay as they came.
    for (const char *type : {"image/jpeg", "image/png", "image/gif", "image/bmp"}) {
        const QString mime = QString::fromLatin1(type);
        if (source->hasFormat(mime)) {
            QTextCursor cursor = textCursor();
            if (FDocument.InsertPicture(cursor, source->data(mime))) {
                setTextCursor(cursor);
                return;
            }
        }
    }
    if (source->hasUrls()) {
        bool inserted = false;
        for (const QUrl &url : source->urls()) {
            if (IsPictureFile(url))
                inserted = InsertPictureFile(url.toLocalFile()) || inserted;
            else if (InsertDroppedFile && url.isLocalFile())
                inserted = InsertDroppedFile(url.toLocalFile()) || inserted;
        }
        if (inserted)
            return;
    }
    if (source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (!image.isNull()) {
            QTextCursor cursor = textCursor();
            QByteArray bytes;
            {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
            }
            if (FDocument.InsertPicture(cursor, bytes)) {
                setTextCursor(cursor);
                return;
            }
        }
    }
    // Plain text takes the format of the place it goes to as text: after a picture, Qt's own paste would
    // give it the picture's format.
    const bool rich = acceptRichText()
        && (source->hasHtml() || source->hasFormat(QStringLiteral("application/x-qrichtext"))
            || source->hasFormat(QStringLiteral("text/markdown")));
    if (!rich && source->hasText()) {
        InsertPlainText(source->text());
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

void TRichEdit::InsertPlainText(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(text, TRichDocument::TextFormatOf(cursor.charFormat()));
    setTextCursor(cursor);
}

} // namespace sprout
