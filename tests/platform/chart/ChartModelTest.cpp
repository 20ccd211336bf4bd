#include "platform/chart/ChartModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QSignalSpy>

using namespace sprout;

TEST(ChartModel, WindowsColoursAreBlueGreenRed)
{
    struct TCase
    {
        TChartColor win;
        QColor rgb;
    };
    const TCase cases[] = {
        {13369054, QColor(222, 254, 203)}, // pale green of the reminders
        {6908265, QColor(105, 105, 105)},  // crosshair grey
        {0x00C0C0C0, QColor(192, 192, 192)},
        {0x000000FF, QColor(255, 0, 0)},
        {0x00FF0000, QColor(0, 0, 255)},
        {0x0000FF00, QColor(0, 255, 0)},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(ChartColorToQColor(c.win), c.rgb) << c.win;
        EXPECT_EQ(QColorToChartColor(c.rgb), c.win) << c.win;
    }
    // Only the low three bytes carry the colour.
    EXPECT_EQ(ChartColorToQColor(0x1FFFFFFF), QColor(255, 255, 255));
}

// The crosshair writes a value between two points as the journal writes its values, not as a six-digit
// interpolation ("1,23457"): at most the crosshair's decimals, no trailing zeros, no "-0".
TEST(ChartModel, CrosshairValuesAreWrittenWithTheCrosshairsDecimals)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const TChartCrosshair journal{true, 0, TCrosshairType::FullSizeCrossHairAtCursor,
                                  TCrosshairValuePosition::AtCursor, 2};
    const struct
    {
        double Value;
        const char *Shown;
    } cases[] = {
        {1.2345678, "1,23"}, {40.5, "40,5"}, {2.0, "2"}, {25.25, "25,25"}, {0.004, "0"}, {-0.004, "0"}, {-3.456, "-3,46"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CrosshairValueText(c.Value, journal), QString::fromUtf8(c.Shown)) << c.Value;
    EXPECT_EQ(CrosshairValueText(1.2345678, TChartCrosshair{}), QStringLiteral("1,23457"));
    QLocale::setDefault(before);
}

TEST(ChartModel, NewPaneIsUnconfigured)
{
    TChartView view;
    const TChartPane &pane = view.AddPane();
    EXPECT_TRUE(pane.Title.Text.isEmpty());
    EXPECT_EQ(pane.Title.Size, 0);
    EXPECT_TRUE(pane.XAxis.Text.isEmpty());
    EXPECT_TRUE(pane.YAxis.Text.isEmpty());
    EXPECT_FALSE(pane.XGrid.Visible);
    EXPECT_FALSE(pane.YGrid.Visible);
    EXPECT_FALSE(pane.Crosshair.Visible);
    EXPECT_FALSE(pane.Navigator.Visible);
    EXPECT_TRUE(pane.Series.isEmpty());
    const TChartSeries series;
    EXPECT_TRUE(series.Visible);
    EXPECT_TRUE(series.YAutoRange);
    EXPECT_EQ(series.Marker.Shape, TChartMarkerShape::None);
}

TEST(ChartModel, RedrawReplacesPaneZeroAndSignalsOncePerBracket)
{
    TChartView view;
    QSignalSpy changed(&view, &TChartView::Changed);
    EXPECT_FALSE(view.DeletePane(0));
    EXPECT_EQ(view.EditPane(0), nullptr);
    EXPECT_EQ(changed.count(), 0);

    // A drawing as the engine makes it: drop the first pane, add one, configure it in one update.
    for (int drawing = 0; drawing < 3; ++drawing) {
        changed.clear();
        view.DeletePane(0);
        view.AddPane();
        {
            TChartUpdate update(view);
            TChartPane *pane = view.EditPane(0);
            ASSERT_NE(pane, nullptr);
            pane->Title.Text = QString::number(drawing);
            {
                TChartUpdate inner(view);
                TChartSeries &s = view.EditPane(0)->AddSeries();
                s.AddXYPoint(5, 1.5);
                s.AddXYPoint(2, 2.5);
                s.AddXYPoint(2, 3.5);
            }
            EXPECT_EQ(changed.count(), drawing == 0 ? 1 : 2) << "only the delete and the add so far";
        }
        EXPECT_EQ(changed.count(), drawing == 0 ? 2 : 3);
        ASSERT_EQ(view.PaneCount(), 1);
        EXPECT_EQ(view.Pane(0)->Title.Text, QString::number(drawing));
        ASSERT_EQ(view.Pane(0)->Series.size(), 1);
        // The view keeps points as given: keeping them sorted is the chart store's business.
        EXPECT_EQ(view.Pane(0)->Series[0].Points,
                  QList<TChartPoint>({{5, 1.5}, {2, 2.5}, {2, 3.5}}));
    }

    // A change outside a bracket reaches the views once control is back in the event loop.
    changed.clear();
    view.EditPane(0)->Crosshair.Visible = true;
    view.EditPane(0)->XGrid.Visible = true;
    EXPECT_EQ(changed.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);

    // An unbalanced close does nothing.
    view.EndUpdate();
    EXPECT_FALSE(view.IsUpdating());
}
