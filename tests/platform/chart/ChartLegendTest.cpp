#include "platform/chart/ChartDrawingWidget.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QLegend>
#include <QTest>

using namespace sprout;

// With many series (a feeding chart of thirty fertilisers) every legend entry still shows its colour and its
// whole name: the entries take as many rows as they need, none over another.
TEST(ChartLegend, NamesEverySeriesInAsManyRowsAsNeeded)
{
    TChartPane pane;
    pane.XAxis.Text = QStringLiteral(u"День");
    for (int i = 0; i < 30; ++i) {
        TChartSeries &s = pane.AddSeries();
        s.LegendText = QStringLiteral(u"Удобрение %1").arg(i + 1);
        s.Color = s.LineColor = TChartColor(0x00102030u + quint32(i) * 0x00040608u);
        s.AddXYPoint(1, i);
    }
    TChartDrawingWidget drawing(nullptr, [&pane] { return &pane; });
    drawing.resize(900, 500);
    drawing.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drawing));
    QTest::qWait(20);
    EXPECT_FALSE(drawing.Chart()->legend()->isVisible()); // Qt's own one-row legend would cut the names

    auto *legend = static_cast<TChartLegendStrip *>(drawing.findChild<QWidget *>(QStringLiteral("ChartLegend")));
    ASSERT_NE(legend, nullptr);
    ASSERT_TRUE(legend->isVisible());
    const QList<TChartLegendStrip::TEntry> entries = legend->Entries();
    ASSERT_EQ(entries.size(), 30);
    const QFontMetrics fm(legend->font());
    for (int i = 0; i < entries.size(); ++i) {
        const TChartLegendStrip::TEntry &e = entries[i];
        EXPECT_EQ(e.Caption, pane.Series[i].LegendText) << i;
        EXPECT_GE(e.Text.width(), fm.horizontalAdvance(e.Caption)) << i;
        EXPECT_EQ(e.Color, ChartColorToQColor(pane.Series[i].LineColor)) << i;
        EXPECT_TRUE(legend->rect().contains(e.Mark) && legend->rect().contains(e.Text)) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(e.Text.united(e.Mark).intersects(entries[j].Text.united(entries[j].Mark))) << i << " " << j;
    }
    EXPECT_GT(entries.last().Text.top(), entries.first().Text.top()); // more than one row
    // The chart keeps most of the height; in a small window, room enough for its axis labels, the legend
    // scrolling its further rows.
    EXPECT_GT(drawing.Chart()->size().height(), drawing.height() / 2);
    drawing.resize(500, 200);
    QTest::qWait(20);
    EXPECT_GE(drawing.Chart()->size().height(), 180);
    EXPECT_GT(legend->height(), legend->parentWidget()->height()); // scrolled in its area
}
