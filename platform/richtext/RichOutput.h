#pragma once

// A notebook page leaving the program: exported to a file another program reads, or laid out on paper.

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace sprout {

class TRichDocument;

// Export formats, chosen by the file's extension: .htm/.html HTML with the pictures inside the file
// (so the page opens whole on its own), .odt OpenDocument text, anything else plain text.
enum class TRichExportFormat { Html, Odf, PlainText };
TRichExportFormat RichExportFormatFor(const QString &path);
// The filter of the export dialog.
QString RichExportFilter();
// Writes the page; false with the reason when the file cannot be written (an existing file stays whole).
bool ExportRichDocument(const TRichDocument &document, const QString &path, QString *error = nullptr);

// The printed header: "&p" becomes the page number, counted from 1.
QString RichHeaderText(const QString &pattern, int page);

// The notebook's page on paper until the user sets up another: A4 with margins of 20, 15, 15 and 15 mm.
QPageLayout DefaultRichPageLayout();
// The printable width of a page layout in the document's pixels (screen pixels, 96 to the inch).
double RichPrintableWidth(const QPageLayout &layout);

// A document laid out on the printable area of a page layout, each page with the header line centred above
// the text; the document looks as on screen (a picture wider than the text is shown at the text's width),
// and a page is painted at any scale.
class TRichPages
{
public:
    TRichPages(const QTextDocument &document, const QPageLayout &layout, const QString &header);
    ~TRichPages();
    int Count() const { return FCount; }
    QString Header(int page) const; // page from 0
    // Paints page (from 0) with the painter's origin at the printable area's top left; scale is device
    // pixels per screen pixel (96 per inch).
    void Paint(QPainter &painter, int page, double scale) const;

private:
    std::unique_ptr<QTextDocument> FCopy;
    QString FHeader;
    double FWidth = 0, FBodyHeight = 0, FHeaderHeight = 0;
    int FCount = 0;
};

// Lays the document out on the device's pages (its page layout and margins), each page with the header
// line centred above the text, the document shown as on screen, scaled to the device. Returns the number
// of pages; headers, when given, receives the header text of every page in order.
int PaintRichPages(const QTextDocument &document, QPagedPaintDevice &device, const QString &header,
                   QStringList *headers = nullptr);

} // namespace sprout
