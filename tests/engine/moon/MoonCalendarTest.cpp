/*
 * Checks the moon calendar text built from a phase angle and a zodiac sign index. The text joins,
 * with CRLF and no trailing break, six parts in order: a heading chosen by the rounded phase
 * angle, that phase's block of lines ending in an empty line, the sign name, the sign's element
 * text, an empty line, and the sign's advice. Element texts repeat every four signs, there is one
 * advice text per sign, and an index outside 0..11 gives empty strings.
 */
#include "engine/moon/Astro.h"
#include "engine/moon/MoonCalendar.h"

#include "MoonTestSupport.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

namespace {

// Line separator of every text checked here; the split and search checks depend on it being CRLF,
// not a bare LF.
const QString kCrLf = QStringLiteral("\r\n");

// Text before the first CRLF, which is the heading. A text with no CRLF comes back whole, because
// left() with a negative count returns the full string.
QString FirstLine(const QString &text)
{
    return text.left(text.indexOf(kCrLf));
}

// After rounding to whole degrees, with ties going to even, the bands are: up to 11 full moon, 12
// to 166 waxing, 167 to 180 new moon, 181 to 345 waning, and 346 and above full moon again. So
// 166.6 becomes 167 and reads new moon, 180.5 becomes 180 and stays new moon, 180.6 becomes 181
// and is waning, and 359.7 rounds to 360 and reads full moon.
TEST(MoonCalendar, HeadingBandsByRoundedPhaseAngle)
{
    const struct {
        double phase;
        const char16_t *heading;
    } cases[] = {
        {0.0, u"ПОЛНОЛУНИЕ"},     {11.4, u"ПОЛНОЛУНИЕ"},     {11.5, u"РАСТУЩАЯ ЛУНА"}, // 11.5 rounds to 12
        {11.6, u"РАСТУЩАЯ ЛУНА"}, {13.0, u"РАСТУЩАЯ ЛУНА"},  {166.4, u"РАСТУЩАЯ ЛУНА"},
        {166.6, u"НОВОЛУНИЕ"},    {180.0, u"НОВОЛУНИЕ"},     {180.4, u"НОВОЛУНИЕ"},
        {180.5, u"НОВОЛУНИЕ"},    {180.6, u"УБЫВАЮЩАЯ ЛУНА"}, {181.5, u"УБЫВАЮЩАЯ ЛУНА"}, // ties to even
        {345.4, u"УБЫВАЮЩАЯ ЛУНА"}, {345.6, u"ПОЛНОЛУНИЕ"},  {359.7, u"ПОЛНОЛУНИЕ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirstLine(sprout::GetMoonCalendarText(c.phase, 0)), QString::fromUtf16(c.heading)) << c.phase;
}

TEST(MoonCalendar, TextIsHeadingBlockSignElementAndAdvice)
{
    const QString text = sprout::GetMoonCalendarText(100.0, 5.2); // sign index rounds to 5
    // Heading, four phase lines and an empty line, then the sign name, then the element text, a
    // blank line and the advice.
    const QString expected =
        QStringLiteral(u"РАСТУЩАЯ ЛУНА\r\n"
                       u"В период растущей Луны, соки устремляются вверх по стеблям, ветвям и плодам и идет "
                       u"интенсивный рост растений.\r\n"
                       u"Любое вмешательство в жизнь растений должно быть осторожным\r\n"
                       u"\r\n"
                       u"Дева\r\n")
        + sprout::GetZodiacElementText(5) + kCrLf + kCrLf + sprout::GetZodiacAdviceText(5);
    EXPECT_EQ(text, expected);
    // The advice comes last and no CRLF follows it, so the text ends with the sign's final advice
    // line.
    EXPECT_FALSE(text.endsWith(kCrLf));
    EXPECT_TRUE(text.endsWith(QStringLiteral(u"Огородные культуры лучше не сажать, так как урожай будет небольшой.")));

    // The waning heading keeps its quotes and typos.
    const QString waning = sprout::GetMoonCalendarText(200.0, 0);
    EXPECT_TRUE(waning.contains(QStringLiteral(u"Порисходит замедление")));
    EXPECT_TRUE(waning.contains(QStringLiteral(u"так называемых \"корешков\"(картофель")));
    // Confirms there are at least six CRLF-separated pieces, so the next check can index the
    // sixth.
    EXPECT_EQ(waning.split(kCrLf).mid(0, 6).size(), 6);
    EXPECT_EQ(waning.split(kCrLf).at(5), QString()); // 5 lines, then the empty line that closes the block
}

// The element text is picked by sign index modulo 4, in the order fruit, root, flower, leaf. Sign
// 5 gives 5 % 4 = 1, the root text, and sign 11 gives the leaf text.
TEST(MoonCalendar, ElementTextsBySignModuloFour)
{
    const QString fruit = QStringLiteral(u"В эти дни Луна оказывает особое влияние на плоды. Они идеально подходят для "
                                         u"того, чтобы сеять и сажать листовые овощи при молодой Луне. При убывающей "
                                         u"Луне они особенно благоприятны для посадки корнеплодов.");
    const QString root = QStringLiteral(u"Эти дни особое значение имеют для корней. Сила Луны действует так, что если "
                                        u"вы удобрите почву, то корни начнут расти особенно быстро. Поэтому за всем, "
                                        u"что растёт вниз нужен уход.");
    const QString flower = QStringLiteral(u"В это время особенно полезно заниматься цветущими растениями. Если в такой "
                                          u"день удобрять почву, то на растениях будет больше цветов.");
    const QString leaf = QStringLiteral(u"В эти дни Луна с особой силой действует на лиственные растения. Поэтому "
                                        u"очень хорошо сажать листовые овощи.");
    const QString byIndex[4] = {fruit, root, flower, leaf};
    for (int s = 0; s < 12; ++s)
        EXPECT_EQ(sprout::GetZodiacElementText(s), byIndex[s % 4]) << s;
    // 12 is past the last sign and gives empty element and advice texts; −1 gives empty advice.
    EXPECT_EQ(sprout::GetZodiacElementText(12), QString());
    EXPECT_EQ(sprout::GetZodiacAdviceText(12), QString());
    EXPECT_EQ(sprout::GetZodiacAdviceText(-1), QString());
}

// For each sign, the advice's line count and its first and last lines, which pin all twelve advice
// texts without repeating their bodies.
TEST(MoonCalendar, EverySignHasItsAdvice)
{
    const struct {
        int lines;
        const char16_t *first;
        const char16_t *last;
    } signs[12] = {
        {9, u"Благоприятно в дни Овна:", u"Рекомендуется прополка."},
        {9, u"Благоприятно в дни Тельца:", u"Собирать урожай, он будет долго хранится."},
        {4, u"Благоприятно в дни Близнецов:", u"Вносить удобрения в те цветы, которые плохо цветут."},
        {14, u"Благоприятно в дни Рака:", u"Делать домашние заготовки. Урожай обильный, хранится плохо."},
        {12, u"Благоприятно в дни Льва:", u"Солить капусту (не дает нужного для закваски сока)."},
        {22, u"Благоприятно в дни Девы:", u"Огородные культуры лучше не сажать, так как урожай будет небольшой."},
        {9, u"Благоприятно в дни Весов:", u"Удобрять растения, которые стали плохо цвести."},
        {18, u"Благоприятно в дни Скорпиона:", u"Рубить деревья (большая вероятность появления жучков)."},
        {10, u"Благоприятно в дни Стрельца:", u"В целом от посадки лучше воздержаться."},
        {17, u"Благоприятно в дни Козерога:", u"Семена высокого качества."},
        {7, u"Благоприятно в дни Водолея:", u"Посадка не рекомендуется."},
        {12, u"Благоприятно в дни Рыб:", u"Для семенных целей не использовать."},
    };
    // Twelve distinct full texts at one phase show that each sign contributes its own part.
    QSet<QString> texts;
    for (int s = 0; s < 12; ++s) {
        const QStringList lines = sprout::GetZodiacAdviceText(s).split(kCrLf);
        EXPECT_EQ(lines.size(), signs[s].lines) << s;
        EXPECT_EQ(lines.first(), QString::fromUtf16(signs[s].first)) << s;
        EXPECT_EQ(lines.last(), QString::fromUtf16(signs[s].last)) << s;
        // The sign name heads the sign's part of the full text.
        const QString full = sprout::GetMoonCalendarText(90.0, s);
        // The phase block ends with an empty line, so the sign name comes right after two CRLFs
        // and is followed by one.
        EXPECT_TRUE(full.contains(kCrLf + kCrLf + sprout::ZodiacNameOfIndex(s) + kCrLf)) << s;
        texts.insert(full);
    }
    EXPECT_EQ(texts.size(), 12);
    // A few lines that carry the original spelling.
    EXPECT_TRUE(sprout::GetZodiacAdviceText(1).contains(QStringLiteral(u"особенно при убывающей лунеПри растущей Луне")));
    EXPECT_TRUE(sprout::GetZodiacAdviceText(3).contains(QStringLiteral(u"живыех изгородей")));
    EXPECT_TRUE(sprout::GetZodiacAdviceText(7).contains(QStringLiteral(u"картофелу")));
}

} // namespace
