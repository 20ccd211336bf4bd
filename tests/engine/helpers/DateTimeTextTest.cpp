/*
 * Tests the picture formatter FormatDateTime and the DateTimeToStr and DateToStr wrappers, all fed
 * day counts that At builds from calendar fields. The case table maps each picture token to its
 * text, with Russian day and month names. It also covers m meaning minutes right after h, am/pm
 * markers switching to a 12-hour clock, and quoted text passing through unchanged. The last tests
 * check that a date without a time prints only the date, and that values with no valid date give
 * an empty string.
 */
#include "engine/helpers/DateTimeText.h"

#include "platform/seams/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sprout;

namespace {

// Goes through DateTimeToDayCount, so the expected texts rest on the same conversion the library
// uses. Omitted time fields default to midnight.
double At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return DateTimeToDayCount(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)));
}

} // namespace

// Sunday 1 June 2014, 07:05:09.045 and Wednesday 3 December 2014, 15:30:00.
TEST(FormatDateTime, PictureGrammar)
{
    const double morning = At(2014, 6, 1, 7, 5, 9, 45);
    const double afternoon = At(2014, 12, 3, 15, 30, 0, 0);
    const struct {
        const char16_t *format;
        double when;
        const char16_t *text;
    } cases[] = {
        {u"d", morning, u"1"},
        {u"dd", morning, u"01"},
        {u"ddd", morning, u"Вс"},
        {u"dddd", morning, u"Воскресенье"},
        {u"ddddd", morning, u"01.06.2014"},
        {u"dddddd", morning, u"1 Июнь 2014 г."},
        {u"ddd", afternoon, u"Ср"},
        {u"DDDD", afternoon, u"Среда"},
        {u"m", morning, u"6"},
        {u"mm", morning, u"06"},
        {u"mmm", morning, u"Июн"},
        {u"mmmm", morning, u"Июнь"},
        {u"mmmm", afternoon, u"Декабрь"},
        {u"yy", morning, u"14"},
        {u"y", morning, u"14"},
        {u"yyyy", morning, u"2014"},
        {u"h", morning, u"7"},
        {u"hh", morning, u"07"},
        {u"hhh", morning, u"07"},
        {u"n", morning, u"5"},
        {u"nn", morning, u"05"},
        {u"s", morning, u"9"},
        {u"ss", morning, u"09"},
        {u"z", morning, u"45"},
        {u"zzz", morning, u"045"},
        {u"t", morning, u"7:05"},
        {u"tt", morning, u"7:05:09"},
        {u"c", morning, u"01.06.2014 7:05:09"},
        {u"c", At(2014, 6, 1), u"01.06.2014"},
        {u"", afternoon, u"03.12.2014 15:30:00"},
        // m after h is the minute; not after anything else
        {u"hh:mm", morning, u"07:05"},
        {u"h mm", morning, u"7 05"},
        {u"mm hh", morning, u"06 07"},
        {u"hh:nn am/pm", afternoon, u"03:30 pm"},
        {u"hh:nn AM/PM", morning, u"07:05 AM"},
        {u"h a/p", afternoon, u"3 p"},
        {u"h A/P", At(2014, 1, 1, 0, 10), u"12 A"},
        {u"h:nn ampm", afternoon, u"3:30 "},
        {u"hh 'am/pm'", afternoon, u"15 am/pm"},
        {u"aaa aaaa", morning, u"Вс Воскресенье"},
        // separators and literals
        {u"dd/mm/yy", morning, u"01.06.14"},
        {u"dd-mm-yyyy", morning, u"01-06-2014"},
        {u"'day' d \"of\" m", morning, u"day 1 of 6"},
        {u"'dd", morning, u"dd"},
        {u"ddd. dd.mm.yyyy", morning, u"Вс. 01.06.2014"},
        {u"[b]d[/b]", morning, u"[b]1[.b]"},
        {u"x!", morning, u"x!"},
    };
    // Each failure prints the picture that produced it, since the table carries no index.
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf16(c.format), c.when), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.format).toStdString();
}

TEST(FormatDateTime, DateTimeToStrShowsTheTimeOnlyWhenThereIsOne)
{
    EXPECT_EQ(DateTimeToStr(At(2014, 6, 1)), QStringLiteral("01.06.2014"));
    EXPECT_EQ(DateTimeToStr(At(2014, 6, 2)), QStringLiteral("02.06.2014"));
    EXPECT_EQ(DateTimeToStr(At(2014, 6, 1, 23, 59, 59)), QStringLiteral("01.06.2014 23:59:59"));
    // One second past midnight still counts as a time. The hour has no leading zero here, so the
    // time part reads 0:00:01.
    EXPECT_EQ(DateTimeToStr(At(1999, 12, 31, 0, 0, 1)), QStringLiteral("31.12.1999 0:00:01"));
    EXPECT_EQ(DateToStr(At(2014, 6, 1, 12)), QStringLiteral("01.06.2014"));
    // Day count 0 is 30 December 1899 at midnight, so the epoch itself prints as a bare date.
    EXPECT_EQ(DateTimeToStr(0.0), QStringLiteral("30.12.1899"));
}

TEST(FormatDateTime, ValuesWithoutADateGiveNoText)
{
    // NaN and 1e300 map to no date, so the text is empty. An invalid QDateTime likewise gives
    // nothing, even for a picture that would print a day.
    EXPECT_EQ(DateTimeToStr(std::nan("")), QString());
    EXPECT_EQ(DateTimeToStr(1e300), QString());
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd"), QDateTime()), QString());
}
