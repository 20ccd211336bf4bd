#pragma once

#include "engine/types/Types.h"
#include "platform/files/SafeFile.h"

#include <QString>

#include <cstdint>

namespace sprout {

// The user charts of the open project: charts with their series and points, and the file charts.dat.
// None of the operations saves the file; the engine does after each change.
//
// Indexes are positions in the lists; an index outside its list changes nothing and returns false, so a
// stale grid row can never reach past the end of an array.
class TSproutholdChartMemory
{
public:
    TSproutholdCharts Charts;

    // Replaces the content with the charts of the file. A missing or damaged file leaves no charts and
    // returns false.
    bool LoadFromFile(const QString &Filename);
    // Writes the charts as one blob, replacing the file atomically; on failure the file keeps its old
    // content and *Error says why.
    bool SaveToFile(const QString &Filename, QString *Error = nullptr) const;

    void AddChart(const QString &Name, long double MaxY, uint32_t MaxX);
    bool AddSerie(int64_t ChartIndex, const QString &Name, int32_t Color);
    // Keeps the series' points ascending and unique by X (signed): a point of an X already present only
    // gets the new Y; a new X goes before the point with the smallest greater X, or at the end.
    bool AddPoint(int64_t ChartIndex, int64_t SerieIndex, long double YValue, int32_t XValue);
    // The first series whose name equals SerieName with ASCII letters compared regardless of case (other
    // letters must match exactly); -1 when there is none.
    int32_t GetSerieIndexByName(int64_t ChartIndex, const QString &SerieName) const;

    bool DeleteChart(int64_t ChartIndex);
    bool DeleteSerie(int64_t ChartIndex, int64_t SerieIndex);
    bool DeletePoint(int64_t ChartIndex, int64_t SerieIndex, int64_t PointIndex);

    // The chart or series at that position, nullptr when there is none.
    TSproutholdChart *Chart(int64_t ChartIndex);
    const TSproutholdChart *Chart(int64_t ChartIndex) const;
    TChartSerieItem *Serie(int64_t ChartIndex, int64_t SerieIndex);

private:
    // A damaged file found at load is set aside before the first save replaces it.
    TUnreadableFileGuard fFile;
};

} // namespace sprout
