#pragma once

// Number texts for the tests' own fixtures and expectations, with "." as separator whatever the process's
// C locale: a test process runs after QApplication has set LC_NUMERIC from the environment, so printf and
// strtold would read and write "," under a Russian or German desktop.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace sprouttest {

// The whole text as a number ("1.5", "+3.2E-04", "-7"); nothing for anything else.
inline std::optional<long double> ReadPlainNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1); // from_chars takes no plus sign
    long double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// As printf's "%.<precision>Le" (scientific) or "%La" (hex, shortest exact) would write it in the C locale.
inline std::string PlainNumberText(long double value, std::chars_format format, int precision = -1)
{
    char buffer[128];
    const auto res = precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value, format)
                                   : std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, res.ptr);
}

} // namespace sprouttest
