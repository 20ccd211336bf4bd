#include "engine/helpers/TextHelpers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <clocale>
#include <string>

using namespace sprout;

TEST(TextHelpers, FileAndUrlPieces)
{
    EXPECT_EQ(ExtractFileBaseName(QStringLiteral("/home/u/Notes/week 3.rvf")), QStringLiteral("week 3"));
    EXPECT_EQ(ExtractFileBaseName(QStringLiteral("a.b.c")), QStringLiteral("a.b"));
    EXPECT_EQ(ExtractFileBaseName(QStringLiteral("/x.y/name")), QStringLiteral("name"));

    EXPECT_EQ(MakeSafeFileName(QStringLiteral(u"План: теплица")), QStringLiteral(u"План. теплица"));
    EXPECT_EQ(MakeSafeFileName(QStringLiteral("<>:\"/\\|?* x")), QStringLiteral("......... x"));

    EXPECT_EQ(ExtractUrlFileName(QStringLiteral("https://example.org/dl/setup_0.8.exe")), QStringLiteral("setup_0.8.exe"));
    EXPECT_EQ(ExtractUrlFileName(QStringLiteral("setup.exe")), QStringLiteral("setup.exe"));
    EXPECT_EQ(ExtractUrlFileName(QStringLiteral("https://example.org/")), QString());
}

// The C library's number locale of this process for one scope.
class TScopedNumericLocale
{
public:
    explicit TScopedNumericLocale(const char *name) : fBefore(std::setlocale(LC_NUMERIC, nullptr))
    {
        fTaken = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~TScopedNumericLocale() { std::setlocale(LC_NUMERIC, fBefore.c_str()); }
    bool Taken() const { return fTaken; }

private:
    std::string fBefore;
    bool fTaken = false;
};

// Both kinds of texts, whatever the C library's locale: under a Russian LC_NUMERIC, "%e" writes "2,687e+01",
// and a scan for "." alone made "2,,69" of it.
// A text from a file is shown whole up to the length a title or a message can take; a longer one keeps its
// beginning and its end (a path its file name), and is never cut inside a character.
TEST(TextHelpers, ShownTextCutsLongTextsFromFilesInTheMiddle)
{
    const QString fits(kShownTextLength, QLatin1Char('a'));
    EXPECT_EQ(ShownText(fits), fits);
    const QString head((kShownTextLength - 1) - (kShownTextLength - 1) / 2, QLatin1Char('h'));
    const QString tail((kShownTextLength - 1) / 2, QLatin1Char('t'));
    EXPECT_EQ(ShownText(head + "middle" + tail), head + QChar(0x2026) + tail);
    EXPECT_EQ(ShownText(QString(20'000'000, QLatin1Char('n'))).size(), kShownTextLength);
    // A character outside the basic plane (two UTF-16 units) where a cut falls goes whole.
    const QString flower = QString::fromUtf16(u"\U0001F33B");
    const QString cutHead = head.left(head.size() - 1) + flower;
    const QString cutTail = flower + tail.left(tail.size() - 1);
    EXPECT_EQ(ShownText(cutHead + "middle" + cutTail), head.left(head.size() - 1) + QChar(0x2026) + tail.left(tail.size() - 1));
}

TEST(TextHelpers, FloatTextsIgnoreTheCLibraryLocale)
{
    int tried = 0;
    for (const char *name : {"ru_RU.UTF-8", "de_DE.UTF-8"}) {
        TScopedNumericLocale numeric(name);
        if (!numeric.Taken())
            continue; // the suite's run under ru_RU.UTF-8 proves that one in any case
        ++tried;
        SCOPED_TRACE(name);
        EXPECT_EQ(FloatToRoundedText(26.87L), QStringLiteral("26,87"));
        EXPECT_EQ(FloatToRoundedText(8.04L), QStringLiteral("8,04"));
        EXPECT_EQ(FloatToFixedText(1.25L), QStringLiteral("1,25"));
        EXPECT_EQ(FloatToFixedText(-1234.5L), QStringLiteral("-1234,50"));
        EXPECT_EQ(FloatToRoundedText(0.125L), QStringLiteral("0,13"));
    }
    if (tried == 0)
        GTEST_SKIP() << "neither ru_RU.UTF-8 nor de_DE.UTF-8 is on this machine (tools/setup.sh makes the first)";
}

// The tests run with a Russian default locale: "," is the decimal separator.
TEST(TextHelpers, FloatTexts)
{
    // 125 W running 60 minutes, in kWh as the journal computes it: exactly 0.125, which rounds up.
    const long double kwh = 125.0L * 60 / 60 / 1000;
    EXPECT_EQ(FloatToRoundedText(kwh), QStringLiteral("0,13"));
    EXPECT_EQ(FloatToFixedText(kwh), QStringLiteral("0,13"));

    const struct {
        long double value;
        const char *rounded;
        const char *fixed;
    } cases[] = {
        {0.9L, "0,9", "0,90"},
        {2.0L, "2", "2,00"},
        {1234.567L, "1234,57", "1234,57"},
        {0.004L, "0", "0,00"},
        {0.005L, "0,01", "0,01"},
        {1.5L, "1,5", "1,50"},
        {0.0L, "0", "0"},
        {2.675L, "2,68", "2,68"},   // not 2,67: the 18-digit stage sees 2.675 exactly
        {99.995L, "100", "100,00"},
        {-0.125L, "-0,13", "-0,13"},
        {-0.001L, "0", "0,00"},
        {1234567.891L, "1234567,89", "1234567,89"}, // no thousands separator
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FloatToRoundedText(c.value), QString::fromUtf8(c.rounded)) << double(c.value);
        EXPECT_EQ(FloatToFixedText(c.value), QString::fromUtf8(c.fixed)) << double(c.value);
    }
}

TEST(TextHelpers, DaysWord)
{
    const QString den = QStringLiteral(u"день"), dnya = QStringLiteral(u"дня"), dney = QStringLiteral(u"дней");
    const struct {
        qint32 n;
        QString word;
    } cases[] = {{0, dney},   {1, den},    {2, dnya},   {3, dnya},   {4, dnya},   {5, dney},   {11, dney},
                 {12, dney},  {14, dney},  {20, dney},  {21, den},   {22, dnya},  {24, dnya},  {100, dney},
                 {101, den},  {102, dnya}, {111, dney}, {112, dney}, {114, dney}, {121, den},  {122, dnya},
                 {1011, dney}, {1022, dnya}};
    for (const auto &c : cases)
        EXPECT_EQ(GetDaysWord(c.n), c.word) << c.n;
}

TEST(TextHelpers, LightCycle)
{
    const struct {
        quint16 minutes;
        const char16_t *text;
    } cases[] = {
        {1080, u"18\\6  (1080 мин.)"},      {1110, u"18:30\\5:30  (1110 мин.)"}, {1131, u"18:51\\5:9  (1131 мин.)"},
        {1, u"0:01\\23:59  (1 мин.)"},      {0, u"0\\24  (0 мин.)"},            {1440, u"24\\0  (1440 мин.)"},
        {1439, u"23:59\\0:1  (1439 мин.)"}, {59, u"0:59\\23:1  (59 мин.)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatMinutesAsLightCycle(c.minutes), QString::fromUtf16(c.text)) << c.minutes;
}

TEST(TextHelpers, GuidAndCounts)
{
    const QRegularExpression form(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString g = NewGuidString();
        EXPECT_TRUE(form.match(g).hasMatch()) << g.toStdString();
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 100);

    EXPECT_EQ(IntToTextOrEmpty(0), QString());
    EXPECT_EQ(IntToTextOrEmpty(7), QStringLiteral("7"));
    EXPECT_EQ(IntToTextOrEmpty(-3), QStringLiteral("-3"));
}

TEST(TextHelpers, ChartPalette)
{
    EXPECT_EQ(GetChartSerieColorValue(0), 0x60C1FF);
    EXPECT_EQ(GetChartSerieColorValue(24), 0x2478F7);
    EXPECT_EQ(GetChartSerieColorValue(25), 0x60C1FF);
    EXPECT_EQ(GetChartSerieColorValue(27), 0x7C58A5);
    EXPECT_EQ(GetChartSerieColorValue(-1), 0x2478F7); // wraps instead of reading before the table
    EXPECT_EQ(GetChartSerieColor(0), QColor(255, 193, 96));
    EXPECT_EQ(GetChartSerieColor(1), QColor(92, 131, 180));
}
