// The style of the grid tables: the application's style in everything but the colour of the grid lines.
// A style sheet would do the same, but it gives every table a style of its own, which is dear to make
// (the journal window has eleven tables) and slows every cell's painting with its rule look-ups.
#include "platform/grid/GridWidgets.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>

namespace sprout {
namespace {

// Handed out as an int by styleHint below; the table's grid painting reads that int back as a
// QRgb, so the colour's bit pattern must survive the cast.
const QRgb kGridLineColor = qRgb(0xE0, 0xE0, 0xE0);

// Forwards to the style in force at each call, so a later change of the application's style reaches the
// tables too; owns nothing.
class TGridLineStyle : public QStyle
{
public:
    // QStyle declares its drawing, metric and hint functions pure virtual, so each needs an
    // override here even though all but styleHint pass their arguments on unchanged.
    static QStyle *App() { return QApplication::style(); }

    // Polishing is left to the application's style, so a table given this style gets the same
    // palette and widget attributes as every other widget.
    void polish(QWidget *widget) override { App()->polish(widget); }
    void unpolish(QWidget *widget) override { App()->unpolish(widget); }
    void polish(QApplication *application) override { App()->polish(application); }
    void unpolish(QApplication *application) override { App()->unpolish(application); }
    void polish(QPalette &palette) override { App()->polish(palette); }
    // Text and pixmap placement come from the application's style, so the tables' captions line up
    // with those of other widgets.
    QRect itemTextRect(const QFontMetrics &metrics, const QRect &rect, int flags, bool enabled,
                       const QString &text) const override
    {
        return App()->itemTextRect(metrics, rect, flags, enabled, text);
    }
    QRect itemPixmapRect(const QRect &rect, int flags, const QPixmap &pixmap) const override
    {
        return App()->itemPixmapRect(rect, flags, pixmap);
    }
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole) const override
    {
        App()->drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }
    void drawItemPixmap(QPainter *painter, const QRect &rect, int alignment, const QPixmap &pixmap) const override
    {
        App()->drawItemPixmap(painter, rect, alignment, pixmap);
    }
    // The palette too is the application style's, so a table's default colours match the rest of
    // the window.
    QPalette standardPalette() const override { return App()->standardPalette(); }
    // While drawing, the application's style asks its own proxy for nested metrics and hints, not
    // this object, so the changed colour reaches only code that asks the widget's style itself,
    // such as the table's grid painting.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        App()->drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        App()->drawControl(element, option, painter, widget);
    }
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        return App()->subElementRect(element, option, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        App()->drawComplexControl(control, option, painter, widget);
    }
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &point,
                                     const QWidget *widget) const override
    {
        return App()->hitTestComplexControl(control, option, point, widget);
    }
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        return App()->subControlRect(control, option, sub, widget);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return App()->pixelMetric(metric, option, widget);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        return App()->sizeFromContents(type, option, size, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only this hint is answered here; every other hint, together with its returnData, comes
        // from the application's style.
        if (hint == SH_Table_GridLineColor)
            return static_cast<int>(kGridLineColor);
        return App()->styleHint(hint, option, widget, returnData);
    }
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const override
    {
        return App()->standardPixmap(pixmap, option, widget);
    }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        return App()->standardIcon(icon, option, widget);
    }
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override
    {
        return App()->generatedIconPixmap(mode, pixmap, option);
    }
    int layoutSpacing(QSizePolicy::ControlType first, QSizePolicy::ControlType second, Qt::Orientation orientation,
                      const QStyleOption *option, const QWidget *widget) const override
    {
        return App()->layoutSpacing(first, second, orientation, option, widget);
    }
};

} // namespace

// Callers get a pointer they do not own; QWidget::setStyle does not take ownership either.
QStyle *GridTableStyle()
{
    // One for all tables, made with the first and gone with the application.
    static QPointer<QStyle> style;
    // QPointer turns null if the style object is deleted, so a call after that makes a new one
    // instead of handing out a dangling pointer.
    if (!style) {
        style = new TGridLineStyle;
        // Parenting to qApp deletes the style together with the application object.
        style->setParent(qApp);
    }
    return style;
}

} // namespace sprout
