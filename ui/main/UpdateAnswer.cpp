/*
 * Turns the update server's raw answer into a build number and an installer URL. JoinAnswerLines
 * first makes every line end in CR LF, then ParseUpdateAnswer reads the text before the first
 * colon as the build and the text between that colon and the first "$" as the URL.
 */
#include "ui/main/UpdateAnswer.h"

namespace sprout {
namespace {

// A decimal number as the whole text, 0 otherwise.
int DecimalOrZero(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // A single leading sign is allowed; a lone "+" or "-" gives 0 through the next test.
    qsizetype i = (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
    if (i == text.size())
        return 0;
    // Only ASCII digits may follow, so " 12" or "12a" give 0.
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return 0;
    bool ok = false;
    // toInt still fails past the int range, e.g. on "99999999999", which also gives 0.
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// Blanks and control characters off both ends.
QString TrimControls(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from].unicode() <= 32)
        ++from;
    while (to > from && text[to - 1].unicode() <= 32)
        --to;
    return text.mid(from, to - from);
}

} // namespace

QString JoinAnswerLines(const QString &body)
{
    QString text;
    qsizetype at = 0;
    while (at < body.size()) {
        qsizetype end = at;
        while (end < body.size() && body[end] != QLatin1Char('\r') && body[end] != QLatin1Char('\n'))
            ++end;
        text += body.mid(at, end - at) + QStringLiteral("\r\n");
        // A CR followed by LF is one break: "a\r\nb\rc" becomes "a\r\nb\r\nc\r\n", and "a\n" gives
        // "a\r\n" with no empty line after it.
        if (end < body.size() && body[end] == QLatin1Char('\r') && end + 1 < body.size() &&
            body[end + 1] == QLatin1Char('\n'))
            ++end;
        at = end + 1;
    }
    return text;
}

TUpdateAnswer ParseUpdateAnswer(const QString &text)
{
    TUpdateAnswer a;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const qsizetype dollar = text.indexOf(QLatin1Char('$'));
    if (colon >= 0)
        a.Build = DecimalOrZero(text.left(colon));
    // A "$" that comes before the first colon, as in "$5:x", leaves the URL empty.
    if (colon >= 0 && dollar > colon)
        a.Url = TrimControls(text.mid(colon + 1, dollar - colon - 1));
    return a;
}

} // namespace sprout
