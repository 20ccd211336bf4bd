#pragma once

#include "engine/types/Types.h"

#include <QString>

#include <cstdint>

namespace sprout {

// The journal of the open project: days, plants, devices, fertilisers, reminders, photos, feeding values
// and recipes, with the record-level operations that keep every parallel array aligned. The engine calls
// these operations and then saves the journal and refreshes its grids; the store itself never saves.
//
// Indexes are 0-based positions in the lists. An operation given an index outside its list changes
// nothing and returns false (queries answer their neutral value), so a stale grid row can never reach past
// the end of an array.
class TSproutholdJournalMemory
{
public:
    // Always exactly one project after NewProject or a successful LoadFromFile; every operation works on
    // element 0. Empty only before the first NewProject or after a failed load.
    TSproutholdProjects ilVerdello;

    // Creation and files --------------------------------------------------------------------------------
    // Replaces the whole content with one new project of DaysCount days from the calendar date of
    // StartDate (the time of day is dropped), each day carrying its moon label.
    void NewProject(const QString &ProjectName, double StartDate, uint32_t DaysCount);
    // Writes the journal as one blob, replacing the file atomically. False on failure, with a message that
    // names the journal file and the reason; the file then keeps its old content.
    bool SaveToFile(const QString &FileName, QString *Error = nullptr) const;
    // Reads the journal from one blob. True when the file decoded to exactly one project whose parallel
    // arrays are aligned; otherwise the journal is left empty and false is returned.
    bool LoadFromFile(const QString &FileName);
    // The journal's one project is present (the store can be worked on).
    bool HasProject() const { return ilVerdello.size() == 1; }

    // Plants ----------------------------------------------------------------------------------------------
    void AddPlant(const QString &PlantName, const QString &RootsName, double Birthday, double EndDay,
                  const QString &GrowStage, uint16_t PlantGender);
    bool SetPlant(uint32_t PlantIndex, const QString &PlantName, const QString &RootsName, double Birthday,
                  double EndDay, const QString &GrowStage, uint16_t PlantGender);
    bool DeletePlant(uint32_t PlantIndex);
    // Progress in percent (0 to 100) of the plant's run from StartDate to EndDate, as of today.
    int32_t GetPlantCompleted(int32_t PlantIndex) const;
    // Today's journal day asks for watering of this plant and it has not been done yet.
    bool IsTodayWateringRequired(uint32_t PlantIndex) const;

    // Fertilisers -----------------------------------------------------------------------------------------
    void AddSoil(const QString &SoilName, const QString &SoilMeasure);
    bool SetSoil(uint32_t SoilIndex, const QString &Name, const QString &MeasureName);
    bool DeleteSoil(uint32_t SoilIndex);

    // Devices ---------------------------------------------------------------------------------------------
    void AddDevice(const QString &DeviceName, uint32_t DevicePower);
    bool SetDevice(uint32_t DeviceIndex, const QString &DeviceName, uint32_t DevicePower);
    bool DeleteDevice(uint32_t DeviceIndex);
    bool SetDeviceReportWork(uint32_t DeviceIndex, uint32_t DayIndex, uint32_t MinutesOn, bool DeviceOn);
    // The day's electricity use of the devices in use, e.g. "0,9 кВат/день".
    QString GetDevicesDayliConsum(uint32_t DayNo) const;

    // Reminders and photos of a day -----------------------------------------------------------------------
    bool AddRemind(uint32_t DayIndex, const QString &Text, uint16_t GlyphIndex, const QString &UID);
    bool SetRemind(uint32_t DayIndex, uint32_t RemIndex, const QString &Text, uint16_t GlyphIndex,
                   const QString &NewUID);
    bool DeleteRemind(uint32_t DayIndex, uint32_t RemIndex);
    bool AddPhoto(uint32_t DayIndex, const QString &FileName);
    // Removes the entry only; the picture file is the caller's business.
    bool DeletePhoto(uint32_t DayIndex, uint32_t PhotoIndex);
    // The day's photo names as a shell-list filter: "1.jpg;2.jpg;", or "/" (matches nothing) for none.
    QString GetDayPictures(uint32_t DayIndex) const;

    // Feeding values --------------------------------------------------------------------------------------
    // SComponents[0] is the water amount, SComponents[1 + k] the amount of fertiliser k. With Sum the
    // amounts are added to the stored ones, otherwise they replace them; pH, EC and temperature are always
    // replaced. Amounts beyond the project's fertilisers are ignored.
    bool AddPlantStuff(int32_t PlantIndex, int32_t DateIndex, const TReportSoilItems &SComponents,
                       const QString &PH, const QString &EC, const QString &T, bool Sum);

    // Days ------------------------------------------------------------------------------------------------
    // Index of the day on the same calendar date as Day, or -1.
    int32_t GetDayIndex(double Day) const;

    // Timetable changes -----------------------------------------------------------------------------------
    // Shift every day by DaysCount days; each day keeps its content and gets the moon label of its date.
    bool MoveTimeTableForward(uint32_t DaysCount);
    bool MoveTimeTableBackward(uint32_t DaysCount);
    // Lengthen the run by DaysCount empty days after the last / before the first day. A journal without
    // days has nothing to count from and is left alone.
    bool IncTimeTableFromEnd(uint32_t DaysCount);
    bool IncTimeTableBeforeBegin(uint32_t DaysCount);
    // Shorten the run by DaysCount days at the end / the beginning. A cut that would leave no day at all
    // is refused and changes nothing.
    bool DecTimeTableFromEnd(uint32_t DaysCount);
    bool DecTimeTableFromBegin(uint32_t DaysCount);

private:
    // A new empty day of the given date, with one zero entry per device and per plant.
    TDayItem MakeEmptyDay(double Date) const;
    // A plant entry with both flags off, empty texts, no water and one zero amount per fertiliser.
    TReportPlantItem MakeEmptyPlantEntry() const;
};

} // namespace sprout
