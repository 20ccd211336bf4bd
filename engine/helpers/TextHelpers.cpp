/*
 * Helpers that work on plain strings. Path pieces are cut at the last "/" and the last ".";
 * numbers are rounded as decimal digit strings rather than in floating point, and only then get
 * the locale's separator. The remaining functions pick words, build display and message texts, or
 * look up the fixed chart palette. FixedTwoDecimals feeds both number formatters, and
 * LastPathComponent feeds the file-name and URL helpers. Nothing here keeps state between calls
 * apart from constant tables.
 */
#include "engine/helpers/TextHelpers.h"

#include <QDir>
#include <QLocale>
#include <QTextDocument>
#include <QUuid>

#include <charconv>
#include <cmath>
#include <string>

namespace sprout {

namespace {

// Only "/" separates components; without one, lastIndexOf gives -1 and the whole text comes back.
QString LastPathComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The value in fixed notation with two decimals as the journal's platform rounds it: to 18 significant
// decimal digits first, then half away from zero at the second decimal. Returns the digits with "." as
// separator; a result that rounds to zero carries no sign.
std::string FixedTwoDecimals(long double value)
{
    // to_chars, not the C library: printf's separator follows LC_NUMERIC, which Qt takes from the environment.
    char buf[64];
    // Infinity and NaN have no digits to round, so to_chars writes them as they are.
    if (!std::isfinite(value)) {
        const auto res = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, res.ptr);
    }
    // 18 significant digits: d.ddddddddddddddddde±x
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 17);
    const std::string s(buf, res.ptr);
    const bool negative = s[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t e = s.find('e');
    std::string digits;
    for (std::size_t i = start; i < e; ++i)
        if (s[i] != '.')
            digits += s[i];
    const char *exponentText = s.c_str() + e + 1;
    if (*exponentText == '+')
        ++exponentText; // from_chars takes no plus sign
    int exponent = 0;
    std::from_chars(exponentText, s.c_str() + s.size(), exponent);
    // value = 0.digits x 10^(exponent + 1); keep exponent + 1 + 2 digits, look at the next one.
    const int keep = exponent + 1 + 2;
    std::string kept;
    bool roundUp = false;
    // A value below 0.001 in size keeps nothing here and never rounds up (0.0004: exponent -4,
    // keep -1).
    if (keep < 0) {
        kept = "";
    } else {
        kept = digits.substr(0, std::min<std::size_t>(std::size_t(keep), digits.size()));
        // Pads with zeros when the value has fewer significant digits than the places kept, as
        // large whole numbers do.
        while (int(kept.size()) < keep)
            kept += '0';
        roundUp = std::size_t(keep) < digits.size() && digits[std::size_t(keep)] >= '5';
    }
    // kept now holds the value x 100 as an integer digit string (may be empty for 0).
    if (roundUp) {
        // Carries from the last digit leftwards; a carry out of every digit adds a leading 1. With
        // 0.005, kept is empty, so the loop ends at i = -1 and kept becomes "1".
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[std::size_t(i)] == '9') {
                kept[std::size_t(i)] = '0';
            } else {
                ++kept[std::size_t(i)];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    // Ensures at least one integer digit and two decimals, so "1" becomes "001" and prints as
    // 0.01.
    while (kept.size() < 3)
        kept.insert(kept.begin(), '0');
    // Leading zeros are dropped, except the one integer digit that must stand before the point.
    std::size_t firstNonZero = kept.find_first_not_of('0');
    if (firstNonZero > kept.size() - 3)
        firstNonZero = kept.size() - 3;
    std::string out = kept.substr(firstNonZero, kept.size() - 2 - firstNonZero) + '.' + kept.substr(kept.size() - 2);
    // The sign is checked on kept, not on value, so -0.001 prints 0.00 without a minus.
    if (negative && kept.find_first_not_of('0') != std::string::npos)
        out.insert(out.begin(), '-');
    return out;
}

QString WithLocaleSeparator(const std::string &text)
{
    // The text holds only ASCII digits, sign and point (or to_chars' names for infinity and NaN),
    // so Latin-1 reads it exactly.
    QString s = QString::fromLatin1(text.c_str());
    // The default QLocale is read at each call, so a change of default applies to the next number.
    s.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return s;
}

// Each entry is in 0x00BBGGRR order; GetChartSerieColor splits it into red, green and blue.
const qint32 kChartPalette[25] = {
    0x60C1FF, 0xB4835C, 0x7C58A5, 0x657C6C, 0x6379E6, 0x9AA05B, 0x605DCF, 0x6A8846, 0x61A3F5,
    0x58999E, 0x5A8CFF, 0xAD977A, 0x808E54, 0x95C9B9, 0x6763A5, 0xAC8C4D, 0x80E4FB, 0x956349,
    0x4D50C0, 0x67B48B, 0xD6A584, 0x73D8DD, 0x89674D, 0x9CB5A5, 0x2478F7,
};

} // namespace

QString ExtractFileBaseName(const QString &path)
{
    const QString name = LastPathComponent(path);
    // A leading dot counts here, so ".hidden" has an empty base name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString ExtractFileExt(const QString &path)
{
    const QString name = LastPathComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension keeps its point: "a." gives "." and "a" gives an empty string.
    return dot < 0 ? QString() : name.mid(dot);
}

bool HasFileExtension(const QString &path, std::initializer_list<QLatin1StringView> exts)
{
    // Only the last extension counts: "x.tar.gz" matches ".gz", never ".tar.gz".
    const QString ext = ExtractFileExt(path);
    for (QLatin1StringView wanted : exts)
        if (ext.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString MakeSafeFileName(const QString &name)
{
    QString out = name;
    // Characters are replaced one for one, so the length never changes.
    for (QChar &c : out) {
        switch (c.unicode()) {
        case '<': case '>': case ':': case '"': case '/': case '\\': case '|': case '?': case '*':
            c = QLatin1Char('.');
            break;
        default:
            break;
        }
    }
    return out;
}

QString FloatToRoundedText(long double value)
{
    std::string fixed = FixedTwoDecimals(value);
    // Texts without a point (infinity, NaN) keep their trailing characters; 1.50 loses its zero,
    // and 2.00 loses both zeros and the point.
    if (fixed.find('.') != std::string::npos) {
        while (fixed.back() == '0')
            fixed.pop_back();
        if (fixed.back() == '.')
            fixed.pop_back();
    }
    return WithLocaleSeparator(fixed);
}

QString FloatToFixedText(long double value)
{
    // Only an exact zero gives "0"; 0.001 rounds to 0.00 and is printed that way.
    if (value == 0)
        return QStringLiteral("0");
    return WithLocaleSeparator(FixedTwoDecimals(value));
}

QString ExtractUrlFileName(const QString &url)
{
    return LastPathComponent(url);
}

QString GetDaysWord(qint32 n)
{
    static const QString kDen = QStringLiteral(u"день");
    static const QString kDnya = QStringLiteral(u"дня");
    static const QString kDney = QStringLiteral(u"дней");
    // 11 to 14 take the many-form although they end in 1 to 4, so all of 10 to 20 are taken here.
    if (n >= 10 && n <= 20)
        return kDney;
    // The same rule holds in each later hundred: 112 gives дней, 121 день, 103 дня. A negative n
    // reaches the default branch, as n % 10 is then 0 or negative.
    if (n > 100 && n % 100 >= 10 && n % 100 <= 20)
        return kDney;
    switch (n % 10) {
    case 1:
        return kDen;
    case 2:
    case 3:
    case 4:
        return kDnya;
    default:
        return kDney;
    }
}

QString FormatMinutesAsLightCycle(quint16 minutes)
{
    // Computed in single precision like the device grid always did.
    const float q = float(minutes) / 60.0f;
    // For 1131 minutes, q is 18.85, h is 18 and m is 51, so the text is 18:51\5:9; the dark
    // minutes are not padded.
    const int h = int(q);
    // q is not exact in float, so the fraction times 60 lands near a whole minute rather than on
    // it; rounding brings it back.
    const int m = int(std::nearbyint((double(q) - h) * 60.0));
    QString text;
    // A whole hour drops the minutes, and the dark part is then 24 - h hours: 1080 gives 18\6.
    if (m == 0)
        text = QStringLiteral("%1\\%2").arg(h).arg(24 - h);
    else
        text = QStringLiteral("%1:%2\\%3:%4").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(23 - h).arg(60 - m);
    return text + QStringLiteral(u"  (%1 мин.)").arg(minutes);
}

QString NewGuidString()
{
    // toUpper raises only the hex letters; braces and dashes stay.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString IntToTextOrEmpty(qint32 value)
{
    return value == 0 ? QString() : QString::number(value);
}

qint32 GetChartSerieColorValue(qint32 index)
{
    // The second modulo turns a negative remainder positive: -1 gives 24, and 25 gives 0.
    const int i = ((index % 25) + 25) % 25;
    return kChartPalette[i];
}

QColor GetChartSerieColor(qint32 index)
{
    const qint32 bgr = GetChartSerieColorValue(index);
    // The low byte is red and the third byte blue, following the stored 0x00BBGGRR order.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

bool SameTextIgnoringAsciiCase(const QString &a, const QString &b)
{
    // Lengths count UTF-16 units. Only A to Z are folded, each one unit to one unit, so texts of
    // different length can never match.
    if (a.size() != b.size())
        return false;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lower(a[i].unicode()) != lower(b[i].unicode()))
            return false;
    return true;
}

QString ShownText(const QString &text)
{
    if (text.size() <= kShownTextLength)
        return text;
    // The beginning and the end both stay: a path keeps its file name, a name how it ends.
    const qsizetype kept = kShownTextLength - 1;
    qsizetype head = kept - kept / 2;
    qsizetype tail = kept / 2;
    // A cut through a surrogate pair would leave half a character, so the cut moves to drop the
    // whole pair, and the result is one unit shorter.
    if (text.at(head - 1).isHighSurrogate())
        --head; // never half a character
    if (text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

QString NotSavedMessage(const QString &what, const QString &path, const QString &reason)
{
    // The multi-argument arg fills all three in one pass, so a % sign inside the path or the
    // reason is not taken for a placeholder.
    return QStringLiteral(u"Не удалось сохранить %1 %2: %3").arg(what, QDir::toNativeSeparators(path), reason);
}

QString EditorPlainText(const QTextDocument &document)
{
    // toRawText keeps no-break spaces but also keeps the document's own separator characters,
    // which are mapped to line ends below.
    QString text = document.toRawText();
    for (QChar &c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // the start and the end of a frame
        case 0xFDD1:
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace sprout
