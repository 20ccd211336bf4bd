// The document, dialog and style commands of the notebook editor.
#include "platform/richtext/RichEditActions.h"

#include "platform/files/SafeFile.h"
#include "platform/print/Printing.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditDialogs.h"
#include "platform/richtext/RichOutput.h"
#include "platform/richtext/RichPageCodec.h"
#include "platform/richtext/RichStyles.h"
#include "platform/seams/UiRunner.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace sprout {

namespace {

// Gives the frame that a cursor at the block's start reports as current: the root frame, a box, or
// the table whose cell holds the block. BoxParagraphs and UnboxParagraphs compare these to tell
// whether two paragraphs share a parent.
QTextFrame *FrameOf(const QTextBlock &block) { return QTextCursor(block).currentFrame(); }

// A paragraph's block format and block character format, recorded before Qt moves separators and
// given back afterwards.
struct TBlockLook
{
    QTextBlockFormat Block;
    QTextCharFormat Char;
};

TBlockLook LookOf(const QTextBlock &block) { return {block.blockFormat(), block.charFormat()}; }

// setBlockFormat and setBlockCharFormat replace rather than merge, so the paragraph ends up with
// exactly the recorded look and none of the formats Qt gave it.
void GiveLook(const QTextBlock &block, const TBlockLook &look)
{
    QTextCursor cursor(block);
    cursor.setBlockFormat(look.Block);
    cursor.setBlockCharFormat(look.Char);
}

// Puts the paragraphs of the cursor's selection (or its paragraph) in a frame of the given format, as one
// step of undo. Qt's own insertFrame leaves an empty paragraph inside the box or before it, and one after
// it, and gives the paragraphs whose separators it moves other formats: the box holds the paragraphs as
// they were, and the text before and after it stays where it was. Only at the start of the page (or of a
// cell) does the empty paragraph before the box stay: Qt puts a paragraph before every frame.
QTextFrame *BoxParagraphs(QTextCursor cursor, const QTextFrameFormat &format)
{
    QTextDocument *doc = cursor.document();
    // The selection start and end pick the first and last paragraphs. With no selection both are
    // the cursor's own paragraph.
    const QTextBlock first = doc->findBlock(cursor.selectionStart());
    QTextBlock last = doc->findBlock(cursor.selectionEnd());
    // A selection of whole lines ends at the start of the paragraph after them.
    if (cursor.hasSelection() && cursor.selectionEnd() == last.position() && last != first)
        last = last.previous();
    QTextFrame *parent = FrameOf(first);
    QList<TBlockLook> looks;
    // Looks are recorded in paragraph order. The loop after insertFrame gives them back in that
    // same order, one per paragraph found inside the box.
    for (QTextBlock b = first; b.isValid() && b.position() <= last.position(); b = b.next())
        looks.append(LookOf(b));
    const QTextBlock next = last.next();
    // The following paragraph's look is needed only if it is in the same parent frame. Only then
    // can the separator left after the box be deleted, which joins that paragraph to it.
    const bool hasNext = next.isValid() && FrameOf(next) == parent;
    const TBlockLook nextLook = hasNext ? LookOf(next) : TBlockLook{};
    // From the separator before the first paragraph, which Qt then moves into the box, not leaving an
    // empty paragraph before it.
    const bool fromSeparator = first.previous().isValid() && FrameOf(first.previous()) == parent
        && doc->characterAt(first.position() - 1) == QChar::ParagraphSeparator;
    // Every change from here to endEditBlock is one undo step, so each return after this point
    // must end the block first.
    cursor.beginEditBlock();
    // For paragraphs "A¶B¶C" with B boxed, B starts at 2 and the separator before it is at 1. The
    // selection then starts at 1, so Qt moves that separator into the box instead of leaving an
    // empty paragraph before it.
    cursor.setPosition(fromSeparator ? first.position() - 1 : first.position());
    // position + length - 1 is the last paragraph's own separator. The selection stops just before
    // it, so the separator stays outside the box.
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    QTextFrame *frame = cursor.insertFrame(format);
    // insertFrame may give no frame. The edit block is still closed so the undo stack stays
    // balanced.
    if (!frame) {
        cursor.endEditBlock();
        return nullptr;
    }
    QTextCursor edge(doc);
    // The separator is deleted only when it really landed as the box's first character. Otherwise
    // the box's first paragraph would be lost.
    if (fromSeparator && doc->characterAt(frame->firstPosition()) == QChar::ParagraphSeparator) {
        edge.setPosition(frame->firstPosition());
        edge.deleteChar(); // the separator moved in: the box's empty first paragraph
    }
    // The looks go back only while paragraphs remain inside the box. If Qt left fewer paragraphs
    // than were recorded, the extra looks are dropped.
    QTextBlock b = doc->findBlock(frame->firstPosition());
    for (const TBlockLook &look : std::as_const(looks)) {
        if (!b.isValid() || FrameOf(b) != frame)
            break;
        GiveLook(b, look);
        b = b.next();
    }
    // The separator that followed the last paragraph now stands alone after the box.
    const int after = frame->lastPosition() + 1;
    // It is deleted only when it is an empty paragraph with a paragraph of the same parent after
    // it. That paragraph then joins it and moves up against the box, so it gets back the look
    // recorded before the edit.
    if (hasNext && doc->characterAt(after) == QChar::ParagraphSeparator) {
        const QTextBlock alone = doc->findBlock(after);
        if (alone.length() == 1 && alone.next().isValid() && FrameOf(alone.next()) == parent) {
            edge.setPosition(after);
            edge.deleteChar();
            GiveLook(doc->findBlock(after), nextLook);
        }
    }
    cursor.endEditBlock();
    return frame;
}

// Takes the box away from its paragraphs, as one step of undo: they stand where it stood, as they were in
// it. The empty paragraph Qt keeps on either side of a box goes with it where it only stands between the box
// and the start or end of the page (or cell) or another box or table: BoxParagraphs found none there. Gives
// back the cursor at the text it was at.
QTextCursor UnboxParagraphs(QTextFrame *frame, const QTextCursor &at)
{
    QTextDocument *doc = frame->document();
    // The first and last positions inside the box. The paragraphs Qt keeps before and after every
    // frame lie at start - 1 and end + 1.
    const int start = frame->firstPosition(), end = frame->lastPosition();
    const int anchor = at.anchor(), position = at.position(); // the cursor moves with the edit
    const QTextBlock before = doc->findBlock(start - 1), after = doc->findBlock(end + 1);
    // The empty paragraph before the box goes only when nothing but the page start, or a
    // non-separator such as another frame's edge, comes before it. In that case BoxParagraphs did
    // not put one there.
    const bool dropBefore = before.length() == 1
        && (before.position() == 0 || doc->characterAt(before.position() - 1) != QChar::ParagraphSeparator);
    // The same rule applies after the box: the empty paragraph goes when it is the last paragraph
    // of the page, or when no separator follows it.
    const bool dropAfter = after.length() == 1
        && (!after.next().isValid() || doc->characterAt(after.position()) != QChar::ParagraphSeparator);
    // The looks are listed in the order the paragraphs stand after the rebuild: the kept paragraph
    // before, the boxed ones, then the kept paragraph after.
    QList<TBlockLook> looks;
    if (!dropBefore)
        looks.append(LookOf(before));
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() <= end; b = b.next())
        looks.append(LookOf(b));
    if (!dropAfter)
        looks.append(LookOf(after));
    // The character count before the edit. Its difference from the count afterwards is how far
    // everything after the box moves.
    const int length = doc->characterCount();

    QTextCursor edit(doc);
    edit.setPosition(start);
    edit.setPosition(end, QTextCursor::KeepAnchor);
    // The box's contents are copied out before the box and its edges are removed. They are then
    // inserted back as plain paragraphs of the parent.
    const QTextDocumentFragment inside = edit.selection();
    edit.beginEditBlock();
    // The box with what it holds: the paragraphs on either side of it meet, and those it held come between.
    edit.setPosition(start - 1);
    edit.setPosition(end + 1, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    // The looks are given back from here: the kept paragraph before the box, or, when that
    // paragraph was dropped, the first paragraph from the box.
    const int from = dropBefore ? edit.position() : before.position();
    // A new separator keeps the paragraph before the box apart from the first boxed paragraph,
    // which would otherwise run into it.
    if (!dropBefore)
        edit.insertBlock();
    // The position where the former contents begin. The place lambda maps positions inside the box
    // from here.
    const int first = edit.position();
    edit.insertFragment(inside);
    if (!dropAfter)
        edit.insertBlock();
    QTextBlock b = doc->findBlock(from);
    for (const TBlockLook &look : std::as_const(looks)) {
        if (!b.isValid())
            break;
        GiveLook(b, look);
        b = b.next();
    }
    edit.endEditBlock();

    const int moved = doc->characterCount() - length;
    // Positions before the box stay as they are, positions inside it move by first - start, and
    // positions after it move by the net length change. With start 10, end 20 and first 9,
    // position 15 becomes 14.
    const auto place = [&](int p) { return p < start ? p : p <= end ? p - start + first : p + moved; };
    QTextCursor back(doc);
    back.setPosition(place(anchor));
    back.setPosition(place(position), QTextCursor::KeepAnchor);
    return back;
}

} // namespace

// A modal error box parented to the editor, shown through the UI runner so tests can answer it.
void TRichEditActions::ShowError(const QString &text)
{
    UiRunner().MessageBox(&FEditor, TMsgKind::Error, QStringLiteral(u"Ошибка"), text, mbOK);
}

// The unit is stored first. If no printer exists yet, Printer() applies it when it makes one, so
// the order of calls does not matter.
void TRichEditActions::SetMarginUnit(QPageLayout::Unit unit)
{
    FMarginUnit = unit;
    if (FPrinter) {
        QPageLayout layout = FPrinter->Device().pageLayout();
        layout.setUnits(unit);
        FPrinter->Device().setPageLayout(layout);
    }
}

// The printer is made on first use. When NewPrinter gives none, null is returned and FPrinter
// stays empty, so the next call tries again.
TPrinter *TRichEditActions::Printer()
{
    if (!FPrinter) {
        FPrinter = NewPrinter(&FEditor);
        if (!FPrinter)
            return nullptr;
        // The default layout is set before the unit, so SetMarginUnit converts that layout and not
        // the device's own.
        FPrinter->Device().setPageLayout(DefaultRichPageLayout());
        SetMarginUnit(FMarginUnit);
    }
    return FPrinter.get();
}

// Returns what PaintRichPages returns. The Print command treats 0 as a failure. The optional list
// receives the headers.
int TRichEditActions::PrintTo(QPagedPaintDevice &device, QStringList *headers)
{
    return PaintRichPages(*FEditor.document(), device, FPrintHeader, headers);
}

void TRichEditActions::CreateDocumentActions()
{
    Export = Make(QStringLiteral(u"Экспорт..."));
    connect(Export, &QAction::triggered, this, [this] {
        // An empty path means the file dialog was cancelled.
        const QString path = UiRunner().SaveFileName(&FEditor, QStringLiteral(u"Экспорт"), QString(),
                                                     RichExportFilter(), QStringLiteral("htm"));
        if (path.isEmpty())
            return;
        QString error;
        // ExportRichDocument fills in the reason, which is shown under the file name.
        if (!ExportRichDocument(FEditor.RichDocument(), path, &error))
            ShowError(QStringLiteral(u"Не удалось экспортировать страницу в файл %1.\n%2").arg(path, error));
    });
    PageSetup = Make(QStringLiteral(u"Параметры страницы..."));
    connect(PageSetup, &QAction::triggered, this, [this] {
        TPrinter *printer = Printer();
        if (!printer)
            return;
        // The dialog belongs to the unique_ptr and is destroyed when the lambda ends.
        const std::unique_ptr<QDialog> dialog = printer->NewPageSetupDialog(&FEditor);
        dialog->setObjectName(QStringLiteral("RichPageSetupDialog"));
        if (UiRunner().ExecDialog(*dialog) == QDialog::Accepted)
            FEditor.RichDocument().SetPrintableWidth(RichPrintableWidth(printer->Device().pageLayout()));
    });
    PrintPreview = Make(QStringLiteral(u"Предварительный просмотр..."));
    connect(PrintPreview, &QAction::triggered, this, [this] {
        TPrinter *printer = Printer();
        if (!printer)
            return;
        const std::unique_ptr<QDialog> dialog =
            printer->NewPreviewDialog(&FEditor, [this](QPagedPaintDevice &device) { PrintTo(device); });
        dialog->setObjectName(QStringLiteral("RichPrintPreviewDialog"));
        dialog->setWindowTitle(QStringLiteral(u"Предварительный просмотр"));
        dialog->resize(900, 700);
        UiRunner().ExecDialog(*dialog);
    });
    Print = Make(QStringLiteral(u"Печать..."));
    Print->setShortcut(QKeySequence::Print);
    connect(Print, &QAction::triggered, this, [this] {
        TPrinter *printer = Printer();
        if (!printer)
            return;
        const std::unique_ptr<QDialog> dialog = printer->NewPrintDialog(&FEditor);
        dialog->setObjectName(QStringLiteral("RichPrintDialog"));
        if (UiRunner().ExecDialog(*dialog) != QDialog::Accepted)
            return;
        // Printing that yields no pages counts as a failure.
        if (PrintTo(printer->Device()) == 0)
            ShowError(QStringLiteral(u"Не удалось напечатать страницу."));
    });
}

// With a selection, the cursor is left alone and the answer is whether its format is a picture or
// the selection holds an object character. Without one, the character after the cursor is tried
// first, then the one before. A cursor at 5 probes 5..6, then 4..5. On success the cursor is
// replaced by one that selects the picture.
bool TRichEditActions::SelectPictureAtCursor(QTextCursor &cursor) const
{
    if (cursor.hasSelection())
        return cursor.charFormat().isImageFormat() || cursor.selectedText().contains(QChar::ObjectReplacementCharacter);
    const int position = cursor.position();
    for (int start : {position, position - 1}) {
        // At the start of the page there is no character before the cursor.
        if (start < 0)
            continue;
        QTextCursor probe(FEditor.document());
        probe.setPosition(start);
        probe.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        if (probe.charFormat().isImageFormat() && probe.selectedText() == QString(QChar::ObjectReplacementCharacter)) {
            cursor = probe;
            return true;
        }
    }
    return false;
}

bool TRichEditActions::InsertFileAt(const QString &path, QString *error)
{
    QByteArray bytes;
    // ReadWholeFile supplies the reason on failure.
    if (!ReadWholeFile(path, bytes, error))
        return false;
    QTextCursor cursor = FEditor.textCursor();
    // The content decides the type, in this order: a notebook page by its leading magic bytes,
    // then anything QImage can decode, then HTML or plain text by the file suffix.
    if (bytes.startsWith(QByteArray(kRichPageMagic, sizeof kRichPageMagic))) {
        TRichDocument page;
        const TRichPageResult result = DecodeRichPage(bytes, page);
        // A page that fails to decode gives a message naming only the file, not its full path.
        if (!result.Ok()) {
            if (error)
                *error = RichPageMessage(result, QFileInfo(path).fileName());
            return false;
        }
        // The pictures come along under their own names, which follow from their bytes.
        for (QTextBlock b = page.Document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    FEditor.RichDocument().AddPicture(page.PictureBytes(it.fragment().charFormat().toImageFormat().name()));
        // The picture bytes are added to the editor's document before the fragment is inserted, so
        // the picture names in the fragment can be found.
        cursor.insertFragment(QTextDocumentFragment(page.Document()));
    } else if (QImage image; image.loadFromData(bytes)) {
        // InsertPicture is given the raw file bytes, not the decoded image.
        if (!FEditor.RichDocument().InsertPicture(cursor, bytes)) {
            if (error)
                *error = QStringLiteral(u"Рисунок не распознан.");
            return false;
        }
    } else {
        // The suffix is lowercased, so ".HTM" counts as HTML. Any other suffix, or none, is
        // treated as plain text.
        const QString suffix = QFileInfo(path).suffix().toLower();
        // Text and HTML files are read as UTF-8.
        const QString text = QString::fromUtf8(bytes);
        if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
            cursor.insertHtml(text);
        else
            cursor.insertText(text);
    }
    // The editor takes the moved cursor, so the caret ends up after the inserted content.
    FEditor.setTextCursor(cursor);
    return true;
}

// The list follows the order HTML, picture, plain text, with only the formats the clipboard holds.
// It is empty when the clipboard has no data, and then paste special does nothing.
QList<std::pair<QString, QString>> TRichEditActions::PasteFormats() const
{
    QList<std::pair<QString, QString>> formats;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return formats;
    if (data->hasHtml())
        formats.append({QStringLiteral(u"Текст с форматированием (HTML)"), QStringLiteral("text/html")});
    if (data->hasImage())
        formats.append({QStringLiteral(u"Рисунок"), QStringLiteral("application/x-qt-image")});
    if (data->hasText())
        formats.append({QStringLiteral(u"Текст без форматирования"), QStringLiteral("text/plain")});
    return formats;
}

// HTML goes in through a cursor and then falls through to setTextCursor. Plain text and pictures
// go through the editor's own insertion methods and return at once. Any other requested type, or
// an HTML or text request the clipboard cannot serve, pastes the clipboard's picture if it has
// one.
bool TRichEditActions::PasteAs(const QString &mimeType)
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || mimeType.isEmpty())
        return false;
    QTextCursor cursor = FEditor.textCursor();
    if (mimeType == QLatin1String("text/html") && data->hasHtml()) {
        cursor.insertHtml(data->html());
    } else if (mimeType == QLatin1String("text/plain") && data->hasText()) {
        FEditor.InsertPlainText(data->text());
        return true;
    } else if (data->hasImage()) {
        // A fresh mime object that carries only the image, so the editor's insertion sees no text
        // or HTML next to it.
        QMimeData only;
        only.setImageData(data->imageData());
        FEditor.InsertMimeData(&only);
        return true;
    } else {
        return false;
    }
    FEditor.setTextCursor(cursor);
    return true;
}

void TRichEditActions::InsertSymbolText(char32_t code, const QFont &font)
{
    // A code of 0 means no symbol was chosen.
    if (code == 0)
        return;
    // A symbol typed right after a picture is text all the same.
    QTextCharFormat format = TRichDocument::TextFormatOf(FEditor.currentCharFormat());
    // Only the family is taken from the chosen font. Size, weight and the rest stay as at the
    // cursor.
    format.setFontFamilies({font.family()});
    QTextCursor cursor = FEditor.textCursor();
    // fromUcs4 turns the one code point into one or two UTF-16 units, so symbols beyond the Basic
    // Multilingual Plane go in whole.
    cursor.insertText(QString::fromUcs4(&code, 1), format);
    FEditor.setTextCursor(cursor);
}

void TRichEditActions::CreateDialogActions()
{
    // Dropped pages, web pages and text files are inserted like "Вставить > Файл...".
    FEditor.InsertDroppedFile = [this](const QString &path) {
        // The callback reports success to the editor. A failure is shown here, together with the
        // reason from InsertFileAt.
        QString error;
        if (InsertFileAt(path, &error))
            return true;
        ShowError(QStringLiteral(u"Не удалось вставить файл %1.\n%2").arg(path, error));
        return false;
    };
    PasteSpecial = Make(QStringLiteral(u"Специальная вставка..."));
    connect(PasteSpecial, &QAction::triggered, this, [this] {
        // Without usable clipboard contents no dialog is shown.
        const auto formats = PasteFormats();
        if (formats.isEmpty())
            return;
        TRichPasteSpecialDialog dialog(formats, &FEditor);
        if (UiRunner().ExecDialog(dialog) == QDialog::Accepted)
            PasteAs(dialog.ChosenType());
    });
    Replace = Make(QStringLiteral(u"Заменить..."));
    Replace->setShortcut(QKeySequence::Replace);
    connect(Replace, &QAction::triggered, this, [this] {
        // The replace dialog works on the editor directly. Its result needs no handling here.
        TRichReplaceDialog dialog(FEditor);
        UiRunner().ExecDialog(dialog);
    });
    FontEx = Make(QStringLiteral(u"Шрифт (дополнительно)..."));
    connect(FontEx, &QAction::triggered, this, [this] {
        // The dialog starts from the format at the cursor. Its result is merged, so properties it
        // does not set stay as they were.
        TRichFontExDialog dialog(FEditor.currentCharFormat(), &FEditor);
        if (UiRunner().ExecDialog(dialog) == QDialog::Accepted)
            MergeChar(dialog.Result());
    });
    Paragraph = Make(QStringLiteral(u"Абзац..."));
    connect(Paragraph, &QAction::triggered, this, [this] {
        // The dialog shows lengths in the display unit chosen by SetDisplayUnit.
        TRichParagraphDialog dialog(FDisplayUnit, FEditor.textCursor().blockFormat(), &FEditor);
        if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
            return;
        const QTextBlockFormat changed = dialog.Result();
        if (changed.isEmpty())
            return; // nothing changed: no step of undo, no change of the page
        // Merging through a copy of the cursor still changes the document's paragraphs.
        FEditor.textCursor().mergeBlockFormat(changed);
        UpdateStates();
    });
    ParagraphBorder = Make(QStringLiteral(u"Рамка и фон абзаца..."));
    connect(ParagraphBorder, &QAction::triggered, this, [this] {
        // Qt draws borders round frames only: the paragraphs get a frame of their own, or change theirs.
        QTextCursor cursor = FEditor.textCursor();
        QTextFrame *frame = cursor.currentFrame();
        // A box of the editor's own is any current frame that is neither the page nor a table.
        // Inside a table cell the current frame is the table, so the cell's paragraphs get a new
        // box.
        const bool own = frame && frame != FEditor.document()->rootFrame() && !qobject_cast<QTextTable *>(frame);
        TRichBorderDialog dialog(FDisplayUnit, &FEditor);
        if (own) {
            const QTextFrameFormat format = frame->frameFormat();
            // A style missing from the dialog's list gives index -1, which falls back to the first
            // entry.
            dialog.StyleBox->setCurrentIndex(qMax(0, int(TRichBorderDialog::Styles().indexOf(format.borderStyle()))));
            dialog.WidthSpin->SetPixels(format.border());
            dialog.PaddingSpin->SetPixels(format.padding());
            dialog.ColorButton->SetColor(format.borderBrush().color());
        }
        if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
            return;
        const int style = TRichBorderDialog::Styles().value(dialog.StyleBox->currentIndex());
        // Choosing no line with no box in place changes nothing.
        if (style == QTextFrameFormat::BorderStyle_None) {
            // No line: the box goes, and the paragraphs stand as they were before it.
            if (own)
                FEditor.setTextCursor(UnboxParagraphs(frame, cursor));
            return;
        }
        // An existing box keeps its other frame properties; only the border and padding are
        // replaced.
        QTextFrameFormat format = own ? frame->frameFormat() : QTextFrameFormat();
        format.setBorderStyle(QTextFrameFormat::BorderStyle(style));
        format.setBorder(dialog.WidthSpin->Pixels());
        format.setBorderBrush(dialog.ColorButton->Color());
        format.setPadding(dialog.PaddingSpin->Pixels());
        if (own)
            frame->setFrameFormat(format);
        else
            BoxParagraphs(cursor, format);
    });
    ListStyle = Make(QStringLiteral(u"Маркеры и нумерация..."));
    connect(ListStyle, &QAction::triggered, this, [this] {
        QTextCursor cursor = FEditor.textCursor();
        TRichListDialog dialog(&FEditor);
        if (QTextList *list = cursor.currentList()) {
            const QTextListFormat format = list->format();
            // The dialog starts from the current list. Outside a list it keeps its own defaults.
            dialog.StyleBox->setCurrentIndex(qMax(0, int(TRichListDialog::Styles().indexOf(format.style()))));
            dialog.PrefixEdit->setText(format.numberPrefix());
            // A list with no suffix set is shown with "." as its suffix.
            dialog.SuffixEdit->setText(format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                                                         : QStringLiteral("."));
        }
        if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
            return;
        const int style = TRichListDialog::Styles().value(dialog.StyleBox->currentIndex());
        // Removing, changing or creating the list is one step of undo.
        cursor.beginEditBlock();
        // Style 0 hands the current list's style to ToggleList. Outside a list it does nothing.
        if (style == 0) {
            if (QTextList *list = cursor.currentList())
                ToggleList(list->format().style());
        } else {
            // The existing list's format is the starting point, so properties the dialog does not
            // set are kept.
            QTextListFormat format = cursor.currentList() ? cursor.currentList()->format() : QTextListFormat();
            format.setStyle(QTextListFormat::Style(style));
            format.setNumberPrefix(dialog.PrefixEdit->text());
            format.setNumberSuffix(dialog.SuffixEdit->text());
            // The indent is raised to at least 1.
            if (format.indent() < 1)
                format.setIndent(1);
            // Changing the existing list's format changes every item in that list, not just the
            // current paragraph.
            if (QTextList *list = cursor.currentList())
                list->setFormat(format);
            else
                cursor.createList(format);
        }
        cursor.endEditBlock();
        UpdateStates();
    });
    Background = Make(QStringLiteral(u"Фон..."));
    connect(Background, &QAction::triggered, this, [this] {
        // The page background is the root frame's background.
        QTextFrame *root = FEditor.document()->rootFrame();
        QTextFrameFormat format = root->frameFormat();
        const QBrush brush = format.background();
        // Only a solid brush can be shown as a colour. A picture or other brush opens the dialog
        // with no colour.
        TRichBackgroundDialog dialog(brush.style() == Qt::SolidPattern ? brush.color() : QColor(), &FEditor);
        if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
            return;
        const QString picture = dialog.PictureEdit->text();
        // A picture file takes precedence over the colour. With neither, the background is
        // cleared.
        if (!picture.isEmpty()) {
            QImage image;
            if (!image.load(picture)) {
                ShowError(QStringLiteral(u"Не удалось прочитать рисунок из файла %1.").arg(picture));
                return;
            }
            format.setBackground(QBrush(image));
        } else if (dialog.ColorButton->Color().isValid()) {
            format.setBackground(dialog.ColorButton->Color());
        } else {
            format.clearBackground();
        }
        root->setFrameFormat(format);
    });
    FillColor = Make(QStringLiteral(u"Цвет заливки..."));
    connect(FillColor, &QAction::triggered, this, [this] {
        QTextCursor cursor = FEditor.textCursor();
        QTextTable *table = cursor.currentTable();
        TRichFillColorDialog dialog(table != nullptr, &FEditor);
        if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
            return;
        const QColor color = dialog.ColorButton->Color();
        // An invalid colour gives a brush with no style.
        const QBrush brush = color.isValid() ? QBrush(color) : QBrush();
        // The target index picks characters (0), paragraph (1), cell (2) or, for any other index,
        // the whole table.
        switch (dialog.TargetBox->currentIndex()) {
        case 0: {
            QTextCharFormat format;
            format.setBackground(brush);
            MergeChar(format);
            break;
        }
        case 1: {
            QTextBlockFormat format;
            format.setBackground(brush);
            cursor.mergeBlockFormat(format);
            break;
        }
        case 2: {
            QTextTableCell cell = table->cellAt(cursor);
            QTextCharFormat format = cell.format();
            format.setBackground(brush);
            cell.setFormat(format);
            break;
        }
        default: {
            QTextTableFormat format = table->format();
            format.setBackground(brush);
            table->setFormat(format);
        }
        }
    });
    ItemProperties = Make(QStringLiteral(u"Свойства объекта..."));
    connect(ItemProperties, &QAction::triggered, this, [this] {
        QTextCursor cursor = FEditor.textCursor();
        // A picture at the cursor takes precedence over a table around it.
        if (SelectPictureAtCursor(cursor)) {
            QTextImageFormat format = cursor.charFormat().toImageFormat();
            QSizeF size(format.width(), format.height());
            const QImage image = RichPictureImage(*FEditor.document(), format.name());
            // A width or height of 0 or less means none is set, so the picture's own pixel size is
            // shown instead.
            if (size.width() <= 0)
                size.setWidth(image.width());
            if (size.height() <= 0)
                size.setHeight(image.height());
            TRichPictureDialog dialog(FDisplayUnit, size, format.verticalAlignment(), &FEditor);
            if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
                return;
            format.setWidth(dialog.WidthSpin->Pixels());
            format.setHeight(dialog.HeightSpin->Pixels());
            format.setVerticalAlignment(
                QTextCharFormat::VerticalAlignment(TRichPictureDialog::Alignments().value(dialog.AlignBox->currentIndex())));
            // The format came from the picture itself, so setting it whole keeps the picture's
            // name while replacing its size and alignment.
            cursor.setCharFormat(format);
        } else if (cursor.currentTable()) {
            // Inside a table, with no picture, this runs the table properties command instead.
            TableProperties->trigger();
        }
    });
    // Makes one checkable alignment command. It merges only the vertical alignment into the
    // selected picture, so its size and name stay.
    auto valign = [this](const QString &text, QTextCharFormat::VerticalAlignment align) {
        QAction *action = Make(text, true);
        connect(action, &QAction::triggered, this, [this, align] {
            QTextCursor cursor = FEditor.textCursor();
            if (!SelectPictureAtCursor(cursor))
                return;
            QTextCharFormat format;
            format.setVerticalAlignment(align);
            cursor.mergeCharFormat(format);
            UpdateStates();
        });
        return action;
    };
    VAlignBaseline = valign(QStringLiteral(u"По базовой линии"), QTextCharFormat::AlignBaseline);
    VAlignTop = valign(QStringLiteral(u"По верху строки"), QTextCharFormat::AlignTop);
    VAlignMiddle = valign(QStringLiteral(u"По середине строки"), QTextCharFormat::AlignMiddle);
    VAlignBottom = valign(QStringLiteral(u"По низу строки"), QTextCharFormat::AlignBottom);

    InsertFile = Make(QStringLiteral(u"Файл..."));
    connect(InsertFile, &QAction::triggered, this, [this] {
        const QString path = UiRunner().OpenFileName(
            &FEditor, QStringLiteral(u"Вставить файл"), QString(),
            QStringLiteral(u"Все поддерживаемые (*.rvf *.htm *.html *.txt *.jpg *.jpeg *.png *.bmp *.gif);;"
                           u"Страницы блокнота (*.rvf);;Веб-страницы (*.htm *.html);;Текст (*.txt);;Все файлы (*)"));
        if (path.isEmpty())
            return;
        QString error;
        if (!InsertFileAt(path, &error))
            ShowError(QStringLiteral(u"Не удалось вставить файл %1.\n%2").arg(path, error));
    });
    InsertSymbol = Make(QStringLiteral(u"Символ..."));
    connect(InsertSymbol, &QAction::triggered, this, [this] {
        TRichSymbolDialog dialog(FEditor.currentFont(), &FEditor);
        // The symbol dialog opens at a fixed starting size.
        dialog.resize(560, 420);
        if (UiRunner().ExecDialog(dialog) == QDialog::Accepted)
            InsertSymbolText(dialog.Symbol(), dialog.SymbolFont());
    });

    // A QActionGroup is exclusive by default, so at most one text style shows as checked.
    auto *textStyles = new QActionGroup(this);
    for (int i = 0; i < RichTextStyles().size(); ++i) {
        QAction *action = Make(RichTextStyles().at(i).Name, true);
        textStyles->addAction(action);
        TextStyleActions.append(action);
        connect(action, &QAction::triggered, this, [this, i] {
            QTextCursor cursor = FEditor.textCursor();
            ApplyRichTextStyle(cursor, i);
            // The style is also merged into the editor's current format, so typing continues in
            // that style.
            FEditor.mergeCurrentCharFormat(RichTextStyles().at(i).Format);
            UpdateStates();
        });
    }
    // Paragraph styles form their own exclusive group, separate from the text styles.
    auto *paragraphStyles = new QActionGroup(this);
    for (int i = 0; i < RichParagraphStyles().size(); ++i) {
        QAction *action = Make(RichParagraphStyles().at(i).Name, true);
        paragraphStyles->addAction(action);
        ParagraphStyleActions.append(action);
        connect(action, &QAction::triggered, this, [this, i] {
            QTextCursor cursor = FEditor.textCursor();
            ApplyRichParagraphStyle(cursor, i);
            UpdateStates();
        });
    }
}

void TRichEditActions::UpdateMoreStates()
{
    const QTextCursor cursor = FEditor.textCursor();
    // The table commands here are enabled only with the cursor inside a table.
    const bool table = cursor.currentTable() != nullptr;
    for (QAction *action : {TableToText, SelectTable, SelectRows, SelectColumns, SelectCell, CellBorderAll,
                            CellBorderNone, CellBorderLeft, CellBorderRight, CellBorderTop, CellBorderBottom,
                            SplitTable, SortTable, TableProperties})
        action->setEnabled(table);
    // The picture is looked for on a copy, so the editor's cursor and selection stay as they are.
    QTextCursor picture = cursor;
    const bool hasPicture = SelectPictureAtCursor(picture);
    ItemProperties->setEnabled(hasPicture || table);
    // With no picture the value is -1, which matches none of the four alignments, so all are
    // unchecked.
    const int align = hasPicture ? int(picture.charFormat().verticalAlignment()) : -1;
    const QList<std::pair<QAction *, int>> aligns{{VAlignBaseline, QTextCharFormat::AlignBaseline},
                                                  {VAlignTop, QTextCharFormat::AlignTop},
                                                  {VAlignMiddle, QTextCharFormat::AlignMiddle},
                                                  {VAlignBottom, QTextCharFormat::AlignBottom}};
    for (const auto &[action, value] : aligns) {
        action->setEnabled(hasPicture);
        // A picture with the normal alignment shows as on the baseline.
        action->setChecked(align == value || (value == QTextCharFormat::AlignBaseline && align == QTextCharFormat::AlignNormal));
    }
    // A style index outside the list leaves every style command unchecked.
    const int textStyle = RichTextStyleOf(FEditor.currentCharFormat());
    for (int i = 0; i < TextStyleActions.size(); ++i)
        TextStyleActions.at(i)->setChecked(i == textStyle);
    const int paragraphStyle = RichParagraphStyleOf(cursor.blockFormat());
    for (int i = 0; i < ParagraphStyleActions.size(); ++i)
        ParagraphStyleActions.at(i)->setChecked(i == paragraphStyle);
    if (table) {
        // A side shows as checked when that cell's border on it is wider than 0, in line with
        // SetCellBorders, where a width of 0 removes it.
        const QTextTableCellFormat cell = cursor.currentTable()->cellAt(cursor).format().toTableCellFormat();
        CellBorderLeft->setChecked(cell.leftBorder() > 0);
        CellBorderRight->setChecked(cell.rightBorder() > 0);
        CellBorderTop->setChecked(cell.topBorder() > 0);
        CellBorderBottom->setChecked(cell.bottomBorder() > 0);
    }
}

} // namespace sprout
