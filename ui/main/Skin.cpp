#include "ui/main/Skin.h"
#include "platform/grid/GridWidgets.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

// The icon lives in this library's resources, which a static link would otherwise drop.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace sprout {

QPalette DarkGreyPalette()
{
    QPalette p;
    const QColor window(0x44, 0x44, 0x44), base(0x33, 0x33, 0x33), text(0xEE, 0xEE, 0xEE);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x2B, 0x57, 0x9A));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x6F, 0xA8, 0xDC));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    // Hints in empty fields say why a field takes nothing; Qt's own grey for them hardly shows on the dark base.
    p.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
    return p;
}

QByteArray ApplicationIconSvg()
{
    InitIconResources();
    QFile file(QStringLiteral(":/icons/sprouthold.svg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QIcon ApplicationIcon()
{
    InitIconResources();
    return QIcon(QStringLiteral(":/icons/sprouthold.svg"));
}

TSkinStyle::TSkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    // Items of the item views are Fusion's but for their indicators: the tables may draw their text.
    setProperty(kStyleDrawsItemsAsBase, true);
}

namespace {

// A standard icon of the base style, asked for the first time something needs its pictures or sizes.
class TDeferredStandardIcon : public QIconEngine
{
public:
    TDeferredStandardIcon(QStyle *style, QStyle::StandardPixmap which, const QStyleOption *option,
                          const QWidget *widget)
        : fStyle(style), fWhich(which), fWidget(const_cast<QWidget *>(widget))
    {
        if (option) {
            fOption = *option; // the common part (direction, state, palette) outlives the call
            fHasOption = true;
        }
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    QString key() const override { return QStringLiteral("TDeferredStandardIcon"); }
    QIconEngine *clone() const override
    {
        auto *copy = new TDeferredStandardIcon(fStyle, fWhich, fHasOption ? &fOption : nullptr, fWidget);
        copy->fIcon = fIcon;
        copy->fRead = fRead;
        return copy;
    }

private:
    const QIcon &Icon()
    {
        if (!fRead) {
            fRead = true;
            if (fStyle)
                fIcon = fStyle->standardIcon(fWhich, fHasOption ? &fOption : nullptr, fWidget);
        }
        return fIcon;
    }

    QPointer<QStyle> fStyle;
    QStyle::StandardPixmap fWhich;
    QPointer<QWidget> fWidget; // gone by the time of the first use: read without it
    QStyleOption fOption;
    bool fHasOption = false;
    QIcon fIcon;
    bool fRead = false;
};

} // namespace

QIcon TSkinStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    // An option lives only for the call, and a style may read more of it than its common part: icons asked
    // for with one are read at once, except the toolbars' extension arrows, which only follow the direction
    // and which every toolbar asks for as it is made.
    const bool toolbarArrow =
        standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton;
    if ((option && !toolbarArrow) || !baseStyle())
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    return QIcon(new TDeferredStandardIcon(baseStyle(), standardIcon, option, widget));
}

void TSkinStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item || (item->state & State_Enabled)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem dimmed = *item;
    const QColor text = item->palette.color(QPalette::Disabled, QPalette::Text);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            dimmed.palette.setColor(group, role, text);
    QProxyStyle::drawControl(element, &dimmed, painter, widget);
}

int TSkinStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    if (hint == SH_EtchDisabledText)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void TSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const bool check = element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck;
    const bool radio = element == PE_IndicatorRadioButton;
    if (!check && !radio) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool enabled = option->state & State_Enabled;
    const bool focused = option->state & State_HasFocus;
    const bool on = option->state & State_On;
    const bool partial = option->state & State_NoChange;
    // Light frame and mark on a well that is darker than both row colours. A row of a light colour of its own
    // (the journal's today, its cells hand a light base) gets the light kind: dark frame and mark on white, as
    // a dark well there shows as a black square whether ticked or not.
    const bool lightRow = option->palette.base().color().lightness() > 160;
    const QColor frame = !enabled ? (lightRow ? QColor(0x70, 0x70, 0x70) : QColor(0x78, 0x78, 0x78))
                         : focused ? (lightRow ? QColor(0x2B, 0x57, 0x9A) : QColor(0x8C, 0xC4, 0xFF))
                                   : (lightRow ? QColor(0x50, 0x50, 0x50) : QColor(0xC8, 0xC8, 0xC8));
    const QColor well = lightRow ? QColor(Qt::white) : QColor(0x22, 0x22, 0x22);
    const QColor mark = enabled ? (lightRow ? QColor(0x10, 0x10, 0x10) : QColor(0xF4, 0xF4, 0xF4))
                                : (lightRow ? QColor(0x80, 0x80, 0x80) : QColor(0x90, 0x90, 0x90));

    const int side = qMin(option->rect.width(), option->rect.height()) - 1;
    const QRectF box(option->rect.x() + (option->rect.width() - side) / 2.0 + 0.5,
                     option->rect.y() + (option->rect.height() - side) / 2.0 + 0.5, side - 1, side - 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(frame, 1.6));
    painter->setBrush(well);
    if (radio) {
        painter->drawEllipse(box);
        if (on) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(mark);
            const qreal inset = box.width() * 0.28;
            painter->drawEllipse(box.adjusted(inset, inset, -inset, -inset));
        }
    } else {
        painter->drawRoundedRect(box, 2, 2);
        if (partial) {
            painter->fillRect(box.adjusted(3, box.height() / 2 - 1, -3, -box.height() / 2 + 1), mark);
        } else if (on) {
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.74);
            tick.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.28);
            painter->setPen(QPen(mark, qMax<qreal>(1.6, box.width() / 7), Qt::SolidLine, Qt::RoundCap,
                                 Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(tick);
        }
    }
    painter->restore();
}

void ApplySkin()
{
    QApplication::setStyle(new TSkinStyle);
    QApplication::setPalette(DarkGreyPalette());
    QApplication::setWindowIcon(ApplicationIcon());
    // An empty display name: the platform would otherwise add " — <program>" to every window title.
    QGuiApplication::setApplicationDisplayName(QString(QLatin1String("")));
}

} // namespace sprout
