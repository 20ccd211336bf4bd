#include "engine/moon/Moon.h"

#include "MoonTestSupport.h"

#include <gtest/gtest.h>

namespace {

using moontest::DayCount;
using moontest::TScopedTimeZone;

TEST(MoonTimeZone, WholeStandardHoursOfTheComputerZone)
{
    const struct {
        const char *tz;
        int hours;
    } cases[] = {
        {"UTC", 0},
        {"Asia/Kolkata", 5},           // +5:30 loses the half hour
        {"America/St_Johns", -3},      // -3:30 cut toward zero
        {"Europe/Moscow", 3},
        {"America/New_York", -5},      // standard time, whatever the season
        {"Pacific/Tongatapu", 13},
    };
    for (const auto &c : cases) {
        TScopedTimeZone zone(c.tz);
        EXPECT_EQ(sprout::GetLocalTimeZoneHours(), c.hours) << c.tz;
    }
}

} // namespace
