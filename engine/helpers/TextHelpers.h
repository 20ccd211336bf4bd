#pragma once

// Text helpers shared by the engine and the windows: file-name and URL pieces, number formatting, the
// Russian word for "days", the light-cycle text of a device, GUID texts and the chart palette.
// Numbers use the decimal separator of the default QLocale.

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <initializer_list>

class QTextDocument;

namespace sprout {

// The last path component without its extension (from its last "."): ".../Notes/week 3.rvf" -> "week 3".
QString ExtractFileBaseName(const QString &path);

// The extension of the last path component from its last ".", point included: "a/1.JPG" -> ".JPG"; "" without.
QString ExtractFileExt(const QString &path);

// Whether the extension of the path is one of exts (each with its point), in any letter case: a camera's
// "1.JPG" is a ".jpg". Names themselves are never changed.
bool HasFileExtension(const QString &path, std::initializer_list<QLatin1StringView> exts);

// Each of < > : " / \ | ? * becomes "."; blanks stay.
QString MakeSafeFileName(const QString &name);

// Texts (file paths, series names) compared as the program's home platform did: the letters A to Z in either
// case are the same, every other character must match exactly.
bool SameTextIgnoringAsciiCase(const QString &a, const QString &b);

// Rounded to two decimals, then without trailing zeros: 0.9 -> "0,9", 2 -> "2", 1234.567 -> "1234,57",
// 0.004 -> "0". Rounding as the journal always did: first to 18 significant digits, then half away from
// zero at the second decimal (so 0.125 kWh gives "0,13").
QString FloatToRoundedText(long double value);

// "0" for zero, otherwise exactly two decimals, no thousands separator: 1.5 -> "1,50".
QString FloatToFixedText(long double value);

// The text after the last "/"; the whole text without one.
QString ExtractUrlFileName(const QString &url);

// "день", "дня" or "дней" in agreement with n.
QString GetDaysWord(qint32 n);

// Light and dark part of a day: 1080 -> "18\6  (1080 мин.)", 1131 -> "18:51\5:9  (1131 мин.)".
QString FormatMinutesAsLightCycle(quint16 minutes);

// A new random GUID in registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
QString NewGuidString();

// "" for 0, otherwise the decimal text.
QString IntToTextOrEmpty(qint32 value);

// A text read from a file (a project's name, a path from a list, a folder named in a project file) as a
// title, a tab, a list entry or a message shows it: at most kShownTextLength characters, a longer one cut in the
// middle, where "…" stands for what is left out. A crafted file may hold a name of millions of characters, which no window can lay out and no
// display takes as a title.
inline constexpr qsizetype kShownTextLength = 120;
QString ShownText(const QString &text);

// "Не удалось сохранить <what> <file>: <reason>" for a project file that could not be written: the file
// system's reason alone would not say that the change just made is not on disk.
QString NotSavedMessage(const QString &what, const QString &path, const QString &reason);

// The text of a plain editor with its lines ended by "\n". Unlike QTextDocument::toPlainText this keeps
// no-break spaces: notes hold them between numbers and units, templates use them to indent what a forum
// would otherwise fold.
QString EditorPlainText(const QTextDocument &document);

// Entry index mod 25 of the chart palette (a negative index wraps round as well).
// As a Windows colour value 0x00BBGGRR, and as a QColor.
qint32 GetChartSerieColorValue(qint32 index);
QColor GetChartSerieColor(qint32 index);

} // namespace sprout
