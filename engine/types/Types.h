#pragma once

// The records of one growing project, the user charts, the scheme list, the gallery and the forum-export
// templates. Plain data: the stores own one top-level array each and change it.
//
// Field order, kinds and widths are part of the .dat file formats (engine/encoding/DynArray.h walks these
// records field by field); do not reorder fields.
//   text         -> QString (UTF-16)
//   date         -> double, days since 1899-12-30 00:00, fraction = time of day
//   80-bit float -> long double (x87 extended on x86-64; the file carries its first 10 bytes)
//   uint32/int32/uint16 -> quint32/qint32/quint16
//   flag         -> bool (one byte 0/1 in the file)
//   array of T   -> QList<T> (copies are deep on write, so a copied record never shares changes)

#include <QList>
#include <QString>
#include <QtGlobal>

namespace sprout {

struct TElectroItem {
    QString Name;
    quint32 Power = 0;
    bool operator==(const TElectroItem &) const = default;
};
using TElectroItems = QList<TElectroItem>;

struct TPlantItem {
    QString Roots;
    QString Name;
    double StartDate = 0;
    double EndDate = 0;
    quint16 Gender = 0;
    QString Stage;
    bool operator==(const TPlantItem &) const = default;
};
using TPlantItems = QList<TPlantItem>;

struct TSoilItem {
    QString Name;
    QString MeasureName;
    bool operator==(const TSoilItem &) const = default;
};
using TSoilItems = QList<TSoilItem>;

struct TReportElectroItem {
    quint32 DayMinutesOn = 0;
    bool DeviceOn = false;
    bool operator==(const TReportElectroItem &) const = default;
};
using TReportElectroItems = QList<TReportElectroItem>;

struct TReportRemindItem {
    QString Text;
    qint32 ImgageIndex = 0;
    QString UID;
    bool operator==(const TReportRemindItem &) const = default;
};
using TReportRemindItems = QList<TReportRemindItem>;

struct TReportPhotoItem {
    QString FileName;
    bool operator==(const TReportPhotoItem &) const = default;
};
using TReportPhotoItems = QList<TReportPhotoItem>;

struct TReportSoilItem {
    long double Weight = 0;
    bool operator==(const TReportSoilItem &) const = default;
};
using TReportSoilItems = QList<TReportSoilItem>;

struct TReportPlantItem {
    QString Name;
    bool RemindWhatering = false;
    bool JobDone = false;
    QString MixPH;
    QString MixEC;
    QString MixTemperature;
    long double MixWhaterWeight = 0;
    TReportSoilItems ReportSoilItems;
    bool operator==(const TReportPlantItem &) const = default;
};
using TReportPlantItems = QList<TReportPlantItem>;

struct TDayItem {
    double ReportDate = 0;
    QString ReportNote;
    QString ReportTemperature;
    QString ReportRh;
    QString ReportCO2;
    QString MoonPhase;
    QString ReserveString;
    qint32 ReserveInteger = 0;
    bool ReserveBoolean = false;
    TReportElectroItems ReportElectroItems;
    TReportRemindItems ReportRemindItems;
    TReportPhotoItems ReportPhotoItems;
    TReportPlantItems ReportPlantItems;
    bool operator==(const TDayItem &) const = default;
};
using TDayItems = QList<TDayItem>;

struct TSproutholdProject {
    QString Name;
    QString UID;
    TElectroItems ElectroItems;
    TPlantItems PlantItems;
    TSoilItems SoilItems;
    TDayItems DayItems;
    TReportPlantItems TemplateStuffItems;
    bool operator==(const TSproutholdProject &) const = default;
};
using TSproutholdProjects = QList<TSproutholdProject>;

struct TChartPointItem {
    long double YValue = 0;
    qint32 XValue = 0;
    bool operator==(const TChartPointItem &) const = default;
};
using TChartPointItems = QList<TChartPointItem>;

struct TChartSerieItem {
    qint32 Color = 0; // Windows colour value 0x00BBGGRR
    QString Name;
    TChartPointItems PointItems;
    bool operator==(const TChartSerieItem &) const = default;
};
using TChartSerieItems = QList<TChartSerieItem>;

struct TSproutholdChart {
    QString ChartName;
    long double YAxisMaxView = 0;
    quint32 XAxisMaxView = 0;
    TChartSerieItems SerieItems;
    bool operator==(const TSproutholdChart &) const = default;
};
using TSproutholdCharts = QList<TSproutholdChart>;

// A point typed into the several-points dialog; never stored in a file.
struct TVarChartSerieItem {
    qint32 X = 0;
    long double Y = 0;
    quint32 SerieIndex = 0;
    bool operator==(const TVarChartSerieItem &) const = default;
};
using TVarChartSerieItems = QList<TVarChartSerieItem>;

struct TSchemeItem {
    QString Name;
    QString FileName;
    bool operator==(const TSchemeItem &) const = default;
};
using TSchemeItems = QList<TSchemeItem>;

struct TMediaItem {
    QString FileName;
    QString Describtion;
    bool operator==(const TMediaItem &) const = default;
};
using TMediaItems = QList<TMediaItem>;

struct TGalleryAlbum {
    QString Name;
    TMediaItems MediaItems;
    bool operator==(const TGalleryAlbum &) const = default;
};
using TGalleryItems = QList<TGalleryAlbum>;

// A multi-line field holds its lines as one comma text (QStringList joined with the list's quoting).
struct TGrowJournalExportTemplate {
    QString TemplateName;
    QString DayFormat;
    QString DateFormat;
    QString BlockReminds;
    QString RemindListFormat;
    QString BlockElectro;
    QString DeviceListFormat;
    QString BlockNote;
    QString BlockPictures;
    QString PictureFormat;
    QString PicturePreviewFormat;
    QString BlockSolutions;
    QString SolutionListFormat;
    QString BlockPlants;
    QString PlantListFormat;
    QString BlockPlantSolConsum;
    QString PlantSolConsumListFormat;
    QString PlantSolEctdsFormat;
    QString PlantSolPhFormat;
    QString PlantSolTemperatureFormat;
    QString PlantSolWaterWeightFormat;
    bool operator==(const TGrowJournalExportTemplate &) const = default;
};
using TGrowJournalExportTemplates = QList<TGrowJournalExportTemplate>;

} // namespace sprout
