#pragma once

// A project engine with the models of the project window that the calendar and chart operations fill.

#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"
#include "EngineResultMessage.h"
#include "engine/store/ChartMemory.h"
#include "platform/chart/ChartModel.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/seams/Clock.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>

#include <memory>

namespace sprout::calcharts {

using namespace journalcols; // cells are read by their names in the column map

inline double Day(int y, int m, int d) { return DateTimeToDayCount(QDateTime(QDate(y, m, d), QTime(0, 0))); }

inline std::unique_ptr<TGridTableView> MakeGrid(const QString &name, int columns)
{
    auto view = std::make_unique<TGridTableView>(name);
    for (int i = 0; i < columns; ++i) {
        TGridColumn column;
        column.Name = name + QString::number(i);
        view->AddColumn(column);
    }
    return view;
}

struct TWindowModels
{
    std::unique_ptr<TGridTableView> Timetable = MakeGrid(QStringLiteral("tt"), kDayMoon + 1);
    std::unique_ptr<TGridTableView> Reminds = MakeGrid(QStringLiteral("rm"), kRemindText + 1);
    std::unique_ptr<TGridTableView> Charts = MakeGrid(QStringLiteral("ch"), kChartName + 1);
    std::unique_ptr<TGridTableView> ChartPoints = MakeGrid(QStringLiteral("cp"), kSerieName + 1);
    std::unique_ptr<TGridTableView> ChartPointDetail = MakeGrid(QStringLiteral("cpd"), kPointY + 1);
    std::unique_ptr<TGridTableView> WateringCharts = MakeGrid(QStringLiteral("wc"), kWateringPlantName + 1);
    std::unique_ptr<TGridTableView> WateringChartSeries = MakeGrid(QStringLiteral("wcs"), kWateringSerieColor + 1);
    TSchedulerStorage Storage;
    TChartView ChartView;
    TChartView WateringChartView;

    TWindowModels()
    {
        ChartPoints->SetDetailView(ChartPointDetail.get());
        WateringCharts->SetDetailView(WateringChartSeries.get());
    }

    // As the project window does right after creating the engine.
    void Attach(TSproutholdEngine &engine)
    {
        engine.AttachModels({.cxGridTimetable = Timetable.get(),
                             .cxGridReminds = Reminds.get(),
                             .cxGridCharts = Charts.get(),
                             .cxGridChartPoints = ChartPoints.get(),
                             .cxGridWateringCharts = WateringCharts.get(),
                             .cxGridWateringChartSeries = WateringChartSeries.get(),
                             .cxSchedulerStorage = &Storage,
                             .ChartView = &ChartView,
                             .WateringChartView = &WateringChartView});
    }

    // One day-grid record per journal day (the day grid's own fill belongs to the journal tab).
    void FillDays(const TSproutholdEngine &engine)
    {
        TGridDataController *grid = Timetable->DataController();
        while (grid->RecordCount() < engine.prjMemory->ilVerdello[0].DayItems.size())
            grid->AppendRecord();
    }

    void Mark(std::initializer_list<int> days)
    {
        for (int d : days)
            Timetable->DataController()->SetValue(d, kDayMark, true);
    }
};

// A new project in the projects folder with Days days from 2014-05-01; the test's name makes the name.
inline void CreateProject(TSproutholdEngine &engine, TWindowModels &models, uint32_t days = 6)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    engine.ProjectName = QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name());
    models.Attach(engine);
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(engine.CreateNewProject(Day(2014, 5, 1), days), error)) << error.toStdString();
    models.FillDays(engine);
}

} // namespace sprout::calcharts
