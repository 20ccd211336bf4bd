#pragma once
// What the forum export asks of the window whose journal it exports. The project window implements it, so
// that the forum code needs nothing of ui/project.

#include <QMetaObject>
#include <QString>

#include <functional>

class QObject;

namespace sprout {

class TFormForumExport;

class TForumExportSource
{
public:
    // The window itself, for the export window's guard on it.
    virtual QObject *SourceObject() = 0;
    // Calls Closing on Receiver's thread when the project closes.
    virtual QMetaObject::Connection OnProjectClosing(QObject *Receiver, std::function<void()> Closing) = 0;
    // Set once the window is closing: a run under way ends at its next check and the window goes after it.
    virtual bool ClosePending() const = 0;
    virtual QString ProjectPicturesPath() const = 0;
    // The photo names of the @-marked days, or of all days, each followed by ";"; "/" when there are none.
    virtual QString GetAtChecekDaysMediaFilterString() const = 0;
    virtual QString GetAllDaysMediaFilterString() const = 0;
    // One run of the export into Window's result.
    virtual void ProcExportToForum(TFormForumExport &Window) = 0;
    virtual void AbortForumExport() = 0;
    // Uploads one picture file: 0 with both links filled, -1 when it failed.
    virtual int UploadImageFile(const QString &AFileName, QString &PictureUrl, QString &PreviewUrl) = 0;

protected:
    ~TForumExportSource() = default;
};

} // namespace sprout
