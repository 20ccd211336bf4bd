#pragma once

// Dates and times as text in the Russian regional format the journal was written for, whatever the
// system's own locale: short date "dd.mm.yyyy", long date "d mmmm yyyy 'г.'", short time "h:nn", long
// time "h:nn:ss", "." between date parts and ":" between time parts, Russian day and month names with a
// capital ("Вс", "Воскресенье", "Янв", "Январь").
//
// FormatDateTime reads the classic picture grammar (letters in either case):
//   c          short date, then " " and the long time unless the time is 00:00:00
//   d dd       day of month, without / with a leading zero
//   ddd dddd   short / long day name;   ddddd short date;   dddddd long date
//   m mm       month, without / with a leading zero (minutes instead when it follows h or hh)
//   mmm mmmm   short / long month name
//   yy yyyy    year in two / four digits
//   h hh       hour (12-hour clock when an am/pm marker follows); n nn minutes; s ss seconds
//   z zzz      milliseconds, without / with leading zeros
//   t tt       short / long time
//   am/pm a/p  the marker in the letter case written; ampm the regional marker (empty in Russian)
//   / :        the date and the time separator
//   "x" 'x'    literal text; every other character stands for itself
// An empty picture formats as "c".

#include <QDateTime>
#include <QString>

namespace sprout {

// dateTime is a day count from 1899-12-30 (the fraction is the time of day).
QString FormatDateTime(const QString &format, double dateTime);
QString FormatDateTime(const QString &format, const QDateTime &dateTime);

// The short date, and the long time when the time of day is not 00:00:00 ("01.06.2014",
// "01.06.2014 7:05:09").
QString DateTimeToStr(double dateTime);

// The short date alone ("01.06.2014").
QString DateToStr(double dateTime);

} // namespace sprout
