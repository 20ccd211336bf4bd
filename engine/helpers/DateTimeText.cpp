/*
 * Turns a date and time into text by reading a picture string once, left to right. FormatDateTime
 * splits the value into a date and a time held by a TFormatter. Its Append method reads each run
 * of specifier characters and adds the matching text to Result. The named pictures c, ddddd,
 * dddddd, t and tt re-enter Append one level deeper with the built-in Russian patterns. The
 * day-count overload first rejects non-finite or out-of-range numbers, then converts the count and
 * delegates; DateTimeToStr and DateToStr are simply the c and ddddd pictures.
 */
#include "engine/helpers/DateTimeText.h"

#include "platform/base/DayCount.h"

#include <cmath>

namespace sprout {
namespace {

// The regional settings of a Russian desktop, as the journal's texts expect them.
const char16_t *const kShortDayNames[7] = {u"Вс", u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб"};
// Both day-name tables start at Sunday to match the index dayOfWeek() % 7 used below, since Qt
// numbers Monday 1 through Sunday 7.
const char16_t *const kLongDayNames[7] = {u"Воскресенье", u"Понедельник", u"Вторник", u"Среда",
                                          u"Четверг",     u"Пятница",     u"Суббота"};
const char16_t *const kShortMonthNames[12] = {u"Янв", u"Фев", u"Мар", u"Апр", u"Май", u"Июн",
                                              u"Июл", u"Авг", u"Сен", u"Окт", u"Ноя", u"Дек"};
const char16_t *const kLongMonthNames[12] = {u"Январь", u"Февраль", u"Март",     u"Апрель",  u"Май",    u"Июнь",
                                             u"Июль",   u"Август",  u"Сентябрь", u"Октябрь", u"Ноябрь", u"Декабрь"};
// Append reads these pictures like any other, so the short date's '/' comes out as kDateSeparator:
// 2014-06-01 gives "01.06.2014".
const char16_t *const kShortDateFormat = u"dd/mm/yyyy";
const char16_t *const kLongDateFormat = u"d mmmm yyyy 'г.'";
const char16_t *const kShortTimeFormat = u"h:nn";
const char16_t *const kLongTimeFormat = u"h:nn:ss";
constexpr QChar kDateSeparator = u'.';
constexpr QChar kTimeSeparator = u':';
// Day counts beyond 9999-12-31 name no date the journal can hold.
constexpr double kMaxDayCount = 2958465.0;

// The regional am/pm markers of Russian are empty.
const QString kTimeAMString;
const QString kTimePMString;

// Only ASCII letters are upper-cased; every other character, Cyrillic included, passes through
// unchanged, so it never matches a specifier and is copied as itself.
char16_t Upper(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u;
}

// A match that would run past the end of text is false, so nothing is read out of range.
bool StartsWithNoCase(const QString &text, qsizetype at, QLatin1String what)
{
    if (at + what.size() > text.size())
        return false;
    for (qsizetype i = 0; i < what.size(); ++i)
        if (Upper(text[at + i]) != Upper(QChar(what[i])))
            return false;
    return true;
}

// Splits the value into date and time once at construction and gathers the text in Result across
// nested Append calls.
class TFormatter
{
public:
    explicit TFormatter(const QDateTime &dt) : fDate(dt.date()), fTime(dt.time()) {}

    QString Result;

    void Append(const QString &format, int level)
    {
        // A nested picture (ddddd, c, t) may itself name a picture only two levels deep.
        if (level >= 2 || format.isEmpty())
            return;
        // The previous letter specifier lets an m right after h or hh be read as minutes;
        // punctuation between them does not reset it, so in "h:mm" the mm gives minutes.
        char16_t lastToken = u' ';
        // Set once an am/pm marker has been written, so any later hour in the same picture keeps
        // the 12-hour clock.
        bool use12Hour = false;
        qsizetype i = 0;
        while (i < format.size()) {
            const QChar starter = format[i];
            char16_t token = Upper(starter);
            if (token >= u'A' && token <= u'Z') {
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            ++i;
            // Runs of the same character (exact case) make one specifier.
            auto count = [&] {
                int n = 1;
                while (i < format.size() && format[i] == starter) {
                    ++i;
                    ++n;
                }
                return n;
            };
            switch (token) {
            case u'Y': {
                const int n = count();
                // One or two y give the year modulo 100 in two digits (2014 gives "14"); three or
                // more give four digits.
                if (n <= 2)
                    Number(fDate.year() % 100, 2);
                else
                    Number(fDate.year(), 4);
                break;
            }
            case u'M': {
                const int n = count();
                // m and mm pad to one or two digits, mmm gives the short name, and four or more m
                // give the long name.
                if (n <= 2)
                    Number(fDate.month(), n);
                else if (n == 3)
                    Result += QString::fromUtf16(kShortMonthNames[fDate.month() - 1]);
                else
                    Result += QString::fromUtf16(kLongMonthNames[fDate.month() - 1]);
                break;
            }
            case u'D': {
                const int n = count();
                const int dow = fDate.dayOfWeek() % 7; // 0 Sunday
                switch (n) {
                case 1:
                case 2:
                    Number(fDate.day(), n);
                    break;
                case 3:
                    Result += QString::fromUtf16(kShortDayNames[dow]);
                    break;
                case 4:
                    Result += QString::fromUtf16(kLongDayNames[dow]);
                    break;
                case 5:
                    Append(QString::fromUtf16(kShortDateFormat), level + 1);
                    break;
                // Six or more d give the long date.
                default:
                    Append(QString::fromUtf16(kLongDateFormat), level + 1);
                    break;
                }
                break;
            }
            case u'H': {
                const int n = count();
                // A 12-hour clock when the next marker after this hour, outside quotes, is am/pm.
                bool quoted = false;
                // The scan starts just after the hour run and stops at the next h or at the first
                // unquoted a, whether or not a marker begins there; "h:nn am/pm" at 13:05 gives
                // "1:05 pm".
                bool twelve = use12Hour;
                for (qsizetype p = i; p < format.size(); ++p) {
                    const char16_t c = format[p].unicode();
                    if ((c == u'A' || c == u'a') && !quoted) {
                        if (StartsWithNoCase(format, p, QLatin1String("AM/PM")) ||
                            StartsWithNoCase(format, p, QLatin1String("A/P")) ||
                            StartsWithNoCase(format, p, QLatin1String("AMPM")))
                            twelve = true;
                        break;
                    }
                    if (c == u'H' || c == u'h')
                        break;
                    if (c == u'\'' || c == u'"')
                        quoted = !quoted;
                }
                int h = fTime.hour();
                // Midnight becomes 12 and afternoon hours drop by 12; noon stays 12.
                if (twelve) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                Number(h, qMin(n, 2));
                break;
            }
            case u'N':
                Number(fTime.minute(), qMin(count(), 2));
                break;
            case u'S':
                Number(fTime.second(), qMin(count(), 2));
                break;
            case u'Z':
                // z pads nothing, zz pads to two digits and zzz or more to three; rightJustified
                // does not cut longer values, so 123 ms under zz stays "123".
                Number(fTime.msec(), qMin(count(), 3));
                break;
            case u'T':
                Append(QString::fromUtf16(count() == 1 ? kShortTimeFormat : kLongTimeFormat), level + 1);
                break;
            case u'C':
                count();
                Append(QString::fromUtf16(kShortDateFormat), level + 1);
                // Only hours, minutes and seconds are checked, so a time a few milliseconds past
                // midnight still prints the date alone.
                if (fTime.hour() != 0 || fTime.minute() != 0 || fTime.second() != 0) {
                    Result += QLatin1Char(' ');
                    Append(QString::fromUtf16(kLongTimeFormat), level + 1);
                }
                break;
            case u'A': {
                // i has already moved past the a, so at points back to it; each marker match then
                // moves i past the whole marker.
                const qsizetype at = i - 1;
                const bool pm = fTime.hour() >= 12;
                if (StartsWithNoCase(format, at, QLatin1String("AM/PM"))) {
                    // The marker is copied in the letter case of the picture: "am/pm" after noon
                    // gives "pm", and "AM/PM" gives "PM".
                    Result += format.mid(at + (pm ? 3 : 0), 2);
                    i = at + 5;
                    use12Hour = true;
                } else if (StartsWithNoCase(format, at, QLatin1String("A/P"))) {
                    Result += format.mid(at + (pm ? 2 : 0), 1);
                    i = at + 3;
                    use12Hour = true;
                } else if (StartsWithNoCase(format, at, QLatin1String("AMPM"))) {
                    Result += pm ? kTimePMString : kTimeAMString;
                    i = at + 4;
                    use12Hour = true;
                } else if (StartsWithNoCase(format, at, QLatin1String("AAAA"))) {
                    Result += QString::fromUtf16(kLongDayNames[fDate.dayOfWeek() % 7]);
                    i = at + 4;
                } else if (StartsWithNoCase(format, at, QLatin1String("AAA"))) {
                    Result += QString::fromUtf16(kShortDayNames[fDate.dayOfWeek() % 7]);
                    i = at + 3;
                } else {
                    Result += starter;
                }
                break;
            }
            case u'/':
                Result += kDateSeparator;
                break;
            case u':':
                Result += kTimeSeparator;
                break;
            case u'\'':
            case u'"': {
                // Literal text up to the matching quote; an unclosed quote runs to the end.
                const qsizetype close = format.indexOf(starter, i);
                const qsizetype end = close < 0 ? format.size() : close;
                Result += format.mid(i, end - i);
                // Skips the closing quote when there is one, so "'г.'" adds "г.".
                i = close < 0 ? end : end + 1;
                break;
            }
            default:
                Result += starter;
                break;
            }
        }
    }

private:
    // Pads with leading zeros to at least the given digits; one digit means no padding.
    void Number(int value, int digits) { Result += QString::number(value).rightJustified(digits, u'0'); }

    QDate fDate;
    QTime fTime;
};

} // namespace

QString FormatDateTime(const QString &format, const QDateTime &dateTime)
{
    // No calendar date (a damaged value) has no text to show.
    if (!dateTime.date().isValid())
        return QString();
    TFormatter f(dateTime);
    // An empty picture is treated as "c": the short date plus any time of day.
    f.Append(format.isEmpty() ? QStringLiteral("c") : format, 0);
    return f.Result;
}

QString FormatDateTime(const QString &format, double dateTime)
{
    // Non-finite values and counts past kMaxDayCount in either direction give an empty string
    // before any conversion is tried.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > kMaxDayCount)
        return QString();
    return FormatDateTime(format, daycount::ToDateTime(dateTime));
}

QString DateTimeToStr(double dateTime) { return FormatDateTime(QStringLiteral("c"), dateTime); }

QString DateToStr(double dateTime) { return FormatDateTime(QStringLiteral("ddddd"), dateTime); }

} // namespace sprout
