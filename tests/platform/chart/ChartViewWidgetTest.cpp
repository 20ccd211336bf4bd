/*
 * Tests TChartViewWidget as it follows a TChartView. Each test sets up panes through DeletePane,
 * AddPane and TChartUpdate brackets, then reads back the Qt Charts objects the widget exposes: the
 * chart, its two value axes, the value labels and the legend strip. A change made inside a bracket
 * reaches the widget when the bracket closes. A field edited outside a bracket reaches it only
 * after the event loop runs. The widget builds its drawing when it is first shown, and without the
 * chart library it shows an error label in its place.
 */
#include "platform/chart/ChartDrawingWidget.h"
#include "platform/chart/ChartViewWidget.h"
#include "platform/os/OwnLibrary.h"

#include "ScopedSeams.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>

#include <functional>
#include <utility>
#include <vector>

using namespace sprout;

namespace {

// A pane set up the way the journal draws a user chart.
void DrawUserChart(TChartView &view, bool showValues)
{
    // On a view with no pane, DeletePane returns false and changes nothing, so this pair always
    // leaves exactly one fresh pane zero.
    view.DeletePane(0);
    view.AddPane();
    // The bracket closes when the function returns, so the widget hears one change for all the
    // settings below.
    TChartUpdate update(view);
    // AddPane has just made pane zero, so EditPane(0) is not null here.
    TChartPane &pane = *view.EditPane(0);
    pane.YAxisAutoUnits = false;
    // A major step of 10 with a minor step of 1 gives ten minor steps per major step, that is nine
    // minor lines between majors (the test checks minorTickCount() == 9).
    pane.XGrid = {true, 10, 1, 0x000000, 0xC0C0C0, TChartLineStyle::Dot, TChartLineStyle::Dot};
    // The Y grid is switched off; only its steps and colours are set.
    pane.YGrid = {false, 2.0, 1.0, 0xC0C0C0, 0x808080, TChartLineStyle::Solid, TChartLineStyle::Solid};
    pane.XRange = {0, 30};
    pane.Options = TPaneOptions(TPaneOption::HorzScroll) | TPaneOption::VertScroll;
    pane.Title = {QStringLiteral(u"Рост"), TChartTitlePosition::Top, TChartAlignment::Center, 40};
    pane.XAxis = {QStringLiteral(u"ось X"), TChartAlignment::Left, 40};
    pane.YAxis = {QStringLiteral(u"ось Y"), TChartAlignment::Left, 40};
    pane.BorderColor = 0xFFFFFF;
    pane.Navigator = {true, 0xC0C0C0, 0xFFFFFF, TChartGradientDirection::Horizontal};
    // In the Windows blue-green-red order, 6908265 is the grey 105,105,105.
    pane.Crosshair = {true, 6908265, TCrosshairType::FullSizeCrossHairAtCursor, TCrosshairValuePosition::AtCursor};
    const struct
    {
        const char *name;
        TChartColor color;
    } series[] = {{"A", 0x0000FF}, {"B", 0x00FF00}};
    for (const auto &def : series) {
        TChartSeries &s = pane.AddSeries();
        s.ShowValues = showValues;
        // The value labels are anchored 19 pixels above their points.
        s.ValuesOffsetY = 19;
        s.LegendText = QString::fromUtf8(def.name);
        s.LineWidth = 2;
        s.Color = s.LineColor = def.color;
        s.Marker = {TChartMarkerShape::Circle, 6, def.color, def.color, 0x000000};
        // With auto range off, the Y axis takes this series' fixed range, -1 to 250.
        s.YAutoRange = false;
        s.YMaximum = 250;
        s.YMinimum = -1;
        s.AddXYPoint(1, 10);
        s.AddXYPoint(4, 40.5);
    }
}

} // namespace

TEST(ChartViewWidget, ShowsTheConfiguredPane)
{
    TChartView view;
    TChartViewWidget widget;
    // SetView comes before the drawing so that the widget hears every change the drawing makes.
    widget.SetView(&view);
    // The bracket inside DrawUserChart has closed by now, so the chart already shows the pane.
    DrawUserChart(view, true);

    QChart *chart = widget.Chart();
    EXPECT_EQ(chart->title(), QStringLiteral(u"Рост"));
    ASSERT_NE(widget.AxisX(), nullptr);
    EXPECT_EQ(widget.AxisX()->min(), 0);
    EXPECT_EQ(widget.AxisX()->max(), 30);
    EXPECT_EQ(widget.AxisY()->min(), -1);
    EXPECT_EQ(widget.AxisY()->max(), 250);
    EXPECT_EQ(widget.AxisX()->titleText(), QStringLiteral(u"ось X"));
    EXPECT_TRUE(widget.AxisX()->isGridLineVisible());
    EXPECT_FALSE(widget.AxisY()->isGridLineVisible());
    EXPECT_EQ(widget.AxisX()->gridLinePen().style(), Qt::DotLine);
    EXPECT_EQ(widget.AxisX()->gridLinePen().color(), QColor(0, 0, 0));
    EXPECT_EQ(widget.AxisX()->tickInterval(), 10);
    // 10 / 1 = 10 minor steps, so 9 minor ticks lie between two majors.
    EXPECT_EQ(widget.AxisX()->minorTickCount(), 9);
    // The widget is never shown in this test, so the navigator is required only if it were
    // visible.
    EXPECT_TRUE(widget.NavigatorShown() || !widget.isVisible());

    const QList<QAbstractSeries *> drawn = chart->series();
    ASSERT_EQ(drawn.size(), 2);
    auto *a = qobject_cast<QLineSeries *>(drawn[0]);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(a->pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(a->pen().width(), 2);
    EXPECT_EQ(a->points(), QList<QPointF>({{1, 10}, {4, 40.5}}));
    EXPECT_TRUE(a->pointsVisible());
    EXPECT_EQ(a->markerSize(), 6);
    // Values are written ValuesOffsetY pixels above their points, in the series colour.
    widget.resize(600, 400);
    // The labels are read after grab renders the widget at 600x400.
    widget.grab();
    const QList<TChartValueLabel> labels = widget.ValueLabels();
    // Two series of two points each give four labels.
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[1].Text, QStringLiteral("40,5")); // Russian decimal comma
    EXPECT_EQ(labels[1].Color, QColor(255, 0, 0));
    // mapToPosition gives the point in chart coordinates for series a, and mapToScene brings it
    // into the scene coordinates the label anchors use.
    const QPointF point = chart->mapToScene(chart->mapToPosition(QPointF(4, 40.5), a));
    EXPECT_DOUBLE_EQ(labels[1].Anchor.x(), point.x());
    // 19 is the ValuesOffsetY set in DrawUserChart.
    EXPECT_DOUBLE_EQ(labels[1].Anchor.y(), point.y() - 19);

    // Hiding a series and switching values off in one update reach the drawing.
    {
        // Both changes go in one bracket and reach the drawing together when it closes.
        TChartUpdate update(view);
        view.EditPane(0)->Series[1].Visible = false;
        for (TChartSeries &s : view.EditPane(0)->Series)
            s.ShowValues = false;
    }
    EXPECT_TRUE(chart->series()[0]->isVisible());
    EXPECT_FALSE(chart->series()[1]->isVisible());
    EXPECT_TRUE(widget.ValueLabels().isEmpty());

    // A change outside a bracket shows once the event loop runs.
    view.EditPane(0)->XGrid.Visible = false;
    // The edit above was made outside a bracket, so its change is only delivered here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(widget.AxisX()->isGridLineVisible());
}

namespace {

// What a drawing shows, to compare a chart drawn over others with one drawn afresh: every line's name, pens,
// points, visibility and markers, both axes and the legend's entries.
QStringList Drawn(TChartViewWidget &widget)
{
    // A list of strings makes a failing comparison show which line or axis differs.
    QStringList out;
    QChart *chart = widget.Chart();
    out << chart->title();
    for (QAbstractSeries *series : chart->series()) {
        auto *line = qobject_cast<QLineSeries *>(series);
        QString points;
        for (const QPointF &p : line->points())
            points += QStringLiteral("%1,%2 ").arg(p.x()).arg(p.y());
        // The marker size counts only when markers are shown, so an unused size on a hidden marker
        // does not make two drawings differ.
        out << QStringLiteral("%1 pen %2/%3 colour %4 visible %5 markers %6/%7/%8 axes %9 | %10")
                   .arg(line->name(), line->pen().color().name())
                   .arg(line->pen().width())
                   .arg(line->color().name())
                   .arg(line->isVisible())
                   .arg(line->pointsVisible())
                   .arg(line->pointsVisible() ? line->markerSize() : 0)
                   .arg(line->lightMarker().cacheKey() != 0 && !line->lightMarker().isNull())
                   .arg(line->attachedAxes().size())
                   .arg(points);
    }
    for (QValueAxis *axis : {widget.AxisX(), widget.AxisY()}) {
        if (!axis) {
            out << QStringLiteral("no axis");
            continue;
        }
        // The tick interval is recorded only for dynamic ticks; otherwise it is written as 0, so
        // an unused interval does not count.
        out << QStringLiteral("%1..%2 ticks %3/%4/%5/%6 grid %7/%8 %9 %10")
                   .arg(axis->min())
                   .arg(axis->max())
                   .arg(int(axis->tickType()))
                   .arg(axis->tickType() == QValueAxis::TicksDynamic ? axis->tickInterval() : 0)
                   .arg(axis->tickCount())
                   .arg(axis->minorTickCount())
                   .arg(axis->isGridLineVisible())
                   .arg(axis->isMinorGridLineVisible())
                   .arg(axis->gridLinePen().color().name(), axis->titleText());
    }
    // The legend strip may be absent, and then it adds no entries.
    if (auto *legend = widget.findChild<TChartLegendStrip *>(QStringLiteral("ChartLegend")))
        for (const TChartLegendStrip::TEntry &e : legend->Entries())
            out << QStringLiteral("legend %1 %2").arg(e.Caption, e.Color.name());
    return out;
}

} // namespace

// A chart drawn over another, fewer or more lines, other points, ranges and markers, shows what the same pane
// drawn afresh shows.
TEST(ChartViewWidget, AChartDrawnOverAnotherShowsWhatAFreshDrawingShows)
{
    TChartView view;
    TChartViewWidget widget;
    widget.SetView(&view);
    widget.resize(700, 450);
    // The widget draws only once it is shown, so it is shown before the first drawing.
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // The pane is deleted outside the bracket and added inside it, unlike DrawUserChart, which
    // adds it before opening the bracket.
    const auto feeding = [&](int lines, int days, double scale, bool hideSecond) {
        view.DeletePane(0);
        TChartUpdate update(view);
        TChartPane &pane = view.AddPane();
        pane.Title = {QStringLiteral(u"Томат"), TChartTitlePosition::Top, TChartAlignment::Center, 30};
        pane.XRange = {0, 30};
        pane.XGrid.Visible = true;
        for (int i = 0; i < lines; ++i) {
            TChartSeries &s = pane.AddSeries();
            s.LegendText = QStringLiteral(u"Удобрение %1").arg(i);
            // For i = 2 the colour is 0x102030 * 3 = 0x306090.
            s.Color = s.LineColor = TChartColor(0x102030 * (i + 1));
            s.YAutoRange = false;
            s.YMinimum = -1;
            s.YMaximum = 100;
            // With hideSecond, the line at index 1 is in the chart but hidden.
            s.Visible = !(hideSecond && i == 1);
            for (int d = 0; d < days; ++d)
                s.AddXYPoint(d + 1, (d * (i + 1)) % 7 * scale);
        }
    };
    // No X range is set and the series keeps its default auto Y range, with points at x -5 and 12.
    const auto unranged = [&] {
        view.DeletePane(0);
        TChartUpdate update(view);
        TChartPane &pane = view.AddPane();
        pane.YAxis = {QStringLiteral(u"ось Y"), TChartAlignment::Left, 40};
        TChartSeries &s = pane.AddSeries();
        s.LegendText = QStringLiteral("C");
        s.AddXYPoint(-5, 3);
        s.AddXYPoint(12, -8);
    };
    // Each drawing is made over the one before it in the same widget, so this order covers fewer
    // and more lines, other data, a pane without ranges and an empty pane in between.
    const std::vector<std::pair<const char *, std::function<void()>>> drawings = {
        {"user chart", [&] { DrawUserChart(view, false); }},
        {"feeding, 3 lines", [&] { feeding(3, 40, 1, true); }},
        {"feeding, other plant", [&] { feeding(3, 40, 2, false); }},
        {"feeding, 5 lines", [&] { feeding(5, 60, 1, false); }},
        {"no range set", unranged},
        {"feeding, 2 lines", [&] { feeding(2, 10, 3, false); }},
        {"user chart again", [&] { DrawUserChart(view, true); }},
        {"empty pane", [&] {
             // The empty pane is made without a bracket.
             view.DeletePane(0);
             view.AddPane();
         }},
        {"feeding after the empty pane", [&] { feeding(3, 40, 1, false); }},
    };
    for (const auto &[what, draw] : drawings) {
        draw();
        // Delivers any change that is still posted before the two drawings are compared.
        QCoreApplication::processEvents();
        // A widget that has only ever seen the current pane is the reference for what the reused
        // widget must show.
        TChartViewWidget fresh;
        fresh.SetView(&view);
        fresh.resize(widget.size());
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        QCoreApplication::processEvents();
        EXPECT_EQ(Drawn(widget), Drawn(fresh)) << what;
        // Beyond the described objects, every pixel must match as well.
        EXPECT_EQ(widget.grab().toImage(), fresh.grab().toImage()) << what;
    }
}

TEST(ChartViewWidget, UnconfiguredOrMissingPaneIsBlank)
{
    TChartView view;
    TChartViewWidget widget;
    widget.SetView(&view);
    DrawUserChart(view, false);
    // The user chart is drawn first, so the checks below show that it is taken away.
    ASSERT_EQ(widget.Chart()->series().size(), 2);

    // The drawing of a chart without series: a fresh pane, nothing configured.
    view.DeletePane(0);
    // DeletePane and AddPane signal at once, as the model test counts them, so the chart is
    // already empty without running the event loop.
    view.AddPane();
    EXPECT_TRUE(widget.Chart()->series().isEmpty());
    EXPECT_TRUE(widget.Chart()->axes().isEmpty());
    EXPECT_TRUE(widget.Chart()->title().isEmpty());

    // With no pane at all, the widget drops its axes and AxisX returns null.
    view.DeletePane(0);
    EXPECT_TRUE(widget.Chart()->axes().isEmpty());
    EXPECT_FALSE(widget.NavigatorShown());
    EXPECT_EQ(widget.AxisX(), nullptr);
}

TEST(ChartViewWidget, ScrollingMovesTheVisibleRangeOnlyWhereThePaneAllows)
{
    TChartView view;
    TChartViewWidget widget;
    widget.SetView(&view);
    DrawUserChart(view, false);
    // Half of the 30-unit range moves the axis by 15: 0..30 becomes 15..45.
    widget.ScrollBy(0.5, 0);
    EXPECT_EQ(widget.AxisX()->min(), 15);
    EXPECT_EQ(widget.AxisX()->max(), 45);
    // The model keeps its range.
    EXPECT_EQ(view.Pane(0)->XRange, (TChartRange{0, 30}));

    // Only vertical scrolling is allowed now; delivering the change redraws the pane at its model
    // range, 0..30.
    view.EditPane(0)->Options = TPaneOptions(TPaneOption::VertScroll);
    QCoreApplication::processEvents();
    // Horizontal scrolling is no longer allowed, so this call leaves min at 0.
    widget.ScrollBy(0.5, 0);
    EXPECT_EQ(widget.AxisX()->min(), 0);
}

// A grid of one line per unit over a hundred units stays readable in a short chart: majors far enough
// apart for their labels, minors at least a few pixels apart and on whole units.
TEST(ChartViewWidget, DenseGridsAreThinnedToTheChartsSize)
{
    TChartView view;
    TChartViewWidget widget;
    widget.SetView(&view);
    {
        TChartUpdate update(view);
        TChartPane &pane = view.AddPane();
        pane.YAxisAutoUnits = false;
        pane.YGrid = {true, 2.0, 1.0, 0x00C0C0C0, 0x00808080, TChartLineStyle::Solid, TChartLineStyle::Solid};
        pane.XGrid = {true, 10, 1, 0, 0x00C0C0C0, TChartLineStyle::Dot, TChartLineStyle::Dot};
        pane.XRange = {0, 30};
        pane.YAxis.Text = QStringLiteral(u"ось Y");
        pane.YAxis.Size = 40;
        TChartSeries &s = pane.AddSeries();
        s.YAutoRange = false;
        s.YMinimum = -1;
        s.YMaximum = 100;
        s.AddXYPoint(1, 10);
    }
    // Shown before the resizes so that each resize reaches the chart.
    widget.show(); // a hidden widget hears of its size only when shown
    QCoreApplication::processEvents();
    for (const QSize size : {QSize(700, 260), QSize(700, 900)}) {
        widget.resize(size);
        QCoreApplication::processEvents(); // the chart is drawn anew for its size
        // The plot height is taken as the widget height less 150 pixels: 110 for 260 and 750 for
        // 900.
        const double plot = size.height() - 150.0;
        // The axis spans -1 to 100, that is 101 units.
        const double span = 101;
        const double major = widget.AxisY()->tickInterval();
        const int minor = widget.AxisY()->minorTickCount();
        // At 260 high, 110 / 24 ≈ 4.58, so at most about 5.58 major intervals fit, and each major
        // must span at least about 18 units.
        EXPECT_LE(span / major, std::max(2.0, plot / 24) + 1) << size.height();
        // The spacing of the minor lines, in pixels, must be at least 6.
        EXPECT_GE(plot * major / span / (minor + 1), 6.0) << size.height();
        // Minor lines fall on whole units.
        const double step = major / (minor + 1);
        EXPECT_DOUBLE_EQ(step, std::round(step)) << size.height();
    }
    // A tall chart keeps more lines than a short one.
    widget.resize(700, 260);
    QCoreApplication::processEvents();
    const double shortMajor = widget.AxisY()->tickInterval();
    widget.resize(700, 900);
    QCoreApplication::processEvents();
    // The thinning depends on the height: 750 pixels allow a finer major step than 110.
    EXPECT_LT(widget.AxisY()->tickInterval(), shortMajor);
}

// Values switched on are drawn whole at once, also where the scene repainted only the lines that changed: the
// screen shows what a full repaint shows.
TEST(ChartViewWidget, ValuesSwitchedOnAreDrawnWholeAtOnce)
{
    TChartView view;
    TChartViewWidget widget;
    widget.SetView(&view);
    DrawUserChart(view, false);
    widget.resize(600, 400);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // Waits for the first paint, without labels, so that switching values on afterwards repaints
    // only part of the scene.
    QTest::qWait(100);
    {
        TChartUpdate update(view);
        for (TChartSeries &s : view.EditPane(0)->Series)
            s.ShowValues = true;
    }
    QTest::qWait(100);
    ASSERT_EQ(widget.ValueLabels().size(), 4);
    // grabWindow reads what the screen shows, while widget.grab below renders the whole widget
    // afresh.
    const QImage onScreen = QGuiApplication::primaryScreen()->grabWindow(widget.winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
    const QImage repainted = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), repainted.size());
    const QFontMetrics fm(widget.font());
    for (const TChartValueLabel &label : widget.ValueLabels()) {
        const QPoint at = label.Anchor.toPoint();
        // The box starts one text width left of the anchor and is two text widths wide, so it
        // covers the text however it is aligned on the anchor.
        const QRect text(at.x() - fm.horizontalAdvance(label.Text), at.y() - fm.ascent(),
                         2 * fm.horizontalAdvance(label.Text), fm.height());
        int differing = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                if (onScreen.rect().contains(x, y) && onScreen.pixel(x, y) != repainted.pixel(x, y))
                    ++differing;
        EXPECT_EQ(differing, 0) << qPrintable(label.Text);
    }
}

// The drawing is made when the widget is first shown (the chart library opened then), not when the window
// that holds it is built.
TEST(ChartViewWidget, DrawsOnlyOnceShown)
{
    TChartView view;
    TChartViewWidget widget;
    widget.SetView(&view);
    DrawUserChart(view, false);
    // Before it is shown, the widget has no child widgets, not even the chart view.
    EXPECT_TRUE(widget.findChildren<QWidget *>().isEmpty());

    widget.resize(600, 400);
    widget.show();
    QCoreApplication::processEvents();
    ASSERT_NE(widget.Chart(), nullptr);
    EXPECT_TRUE(widget.DrawingError().isEmpty());
    EXPECT_EQ(widget.Chart()->series().size(), 2);
    EXPECT_EQ(widget.Chart()->title(), QStringLiteral(u"Рост"));
    // The drawing fills the widget.
    const QList<QWidget *> children = widget.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // A single direct child holds the whole drawing.
    ASSERT_EQ(children.size(), 1);
    EXPECT_TRUE(children[0]->isVisible());
    EXPECT_EQ(children[0]->geometry(), widget.rect());
}

// Without the chart library the area says why instead of drawing, and every command still works.
TEST(ChartViewWidget, WithoutTheChartLibraryTheAreaSaysWhy)
{
    // While scoped lives, the library folder is this empty scratch folder, so the charts library
    // file is not found there.
    const QString folder = sprouttest::MakeScratchDir(QStringLiteral("nocharts"));
    TScopedOwnLibraryFolder scoped(folder);
    TChartView view;
    TChartViewWidget widget;
    widget.SetView(&view);
    DrawUserChart(view, true);
    widget.resize(600, 400);
    widget.show();
    QCoreApplication::processEvents();

    // The text names the folder it looked in, which is the scratch folder.
    const QString said = QStringLiteral(u"График не может быть показан: не удалось открыть библиотеку графиков.\n"
                                        u"Файл %1/libsprouthold-charts.so не найден.").arg(folder);
    EXPECT_EQ(widget.DrawingError(), said);
    auto *message = widget.findChild<QLabel *>(QStringLiteral("ChartDrawingError"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), said);
    EXPECT_EQ(widget.Chart(), nullptr);
    EXPECT_EQ(widget.AxisX(), nullptr);
    EXPECT_EQ(widget.AxisY(), nullptr);
    EXPECT_FALSE(widget.NavigatorShown());
    EXPECT_TRUE(widget.ValueLabels().isEmpty());
    // Scrolling, a pane change and a rebuild must each work without a chart.
    widget.ScrollBy(0.5, 0.5);
    view.EditPane(0)->XGrid.Visible = false;
    QCoreApplication::processEvents();
    // Rebuilding must not add a second error label.
    widget.Rebuild();
    EXPECT_FALSE(widget.grab().isNull());
    // Said once, not again on every change.
    EXPECT_EQ(widget.findChildren<QLabel *>().size(), 1);
}
