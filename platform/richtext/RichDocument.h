#pragma once

#include "platform/richtext/RichPageFormat.h"

#include <QByteArray>
#include <QImage>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>

class QTextCursor;

namespace sprout {

// Units of the notebook's units box, in its item order.
enum class TRichUnit : quint8 { Inches = 0, Centimeters = 1, Millimeters = 2, Picas = 3, Pixels = 4, Points = 5 };

// The unit the document's measures are kept in. Qt keeps every length in device-independent pixels, so
// converting changes no length; the unit is part of the page and choosing another one is a change.
enum class TRichDocumentUnit : quint8 { Pixels = 0, Twips = 1 };

// The text document behind the notebook editor: resources come only from the document itself, never from
// files or the network, so a page can only show the pictures it carries.
class TRichTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// The picture a document holds under a name (any of the forms Qt keeps a resource in); null when none.
QImage RichPictureImage(const QTextDocument &document, const QString &name);
// The width the text of a document has on a page of pageWidth pixels: less the root frame's margins.
double RichTextWidth(const QTextDocument &document, double pageWidth);
// A picture is shown at its own size unless that is wider than the text: then at the text's width, in
// proportion. A size the user chose stays. True when the format was given a size.
bool FitPictureToWidth(QTextImageFormat &format, const QSizeF &natural, double textWidth);
// The image format of a picture file's bytes as the image reader names it ("png", "jpeg", ...); empty when
// it knows none.
QByteArray PictureFormatOf(const QByteArray &bytes);

// The rich-text document of a notebook page: the QTextDocument the editor shows, the original bytes of
// every picture in it (so a JPEG stays the same JPEG through save and load), and the page's unit.
class TRichDocument : public QObject
{
    Q_OBJECT
public:
    explicit TRichDocument(QObject *parent = nullptr);

    QTextDocument *Document() { return FDocument; }
    const QTextDocument *Document() const { return FDocument; }

    // An empty page: no text, no pictures, default layout, text style 0 ("Normal text", Arial 10) and
    // paragraph style 0.
    void Clear();
    static QTextCharFormat NormalTextFormat();
    // A character format as text can carry it: a picture's own properties (object type, name, size, title)
    // left out. Text written next to a picture takes its format so.
    static QTextCharFormat TextFormatOf(QTextCharFormat format);

    // Registers picture bytes (any format Qt can read) and returns the name to insert them under; an
    // empty name when the bytes are no picture. The same bytes always get the same name.
    QString AddPicture(const QByteArray &bytes);
    // Inserts a picture at the cursor, fitted to the printed text's width; false when the bytes are no
    // picture.
    bool InsertPicture(QTextCursor &cursor, const QByteArray &bytes);
    // The bytes a picture name stands for: as registered, or, for pictures that reached the document
    // some other way (pasted images), the image encoded as PNG. Empty when there is none.
    QByteArray PictureBytes(const QString &name) const;

    // Appends a paragraph with the given text in text style 0 and paragraph style 0 at the end.
    void AppendParagraph(const QString &text);

    // The printable width of the paper the page is printed on, in pixels (the default page's until the
    // printer's page is set up); with the document's margins it gives the width pictures fit.
    double PrintableWidth() const { return FPrintableWidth; }
    void SetPrintableWidth(double pixels) { FPrintableWidth = pixels; }

    TRichDocumentUnit DocumentUnit() const { return FUnit; }
    // Changes the unit; true (and the document counts as modified) when it was another one.
    bool SetDocumentUnit(TRichDocumentUnit unit);

    // Pages on disk. Loading replaces the content only on success; on failure the document stays.
    TRichPageResult LoadFromFile(const QString &path) { return LoadRichPage(path, *this); }
    TRichPageResult SaveToFile(const QString &path) const { return SaveRichPage(path, *this); }

signals:
    // The unit was changed by SetDocumentUnit.
    void DocumentUnitChanged();
    // The whole content was replaced (cleared, or a page loaded). The text width that comes with it (none,
    // or the width of the editor that saved the page) is no view's: an editor lays the page out again at
    // its own width.
    void ContentReplaced();

private:
    friend QByteArray EncodeRichPage(const TRichDocument &document);
    friend TRichPageResult DecodeRichPage(const QByteArray &bytes, TRichDocument &document);

    // The paragraphs changed since their decimal tab stops were last put in place (Qt lays the change out
    // first, so they are put in place once the change is done).
    void AlignChangedDecimalTabs();
    int FAlignFrom = -1, FAlignTo = -1;

    TRichTextDocument *FDocument;
    QHash<QString, QByteArray> FPictures;
    TRichDocumentUnit FUnit = TRichDocumentUnit::Pixels;
    double FPrintableWidth;
};

} // namespace sprout
