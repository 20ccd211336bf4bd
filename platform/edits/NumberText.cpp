#include "platform/edits/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace sprout {

std::optional<long double> ParseExtended(const QString &text, const QLocale &locale)
{
    const QString decimal = locale.decimalPoint();
    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    const QString trimmed = text.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // Digit groups are never read: "1,5" under a locale that groups with commas would become 15, and
        // "1 5" would be read as another number than either part. A text that is not one number is refused.
        if (c == u'.' || (!decimal.isEmpty() && decimal == c)) {
            ascii.push_back('.');
            continue;
        }
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'e' || u == u'E') {
            ascii.push_back(char(u));
            continue;
        }
        return std::nullopt;
    }
    if (ascii.empty())
        return std::nullopt;
    const char *first = ascii.data();
    const char *last = first + ascii.size();
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    long double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {
QString GroupDigits(const QString &digits, const QString &separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}
} // namespace

QString FormatExtended(long double value, int decimals, bool grouped, const QLocale &locale)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 18)
        decimals = 18;
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    char buffer[128];
    const bool scientific = std::fabs(value) >= 1e18L;
    int places = decimals;
    if (scientific) {
        // The fixed text would show every digit before the comma; the mantissa keeps the digits the value
        // has (up to 18 places), so few places never turn 1152921504606846976 into 1E+18.
        const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        const std::string_view text(buffer, std::size_t(shortest.ptr - buffer));
        const std::size_t dot = text.find('.');
        if (dot != std::string_view::npos)
            places = std::max(places, std::min(18, int(text.find('e') - dot - 1)));
    }
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   scientific ? std::chars_format::scientific : std::chars_format::fixed,
                                   places);
    QString text = QString::fromLatin1(buffer, res.ptr - buffer);

    QString sign;
    if (text.startsWith(u'-')) {
        sign = QStringLiteral("-");
        text.remove(0, 1);
    }
    QString exponent;
    if (const qsizetype e = text.indexOf(u'e'); e >= 0) {
        exponent = text.mid(e).toUpper();
        text.truncate(e);
    }
    QString whole = text;
    QString fraction;
    if (const qsizetype dot = text.indexOf(u'.'); dot >= 0) {
        whole = text.left(dot);
        fraction = text.mid(dot + 1);
    }
    if (grouped)
        whole = GroupDigits(whole, locale.groupSeparator());
    QString out = sign + whole;
    if (!fraction.isEmpty())
        out += locale.decimalPoint() + fraction;
    return out + exponent;
}

} // namespace sprout
