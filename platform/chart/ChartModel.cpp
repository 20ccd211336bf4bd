/*
 * Converts between the 0x00BBGGRR colour word and QColor, formats crosshair values, and keeps the
 * chart view's pane list with its change notice. AddPane and DeletePane emit Changed() at once, or
 * when the outermost BeginUpdate/EndUpdate bracket closes. EditPane returns before the caller
 * writes, so outside a bracket it queues one EmitPending to the event loop; fQueued merges
 * repeated edits into one Changed().
 */
#include "platform/chart/ChartModel.h"

#include <QLocale>
#include <QMetaObject>

#include <cmath>

namespace sprout {

QColor ChartColorToQColor(TChartColor color)
{
    // Red is the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(color & 0xff), static_cast<int>((color >> 8) & 0xff),
                  static_cast<int>((color >> 16) & 0xff));
}

TChartColor QColorToChartColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return static_cast<TChartColor>(rgb.red()) | (static_cast<TChartColor>(rgb.green()) << 8)
        | (static_cast<TChartColor>(rgb.blue()) << 16);
}

TChartView::TChartView(QObject *parent) : QObject(parent) {}

const TChartPane *TChartView::Pane(int index) const
{
    if (index < 0 || index >= fPanes.size())
        return nullptr;
    return &fPanes[index];
}

TChartPane *TChartView::EditPane(int index)
{
    if (index < 0 || index >= fPanes.size())
        return nullptr;
    if (fUpdateCount > 0) {
        fTouched = true;
    } else if (!fQueued) {
        // The caller changes the pane after this returns, so tell the views later.
        fQueued = true;
        QMetaObject::invokeMethod(this, &TChartView::EmitPending, Qt::QueuedConnection);
    }
    return &fPanes[index];
}

TChartPane &TChartView::AddPane()
{
    fPanes.append(TChartPane());
    Touch();
    return fPanes.last();
}

bool TChartView::DeletePane(int index)
{
    if (index < 0 || index >= fPanes.size())
        return false;
    fPanes.removeAt(index);
    Touch();
    return true;
}

void TChartView::BeginUpdate() { ++fUpdateCount; }

void TChartView::EndUpdate()
{
    // An EndUpdate with no open bracket does nothing, so the count never goes negative.
    if (fUpdateCount == 0)
        return;
    if (--fUpdateCount == 0 && fTouched) {
        fTouched = false;
        emit Changed();
    }
}

void TChartView::Touch()
{
    if (fUpdateCount > 0)
        fTouched = true;
    else
        emit Changed();
}

void TChartView::EmitPending()
{
    if (!fQueued)
        return;
    fQueued = false;
    emit Changed();
}

QString CrosshairValueText(double value, const TChartCrosshair &crosshair)
{
    if (crosshair.ValueDecimals < 0)
        return QLocale().toString(value, 'g', 6);
    const double scale = std::pow(10.0, crosshair.ValueDecimals);
    // With two decimals, 1.236 scales to 123.6, rounds to 124 and comes back as 1.24.
    const double rounded = std::round(value * scale) / scale;
    return QLocale().toString(rounded == 0 ? 0.0 : rounded, 'f', QLocale::FloatingPointShortest); // no "-0"
}

} // namespace sprout
