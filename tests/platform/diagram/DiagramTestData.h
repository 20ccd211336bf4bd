#pragma once
// A small garden scheme used by the diagram tests: two beds joined by a connector, a label, a picture.

#include "platform/diagram/Diagram.h"
#include "PictureBytes.h"

#include <QBuffer>
#include <QImage>

namespace diagramtest {

inline QByteArray PngBytes(QColor color = QColor(40, 150, 60), QSize size = QSize(24, 16))
{
    return sprouttest::FilledPictureBytes(color, size);
}

// A line's end attached to a block, as the editor makes it when a line is drawn from block to block.
inline sprout::TLineEnd AtBlock(qint32 block)
{
    sprout::TLineEnd end;
    end.Block = block;
    return end;
}

struct TGardenScheme
{
    qint32 Bed1 = 0, Bed2 = 0, Path = 0, Label = 0;
};

// Beds at (20,20) and (220,40), a connector from the first to the second with an end arrow, a label on the
// layer "Грядки", a picture in the second bed.
inline TGardenScheme FillGardenScheme(sprout::TDiagram &d)
{
    using namespace sprout;
    TGardenScheme s;
    d.AddLayer(QStringLiteral(u"Грядки"));
    s.Bed1 = d.AddBlock(TDiagramShape::Rectangle, QRectF(20, 20, 120, 60), QStringLiteral(u"Томаты"));
    s.Bed2 = d.AddBlock(TDiagramShape::Ellipse, QRectF(220, 40, 100, 80), QStringLiteral(u"Огурцы"));
    s.Path = d.AddLine(TLineKind::Straight, AtBlock(s.Bed1), AtBlock(s.Bed2));
    s.Label = d.AddBlock(TDiagramShape::Text, QRectF(20, 140, 200, 30), QStringLiteral(u"Теплица №1"));
    d.Select({s.Label});
    d.SetLayerOfSelection(QStringLiteral(u"Грядки"));
    d.Select({s.Bed1});
    d.SetProperty(TDiagramProperty::Color, QColor(200, 240, 200));
    d.SetProperty(TDiagramProperty::Gradient, int(TGradientKind::Vertical));
    d.SetProperty(TDiagramProperty::Bold, true);
    d.Select({s.Path});
    d.SetProperty(TDiagramProperty::StartArrow, int(TArrowShape::Diamond));
    d.SetProperty(TDiagramProperty::LineWidth, 2.0);
    d.SetPicture(s.Bed2, PngBytes());
    d.ClearSelection();
    return s;
}

} // namespace diagramtest
