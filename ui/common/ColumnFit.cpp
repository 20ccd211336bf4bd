/*
 * Measures column widths with the application's current style and fonts, so that texts and
 * pictures are not cut. FittedComboWidth sizes every combo item the way a view cell of the table
 * font would be sized, adds one pixel for the grid line, and also asks a temporary combo box
 * holding the same items for its content-sized hint; the largest of these wins. FittedCaptionWidth
 * sizes the caption as a header section would. Neither result ever falls below the column's own
 * Width.
 */
#include "ui/common/ColumnFit.h"

#include "platform/grid/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace sprout {

int FittedComboWidth(const TGridColumn &column)
{
    // The grid's tables draw with the table font and the application style, the item pictures at the
    // small icon size, and keep one pixel of every cell for the grid line.
    QStyle *style = QApplication::style();
    const QFont font = QApplication::font("QTableView");
    const int side = style->pixelMetric(QStyle::PM_SmallIconSize);
    constexpr int kGridLine = 1;

    QComboBox editor;
    editor.setFont(font);
    editor.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    int width = column.Width;
    for (const TGridComboItem &item : column.ComboItems) {
        // A negative or out-of-range ImageIndex gives an empty icon, so that item is measured as
        // text only, with no room kept for a picture.
        const QIcon icon = item.ImageIndex >= 0 && item.ImageIndex < column.Images.size()
                               ? column.Images.at(item.ImageIndex)
                               : QIcon();
        QStyleOptionViewItem cell;
        cell.font = font;
        cell.fontMetrics = QFontMetrics(font);
        cell.text = item.Text;
        cell.features = QStyleOptionViewItem::HasDisplay;
        if (!icon.isNull()) {
            cell.features |= QStyleOptionViewItem::HasDecoration;
            cell.icon = icon;
            cell.decorationSize = QSize(side, side);
        }
        cell.decorationPosition = QStyleOptionViewItem::Left;
        cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // For example, if the style needs 117 pixels for an item's cell, the width becomes at
        // least 118 with the grid line.
        width = std::max(width, style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize()).width() + kGridLine);
        editor.addItem(icon, item.Text);
    }
    // With AdjustToContents the combo's hint fits its widest item and also counts the editor's own
    // frame and drop-down arrow, which the cell sizes leave out.
    return std::max(width, editor.sizeHint().width());
}

int FittedCaptionWidth(const TGridColumn &column)
{
    QStyleOptionHeader header;
    header.text = column.Caption;
    header.fontMetrics = QFontMetrics(QApplication::font("QHeaderView"));
    const QSize needed = QApplication::style()->sizeFromContents(QStyle::CT_HeaderSection, &header, QSize());
    return std::max(column.Width, needed.width());
}

} // namespace sprout
