#pragma once
// The update server's answer: "build:installer URL$", read from the answer's text lines.

#include <QString>

namespace sprout {

// The answer's text as a list of lines (split at CR LF, CR or LF), each then ended by CR LF.
QString JoinAnswerLines(const QString &body);

// The build (0 when the text before the first ":" is not a decimal number) and the installer URL between the
// first ":" and the first "$", blanks and control characters trimmed (empty when there is no "$" after the ":").
struct TUpdateAnswer
{
    int Build = 0;
    QString Url;
};
TUpdateAnswer ParseUpdateAnswer(const QString &text);

} // namespace sprout
