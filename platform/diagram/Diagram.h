#pragma once

// The headless model of a garden scheme: the objects with their layers, the selection, the undo history, the
// changed state and the file the drawing came from. Views and panels show it and turn input into its
// operations; tests drive it directly. Every change is one undo step.

#include "platform/diagram/DiagramFile.h"
#include "platform/diagram/DiagramObject.h"

#include <QList>
#include <QObject>
#include <QPolygonF>
#include <QSet>
#include <QVariant>

#include <functional>

namespace sprout {

// The style and arrow properties that the selectors set on the selection.
enum class TDiagramProperty {
    Color,
    GradientColor,
    Gradient,
    BrushStyle,
    Shadow,
    LineStyle,
    LineColor,
    LineWidth,
    TextColor,
    Transparency,
    FontName,
    FontSize,
    Bold,
    Italic,
    Underline,
    HAlign,
    VAlign,
    StartArrow,
    EndArrow,
};

enum class TDiagramAlign { Lefts, Centers, Rights, Tops, Middles, Bottoms };
enum class TDiagramSpace { Horizontal, Vertical };

class TDiagram : public QObject
{
    Q_OBJECT

public:
    explicit TDiagram(QObject *parent = nullptr);

    // --- content ---------------------------------------------------------------------------------------
    const TDiagramContent &Content() const { return fContent; }
    const TDiagramObjects &Objects() const { return fContent.Objects; }
    const TDiagramLayers &Layers() const { return fContent.Layers; }
    const TDiagramObject *Find(qint32 id) const;
    int IndexOf(qint32 id) const; // position in drawing order, -1 when absent
    bool IsEmpty() const { return fContent.Objects.empty(); }

    // The style new objects get; the selectors set it when nothing is selected.
    const TDiagramStyle &DefaultStyle() const { return fDefaultStyle; }
    void SetDefaultStyle(const TDiagramStyle &style) { fDefaultStyle = style; }
    void SetDefaultFont(const QString &name);

    QColor Color() const { return fContent.Color; }
    void SetColor(const QColor &color);
    bool AutoPages() const { return fContent.AutoPages; }
    void SetAutoPages(bool on);
    QSizeF PageSize() const { return fContent.PageSize; }
    void SetPageSize(const QSizeF &size);

    // --- geometry (lines follow the blocks they are attached to) --------------------------------------
    QPointF EndPoint(const TDiagramObject &line, bool start) const;
    // The points a line runs through: two for a straight line, the corners of a side line, and the four
    // control points of a curve.
    QPolygonF LinePoints(const TDiagramObject &line) const;
    QRectF BoundingRect(const TDiagramObject &object) const; // with pen, arrows and shadow
    QRectF ContentRect() const;                               // of every visible object
    // Of every visible object's own geometry (block rectangles, the lines' courses), without pens, arrows
    // and shadows: what the pages are counted from, so a block on a page's edge adds no page.
    QRectF ShapesRect() const;
    bool IsVisible(const TDiagramObject &object) const;       // its layer is shown
    qint32 ObjectAt(const QPointF &point, double tolerance = 3) const; // topmost visible; 0: none
    QList<qint32> ObjectsIn(const QRectF &rect) const;                 // visible, wholly inside
    static QPointF AnchorPoint(const QRectF &rect, TBlockAnchor anchor, const QPointF &toward);

    // --- selection -------------------------------------------------------------------------------------
    const QList<qint32> &Selection() const { return fSelection; }
    bool IsSelected(qint32 id) const { return fSelection.contains(id); }
    // Selecting an object of a group selects the whole group.
    void Select(const QList<qint32> &ids, bool add = false);
    void ClearSelection();
    void SelectAll();
    QList<qint32> SelectedBlocks() const;

    // --- editing: each call that changes something is one undo step and sets the changed state ---------
    qint32 AddBlock(TDiagramShape shape, const QRectF &rect, const QString &text = {});
    qint32 AddLine(TLineKind kind, const TLineEnd &start, const TLineEnd &end);
    bool MoveObjects(const QList<qint32> &ids, const QPointF &delta);
    bool MoveSelection(const QPointF &delta) { return MoveObjects(fSelection, delta); }
    bool SetBlockRect(qint32 id, const QRectF &rect);
    bool SetLineEnd(qint32 id, bool start, const TLineEnd &end);
    bool SetText(qint32 id, const QString &text);
    // The picture must be one the program can read; false (with a reason) otherwise, nothing changed.
    bool SetPicture(qint32 id, const QByteArray &bytes, QString *error = nullptr);
    bool ClearPicture(qint32 id);
    bool SetProperty(TDiagramProperty property, const QVariant &value); // on the selection
    QVariant Property(TDiagramProperty property) const; // of the first selected object, else the default
    bool DeleteSelection();
    bool Group();
    bool Ungroup();
    bool BringToFront();
    bool SendToBack();
    bool Align(TDiagramAlign how);
    bool Space(TDiagramSpace how);
    bool SetLayerOfSelection(const QString &layer); // empty: no layer
    bool Clear();                                   // a new, empty drawing
    bool SetBackground(const QByteArray &bytes, QString *error = nullptr);
    bool ClearBackground();

    // Layers.
    bool AddLayer(const QString &name);
    bool RenameLayer(int index, const QString &name);
    bool DeleteLayer(int index); // its objects keep no layer
    bool SetLayerVisible(int index, bool visible);
    int LayerIndex(const QString &name) const;

    // Clipboard: the selection as a fragment, and a fragment placed back with new numbers, selected.
    QByteArray CopySelection() const;
    bool Paste(const QByteArray &fragment, const QPointF &offset = QPointF(10, 10), QString *error = nullptr);
    // Objects placed with their top left corner at a point (from the block library). Their layers keep to
    // the drawing's layers of those names; one of the given layers that the drawing lacks is added.
    bool PlaceObjects(const TDiagramObjects &objects, const QPointF &topLeft, const TDiagramLayers &layers = {});
    TDiagramObjects SelectedObjects() const; // with the lines between them; for the library

    // --- undo ------------------------------------------------------------------------------------------
    bool CanUndo() const { return fHistoryIndex > 0; }
    bool CanRedo() const { return fHistoryIndex + 1 < int(fHistory.size()); }
    bool Undo();
    bool Redo();
    void ClearUndo();
    static constexpr int kUndoLimit = 100;

    // --- changed state and file ------------------------------------------------------------------------
    bool Modified() const { return fModified; }
    void SetModified(bool modified);
    QString FileName() const { return fFileName; }
    void SetFileName(const QString &fileName);

    // Whole-file operations. A failed load changes nothing; a failed save leaves the old file as it was.
    TDiagramResult LoadFromFile(const QString &path);
    TDiagramResult SaveToFile(const QString &path);
    TDiagramResult LoadFromBytes(const QByteArray &bytes);
    QByteArray SaveToBytes() const;

signals:
    void Changed();          // the drawing changed (content, layers, background)
    void SelectionChanged();
    void ModifiedChanged(bool modified);
    void FileNameChanged(const QString &fileName);
    void UndoChanged();

private:
    QList<qint32> WithGroups(const QList<qint32> &ids) const;
    // Runs one edit on a copy of the content; when it reports a change the copy becomes the content and an
    // undo step.
    bool Edit(const std::function<bool(TDiagramContent &)> &edit);
    void Replace(const TDiagramContent &content);
    void DropStaleSelection();
    qint32 AddObject(TDiagramObject object);
    // Objects moved by delta would lie exactly on objects of the drawing.
    bool CoversEarlierCopy(const TDiagramObjects &objects, const QPointF &delta) const;
    static constexpr int kPasteSteps = 1000;

    TDiagramContent fContent;
    TDiagramStyle fDefaultStyle;
    QList<qint32> fSelection;
    std::vector<TDiagramContent> fHistory; // fHistory[fHistoryIndex] is the content
    int fHistoryIndex = 0;
    int fSavedIndex = 0; // history position of the last load or save, -1 when out of reach
    bool fModified = false;
    QString fFileName;
};

} // namespace sprout
