#pragma once

// The side panels of the scheme editor: the navigator (a miniature of the whole drawing with the frame of
// what the view shows), the layer manager and the block library panel. Each works on a view or a model it
// is given and keeps nothing of its own.

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramLibrary.h"
#include "platform/diagram/DiagramView.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sprout {

class TDiagramNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit TDiagramNavigator(QWidget *parent = nullptr);

    TDiagramView *View() const { return fView; }
    void SetView(TDiagramView *view);
    // The part of the drawing the miniature shows, and where the view's frame lies in widget pixels.
    QRectF ShownArea() const;
    QRectF ViewFrame() const;
    // The miniature without the frame, as the panel shows it; drawn anew only after the drawing changed.
    QPixmap Picture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPointF ToScene(const QPointF &widgetPoint) const;
    double Scale() const;
    void FollowDiagram();
    void DrawPicture(QPainter &painter) const;

    QPointer<TDiagramView> fView;
    QPointer<TDiagram> fDiagram; // whose changes clear the picture
    QPixmap fPicture;
};

class TDgrLayerManager : public QWidget
{
    Q_OBJECT

public:
    explicit TDgrLayerManager(QWidget *parent = nullptr);

    TDiagram *Diagram() const { return fDiagram; }
    void SetDiagram(TDiagram *diagram);
    QListWidget *List() const { return fList; }

    // The buttons' commands; names are asked through the runner.
    bool AddLayer();
    bool RenameLayer();
    bool DeleteLayer();

private:
    void Refill();
    void ItemChanged(QListWidgetItem *item);

    QPointer<TDiagram> fDiagram;
    QListWidget *fList;
    QPushButton *fAdd, *fRename, *fDelete;
    bool fFilling = false;
};

class TDgrLibraryManagerEditor : public QWidget
{
    Q_OBJECT

public:
    explicit TDgrLibraryManagerEditor(QWidget *parent = nullptr);

    void SetManager(TDgrLibraryManager *manager);
    TDgrLibraryManager *Manager() const { return fManager; }
    void SetDiagram(TDiagram *diagram) { fDiagram = diagram; }
    QTreeWidget *Tree() const { return fTree; }

    // The library and block of the current tree row (-1 when none).
    int CurrentLibrary() const;
    int CurrentItem() const;

    bool LoadLibraries();
    bool NewLibrary();
    bool DeleteCurrent();
    // Adds the diagram's selection to the current library under a name asked through the runner.
    bool AddSelection();

private:
    void Refill();

    QPointer<TDgrLibraryManager> fManager;
    QPointer<TDiagram> fDiagram;
    QTreeWidget *fTree;
    QPushButton *fLoad, *fNew, *fDelete;
};

} // namespace sprout
