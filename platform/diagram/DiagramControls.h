#pragma once

// The object palette (the block buttons by category) and the selectors of the editor's second toolbar: each
// selector shows the property of the selection and sets it on the selection (or on what is drawn next).

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramView.h"

#include <QComboBox>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class QToolButton;

namespace sprout {

// One entry of the palette.
struct TDiagramPaletteEntry
{
    QString Category;
    TDiagramTool Tool;
    QString Hint;
};

// The categories and tools the palette offers, in order; a category may be empty.
const QList<TDiagramPaletteEntry> &DiagramPalette();
QStringList DiagramPaletteCategories();

class TDiagramButtons : public QWidget
{
    Q_OBJECT

public:
    explicit TDiagramButtons(QWidget *parent = nullptr);

    void SetView(TDiagramView *view);
    // Builds the buttons: one vertical column, a header per category (empty categories too), hints shown.
    void Fill();
    void ExpandAll();
    QList<QToolButton *> Buttons() const { return fButtons; }
    QList<QToolButton *> Headers() const { return fHeaders; }

private:
    QPointer<TDiagramView> fView;
    QVBoxLayout *fColumn;
    QList<QToolButton *> fButtons;
    QList<QToolButton *> fHeaders;
    QList<QWidget *> fGroups;
};

// A selector of one property: a combo box of values (with pictures). Colour selectors end with an entry for
// more colours, which announces ExtraColorsRequested; the chosen colour is then given with SetColor.
class TDiagramSelector : public QComboBox
{
    Q_OBJECT

public:
    TDiagramSelector(TDiagramProperty property, const QString &caption, QWidget *parent = nullptr);

    TDiagramProperty Property() const { return fProperty; }
    QString Caption() const { return fCaption; }
    void SetDiagram(TDiagram *diagram);
    // Colour selectors: the selector's colour becomes the given one and is applied.
    void SetColor(const QColor &color);
    QColor Color() const { return fColor; }
    bool IsColorSelector() const;
    // Applies the value of an entry (as a click on it does).
    void Choose(int index);

signals:
    void ExtraColorsRequested();

private:
    void Show();
    void Apply(const QVariant &value);

    TDiagramProperty fProperty;
    QString fCaption;
    QPointer<TDiagram> fDiagram;
    QColor fColor;
    bool fShowing = false;
};

// The whole set of selectors of the editor, by property.
QList<TDiagramSelector *> MakeDiagramSelectors(QWidget *parent);

} // namespace sprout
