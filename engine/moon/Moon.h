#pragma once

#include <QString>

namespace sprout {

// Dates are day counts from 1899-12-30 (the fraction is the time of day). The moon values take that local
// clock time as universal time; only the zodiac sign applies the computer's standard time zone.

// b - a * Int(b / a), Int truncating toward zero.
double FloatMod(double a, double b);

// Julian ephemeris day of the true lunar phase of lunation k (an integer plus 0 new moon, 0.25 first
// quarter, 0.5 full moon, 0.75 last quarter; NaN for any other fraction). Dynamical time, unconverted.
double GetLunarPhaseJDE(double k);

struct TLunarPhases
{
    double NewMoon = 0.0;
    double FirstQuarter = 0.0;
    double FullMoon = 0.0;
    double LastQuarter = 0.0;
};
// The four phase instants of lunation Floor((year - 2000) * 12.3685) of a decimal year.
TLunarPhases GetLunarPhasesOfYear(double year);

struct TMoonState
{
    double DistanceAU = 0.0;
    double DistanceKm = 0.0;
    double PhaseAngle = 0.0;   // degrees: 360 at full moon, down through 180 at new moon, to 0
    double Illuminated = 0.0;  // illuminated fraction 0..1
};
TMoonState GetMoonState(double julianDay);

struct TMoonTexts
{
    QString Distance;     // "384400 km"
    QString Illumination; // "45,27%"
    QString PhaseAngle;   // "123,4°"
    QString Age;          // "12,34"
};
TMoonTexts GetMoonTexts(double date);

struct TMoonValues
{
    double Distance = 0.0;     // kilometres, rounded to a whole number
    double Illumination = 0.0; // percent
    double PhaseAngle = 0.0;   // degrees
};
TMoonValues GetMoonValues(double date);

// Days since the last new moon at the date.
double GetMoonAge(double date);

// Sign index 0..11 of a body (1 is the Moon) at a local date and time.
int GetPlanetZodiacIndex(int body, double date);

// The computer's standard time zone (daylight saving not applied) in whole hours east of Greenwich, the
// fraction cut toward zero.
int GetLocalTimeZoneHours();

// While one of these lives, GetLocalTimeZoneHours on this thread answers the zone it found when made, without
// asking the system again: for the loops that label many days at once (asking costs a few file lookups each
// time). Nested ones keep the outermost's answer.
class TLocalTimeZoneHeld
{
public:
    TLocalTimeZoneHeld();
    ~TLocalTimeZoneHeld();
    TLocalTimeZoneHeld(const TLocalTimeZoneHeld &) = delete;
    TLocalTimeZoneHeld &operator=(const TLocalTimeZoneHeld &) = delete;
};

// The moon label that a journal day stores: phase angle at 00:00 of the date, " / z:", sign number 1..12
// at the date itself, e.g. "123,4° / z:5".
QString GetMoonLabel(double date);

} // namespace sprout
