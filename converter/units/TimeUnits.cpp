/*
 * Builds the time table with Days as the base row: each to-chain turns a reading into days, and
 * each from-chain turns days back with the inverse steps in reverse order. Sub-day units scale
 * into days through the stored reciprocals 1/24, 1/1440 and 1/86400, so 36 hours × (1/24) gives
 * about 1.5 days. Decimal second prefixes apply their power of ten before the seconds factor.
 * Sidereal and planetary day rows give a length in hours and divide it by 24. Tropical, Gregorian
 * and Julian decades and centuries multiply by 10 or 100 before the year length, and their
 * from-chains divide by the year length first.
 */
#include "converter/units/TimeUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Days, steps from Days; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Seconds */ {u"Секунды", {Mul((1.0L / 86400.0L))}, {Mul(86400.0L)}},
    /*  1 Days */ {u"Дни", {}, {}},
    /*  2 Hours */ {u"Часы", {Mul((1.0L / 24.0L))}, {Mul(24.0L)}},
    /*  3 Minutes */ {u"Минуты", {Mul((1.0L / 1440.0L))}, {Mul(1440.0L)}},
    /*  4 Weeks */ {u"Недели", {Mul(7.0L)}, {Mul((1.0L / 7.0L))}},
    /*  5 Fortnights */ {u"Fortnights", {Mul(14.0L)}, {Mul((1.0L / 14.0L))}},
    /*  6 Months */ {u"Месяцы (церковные)", {Mul(29.53059L)}, {Div(29.53059L)}},
    /*  7 Months28 */ {u"Месяцы (28 дней)", {Mul(28.0L)}, {Div(28.0L)}},
    /*  8 Months30 */ {u"Месяцы (30 дней)", {Mul(30.0L)}, {Div(30.0L)}},
    /*  9 SiderealDays */ {u"Days (Sidereal)", {Mul(23.934469638888888888L), Div(24.0L)}, {Mul(24.0L), Div(23.934469638888888888L)}},
    /* 10 SiderealMonths */ {u"Months (Sidereal)", {Mul(27.321527777777777777L)}, {Div(27.321527777777777777L)}},
    /* 11 Years */ {u"Годы (тропический)", {Mul(365.242191L)}, {Div(365.242191L)}},
    /* 12 Years360 */ {u"Годы (360 дней)", {Mul(360.0L)}, {Div(360.0L)}},
    /* 13 Years365 */ {u"Годы (365 дней)", {Mul(365.0L)}, {Div(365.0L)}},
    /* 14 YearsGregorian */ {u"Годы (Григорианский календарь)", {Mul(365.2425L)}, {Div(365.2425L)}},
    /* 15 YearsJulian */ {u"Годы (Юлианский календарь)", {Mul(365.25L)}, {Div(365.25L)}},
    /* 16 Decades */ {u"Decades (Tropical)", {Mul(10.0L), Mul(365.242191L)}, {Div(365.242191L), Mul(0.1L)}},
    /* 17 Decades360 */ {u"Decades (3600 days)", {Mul(3600.0L)}, {Div(3600.0L)}},
    /* 18 Decades365 */ {u"Decades (3650 days)", {Mul(3650.0L)}, {Div(3650.0L)}},
    /* 19 DecadesGregorian */ {u"Decades (Gregorian)", {Mul(10.0L), Mul(365.2425L)}, {Div(365.2425L), Mul(0.1L)}},
    /* 20 DecadesJulian */ {u"Decades (Julian)", {Mul(10.0L), Mul(365.25L)}, {Div(365.25L), Mul(0.1L)}},
    /* 21 Centuries */ {u"Centuries (Tropical)", {Mul(100.0L), Mul(365.242191L)}, {Div(365.242191L), Mul(0.01L)}},
    /* 22 Centuries360 */ {u"Centuries (36000 days)", {Mul(36000.0L)}, {Div(36000.0L)}},
    /* 23 Centuries365 */ {u"Centuries (36500 days)", {Mul(36500.0L)}, {Div(36500.0L)}},
    /* 24 CenturiesGregorian */ {u"Centuries (Gregorian)", {Mul(100.0L), Mul(365.2425L)}, {Div(365.2425L), Mul(0.01L)}},
    /* 25 CenturiesJulian */ {u"Centuries (Julian)", {Mul(100.0L), Mul(365.25L)}, {Div(365.25L), Mul(0.01L)}},
    /* 26 Microseconds */ {u"Microseconds", {Mul(0.000001L), Mul((1.0L / 86400.0L))}, {Mul(86400.0L), Mul(1000000.0L)}},
    /* 27 Milliseconds */ {u"Milliseconds", {Mul(0.001L), Mul((1.0L / 86400.0L))}, {Mul(86400.0L), Mul(1000.0L)}},
    /* 28 Kiloseconds */ {u"Kiloseconds", {Mul(1000.0L), Mul((1.0L / 86400.0L))}, {Mul(86400.0L), Mul(0.001L)}},
    /* 29 Megaseconds */ {u"Megaseconds", {Mul(1000000.0L), Mul((1.0L / 86400.0L))}, {Mul(86400.0L), Mul(0.000001L)}},
    /* 30 Gigaseconds */ {u"Gigaseconds", {Mul(1000000000.0L), Mul((1.0L / 86400.0L))}, {Mul(86400.0L), Mul(1e-9L)}},
    /* 31 MarsYears */ {u"Years (Sidereal - Mars)", {Mul(686.98L)}, {Div(686.98L)}},
    /* 32 MarsSolarDays */ {u"Days (Solar - Mars)(Sols)", {Mul(24.65979L), Div(24.0L)}, {Mul(24.0L), Div(24.65979L)}},
    /* 33 MarsSiderealDays */ {u"Days (Sidereal - Mars)", {Mul(24.622961944444444445L), Div(24.0L)}, {Mul(24.0L), Div(24.622961944444444445L)}},
    /* 34 VenusYears */ {u"Years (Sidereal - Venus)", {Mul(224.70069L)}, {Div(224.70069L)}},
    /* 35 VenusSolarDays */ {u"Days (Solar - Venus)", {Mul(2802.0L), Div(24.0L)}, {Mul(24.0L), Div(2802.0L)}},
    /* 36 VenusSiderealDays */ {u"Days (Sidereal - Venus)", {Mul(5832.48L), Div(24.0L)}, {Mul(24.0L), Div(5832.48L)}},
    /* 37 Nanoseconds */ {u"Nanoseconds", {Mul(1e-9L), Mul((1.0L / 86400.0L))}, {Mul(86400.0L), Mul(1000000000.0L)}},
};

// Fails the build if a row is added or removed without changing the 38 here.
static_assert(std::size(kUnits) == 38);
// Ties the enum to the table, because Nanoseconds, the last enumerator, must have ordinal 37. The
// per-row index comments are not checked, so the order inside the table is kept by hand.
static_assert(static_cast<int>(TVykTimeType::Nanoseconds) + 1 == 38);

} // namespace

// Function-local static, so the table is built once on the first call and every later call returns
// the same object.
const TUnitTable &TimeUnitTable()
{
    // Passes kUnits with its element count; std::size gives 38 at compile time.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    // The returned reference stays valid for the rest of the program.
    return table;
}

} // namespace vykset
