// Every print path draws the same page at screen resolution (96 dpi) and at the printer's (1200 dpi): the
// pages are printed to PDF at both and read back with poppler, and each text's and picture's place and size,
// as fractions of the page, must agree, as must the number of pages.
#include "PdfReadBack.h"

#include "../diagram/DiagramTestData.h"

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramView.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichOutput.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

using namespace sprout;
using namespace printtest;

namespace {

constexpr int kScreenResolution = 96;
constexpr int kPrinterResolution = 1200;
const QColor kPhotoColor(255, 0, 255);

// A4 with 10 mm margins: what the scheme is printed on.
QPageLayout SchemePaper()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QString PdfPath(const QString &name) { return sprouttest::MakeScratchDir(name) + QLatin1Char('/') + name + QStringLiteral(".pdf"); }

template <class TPaint>
QList<TPdfPage> PrintAt(int dpi, const QPageLayout &layout, const QString &name, TPaint paint, int rasterDpi = 24)
{
    const QString path = PdfPath(QStringLiteral("%1-%2").arg(name).arg(dpi));
    {
        QPdfWriter writer(path);
        writer.setResolution(dpi);
        writer.setPageLayout(layout);
        paint(writer);
    }
    return ReadPdf(path, rasterDpi);
}

// Two boxes that are the same part of the page, to a tenth of a millimetre or so on A4.
void ExpectSameBox(const QRectF &screen, const QRectF &printer, const QString &what)
{
    ASSERT_FALSE(screen.isNull()) << what.toStdString() << " is not on the page at screen resolution";
    ASSERT_FALSE(printer.isNull()) << what.toStdString() << " is not on the page at printer resolution";
    constexpr double kNear = 0.004;
    EXPECT_NEAR(printer.left(), screen.left(), kNear) << what.toStdString();
    EXPECT_NEAR(printer.top(), screen.top(), kNear) << what.toStdString();
    EXPECT_NEAR(printer.width(), screen.width(), kNear) << what.toStdString();
    EXPECT_NEAR(printer.height(), screen.height(), kNear) << what.toStdString();
}

// A text of size points on a page pageHeight points tall, its box from the font's ascent to its descent.
void ExpectTextOfSize(const QRectF &box, double points, double pageHeight, const QString &what)
{
    EXPECT_GT(box.height() * pageHeight, points * 0.95) << what.toStdString();
    EXPECT_LT(box.height() * pageHeight, points * 1.45) << what.toStdString();
}

// --- schemes --------------------------------------------------------------------------------------------

struct SchemePrintFixture : ::testing::Test
{
    TDiagram Diagram;
    TDiagramView View;
    diagramtest::TGardenScheme Scheme;

    SchemePrintFixture()
    {
        Scheme = diagramtest::FillGardenScheme(Diagram);
        Diagram.SetPicture(Scheme.Bed2, diagramtest::PngBytes(kPhotoColor, QSize(40, 30)));
        View.SetDiagram(&Diagram);
    }

    QList<TPdfPage> Print(int dpi, const QString &name = QStringLiteral("scheme"))
    {
        return PrintAt(dpi, SchemePaper(), name, [this](QPdfWriter &writer) { View.PrintTo(writer); }, 48);
    }

    // Where a rectangle of the scheme's first page lands on paper, as fractions of the page: the scheme's
    // page is fitted into the printable area.
    QRectF OnPaper(const QRectF &scheme) const
    {
        const QPageLayout paper = SchemePaper();
        const QRectF full = paper.fullRect(QPageLayout::Point);
        const QRectF printable = paper.paintRect(QPageLayout::Point);
        const QSizeF page = Diagram.PageSize() * 72.0 / 96.0;
        const double fit = std::min(printable.width() / page.width(), printable.height() / page.height());
        const QRectF points(printable.topLeft() + scheme.topLeft() * 72.0 / 96.0 * fit, scheme.size() * 72.0 / 96.0 * fit);
        return QRectF(points.left() / full.width(), points.top() / full.height(), points.width() / full.width(),
                      points.height() / full.height());
    }
};

TEST_F(SchemePrintFixture, ASchemePrintsAtPrinterResolutionAsAtScreenResolution)
{
    const QList<TPdfPage> screen = Print(kScreenResolution);
    const QList<TPdfPage> printer = Print(kPrinterResolution);
    ASSERT_EQ(screen.size(), 1);
    ASSERT_EQ(printer.size(), 1);
    for (const QString &label : {QStringLiteral(u"Томаты"), QStringLiteral(u"Огурцы"), QStringLiteral(u"Теплица"),
                                 QStringLiteral(u"№1")})
        ExpectSameBox(screen[0].Word(label), printer[0].Word(label), label);

    // Each label is its 8 points (fitted to the paper with the whole page) and lies inside its block.
    const double fit = OnPaper(QRectF(0, 0, 100, 100)).height() * printer[0].Points.height() / 75.0;
    const QList<std::pair<QString, qint32>> labels = {{QStringLiteral(u"Томаты"), Scheme.Bed1},
                                                      {QStringLiteral(u"Огурцы"), Scheme.Bed2},
                                                      {QStringLiteral(u"Теплица"), Scheme.Label}};
    for (const auto &[label, block] : labels) {
        const QRectF word = printer[0].Word(label);
        ExpectTextOfSize(word, 8 * fit, printer[0].Points.height(), label);
        const QRectF bed = OnPaper(Diagram.Find(block)->Rect);
        EXPECT_TRUE(bed.contains(word)) << label.toStdString();
    }
    // The bed's picture is drawn inside it, the same at both resolutions.
    const QRectF photo = printer[0].ColorBox(kPhotoColor);
    ExpectSameBox(screen[0].ColorBox(kPhotoColor), photo, QStringLiteral("the picture"));
    EXPECT_TRUE(OnPaper(Diagram.Find(Scheme.Bed2)->Rect).contains(photo));
}

TEST_F(SchemePrintFixture, ABlockOnAnEdgeOfThePageAddsNoPage)
{
    const QSizeF page = Diagram.PageSize();
    struct TCase
    {
        const char *Edge;
        QRectF Rect;
        int Pages;
    };
    const TCase cases[] = {
        {"left and top on 0", QRectF(0, 0, 160, 60), 1},
        {"right on the page's width", QRectF(page.width() - 160, 300, 160, 60), 1},
        {"bottom on the page's height", QRectF(300, page.height() - 60, 160, 60), 1},
        {"the whole page", QRectF(QPointF(0, 0), page), 1},
        {"over the right edge", QRectF(page.width() - 100, 300, 160, 60), 2},
    };
    for (const TCase &c : cases) {
        TDiagram diagram;
        diagram.AddBlock(TDiagramShape::Rectangle, c.Rect, QStringLiteral(u"Край"));
        View.SetDiagram(&diagram);
        const QList<TPdfPage> pages = Print(kPrinterResolution, QStringLiteral("edge"));
        ASSERT_EQ(pages.size(), c.Pages) << c.Edge;
        EXPECT_TRUE(pages[0].Inked()) << c.Edge;
        EXPECT_FALSE(pages[0].Word(QStringLiteral(u"Край")).isNull()) << c.Edge;
    }
    View.SetDiagram(&Diagram);
}

// --- notebook pages -------------------------------------------------------------------------------------

constexpr QSize kPhotoSize(4300, 3300);

QTextCharFormat BodyText()
{
    QTextCharFormat text = TRichDocument::NormalTextFormat();
    text.setFontPointSize(11);
    return text;
}

// A notebook page of two printed pages: 11 pt text, a table, a photo of 4300 x 3300 and, after a page
// break, a second page's text. The photo is inserted as the editor inserts it, or as a page of an older
// program holds it: under its name, without a size.
void FillNotebookPage(TRichDocument &page, bool insertedPhoto)
{
    QTextCursor cursor(page.Document());
    cursor.insertText(QStringLiteral(u"Рассада томатов"), BodyText());
    cursor.insertBlock();
    QTextTable *table = cursor.insertTable(2, 2);
    const QStringList cells = {QStringLiteral(u"Сорт"), QStringLiteral(u"Высота"), QStringLiteral(u"Черри"),
                               QStringLiteral("40")};
    for (int i = 0; i < cells.size(); ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(cells[i], BodyText());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    const QByteArray photo = diagramtest::PngBytes(kPhotoColor, kPhotoSize);
    if (insertedPhoto) {
        ASSERT_TRUE(page.InsertPicture(cursor, photo));
    } else {
        QTextImageFormat format;
        format.setName(page.AddPicture(photo));
        cursor.insertImage(format);
    }
    QTextBlockFormat broken;
    broken.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(broken);
    cursor.insertText(QStringLiteral(u"Вторая страница"), BodyText());
}

QList<TPdfPage> PrintNotebookPage(const TRichDocument &page, int dpi)
{
    return PrintAt(dpi, DefaultRichPageLayout(), QStringLiteral("notebook"),
                   [&page](QPdfWriter &writer) { PaintRichPages(*page.Document(), writer, QStringLiteral("- &p -")); });
}

TEST(NotebookPrint, ANotebookPagePrintsAtPrinterResolutionAsAtScreenResolution)
{
    for (const bool inserted : {true, false}) {
        SCOPED_TRACE(inserted ? "the photo as inserted" : "a photo without a size");
        TRichDocument page;
        FillNotebookPage(page, inserted);
        const QList<TPdfPage> screen = PrintNotebookPage(page, kScreenResolution);
        const QList<TPdfPage> printer = PrintNotebookPage(page, kPrinterResolution);
        ASSERT_EQ(screen.size(), 2);
        ASSERT_EQ(printer.size(), 2);
        const double pageHeight = printer[0].Points.height();

        // The header's page number is 9 pt over 11 pt text, on each page; the words sit where they sat.
        for (int p = 0; p < 2; ++p) {
            const QString number = QString::number(p + 1);
            ExpectSameBox(screen[p].Word(number), printer[p].Word(number), QStringLiteral("page number ") + number);
            ExpectTextOfSize(printer[p].Word(number), 9, pageHeight, QStringLiteral("page number ") + number);
            EXPECT_LT(printer[p].Word(number).bottom(), 0.1);
        }
        for (const QString &word : {QStringLiteral(u"Рассада"), QStringLiteral(u"Сорт"), QStringLiteral("40")}) {
            ExpectSameBox(screen[0].Word(word), printer[0].Word(word), word);
            ExpectTextOfSize(printer[0].Word(word), 11, pageHeight, word);
        }
        ExpectSameBox(screen[1].Word(QStringLiteral(u"Вторая")), printer[1].Word(QStringLiteral(u"Вторая")),
                      QStringLiteral("the second page's text"));

        // The photo is on the first page whole, as wide as the text, in its own proportions.
        const QRectF photo = printer[0].ColorBox(kPhotoColor);
        ExpectSameBox(screen[0].ColorBox(kPhotoColor), photo, QStringLiteral("the photo"));
        EXPECT_TRUE(printer[1].ColorBox(kPhotoColor).isNull());
        const QPageLayout paper = DefaultRichPageLayout();
        const QRectF printable = paper.paintRect(QPageLayout::Point);
        const QSizeF full = paper.fullRect(QPageLayout::Point).size();
        EXPECT_GT(photo.left(), printable.left() / full.width());
        EXPECT_LT(photo.right(), printable.right() / full.width() + 0.01);
        EXPECT_GT(photo.width(), printable.width() / full.width() * 0.95);
        EXPECT_NEAR(photo.width() * full.width() / (photo.height() * full.height()),
                    double(kPhotoSize.width()) / kPhotoSize.height(), 0.03);
        EXPECT_LT(photo.bottom(), printable.bottom() / full.height() + 0.005);
    }
}

} // namespace
