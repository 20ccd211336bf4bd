// The plant grid's sex column: every value shows whole beside its picture, in whatever font the program has.
#include "ui/common/ProjectGrids.h"

#include "engine/engine/JournalColumns.h"
#include "platform/grid/GridModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionViewItem>

using namespace sprout;

TEST(PlantGrid, TheSexColumnShowsEveryValueWholeBesideItsPicture)
{
    const QFont programFont = QApplication::font();
    QFont large = programFont;
    large.setPointSizeF(programFont.pointSizeF() * 1.6);
    QStyle *style = QApplication::style();
    const int side = style->pixelMetric(QStyle::PM_SmallIconSize);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1; // each side of a cell's text
    int programWidth = 0;
    for (const QFont &font : {programFont, large}) {
        SCOPED_TRACE(font.toString().toStdString());
        QApplication::setFont(font);
        TGridTableView view;
        DesignPlantsGrid(view);
        const TGridColumn &sex = view.Column(journalcols::kPlantGender);
        ASSERT_EQ(sex.Kind, TGridColumnKind::PictureCombo);
        ASSERT_EQ(sex.ComboItems.size(), 4);
        const QFontMetrics metrics(QApplication::font("QTableView"));
        for (const TGridComboItem &item : sex.ComboItems) {
            SCOPED_TRACE(item.Text.toStdString());
            EXPECT_GE(sex.Width, metrics.horizontalAdvance(item.Text) + side);
            // Where the style sets the text in the drawn cell (the grid line takes a pixel): room for all of it.
            QStyleOptionViewItem cell;
            cell.rect = QRect(0, 0, sex.Width - 1, 21);
            cell.font = QApplication::font("QTableView");
            cell.fontMetrics = metrics;
            cell.text = item.Text;
            cell.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
            ASSERT_GE(item.ImageIndex, 0);
            cell.icon = sex.Images.at(item.ImageIndex);
            cell.decorationSize = QSize(side, side);
            cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell);
            EXPECT_GE(text.width() - 2 * margin, metrics.horizontalAdvance(item.Text));
        }
        // A project's layout stored while the column was 110 pixels wide does not cut the values again.
        EXPECT_EQ(sex.MinWidth, sex.Width);
        if (font == programFont)
            programWidth = sex.Width;
        else
            EXPECT_GT(sex.Width, programWidth); // measured, not a fixed number
    }
    QApplication::setFont(programFont);
}

TEST(PlantGrid, TheFeedingChartsPlantListShowsItsCaptionsWhole)
{
    TGridTableView view(QStringLiteral("cxGridTableView4"));
    DesignWateringPlantsGrid(view);
    const QFontMetrics fm(QApplication::font("QHeaderView"));
    const int margins = 2 * QApplication::style()->pixelMetric(QStyle::PM_HeaderMargin);
    for (int c = 0; c < view.ColumnCount(); ++c)
        EXPECT_GE(view.Column(c).Width, fm.horizontalAdvance(view.Column(c).Caption) + margins)
            << qPrintable(view.Column(c).Caption);
}
