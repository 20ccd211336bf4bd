#include "platform/dialogs/TitleWidth.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace sprout {

int TitleBarWidth(const QString &title)
{
    // The window manager's icon, iconify, maximise and close buttons with the bar's margins.
    constexpr int kTitleBarFurniture = 110;
    QFont font = QApplication::font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(title) + kTitleBarFurniture;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? std::min(width, screen->availableGeometry().width()) : width;
}

void FitWidthToTitle(QWidget &window)
{
    const int need = TitleBarWidth(window.windowTitle());
    // A strut of that width in the window's own layout: a fixed-size layout (most dialogs) or a message box
    // sizes the window from its layout and would undo a minimum width set on the window.
    QLayout *layout = window.layout();
    if (layout) {
        const QMargins margins = layout->contentsMargins();
        const int strutWidth = std::max(0, need - margins.left() - margins.right());
        // A dialog shown again keeps its strut, sized for its title then.
        const char *const kStrut = "sproutTitleStrut";
        auto *strut = reinterpret_cast<QSpacerItem *>(window.property(kStrut).value<quintptr>());
        if (strut && layout->indexOf(strut) >= 0) {
            strut->changeSize(strutWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            layout->invalidate();
            return;
        }
        auto *box = qobject_cast<QBoxLayout *>(layout);
        const bool vertical =
            box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop);
        auto *grid = qobject_cast<QGridLayout *>(layout);
        if (grid || vertical) {
            strut = new QSpacerItem(strutWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            if (grid)
                grid->addItem(strut, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
            else
                box->addItem(strut);
            window.setProperty(kStrut, QVariant::fromValue(reinterpret_cast<quintptr>(strut)));
            return;
        }
    }
    window.setMinimumWidth(std::max(window.minimumWidth(), need));
}

} // namespace sprout
