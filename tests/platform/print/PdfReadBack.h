#pragma once
// What a printed PDF shows, read back by poppler's own tools rather than from the code that drew it: the
// words with their boxes (pdftotext -bbox) and every page as a picture (pdftoppm). Boxes are fractions of
// the page, so prints at different resolutions compare directly. Without poppler-utils the test fails and
// says so (tools/setup.sh installs it).

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace printtest {

struct TPdfWord
{
    QString Text;
    QRectF Box; // fractions of the page's width and height
};

struct TPdfPage
{
    QSizeF Points;
    QList<TPdfWord> Words;
    QImage Raster; // the page as pdftoppm renders it
    // The first word with this text; a null box when there is none.
    QRectF Word(const QString &text) const;
    // Where the raster has pixels of this colour, as fractions of the page; null when none.
    QRectF ColorBox(const QColor &color, int tolerance = 40) const;
    // Any pixel that is not white.
    bool Inked() const;
};

// Every page of the PDF; fails the running test (and gives an empty list) when it cannot be read.
QList<TPdfPage> ReadPdf(const QString &path, int rasterDpi = 24);

} // namespace printtest
