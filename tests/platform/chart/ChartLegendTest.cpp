#include "platform/chart/ChartDrawingWidget.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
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

// The crosshair over a feeding chart of thirty fertilisers names every value at the cursor: the lines that a
// short chart cannot hold one under another stand in further columns, and the whole box stays inside the
// chart (it ran off the top, the X and the first fertilisers' values with it).
TEST(ChartCrosshair, EveryValueAtTheCursorStaysInsideTheChart)
{
    TChartPane pane;
    pane.XAxis.Text = QStringLiteral(u"ось X");
    pane.XRange = {0, 30};
    pane.Crosshair = {true, 6908265, TCrosshairType::FullSizeCrossHairAtCursor, TCrosshairValuePosition::AtCursor};
    for (int i = 0; i < 30; ++i) {
        TChartSeries &s = pane.AddSeries();
        s.LegendText = QStringLiteral(u"Удобрение %1").arg(i);
        s.Color = s.LineColor = TChartColor(0x00102030u + quint32(i) * 0x00040608u);
        for (int x = 1; x <= 30; ++x)
            s.AddXYPoint(x, (x % 3) * 0.05 * i);
    }
    TChartDrawingWidget drawing(nullptr, [&pane] { return &pane; });
    drawing.resize(1100, 420);
    drawing.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drawing));
    QTest::qWait(20);
    auto *canvas = drawing.findChild<QChartView *>();
    ASSERT_NE(canvas, nullptr);
    const QRectF plot = drawing.Chart()->plotArea();
    const QRectF bounds = canvas->mapToScene(canvas->viewport()->rect()).boundingRect();

    // The cursor low on the plot, then high on it, near the right edge.
    for (const QPointF at : {QPointF(plot.left() + plot.width() * 0.3, plot.bottom() - 5),
                             QPointF(plot.right() - 10, plot.top() + 5)}) {
        const QPoint cursor = canvas->mapFromScene(at);
        QTest::mouseMove(canvas->viewport(), cursor);
        QTest::qWait(20);
        const TChartDrawingWidget::TCrosshairBox box = drawing.CrosshairBox(cursor);
        ASSERT_EQ(box.Lines.size(), 31);
        EXPECT_TRUE(box.Lines.first().startsWith(QStringLiteral("X: ")));
        EXPECT_TRUE(bounds.contains(box.Frame)) << box.Frame.top() << " " << box.Frame.bottom();
        const QFontMetrics fm(canvas->font());
        for (int i = 0; i < box.Lines.size(); ++i) {
            EXPECT_TRUE(box.Frame.contains(box.Places[i])) << i;
            EXPECT_GE(box.Places[i].width(), fm.horizontalAdvance(box.Lines[i])) << i;
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(box.Places[i].intersects(box.Places[j])) << i << " " << j;
        }
        // And that box is the one drawn.
        const QImage shown = canvas->viewport()->grab().toImage();
        const QPoint inside = canvas->mapFromScene(box.Frame.topLeft() + QPointF(2, 2));
        const QColor fill(shown.pixel(inside)); // the pale yellow box, nearly opaque
        EXPECT_TRUE(fill.red() > 240 && fill.green() > 240 && fill.blue() > 200 && fill.blue() < 240) << fill.name().toStdString();
    }
}
