// The forum export's photo upload: the one place where a day photo becomes a picture link.
#include "ui/forum/FormForumExport.h"
#include "ui/project/FormProjectView.h"
#include "ui/forum/PhotoUpload.h"

#include "platform/http/HttpClient.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace sprout {

// Posts the file as a JPEG form field named "file[]" to the upload address. It returns 0 with both
// links set. It returns -1 with both links left empty when the post fails, when this window was
// destroyed during the post, or when the answer lacks either link.
int TFormProjectView::UploadImageFile(const QString &AFileName, QString &PictureUrl, QString &PreviewUrl)
{
    PictureUrl.clear();
    PreviewUrl.clear();
    ConfigureUploadHttpClient(HttpCli1);
    HttpCli1.URL = UploadAddress();
    // The guarded pointer turns null if this window is destroyed while the post runs, so HttpCli1
    // is not read again after that.
    const QPointer<TFormProjectView> alive(this);
    const bool ok = HttpCli1.PostFile("file[]", AFileName, QFileInfo(AFileName).fileName(), "image/jpeg");
    if (!alive || !ok)
        return -1;
    const TUploadLinks links = ParseUploadAnswer(HttpCli1.RcvdText());
    if (links.Picture.isEmpty() || links.Preview.isEmpty())
        return -1;
    PictureUrl = links.Picture;
    PreviewUrl = links.Preview;
    return 0;
}

bool TFormProjectView::UploadDayPicture(TFormForumExport &Window, const QString &FilePath, QString &PictureUrl,
                                        QString &PreviewUrl)
{
    // The gate carries the forum window's filter checkbox and its allow-check. Its log appends the
    // line, scrolls down and processes events, so each line shows while the upload is running.
    TPhotoUploadGate gate;
    gate.FilterOn = Window.cxCheckBox6->isChecked();
    gate.IsImageAllowedToUpload = [&Window](const QString &name) { return Window.IsImageAllowedToUpload(name); };
    gate.Log = [&Window](const QString &line) {
        Window.AddLog(line);
        Window.ScrollDown();
        QCoreApplication::processEvents();
    };
    return sprout::UploadDayPicture(*this, gate, FilePath, PictureUrl, PreviewUrl);
}

} // namespace sprout
