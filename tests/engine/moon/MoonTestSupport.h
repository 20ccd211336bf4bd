#pragma once

#include <QByteArray>
#include <QDate>

#include <cstdlib>
#include <ctime>

namespace moontest {

// Day count from 1899-12-30 of a civil date and a time of day in hours.
inline double DayCount(int y, int m, int d, double hours = 0.0)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, m, d))) + hours / 24.0;
}

// Runs a scope with the computer's time zone set through TZ, restoring the previous setting after.
class TScopedTimeZone
{
public:
    explicit TScopedTimeZone(const char *tz)
    {
        const char *old = std::getenv("TZ");
        fHad = old != nullptr;
        if (fHad)
            fOld = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~TScopedTimeZone()
    {
        if (fHad)
            ::setenv("TZ", fOld.constData(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TScopedTimeZone(const TScopedTimeZone &) = delete;
    TScopedTimeZone &operator=(const TScopedTimeZone &) = delete;

private:
    bool fHad = false;
    QByteArray fOld;
};

} // namespace moontest

#include <QString>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
