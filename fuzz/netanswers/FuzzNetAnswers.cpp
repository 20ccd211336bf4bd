// Feeds outside bytes, decoded as an answer body, to the image host's answer parser and to the update answer
// parser, and checks what each promises: links no longer than their window and free of their end marks, an
// installer URL without "$" and without blanks or control characters at its ends.

#include "platform/http/HttpClient.h"
#include "ui/main/UpdateAnswer.h"
#include "ui/forum/UploadAnswer.h"

#include <cstdint>
#include <cstdlib>

using namespace sprout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = THttpClient::DecodeAnswerText(bytes);

    const TUploadLinks links = ParseUploadAnswer(text);
    if (links.Picture.size() > 255 || links.Preview.size() > 255)
        std::abort();
    if (links.Picture.contains(QStringLiteral("';")) || links.Preview.contains(QStringLiteral("[/img]")))
        std::abort();
    if (!links.Picture.isEmpty() && !text.contains(QStringLiteral("links[4] += '") + links.Picture + QStringLiteral("';")))
        std::abort();

    const QString joined = JoinAnswerLines(text);
    if (!joined.isEmpty() && !joined.endsWith(QStringLiteral("\r\n")))
        std::abort();
    const TUpdateAnswer answer = ParseUpdateAnswer(joined);
    if (answer.Url.contains(QLatin1Char('$')))
        std::abort();
    if (!answer.Url.isEmpty() && (answer.Url.front().unicode() <= 32 || answer.Url.back().unicode() <= 32))
        std::abort();
    return 0;
}
