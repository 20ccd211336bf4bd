#pragma once

// The document tree of a page between a QTextDocument and its bytes. Reading builds the whole tree and
// checks it before anything touches a document, so a damaged page never leaves a half-loaded editor.

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextFormat>

#include <memory>

class QTextDocument;

namespace sprout::richpage {

struct TFragment
{
    QString Text;
    QTextCharFormat Format;
};

struct TBlock
{
    QTextBlockFormat BlockFormat;
    bool HasCharFormat = false; // false where the block starts right after a frame boundary
    QTextCharFormat CharFormat;
    int List = -1; // index into TPage::Lists
    QList<TFragment> Fragments;
};

struct TTable;
struct TFrame;

struct TElement
{
    enum TKind : quint8 { Block = 1, Table = 2, Frame = 3 };
    TKind Kind = Block;
    TBlock BlockData;
    std::shared_ptr<TTable> TableData;
    std::shared_ptr<TFrame> FrameData;
};

using TContents = QList<TElement>;

struct TCell
{
    qint32 Row = 0, Column = 0, RowSpan = 1, ColumnSpan = 1;
    QTextCharFormat Format;
    TContents Contents;
};

struct TTable
{
    qint32 Rows = 1, Columns = 1;
    QTextTableFormat Format;
    QList<TCell> Cells; // origin cells only, row by row
};

struct TFrame
{
    QTextFrameFormat Format;
    TContents Contents;
};

struct TPicture
{
    QString Name;
    QByteArray Bytes;
};

struct TPage
{
    // Layout.
    double DocumentMargin = 4;
    QSizeF PageSize{-1, -1};
    double IndentWidth = 40;
    QString DefaultFont; // QFont::toString()
    qint32 Alignment = 0;
    qint32 WrapMode = 0;
    double TabStopDistance = 80;
    bool UseDesignMetrics = false;
    quint8 DocumentUnit = 0;
    QTextFrameFormat RootFormat; // background, margins, borders of the whole page

    QList<TPicture> Pictures;
    QList<QTextListFormat> Lists;
    TContents Body;
};

// What a page may hold, so that a damaged or hostile file cannot make the reader build without end. The
// writer keeps within them: a deeper or larger document is stored in the nearest form that fits.
inline constexpr int kMaxPageNesting = 16; // frames and tables inside one another
inline constexpr qint32 kMaxTableSide = 1000;
inline constexpr qint64 kMaxTableCells = 100000;

// Writing and reading the uncompressed data. Read returns false with a reason on any inconsistency.
QByteArray WritePage(const TPage &page);
bool ReadPage(const QByteArray &data, TPage &page, QString &reason);

} // namespace sprout::richpage
