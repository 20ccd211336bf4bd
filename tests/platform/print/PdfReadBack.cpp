/*
 * Reads a printed PDF back for the print tests. pdftotext -bbox gives the page sizes and the word
 * boxes, and pdftoppm gives one PNG per page; ReadPdf pairs them in page order as TPdfPage
 * entries. Word boxes and colour boxes are fractions of the page from 0 to 1, so they compare
 * across both tools at any raster resolution. Any tool failure adds a test failure and returns an
 * empty list.
 */
#include "PdfReadBack.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace printtest {

namespace {

// Runs a poppler tool; false (with a test failure that says why) when it is missing or fails.
bool RunTool(const QString &tool, const QStringList &arguments, QByteArray *output = nullptr)
{
    // Looks the tool up on the PATH; a missing tool gives a failure that says how to install it.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString()
                      << " not found: the print tests read PDFs back with poppler-utils (tools/setup.sh installs it)";
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    // A timeout after 60 s, a crash and a nonzero exit code each fail the run, with the tool's
    // error output in the failure message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// An attribute that is absent reads as 0.0.
double Attribute(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().value(QLatin1String(name)).toDouble();
}

} // namespace

// Returns the box of the first word whose text matches exactly, or an empty rectangle when no word
// matches.
QRectF TPdfPage::Word(const QString &text) const
{
    for (const TPdfWord &word : Words)
        if (word.Text == text)
            return word.Box;
    return {};
}

// Returns the bounding box of every pixel within tolerance on each channel, as fractions of the
// raster. For example, on a 200x100 raster, matches at x 50..99 and y 10..19 give (0.25, 0.1,
// 0.25, 0.1).
QRectF TPdfPage::ColorBox(const QColor &color, int tolerance) const
{
    int left = Raster.width(), top = Raster.height(), right = -1, bottom = -1;
    for (int y = 0; y < Raster.height(); ++y)
        for (int x = 0; x < Raster.width(); ++x) {
            const QColor c = Raster.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance
                && std::abs(c.blue() - color.blue()) <= tolerance) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    // right is still -1 only when no pixel matched, and that case gives an empty rectangle.
    if (right < 0)
        return {};
    return QRectF(double(left) / Raster.width(), double(top) / Raster.height(), double(right + 1 - left) / Raster.width(),
                  double(bottom + 1 - top) / Raster.height());
}

// Any pixel that is not pure white counts, including light anti-aliased grey.
bool TPdfPage::Inked() const
{
    for (int y = 0; y < Raster.height(); ++y)
        for (int x = 0; x < Raster.width(); ++x)
            if (Raster.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

QList<TPdfPage> ReadPdf(const QString &path, int rasterDpi)
{
    QList<TPdfPage> pages;
    QByteArray html;
    if (!RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}, &html))
        return {};
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            // A page element opens a new entry, with its size in points; the words that follow
            // belong to the last page opened.
            pages.append({QSizeF(Attribute(xml, "width"), Attribute(xml, "height")), {}, {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QSizeF size = pages.last().Points;
            // Dividing by the page size in points turns the box into fractions of the page.
            const QRectF box(QPointF(Attribute(xml, "xMin") / size.width(), Attribute(xml, "yMin") / size.height()),
                             QPointF(Attribute(xml, "xMax") / size.width(), Attribute(xml, "yMax") / size.height()));
            // readElementText reads the word's text and moves to its end element.
            pages.last().Words.append({xml.readElementText(), box});
        }
    }
    if (xml.hasError()) {
        ADD_FAILURE() << "pdftotext gave no readable page list: " << xml.errorString().toStdString();
        return {};
    }

    // pdftoppm writes prefix-N.png files beside the PDF.
    const QString prefix = path + QStringLiteral(".page");
    if (!RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(rasterDpi), QStringLiteral("-png"), path, prefix}))
        return {};
    const QFileInfo info(prefix);
    // The files are sorted by name so they pair with the page order read from pdftotext.
    const QStringList rasters = QDir(info.path()).entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    // A count mismatch fails instead of pairing a raster with the wrong page.
    if (rasters.size() != pages.size()) {
        ADD_FAILURE() << "pdftoppm gave " << rasters.size() << " pages, pdftotext " << pages.size();
        return {};
    }
    for (int i = 0; i < pages.size(); ++i)
        pages[i].Raster = QImage(info.path() + QLatin1Char('/') + rasters[i]).convertToFormat(QImage::Format_RGB32);
    return pages;
}

} // namespace printtest
