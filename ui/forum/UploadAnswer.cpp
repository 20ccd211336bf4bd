#include "ui/forum/UploadAnswer.h"

namespace sprout {
namespace {

const QString kPictureMarker = QStringLiteral("links[4] += '");
const QString kPreviewMarker = QStringLiteral("links[0] += '");
const QString kImgOpen = QStringLiteral("[img]");
const QString kImgClose = QStringLiteral("[/img]");
constexpr int kLinkWindow = 255;

// The up to 255 characters of text from start on, cut before end mark; empty without the end mark.
QString LinkBefore(const QString &text, qsizetype start, const QString &endMark)
{
    const QString window = text.mid(start, kLinkWindow);
    const qsizetype end = window.indexOf(endMark);
    return end < 0 ? QString() : window.left(end);
}

} // namespace

TUploadLinks ParseUploadAnswer(const QString &Text)
{
    TUploadLinks links;
    const qsizetype picture = Text.indexOf(kPictureMarker);
    if (picture >= 0)
        links.Picture = LinkBefore(Text, picture + kPictureMarker.size(), QStringLiteral("';"));
    const qsizetype preview = Text.indexOf(kPreviewMarker);
    if (preview >= 0) {
        // Without an "[img]" after the marker there is no preview link (never a piece of the page).
        const qsizetype img = Text.indexOf(kImgOpen, preview);
        if (img >= 0)
            links.Preview = LinkBefore(Text, img + kImgOpen.size(), kImgClose);
    }
    return links;
}

} // namespace sprout
