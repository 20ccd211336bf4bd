/*
 * Gives photo uploads to the image host their address, their HTTP client settings and a per-photo
 * gate. UploadDayPicture checks a photo against the filter, then its size, then its extension. The
 * first check that fails writes one log line and returns false. Only a photo that passes all three
 * is handed to the source's UploadImageFile, which fills both links.
 */
#include "ui/forum/PhotoUpload.h"

#include "ui/forum/ForumExportSource.h"

#include "engine/helpers/TextHelpers.h"
#include "platform/http/HttpClient.h"
#include "platform/base/NetworkSettings.h"

#include <QFileInfo>

namespace sprout {

QString UploadAddress()
{
    // The slash is added only when missing, so a host ending in "/" gets "upload.php" with no
    // doubled slash, and any other host gets "/upload.php".
    QString host = NetworkSettings().ImageHost;
    if (!host.endsWith(QLatin1Char('/')))
        host += QLatin1Char('/');
    return host + QStringLiteral("upload.php");
}

void ConfigureUploadHttpClient(THttpClient &Client)
{
    // Every field the upload relies on is assigned, cleared or reset, so nothing set earlier on
    // the same client carries over.
    const TNetworkSettings &settings = NetworkSettings();
    Client.Agent = "Sprouthold";
    Client.Accept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    Client.Reference = settings.ImageHost.toUtf8();
    Client.AcceptLanguage.clear();
    Client.Connection.clear();
    Client.FollowRelocation = true;
    Client.MaxRedirects = 5;
    Client.Timeout = settings.UploadTimeout;
    Client.TotalTimeout = settings.UploadTotalTimeout;
    Client.MaxBytes = settings.MaxAnswerBytes;
    Client.RcvdStream = nullptr;
    Client.Tls.reset();
    Client.OnDocData = nullptr;
}

bool UploadDayPicture(TForumExportSource &Source, const TPhotoUploadGate &Gate, const QString &Path,
                      QString &PictureUrl, QString &PreviewUrl)
{
    const QFileInfo info(Path);
    const QString name = info.fileName();
    // Wraps the optional Log, so a gate without one still runs its checks silently.
    const auto log = [&Gate](const QString &line) {
        if (Gate.Log)
            Gate.Log(line);
    };
    // With the filter on, a gate that has no IsImageAllowedToUpload counts as nothing ticked, so
    // every photo is skipped.
    if (Gate.FilterOn && !(Gate.IsImageAllowedToUpload && Gate.IsImageAllowedToUpload(name))) {
        log(QStringLiteral(u"Ограничение фильтра, файл: ") + name + QStringLiteral(u" пропущен"));
        return false;
    }
    // A file that is not there has no size; its upload fails below.
    if (info.exists() && info.size() > kMaxUploadFileSize) {
        log(QStringLiteral(u"Размер файла: ") + name + QStringLiteral(u" превышает 5 000 000 байт"));
        return false;
    }
    if (!HasFileExtension(name, {QLatin1StringView(".jpeg"), QLatin1StringView(".jpg"), QLatin1StringView(".gif"),
                                 QLatin1StringView(".png")})) {
        log(QStringLiteral(u"Пропуск файла: ") + name + QStringLiteral(u", не соответвие формата"));
        return false;
    }
    log(QStringLiteral(u"Закачка файла: ") + name);
    // Only -1 counts as a failed upload; any other result is taken as success with both links
    // filled.
    if (Source.UploadImageFile(Path, PictureUrl, PreviewUrl) == -1) {
        log(QStringLiteral(u"не удалось закачать: ") + name);
        return false;
    }
    return true;
}

} // namespace sprout
