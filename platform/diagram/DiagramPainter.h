#pragma once

// Drawing of a scheme's objects with a QPainter, shared by the view, the navigator, the library previews,
// copy as picture and printing, so every one of them shows the same drawing.

#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace sprout {

class TDiagram;
struct TDiagramObject;
enum class TDiagramShape : quint8;

QPainterPath BlockShapePath(TDiagramShape shape, const QRectF &rect);

void PaintDiagramObject(QPainter &painter, const TDiagram &diagram, const TDiagramObject &object);
// Every visible object that meets the area (all of them for a null area), bottom to top.
void PaintDiagramObjects(QPainter &painter, const TDiagram &diagram, const QRectF &area = {});
// The drawing's colour and background picture over an area.
void PaintDiagramBackground(QPainter &painter, const TDiagram &diagram, const QRectF &area);

// The objects as a picture: their bounds with a margin, at a scale; null when there is nothing.
QImage RenderDiagramPicture(const TDiagram &diagram, double scale = 1, int margin = 8);

} // namespace sprout
