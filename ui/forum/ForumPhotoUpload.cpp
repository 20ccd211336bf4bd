// The forum export's photo upload: the one place where a day photo becomes a picture link.
#include "ui/forum/FormForumExport.h"
#include "ui/project/FormProjectView.h"
#include "ui/forum/PhotoUpload.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace sprout {

bool TFormProjectView::UploadDayPicture(TFormForumExport &Window, const QString &FilePath, QString &PictureUrl,
                                        QString &PreviewUrl)
{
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
