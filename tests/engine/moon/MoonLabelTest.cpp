/*
 * Checks the whole-hour offset that GetLocalTimeZoneHours reports for the computer's zone, and how
 * TLocalTimeZoneHeld pins that answer. The offset is standard time with any half hour cut toward
 * zero. A held answer lasts for the holder's scope and applies only on the thread that holds it.
 */
#include "engine/moon/Moon.h"

#include "MoonTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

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
        // Switches the process zone for one loop pass only.
        TScopedTimeZone zone(c.tz);
        EXPECT_EQ(sprout::GetLocalTimeZoneHours(), c.hours) << c.tz;
    }
}

} // namespace

namespace {

TEST(MoonTimeZone, HeldZoneAnswersForItsScopeOnlyAndOnItsThreadOnly)
{
    TScopedTimeZone moscow("Europe/Moscow");
    {
        // Taken while Moscow is the zone, so the later switch to Tokyo does not change the answer
        // while this holder lives.
        const sprout::TLocalTimeZoneHeld outer;
        TScopedTimeZone tokyo("Asia/Tokyo");
        EXPECT_EQ(sprout::GetLocalTimeZoneHours(), 3);
        {
            const sprout::TLocalTimeZoneHeld inner; // keeps the outer one's answer
            EXPECT_EQ(sprout::GetLocalTimeZoneHours(), 3);
        }
        EXPECT_EQ(sprout::GetLocalTimeZoneHours(), 3);
        int elsewhere = 0;
        // A fresh thread holds nothing and sees the current zone, Tokyo at +9.
        std::thread([&] { elsewhere = sprout::GetLocalTimeZoneHours(); }).join();
        EXPECT_EQ(elsewhere, 9);
    }
    // The holder and the Tokyo switch have both ended, so the live Moscow zone answers.
    EXPECT_EQ(sprout::GetLocalTimeZoneHours(), 3);
    TScopedTimeZone tokyo("Asia/Tokyo");
    EXPECT_EQ(sprout::GetLocalTimeZoneHours(), 9);
}

} // namespace
