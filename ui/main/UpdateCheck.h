#pragma once
// The update check: the answer of the update server ("build:installer URL$"), the question dialog, and the
// download window with its progress. All requests are HTTPS with the program's own trust files.

#include "ui/main/UpdateAnswer.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sprout {

class THttpClient;
class TLauncherEntryProgress;

// The client set-ups of the check and of the download; they differ in the TLS session time-out.
void ConfigureSslHttpClient(THttpClient &client);
void ConfigureDownloadHttpClient(THttpClient &client);

// Fetches a URL over HTTPS as text: its length in characters, or -1 on failure (Text then unchanged). When
// the request ran into one of its limits, *Reason says which, for the user; otherwise it is left empty.
int HttpGetText(const QString &URL, QString &Text, QString *Reason = nullptr);

// What the user is told when a trust file of the check is missing or cannot be read (naming the file and the
// folder it belongs in); empty when both are there. The client certificate's pair is optional.
QString TrustFileProblemText();

// The build of this program, the third part of its file version.
int OwnBuildNumber();

// The texts of the check.
QString UpdateConnectFailedText();
QString UpdateNoUrlText();
QString UpdateUpToDateText();
QString UpdateOfferText();
QString UpdateCloseAndInstallText();
QString UpdateDownloadFailedText();

class TFormUpdateCheck : public QDialog
{
    Q_OBJECT
public:
    explicit TFormUpdateCheck(QWidget *parent = nullptr);
    // Shows text through the dialog runner, with or without "Отмена"; true when it closed with OK.
    bool Ask(const QString &text, bool withCancel);

    QLabel *cxLabel1 = nullptr;
    QPushButton *cxButton1 = nullptr; // "Ok"
    QPushButton *cxButton2 = nullptr; // "Отмена"
};

// The progress window of the check and of the download. "Отменить", Escape and the frame's close button
// end the running request at once; the download then leaves nothing behind.
class TFormDownloadProgress : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDownloadProgress(QWidget *parent = nullptr);
    ~TFormDownloadProgress() override;

    // Shows that the check runs (no percentage), until hidden.
    void ShowCheck();
    // Downloads an https URL and its detached signature (URL + ".p7s") into a fresh private folder under the
    // temporary folder: 0 on success (DownloadedFile() names the file), 3 on failure. The installer is written
    // to its file as it comes, up to the installer's limit. Closes the window.
    int DownloadFile(const QString &vURL);
    // Runs check (the installer's signature, seconds for a large one) on a thread of its own while the window
    // shows that it runs; its answer, false when cancelled meanwhile.
    bool Verify(const std::function<bool()> &check);
    // Cancels what runs (the button, Escape, the frame).
    void reject() override;
    bool WasCancelled() const { return fCancelled; }
    // Why the last download failed, for the user, when it ran into a limit or could not be written.
    QString FailureReason() const { return fFailureReason; }
    // Progress from the answer's Content-Length, on each block of data.
    void HttpCli1DocData();
    // Ends a running download (it then fails).
    void Abort();
    bool IsBusy() const;

    QString DownloadedFile() const { return fFile; }
    QString SignatureFile() const { return fSignature; }
    quint32 TotalBytes() const { return ATotalBytes; }

    QLabel *cxLabel1 = nullptr;
    QProgressBar *cxProgressBar1 = nullptr;
    QPushButton *cxButton1 = nullptr; // "Отменить"
    std::unique_ptr<THttpClient> FSslHttpCli1;

private:
    bool Fetch(const QString &url);
    void Begin(const QString &title, const QString &text, int maximum);
    quint32 ATotalBytes = 0;
    bool fCancelled = false;
    QString fFailureReason;
    // The download's progress on the program's launcher in a dock or task manager.
    std::unique_ptr<TLauncherEntryProgress> fLauncherProgress;
    QString fFile;
    QString fSignature;
};

// A request of the check that runs now is aborted (closing the main window).
void AbortUpdateCheck();

} // namespace sprout
