#pragma once
// The forum export's photo upload: the per-photo gate with its log lines, and the upload of one picture to
// the image host, whose answer page gives the picture's link and the link of its preview.

#include "ui/forum/UploadAnswer.h"

#include <QString>

#include <functional>

namespace sprout {

class THttpClient;
class TForumExportSource;

// What the gate needs of the export window.
struct TPhotoUploadGate
{
    // "Применить фильтр изображений": only ticked photos are uploaded.
    bool FilterOn = false;
    // Whether the filter list has the photo (by its bare file name) ticked.
    std::function<bool(const QString &FileName)> IsImageAllowedToUpload;
    // Adds a line to the export log, scrolls to it and lets pending events run.
    std::function<void(const QString &Line)> Log;
};

// The largest photo that is uploaded, in bytes.
constexpr qint64 kMaxUploadFileSize = 5000000;

// One photo of an exported day (a full path): true with both links filled when it was uploaded; false after
// one log line saying why not.
bool UploadDayPicture(TForumExportSource &Source, const TPhotoUploadGate &Gate, const QString &Path,
                      QString &PictureUrl, QString &PreviewUrl);

// The upload address: the image host's root address + "upload.php".
QString UploadAddress();

// The upload client's settings: agent, accepted types, referer, redirects, time-out, plain HTTP.
void ConfigureUploadHttpClient(THttpClient &Client);

} // namespace sprout
