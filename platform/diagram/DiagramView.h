#pragma once

// The diagram control: shows a TDiagram on a graphics view with rulers, snap grid, pages and zoom, and turns
// mouse and keyboard input into the model's operations (select, move, resize, draw blocks and lines, edit
// text in place, drop library blocks). It holds view settings only; the drawing is the model's.

#include "platform/diagram/Diagram.h"

#include <QGraphicsView>
#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

#include <QMenu>
class QPlainTextEdit;
class QPagedPaintDevice;

namespace sprout {

class TDiagramRuler;
class TDiagramItem;

// The clipboard and drag-and-drop format of objects: a diagram fragment.
inline constexpr char kDiagramFragmentMime[] = "application/x-sprouthold-diagram-fragment";

enum class TGridStyle { Dots, Lines, Ruler };
enum class TWheelMode { Vertical, Horizontal, Zoom };
enum class TDragStyle { Shape, Outline };
enum class THandlesStyle { Default, Visio };

// What a press on empty paper draws: nothing (select), a block of a shape, or a line of a kind.
struct TDiagramTool
{
    enum TKind { Select, Block, Line } Kind = Select;
    TDiagramShape Shape = TDiagramShape::Rectangle;
    TLineKind LineKind = TLineKind::Straight;
    QString Name; // the palette's name of the tool
};

class TDiagramView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit TDiagramView(QWidget *parent = nullptr);
    ~TDiagramView() override;

    // The model shown; not owned. A view made without one uses a model of its own.
    TDiagram *Diagram() const { return fDiagram; }
    void SetDiagram(TDiagram *diagram);

    // Rulers and grid.
    bool LeftRulerVisible() const { return fLeftRuler; }
    void SetLeftRulerVisible(bool on);
    bool TopRulerVisible() const { return fTopRuler; }
    void SetTopRulerVisible(bool on);
    bool ShowCrossIndicators() const { return fCrossIndicators; }
    void SetShowCrossIndicators(bool on);
    bool GridVisible() const { return fGridVisible; }
    void SetGridVisible(bool on);
    TGridStyle GridStyle() const { return fGridStyle; }
    void SetGridStyle(TGridStyle style);
    QColor GridColor() const { return fGridColor; }
    void SetGridColor(const QColor &color);
    bool SnapToGrid() const { return fSnap; }
    void SetSnapToGrid(bool on) { fSnap = on; }
    bool SnapToRuler() const { return fSnapToRuler; }
    void SetSnapToRuler(bool on);
    double GridStep() const; // drawing units between snap lines
    QPointF Snap(const QPointF &point) const;

    // Wheel, zoom, pages.
    TWheelMode WheelMode() const { return fWheelMode; }
    void SetWheelMode(TWheelMode mode) { fWheelMode = mode; }
    bool WheelZoom() const { return fWheelZoom; }
    void SetWheelZoom(bool on) { fWheelZoom = on; }
    int Zoom() const { return fZoom; } // percent
    void SetZoom(int percent);
    static const QList<int> &ZoomSteps(); // the zoom box's steps
    bool PageLinesVisible() const { return fPageLines; }
    void SetPageLinesVisible(bool on);
    QRectF PagesRect() const; // the pages the drawing covers

    // Mouse behaviour.
    TDragStyle DragStyle() const { return fDragStyle; }
    void SetDragStyle(TDragStyle style) { fDragStyle = style; }
    THandlesStyle HandlesStyle() const { return fHandlesStyle; }
    void SetHandlesStyle(THandlesStyle style);
    bool AutomaticNodes() const { return fAutomaticNodes; }
    void SetAutomaticNodes(bool on);
    bool ReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool on);

    // The tool of the next press; back to Select after one object is drawn.
    const TDiagramTool &Tool() const { return fTool; }
    void SetTool(const TDiagramTool &tool);

    void SetContextMenu(QMenu *menu) { fContextMenu = menu; }

    // Commands.
    void CutToClipboard();
    void CopyToClipboard() const;
    bool PasteFromClipboard();
    void CopyAsPicture() const;
    bool EditText(); // the first selected object's text, in place
    // A text being typed in place goes into the drawing now (buttons that take no focus end no typing).
    void CommitTextEdit() { FinishTextEdit(true); }
    bool LoadBackgroundPicture();
    void PrintTo(QPagedPaintDevice &printer) const;
    void Print();
    void PrintPreview();
    void PageSetup();

    // The view's picture of an area of the drawing (for tests and the navigator).
    QRectF VisibleSceneRect() const;
    void CenterOnScene(const QPointF &point);

signals:
    void ZoomChanged(int percent);
    void ToolChanged();
    void SettingsChanged();
    void ViewportMoved(); // scrolled, zoomed or resized
    void CursorMoved(const QPointF &scenePoint);
    void ErrorShown(const QString &text);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class TDrag { None, Rubber, Move, Resize, Insert, Connect, LineEnd };

    void SyncItems();
    void UpdateSceneRect();
    void PlaceRulers();
    void UpdateRulers();
    int HandleAt(const QPointF &scenePoint) const; // 0..7 of the single selected block, -1 none
    std::optional<bool> LineEndAt(const QPointF &scenePoint) const; // start or end of the selected line
    QList<QRectF> HandleRects(const QRectF &rect) const;
    TLineEnd EndAt(const QPointF &scenePoint, qint32 except = 0) const;
    void FinishTextEdit(bool keep);
    void ShowError(const QString &text);

    TDiagram *fDiagram = nullptr;
    TDiagram *fOwnDiagram = nullptr;
    QGraphicsScene *fScene = nullptr;
    QHash<qint32, TDiagramItem *> fItems;
    TDiagramRuler *fLeft = nullptr;
    TDiagramRuler *fTop = nullptr;
    QPointer<QMenu> fContextMenu;
    QPlainTextEdit *fTextEditor = nullptr;
    qint32 fTextObject = 0;

    bool fLeftRuler = true, fTopRuler = true, fCrossIndicators = true;
    bool fGridVisible = true, fSnap = true, fSnapToRuler = true;
    TGridStyle fGridStyle = TGridStyle::Ruler;
    QColor fGridColor = QColor(192, 192, 192);
    TWheelMode fWheelMode = TWheelMode::Vertical;
    bool fWheelZoom = true;
    int fZoom = 100;
    bool fPageLines = true;
    TDragStyle fDragStyle = TDragStyle::Shape;
    THandlesStyle fHandlesStyle = THandlesStyle::Visio;
    bool fAutomaticNodes = false;
    bool fReadOnly = false;
    TDiagramTool fTool;

    TDrag fDrag = TDrag::None;
    QPointF fPressPoint, fDragPoint;
    int fHandle = -1;
    bool fDragStart = true; // which end of a line is dragged
    qint32 fDragObject = 0; // the block whose handle, or the line whose end, is dragged
    QPointF fGripPoint;     // where the press was (a resize keeps the opposite corner in fPressPoint)
    qint32 fHover = 0;
    QPointF fCursor;
    bool fCursorInside = false;
};

// Asks for a picture file under caption and hands its bytes to apply; a file that cannot be read, or that apply
// refuses, is told through showError with the file's path. True when apply took the picture.
bool ChooseDiagramPicture(QWidget *parent, const QString &caption,
                          const std::function<bool(const QByteArray &, QString *)> &apply,
                          const std::function<void(const QString &)> &showError);

} // namespace sprout
