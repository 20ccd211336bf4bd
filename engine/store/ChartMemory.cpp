/*
 * Keeps a list of charts in memory, each with named, coloured series of (X, Y) points, and loads
 * or saves the whole list through the array file helpers. Each accessor and mutator checks its
 * indexes with InRange and returns null, false or -1 instead of touching a missing item. AddPoint
 * replaces the Y of an existing X, or inserts the point before the next larger X.
 */
#include "engine/store/ChartMemory.h"
#include "engine/helpers/TextHelpers.h"

#include "engine/encoding/DynArray.h"

namespace sprout {
namespace {

template <class C>
bool InRange(const C &list, int64_t index)
{
    // The size is cast to int64_t so the comparison with the signed index stays signed.
    return index >= 0 && index < static_cast<int64_t>(list.size());
}

} // namespace

bool TSproutholdChartMemory::LoadFromFile(const QString &Filename)
{
    // Cleared first, so the previous charts are gone even when the load fails.
    Charts.clear();
    const bool loaded = LoadArrayFromFile(Filename, Charts);
    // The file tracker is given the name and the result either way.
    fFile.Loaded(Filename, loaded);
    return loaded;
}

bool TSproutholdChartMemory::SaveToFile(const QString &Filename, QString *Error) const
{
    // If BeforeSave returns false, nothing is written.
    return fFile.BeforeSave(Filename, Error) && SaveArrayToFile(Filename, Charts, Error);
}

TSproutholdChart *TSproutholdChartMemory::Chart(int64_t ChartIndex)
{
    return InRange(Charts, ChartIndex) ? &Charts[qsizetype(ChartIndex)] : nullptr;
}

const TSproutholdChart *TSproutholdChartMemory::Chart(int64_t ChartIndex) const
{
    return InRange(Charts, ChartIndex) ? &Charts[qsizetype(ChartIndex)] : nullptr;
}

TChartSerieItem *TSproutholdChartMemory::Serie(int64_t ChartIndex, int64_t SerieIndex)
{
    TSproutholdChart *chart = Chart(ChartIndex);
    if (!chart || !InRange(chart->SerieItems, SerieIndex))
        return nullptr;
    return &chart->SerieItems[qsizetype(SerieIndex)];
}

void TSproutholdChartMemory::AddChart(const QString &Name, long double MaxY, uint32_t MaxX)
{
    TSproutholdChart chart;
    chart.ChartName = Name;
    chart.YAxisMaxView = MaxY;
    chart.XAxisMaxView = MaxX;
    DynAdd(Charts, chart);
}

bool TSproutholdChartMemory::AddSerie(int64_t ChartIndex, const QString &Name, int32_t Color)
{
    TSproutholdChart *chart = Chart(ChartIndex);
    if (!chart)
        return false;
    TChartSerieItem serie;
    serie.Color = Color;
    serie.Name = Name;
    DynAdd(chart->SerieItems, serie);
    return true;
}

bool TSproutholdChartMemory::AddPoint(int64_t ChartIndex, int64_t SerieIndex, long double YValue, int32_t XValue)
{
    TChartSerieItem *serie = Serie(ChartIndex, SerieIndex);
    if (!serie)
        return false;
    TChartPointItems &points = serie->PointItems;
    // best holds the index of the smallest X above the new one, or -1 if there is none; e.g. X
    // values 1, 5, 9 with a new 7 give best = 2 and the order 1, 5, 7, 9.
    qsizetype best = -1;
    for (qsizetype i = 0; i < points.size(); ++i) {
        // An equal X overwrites the Y and adds no point, so adding through here never duplicates
        // an X.
        if (points[i].XValue == XValue) {
            points[i].YValue = YValue;
            return true;
        }
        if (points[i].XValue > XValue && (best == -1 || points[i].XValue < points[best].XValue))
            best = i;
    }
    TChartPointItem point;
    point.YValue = YValue;
    point.XValue = XValue;
    // With no larger X, the point goes at the end.
    if (best == -1)
        DynAdd(points, point);
    else
        DynInsert(points, best, point);
    return true;
}

int32_t TSproutholdChartMemory::GetSerieIndexByName(int64_t ChartIndex, const QString &SerieName) const
{
    const TSproutholdChart *chart = Chart(ChartIndex);
    if (!chart)
        return -1;
    // The first name that matches without regard to ASCII case wins.
    for (qsizetype i = 0; i < chart->SerieItems.size(); ++i)
        if (SameTextIgnoringAsciiCase(chart->SerieItems[i].Name, SerieName))
            return int32_t(i);
    return -1;
}

bool TSproutholdChartMemory::DeleteChart(int64_t ChartIndex)
{
    // The range is checked before DynDelete, so an out-of-range index returns false without
    // calling it.
    return InRange(Charts, ChartIndex) && DynDelete(Charts, qsizetype(ChartIndex));
}

bool TSproutholdChartMemory::DeleteSerie(int64_t ChartIndex, int64_t SerieIndex)
{
    TSproutholdChart *chart = Chart(ChartIndex);
    return chart && InRange(chart->SerieItems, SerieIndex) && DynDelete(chart->SerieItems, qsizetype(SerieIndex));
}

bool TSproutholdChartMemory::DeletePoint(int64_t ChartIndex, int64_t SerieIndex, int64_t PointIndex)
{
    TChartSerieItem *serie = Serie(ChartIndex, SerieIndex);
    return serie && InRange(serie->PointItems, PointIndex) && DynDelete(serie->PointItems, qsizetype(PointIndex));
}

} // namespace sprout
