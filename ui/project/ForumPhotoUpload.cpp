// The forum export's photo upload: the one place where a day photo becomes a picture link.
#include "ui/forum/FormForumExport.h"
#include "ui/project/FormProjectView.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace sprout {

// No image host is reached yet: every photo is logged as not uploaded and the day goes on without it.
bool TFormProjectView::UploadDayPicture(TFormForumExport &Window, const QString &FilePath, QString &PictureUrl,
                                        QString &PreviewUrl)
{
    PictureUrl.clear();
    PreviewUrl.clear();
    Window.AddLog(QStringLiteral(u"не удалось закачать: ") + QFileInfo(FilePath).fileName());
    Window.ScrollDown();
    QCoreApplication::processEvents();
    return false;
}

} // namespace sprout
