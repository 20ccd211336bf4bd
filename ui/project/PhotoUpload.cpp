/*
 * Sends one day's photo to the image host and takes the full and preview links out of the reply.
 * UploadDayPicture screens the file with the gate's filter, a size limit and an extension list,
 * logging each skip. It then calls the view's UploadImageFile, which readies the view's HTTP
 * client with ConfigureUploadHttpClient, posts to UploadAddress and hands the reply text to
 * ParseUploadAnswer. The upload counts as done only when both links are found.
 */
#include "ui/project/PhotoUpload.h"

#include "ui/project/FormProjectView.h"

#include "platform/http/HttpClient.h"
#include "platform/seams/NetworkSettings.h"

#include <QFileInfo>
#include <QPointer>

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
    // The window is cut before the search, so an end mark more than 255 characters away counts as
    // absent; mid clips a window that runs past the end of the text.
    const QString window = text.mid(start, kLinkWindow);
    const qsizetype end = window.indexOf(endMark);
    return end < 0 ? QString() : window.left(end);
}

// The extension with its dot, from the last "." of the bare name; empty without one.
QString ExtensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

bool IsAcceptedExtension(const QString &ext)
{
    // Compared exactly: a photo named ".JPG" is not sent.
    return ext == QLatin1String(".jpeg") || ext == QLatin1String(".jpg") || ext == QLatin1String(".gif") ||
           ext == QLatin1String(".png");
}

} // namespace

// Each link is looked up from the first occurrence of its marker. A reply holding "links[4] +=
// 'a.jpg';" gives the picture "a.jpg", and "links[0] += '[img]p.jpg[/img]" gives the preview
// "p.jpg". A missing marker or end mark leaves that link empty.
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

// Joins the configured host and the script name with exactly one slash: "h" and "h/" both give
// "h/upload.php".
QString UploadAddress()
{
    QString host = NetworkSettings().ImageHost;
    if (!host.endsWith(QLatin1Char('/')))
        host += QLatin1Char('/');
    return host + QStringLiteral("upload.php");
}

// Every field the upload depends on is set on each call, so values left on this client by earlier
// use do not carry into the post.
void ConfigureUploadHttpClient(THttpClient &Client)
{
    const TNetworkSettings &settings = NetworkSettings();
    Client.Agent = "Sprouthold";
    Client.Accept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    Client.Reference = settings.ImageHost.toUtf8();
    Client.AcceptLanguage.clear();
    Client.Connection.clear();
    Client.FollowRelocation = true;
    Client.MaxRedirects = 5;
    Client.Timeout = settings.UploadTimeout;
    Client.Tls.reset();
    Client.OnDocData = nullptr;
}

int TFormProjectView::UploadImageFile(const QString &AFileName, QString &PictureUrl, QString &PreviewUrl)
{
    PictureUrl.clear();
    PreviewUrl.clear();
    ConfigureUploadHttpClient(HttpCli1);
    HttpCli1.URL = UploadAddress();
    // If the view is destroyed while the post runs, the guard turns null and the method returns
    // before touching any member.
    const QPointer<TFormProjectView> alive(this);
    const bool ok = HttpCli1.PostFile("file[]", AFileName, QFileInfo(AFileName).fileName(), "image/jpeg");
    if (!alive || !ok)
        return -1;
    const TUploadLinks links = ParseUploadAnswer(HttpCli1.RcvdText());
    // Both links are required; with either one missing, the out strings stay cleared and -1 is
    // returned.
    if (links.Picture.isEmpty() || links.Preview.isEmpty())
        return -1;
    PictureUrl = links.Picture;
    PreviewUrl = links.Preview;
    return 0;
}

bool UploadDayPicture(TFormProjectView &View, const TPhotoUploadGate &Gate, const QString &Path,
                      QString &PictureUrl, QString &PreviewUrl)
{
    const QFileInfo info(Path);
    const QString name = info.fileName();
    const auto log = [&Gate](const QString &line) {
        if (Gate.Log)
            Gate.Log(line);
    };
    // Checks run in order: filter, size, extension, then upload. The first check that fails logs
    // its reason through Gate.Log, when that is set, and returns false. With the filter on, a gate
    // without a predicate skips every file.
    if (Gate.FilterOn && !(Gate.IsImageAllowedToUpload && Gate.IsImageAllowedToUpload(name))) {
        log(QStringLiteral(u"Ограничение фильтра, файл: ") + name + QStringLiteral(u" пропущен"));
        return false;
    }
    // A file that is not there has no size; its upload fails below.
    if (info.exists() && info.size() > kMaxUploadFileSize) {
        log(QStringLiteral(u"Размер файла: ") + name + QStringLiteral(u" превышает 5 000 000 байт"));
        return false;
    }
    if (!IsAcceptedExtension(ExtensionOf(name))) {
        log(QStringLiteral(u"Пропуск файла: ") + name + QStringLiteral(u", не соответвие формата"));
        return false;
    }
    log(QStringLiteral(u"Закачка файла: ") + name);
    if (View.UploadImageFile(Path, PictureUrl, PreviewUrl) == -1) {
        log(QStringLiteral(u"не удалось закачать: ") + name);
        return false;
    }
    return true;
}

} // namespace sprout
