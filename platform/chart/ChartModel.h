#pragma once

#include <QColor>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QString>

namespace sprout {

// A Windows colour value: 0x00BBGGRR.
using TChartColor = quint32;

QColor ChartColorToQColor(TChartColor color);
TChartColor QColorToChartColor(const QColor &color);

enum class TChartLineStyle { Solid, Dot, Dash };
enum class TChartAlignment { Left, Center, Right };
enum class TChartTitlePosition { Top, Bottom };
enum class TChartGradientDirection { Horizontal, Vertical };
enum class TChartType { XYLine };
enum class TChartMarkerShape { None, Circle, Square };
enum class TCrosshairType { None, FullSizeCrossHairAtCursor };

enum class TPaneOption {
    HorzScroll = 0x1,
    VertScroll = 0x2,
    Moving = 0x4,
    Scaling = 0x8,
};
Q_DECLARE_FLAGS(TPaneOptions, TPaneOption)

enum class TCrosshairValuePosition {
    AtCursor = 0x1,
    AtAxis = 0x2,
};
Q_DECLARE_FLAGS(TCrosshairValuePositions, TCrosshairValuePosition)

struct TChartGrid
{
    bool Visible = false;
    double MajorDistance = 0; // axis units between major lines; 0 = chosen by the view
    double MinorDistance = 0;
    TChartColor MajorLineColor = 0x00C0C0C0;
    TChartColor MinorLineColor = 0x00C0C0C0;
    TChartLineStyle MajorLineStyle = TChartLineStyle::Solid;
    TChartLineStyle MinorLineStyle = TChartLineStyle::Solid;

    bool operator==(const TChartGrid &) const = default;
};

struct TChartRange
{
    double Minimum = 0;
    double Maximum = 0;

    bool operator==(const TChartRange &) const = default;
};

struct TChartTitle
{
    QString Text;
    TChartTitlePosition Position = TChartTitlePosition::Top;
    TChartAlignment Alignment = TChartAlignment::Center;
    int Size = 0; // height of the title band in pixels; 0 = no band

    bool operator==(const TChartTitle &) const = default;
};

struct TChartAxisTitle
{
    QString Text;
    TChartAlignment Alignment = TChartAlignment::Center;
    int Size = 0; // pixels given to the caption beside the axis; 0 = no caption

    bool operator==(const TChartAxisTitle &) const = default;
};

struct TChartNavigator
{
    bool Visible = false;
    TChartColor Color = 0x00FFFFFF;
    TChartColor ColorTo = 0x00FFFFFF;
    TChartGradientDirection Direction = TChartGradientDirection::Horizontal;

    bool operator==(const TChartNavigator &) const = default;
};

struct TChartCrosshair
{
    bool Visible = false;
    TChartColor LineColor = 0x00000000;
    TCrosshairType Type = TCrosshairType::None;
    TCrosshairValuePositions ValuePositions;
    // The values at the cursor: with at most this many decimals, trailing zeros dropped; -1 writes six
    // significant digits.
    int ValueDecimals = -1;

    bool operator==(const TChartCrosshair &) const = default;
};

// A value at the crosshair's cursor as the crosshair writes it (in the user's locale).
QString CrosshairValueText(double value, const TChartCrosshair &crosshair);

struct TChartMarker
{
    TChartMarkerShape Shape = TChartMarkerShape::None;
    int Size = 0;
    TChartColor FillColor = 0x00000000;
    TChartColor SelectedColor = 0x00000000;
    TChartColor OutlineColor = 0x00000000;

    bool operator==(const TChartMarker &) const = default;
};

struct TChartPoint
{
    double X = 0;
    double Y = 0;

    bool operator==(const TChartPoint &) const = default;
};

struct TChartSeries
{
    bool Visible = true;
    bool ShowValues = false;     // each point's Y written beside it
    int ValuesOffsetY = 0;       // pixels between a point and its value, upwards
    QString LegendText;
    TChartType Type = TChartType::XYLine;
    int LineWidth = 1;
    TChartColor Color = 0x00000000;
    TChartColor LineColor = 0x00000000;
    TChartMarker Marker;
    bool YAutoRange = true;      // off: the Y scale runs from YMinimum to YMaximum
    double YMinimum = 0;
    double YMaximum = 0;
    QList<TChartPoint> Points;   // in the order added; drawn joined in that order

    // Appends one X-Y point.
    void AddXYPoint(double x, double y) { Points.append({x, y}); }

    bool operator==(const TChartSeries &) const = default;
};

// One drawing area: its axes, grids, titles, options and series. A new pane is unconfigured: no title,
// no axis captions, no grids, no crosshair, no navigator.
struct TChartPane
{
    bool YAxisAutoUnits = true;
    TChartGrid XGrid;
    TChartGrid YGrid;
    TChartRange XRange;
    TPaneOptions Options = TPaneOptions(TPaneOption::HorzScroll) | TPaneOption::VertScroll
        | TPaneOption::Moving | TPaneOption::Scaling;
    TChartTitle Title;
    TChartAxisTitle XAxis;
    TChartAxisTitle YAxis;
    TChartColor BorderColor = 0x00000000;
    TChartNavigator Navigator;
    TChartCrosshair Crosshair;
    QList<TChartSeries> Series;

    TChartSeries &AddSeries()
    {
        Series.append(TChartSeries());
        return Series.last();
    }

    bool operator==(const TChartPane &) const = default;
};

// The chart view's content: an ordered list of panes. Change panes inside an update bracket (or through
// AddPane / DeletePane) so that the views hear of it: Changed() is sent when the outermost bracket
// closes after anything was touched.
class TChartView : public QObject
{
    Q_OBJECT

public:
    explicit TChartView(QObject *parent = nullptr);

    int PaneCount() const { return static_cast<int>(fPanes.size()); }
    const TChartPane *Pane(int index) const;
    // The pane for changing; nullptr for an index that does not exist. Marks the view changed: inside a
    // bracket Changed() follows its close; outside one it follows once control is back in the event loop.
    TChartPane *EditPane(int index);
    // Appends an unconfigured pane and returns it for configuring.
    TChartPane &AddPane();
    // Removes that pane; false when there is none.
    bool DeletePane(int index);

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return fUpdateCount > 0; }

signals:
    void Changed();

private:
    void Touch();
    void EmitPending();

    QList<TChartPane> fPanes;
    int fUpdateCount = 0;
    bool fTouched = false;
    bool fQueued = false;
};

// Holds a chart view's update bracket for a scope.
class TChartUpdate
{
public:
    explicit TChartUpdate(TChartView &view) : fView(view) { fView.BeginUpdate(); }
    ~TChartUpdate() { fView.EndUpdate(); }
    TChartUpdate(const TChartUpdate &) = delete;
    TChartUpdate &operator=(const TChartUpdate &) = delete;

private:
    TChartView &fView;
};

} // namespace sprout

Q_DECLARE_OPERATORS_FOR_FLAGS(sprout::TPaneOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(sprout::TCrosshairValuePositions)
