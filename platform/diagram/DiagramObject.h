#pragma once

// The pieces of a garden scheme: blocks (shapes with text or a picture) and lines that may be attached to
// blocks, each with its drawing style, layer and group. Plain values, so a whole drawing can be copied for
// undo and compared after a reload.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace sprout {

enum class TDiagramObjectKind : quint8 { Block = 0, Line = 1, Last = Line };

enum class TDiagramShape : quint8 {
    Rectangle = 0,
    RoundRect,
    Ellipse,
    Diamond,
    Triangle,
    Hexagon,
    Parallelogram,
    Star,
    Text, // text only: no outline, no fill
    Last = Text,
};

enum class TLineKind : quint8 {
    Straight = 0,
    Side, // right-angled: out of the first block and into the second
    Curve,
    Last = Curve,
};

enum class TArrowShape : quint8 { None = 0, Solid, Line, Ellipse, Square, Diamond, Last = Diamond };

enum class TGradientKind : quint8 { None = 0, Horizontal, Vertical, Diagonal, Radial, Last = Radial };

enum class TTextHAlign : quint8 { Left = 0, Center, Right, Last = Right };
enum class TTextVAlign : quint8 { Top = 0, Center, Bottom, Last = Bottom };

// Where a line end is attached on a block: the middle of a side, or the side that faces the other end.
enum class TBlockAnchor : quint8 { Top = 0, Right, Bottom, Left, Auto, Last = Auto };

struct TDiagramStyle
{
    QColor Color = QColor(255, 255, 255);    // shape fill
    QColor GradientColor = QColor(0, 128, 0); // the second colour of a gradient
    TGradientKind Gradient = TGradientKind::None;
    Qt::BrushStyle BrushStyle = Qt::SolidPattern;
    quint8 Shadow = 0; // shadow offset in pixels, 0: no shadow
    Qt::PenStyle LineStyle = Qt::SolidLine;
    QColor LineColor = QColor(0, 0, 0);
    double LineWidth = 1;
    QColor TextColor = QColor(0, 0, 0);
    quint8 Transparency = 0; // percent
    QString FontName = QStringLiteral("Tahoma");
    quint16 FontSize = 8; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TTextHAlign HAlign = TTextHAlign::Center;
    TTextVAlign VAlign = TTextVAlign::Center;

    bool operator==(const TDiagramStyle &other) const = default;
};

struct TLineEnd
{
    qint32 Block = 0; // 0: a free end at Point
    TBlockAnchor Anchor = TBlockAnchor::Auto;
    QPointF Point;

    bool operator==(const TLineEnd &other) const = default;
};

struct TDiagramObject
{
    qint32 Id = 0;
    TDiagramObjectKind Kind = TDiagramObjectKind::Block;
    // Blocks.
    TDiagramShape Shape = TDiagramShape::Rectangle;
    QRectF Rect;
    QByteArray Picture; // the picture file's own bytes (jpg, gif, png, tif), empty: none
    QImage PictureImage; // decoded from Picture; not compared
    // Lines.
    TLineKind LineKind = TLineKind::Straight;
    TLineEnd Start, End;
    TArrowShape StartArrow = TArrowShape::None;
    TArrowShape EndArrow = TArrowShape::None;
    // Both.
    QString Text;
    TDiagramStyle Style;
    QString Layer; // empty: no layer
    qint32 Group = 0; // 0: not grouped; objects with one group number move and select together

    bool IsBlock() const { return Kind == TDiagramObjectKind::Block; }
    bool IsLine() const { return Kind == TDiagramObjectKind::Line; }
    bool operator==(const TDiagramObject &other) const;
};

using TDiagramObjects = std::vector<TDiagramObject>;

struct TDiagramLayer
{
    QString Name;
    bool Visible = true;

    bool operator==(const TDiagramLayer &other) const = default;
};

using TDiagramLayers = std::vector<TDiagramLayer>;

// Everything a scheme file holds; the model keeps one of these and its undo history.
struct TDiagramContent
{
    TDiagramObjects Objects; // bottom to top
    TDiagramLayers Layers;
    QColor Color = QColor(255, 255, 255);
    QSizeF PageSize = QSizeF(794, 1123); // A4 at 96 dots per inch
    bool AutoPages = true;
    QByteArray Background; // the background picture file's own bytes, empty: none
    QImage BackgroundImage; // decoded; not compared
    qint32 NextId = 1;

    bool operator==(const TDiagramContent &other) const;
};

} // namespace sprout
