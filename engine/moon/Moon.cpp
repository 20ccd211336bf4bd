/*
 * Computes the Moon's distance, phase angle, illuminated fraction, age and zodiac sign for a date,
 * and formats them for display. Dates are day counts that moondate turns into Julian days.
 * GetMoonState takes the distance from Plan404 and the phase angle from a short analytic series,
 * and derives the lit fraction from that angle. GetLunarPhaseJDE adds periodic corrections to a
 * mean lunation time, and GetMoonAge uses its new-moon case to count days since the last new moon.
 * The zodiac sign goes through the Astro functions in the computer's standard zone, which
 * GetLocalTimeZoneHours caches per zone name and TLocalTimeZoneHeld can hold fixed per thread.
 */
#include "engine/moon/Moon.h"

#include "engine/moon/Astro.h"
#include "engine/moon/MoonDate.h"
#include "platform/plan404/Plan404.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace sprout {

namespace {

// Kilometres per astronomical unit; turns the Plan404 distance into km, e.g. 0.00257 AU ×
// 149597870.691 ≈ 384466 km.
constexpr double kAstronomicalUnitKm = 149597870.691;
constexpr double kTimeShiftDays = 1.4699074074e-5; // 1.27 seconds
// Turns the days since 1 January into the fraction of the year in GetMoonAge.
constexpr double kDaysPerYear = 365.25;
// Lunations per year: turns years since 2000 into a lunation number, e.g. 24.5 years × 12.3685 =
// 303.03, floored to lunation 303.
constexpr double kLunationsPerYear = 12.3685;
constexpr double kToRadians = M_PI / 180.0;

// Reduces an angle in degrees to 0..360; the added multiple of 360 makes it positive first.
double Reduce(double degrees)
{
    // FloatMod truncates toward zero, so without the shift a negative angle would stay negative:
    // FloatMod(360, -30) is -30, while the shifted value gives 330.
    return FloatMod(360.0, degrees + 360000000000.0);
}

// Fixed notation with the decimal separator of the user's regional settings.
QString FormatFixed(double value, int decimals)
{
    // The test scales to the last shown digit: -0.004 at 2 decimals gives 0.4, which is below half
    // a unit, so it prints as zero.
    if (std::fabs(value) * std::pow(10.0, decimals) < 0.5)
        value = 0.0; // no "-0,00" for a value that rounds to zero
    QString text = QString::number(value, 'f', decimals);
    // QString::number writes '.' whatever the locale; with no decimals there is nothing to
    // replace, and no digit grouping is added in either case.
    if (decimals > 0)
        text.replace(u'.', QLocale().decimalPoint());
    return text;
}

} // namespace

double FloatMod(double a, double b)
{
    // The remainder keeps the sign of b: FloatMod(360, 750) is 30, FloatMod(360, -30) is -30.
    return b - a * std::trunc(b / a);
}

double GetLunarPhaseJDE(double k)
{
    // T grows by 1 every 1236.85 lunations, which is 100 years at 12.3685 lunations a year; it
    // drives the T², T³ and T⁴ terms below.
    const double T = k / 1236.85;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;

    // The mean instant of the phase. The linear term adds 29.530588861 days per lunation, so k +
    // 0.5 lands about 14.77 days after k.
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;

    // E weights the terms that involve M; some of the terms with 2M take it squared.
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;
    // Each argument is reduced to 0..360 degrees before conversion, so sin gets a small angle even
    // for large k.
    const double M = Reduce(2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3) * kToRadians;
    const double Mp = Reduce(201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3
                             - 0.000000058 * T4) * kToRadians;
    const double F = Reduce(160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3
                            + 0.000000011 * T4) * kToRadians;
    const double Om = Reduce(124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3) * kToRadians;

    // The fraction picks the series. Integers plus 0.25, 0.5 or 0.75 are exact in binary, so the
    // == tests hold. For negative k floor still gives the phase, e.g. k = -1.75 gives f = 0.25.
    const double f = k - std::floor(k);
    double c = 0.0;
    if (f == 0.0) {
        c = -0.40720 * std::sin(Mp) + 0.17241 * E * std::sin(M) + 0.01608 * std::sin(2 * Mp)
            + 0.01039 * std::sin(2 * F) + 0.00739 * E * std::sin(Mp - M) - 0.00514 * E * std::sin(Mp + M)
            + 0.00208 * E * E * std::sin(2 * M) - 0.00111 * std::sin(Mp - 2 * F)
            - 0.00057 * std::sin(Mp + 2 * F) + 0.00056 * E * std::sin(2 * Mp + M) - 0.00042 * std::sin(3 * Mp)
            + 0.00042 * E * std::sin(M + 2 * F) + 0.00038 * E * std::sin(M - 2 * F)
            - 0.00024 * E * std::sin(2 * Mp - M) - 0.00017 * std::sin(Om) - 0.00007 * std::sin(Mp + 2 * M)
            + 0.00004 * std::sin(2 * Mp - 2 * F) + 0.00004 * std::sin(3 * M)
            + 0.00003 * std::sin(Mp + M - 2 * F) + 0.00003 * std::sin(2 * Mp + 2 * F)
            - 0.00003 * std::sin(Mp + M + 2 * F) + 0.00003 * std::sin(Mp - M + 2 * F)
            - 0.00002 * std::sin(Mp - M - 2 * F) - 0.00002 * std::sin(3 * Mp + M) + 0.00002 * std::sin(4 * Mp);
    } else if (f == 0.25 || f == 0.75) {
        // First and last quarter share this series and the W term below. They differ only in W's
        // sign: W is added at 0.25 and subtracted at 0.75.
        c = -0.62801 * std::sin(Mp) + 0.17172 * E * std::sin(M) - 0.01183 * E * std::sin(Mp + M)
            + 0.00862 * std::sin(2 * Mp) + 0.00804 * std::sin(2 * F) + 0.00454 * E * std::sin(Mp - M)
            + 0.00204 * E * E * std::sin(2 * M) - 0.00180 * std::sin(Mp - 2 * F) - 0.00070 * std::sin(Mp + 2 * F)
            - 0.00040 * std::sin(3 * Mp) - 0.00034 * E * std::sin(2 * Mp - M) + 0.00032 * E * std::sin(M + 2 * F)
            + 0.00032 * E * std::sin(M - 2 * F) - 0.00028 * E * E * std::sin(Mp + 2 * M)
            + 0.00027 * E * std::sin(2 * Mp + M) - 0.00017 * std::sin(Om) - 0.00005 * std::sin(Mp - M - 2 * F)
            + 0.00004 * std::sin(2 * Mp + 2 * F) - 0.00004 * std::sin(Mp + M + 2 * F)
            + 0.00004 * std::sin(Mp - 2 * M) + 0.00003 * std::sin(Mp + M - 2 * F) + 0.00003 * std::sin(3 * M)
            + 0.00002 * std::sin(2 * Mp - 2 * F) + 0.00002 * std::sin(Mp - M + 2 * F)
            - 0.00002 * std::sin(3 * Mp + M);
        const double W = 0.00306 - 0.00038 * E * std::cos(M) + 0.00026 * std::cos(Mp)
                         - 0.00002 * std::cos(Mp - M) + 0.00002 * std::cos(Mp + M) + 0.00002 * std::cos(2 * F);
        c += f == 0.25 ? W : -W;
    } else if (f == 0.5) {
        // Full moon uses the same arguments as new moon, with slightly different amplitudes.
        c = -0.40614 * std::sin(Mp) + 0.17302 * E * std::sin(M) + 0.01614 * std::sin(2 * Mp)
            + 0.01043 * std::sin(2 * F) + 0.00734 * E * std::sin(Mp - M) - 0.00515 * E * std::sin(Mp + M)
            + 0.00209 * E * E * std::sin(2 * M) - 0.00111 * std::sin(Mp - 2 * F)
            - 0.00057 * std::sin(Mp + 2 * F) + 0.00056 * E * std::sin(2 * Mp + M) - 0.00042 * std::sin(3 * Mp)
            + 0.00042 * E * std::sin(M + 2 * F) + 0.00038 * E * std::sin(M - 2 * F)
            - 0.00024 * E * std::sin(2 * Mp - M) - 0.00017 * std::sin(Om) - 0.00007 * std::sin(Mp + 2 * M)
            + 0.00004 * std::sin(2 * Mp - 2 * F) + 0.00004 * std::sin(3 * M)
            + 0.00003 * std::sin(Mp + M - 2 * F) + 0.00003 * std::sin(2 * Mp + 2 * F)
            - 0.00003 * std::sin(Mp + M + 2 * F) + 0.00003 * std::sin(Mp - M + 2 * F)
            - 0.00002 * std::sin(Mp - M - 2 * F) - 0.00002 * std::sin(3 * Mp + M) + 0.00002 * std::sin(4 * Mp);
    } else {
        // GetLunarPhasesOfYear and GetMoonAge pass only floored integers plus 0, 0.25, 0.5 or
        // 0.75, so they never get this NaN.
        return std::numeric_limits<double>::quiet_NaN();
    }

    // Planetary arguments and their corrections, the same for every phase.
    static const double kA[14][3] = {
        {299.77, 0.107408, 0.000325}, {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
        {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
        {207.14, 2.453732, 0.000060}, {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
        {207.19, 0.121824, 0.000042}, {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
        {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
    };
    double a = 0.0;
    for (int n = 0; n < 14; ++n) {
        // Each row gives an angle of base + rate × k degrees, added as amplitude × sin; only the
        // first row also carries a T² term. The amplitudes total about 0.0013 days, which bounds
        // this sum.
        double arg = kA[n][0] + kA[n][1] * k;
        if (n == 0)
            arg -= 0.009173 * T2;
        a += kA[n][2] * std::sin(Reduce(arg) * kToRadians);
    }

    jde += c + a;
    return jde;
}

TLunarPhases GetLunarPhasesOfYear(double year)
{
    // Floor picks the lunation at or before the decimal year. All four phases come from that one
    // k, so the last quarter can lie about 22 days (0.75 × 29.53) after that new moon.
    const double k = std::floor((year - 2000.0) * kLunationsPerYear);
    return {GetLunarPhaseJDE(k), GetLunarPhaseJDE(k + 0.25), GetLunarPhaseJDE(k + 0.5),
            GetLunarPhaseJDE(k + 0.75)};
}

namespace {

// Phase angle in degrees at a Julian day already moved by the time shift: an analytic series, no ephemeris.
double PhaseAngleAt(double jd)
{
    // T counts Julian centuries of 36525 days from Julian day 2415020; all angles below are in
    // degrees.
    const double T = (jd - 2415020.0) / 36525.0;
    const double T2 = T * T, T3 = T2 * T;
    const double M = 358.475833 + 35999.0498 * T - 0.00015 * T2 - 0.0000033 * T3;
    const double Mp = 296.104608 + 477198.8491 * T + 0.009192 * T2 + 0.0000144 * T3;
    // Only D is reduced, because it enters the result directly as -D; M and Mp appear only inside
    // sin, which accepts any size.
    const double D = FloatMod(360.0, 350.737486 + 445267.1142 * T - 0.001436 * T2 + 0.0000019 * T3);
    const double r = kToRadians;
    // 180 - D is 180 at D = 0 and falls as D grows. The sine terms add at most about 10.6 degrees,
    // so the +360 keeps the sum positive, and FloatMod, which keeps the sign, then lands in
    // 0..360.
    const double i = 180.0 - D - 6.289 * std::sin(Mp * r) + 2.100 * std::sin(M * r)
                     - 1.274 * std::sin((2 * D - Mp) * r) - 0.658 * std::sin(2 * D * r)
                     - 0.214 * std::sin(2 * Mp * r) - 0.112 * std::sin(D * r) + 360.0;
    return FloatMod(360.0, i);
}

} // namespace

TMoonState GetMoonState(double julianDay)
{
    // The same shifted instant feeds both the Plan404 lookup and the phase series.
    const double jd = julianDay - kTimeShiftDays;

    // Zero-initialised, so every field besides JulianDay and Body starts at zero before Plan404 is
    // called; X, Y and Z are read back afterwards.
    TPlan404Record record{};
    record.JulianDay = jd;
    record.Body = kPlan404Moon;
    Plan404(&record);

    TMoonState state;
    // The length of the Plan404 position vector, taken as the distance in AU.
    state.DistanceAU = std::sqrt(record.X * record.X + record.Y * record.Y + record.Z * record.Z);
    state.DistanceKm = state.DistanceAU * kAstronomicalUnitKm;
    state.PhaseAngle = PhaseAngleAt(jd);
    // (1 + cos) / 2: 180° gives 0 (new moon), 0° or 360° gives 1 (full moon), 90° gives 0.5.
    state.Illuminated = (1.0 + std::cos(state.PhaseAngle * kToRadians)) / 2.0;
    return state;
}

double GetMoonAge(double date)
{
    // The calendar year plus the elapsed fraction of it rebuild a decimal year like
    // GetLunarPhasesOfYear's argument, e.g. 1 July 2024 gives about 2024.50.
    const int year = moondate::SplitDate(date).Year;
    const double j1 = moondate::JulianDayOfNewYear(year);
    const double j = moondate::ToJulianDay(date);
    const double partOfYear = (j - j1) / kDaysPerYear;
    // The new moon of GetLunarPhasesOfYear alone: the other three phases are not needed here.
    double age = j - GetLunarPhaseJDE(std::floor((year + partOfYear - 2000.0) * kLunationsPerYear));
    // A negative age means the floored lunation's new moon comes after the date, because the
    // decimal year only approximates the lunation count.
    if (age < 0.0) {
        // That new moon is still ahead: take the lunation of about two weeks earlier.
        const double k = std::floor((year - 2000.0 - 0.04 + partOfYear) * kLunationsPerYear);
        age = j - GetLunarPhaseJDE(k);
    }
    return age;
}

TMoonTexts GetMoonTexts(double date)
{
    // The state is computed once for the distance, illumination and angle; the age makes its own
    // lunation lookups.
    const TMoonState state = GetMoonState(moondate::ToJulianDay(date));
    TMoonTexts texts;
    // Rounded to whole km before formatting; under the default round-to-even mode 384466.5 gives
    // 384466.
    texts.Distance = FormatFixed(std::nearbyint(state.DistanceKm), 0) + QStringLiteral(u" km");
    texts.Illumination = FormatFixed(state.Illuminated * 100.0, 2) + u'%';
    texts.PhaseAngle = FormatFixed(state.PhaseAngle, 1) + u'°';
    texts.Age = FormatFixed(GetMoonAge(date), 2);
    return texts;
}

TMoonValues GetMoonValues(double date)
{
    const TMoonState state = GetMoonState(moondate::ToJulianDay(date));
    // The same numbers as GetMoonTexts, unformatted and without the age; the illumination is
    // already × 100.
    return {std::nearbyint(state.DistanceKm), state.Illuminated * 100.0, state.PhaseAngle};
}

namespace {
// The nesting depth of live TLocalTimeZoneHeld objects on this thread, and the hours the outermost
// one found.
thread_local int heldZoneDepth = 0;
thread_local int heldZoneHours = 0;
} // namespace

int GetLocalTimeZoneHours()
{
    if (heldZoneDepth > 0)
        return heldZoneHours;
    // The zone's rules are read once per zone: the name is cheap to ask, the offset is not, and a whole
    // journal of days asks for it again and again.
    static QByteArray cachedId;
    static int cachedHours = 0;
    const QByteArray id = QTimeZone::systemTimeZoneId();
    // An empty name forces a fresh read on every call, so it never serves as a cache key.
    if (id.isEmpty() || id != cachedId) {
        const QTimeZone zone = QTimeZone::systemTimeZone();
        // The standard offset, so daylight saving never changes the hours; it is taken at the
        // current instant.
        const int seconds = zone.standardTimeOffset(QDateTime::currentDateTimeUtc());
        cachedHours = seconds / 3600; // integer division cuts toward zero: +5:30 gives 5, -3:30 gives -3
        cachedId = id;
    }
    return cachedHours;
}

TLocalTimeZoneHeld::TLocalTimeZoneHeld()
{
    // Only the outermost holder reads the zone. It does so while the depth is still 0, so the call
    // asks the system instead of returning the held value.
    if (heldZoneDepth == 0)
        heldZoneHours = GetLocalTimeZoneHours();
    ++heldZoneDepth;
}

// After the last holder is destroyed, heldZoneHours keeps its old value but goes unused, because
// the depth test comes first.
TLocalTimeZoneHeld::~TLocalTimeZoneHeld() { --heldZoneDepth; }

int GetPlanetZodiacIndex(int body, double date)
{
    // Only bodies 0..11 are accepted; any other body gives -1.
    if (body < 0 || body >= 12)
        return -1;
    // As a fresh TAstroObj computes it: zone 7 unless the computer's zone is within twelve hours, flags 256;
    // only the one body is computed.
    const int local = GetLocalTimeZoneHours();
    const int zone = local >= -12 && local <= 12 ? local : 7;
    // The whole day and the time of day go in separately, e.g. 45000.75 becomes the civil date of
    // day 45000 at 18:00:00.
    const double day = std::trunc(date);
    const moondate::TCivilDate d = moondate::SplitDate(day);
    const moondate::TCivilTime t = moondate::SplitTime(date - day);
    const double julianDay = AstroJulianDay(static_cast<std::uint16_t>(d.Year), static_cast<std::uint16_t>(d.Month),
                                            static_cast<std::uint16_t>(d.Day), static_cast<std::uint16_t>(t.Hour),
                                            static_cast<std::uint16_t>(t.Minute),
                                            static_cast<std::uint16_t>(t.Second), zone);
    return AstroBodyZodiacIndex(julianDay, body, 256);
}

QString GetMoonLabel(double date)
{
    // The phase angle of 00:00 as GetMoonTexts words it; the phase needs no ephemeris, so the distance is not
    // computed.
    const double phase = PhaseAngleAt(moondate::ToJulianDay(std::trunc(date)) - kTimeShiftDays);
    return FormatFixed(phase, 1) + u'°' + QStringLiteral(u" / z:")
           + QString::number(GetPlanetZodiacIndex(1, date) + 1);
}

} // namespace sprout
