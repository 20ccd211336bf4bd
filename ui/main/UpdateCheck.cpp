/*
 * Runs the main window's update command. It checks the TLS and signing files first, then fetches
 * the update address under size and time limits and parses the answer. When the build is newer, it
 * downloads the installer and its detached ".p7s" signature into a fresh private temporary folder,
 * verifies the signature on a worker thread, starts the installer and closes the main window.
 * TFormUpdateCheck shows messages and questions, and TFormDownloadProgress shows the busy or
 * percentage bar and owns the download client. The request in flight is registered in g_running,
 * so AbortUpdateCheck or Cancel can stop it, and g_aborted tells the command to stop quietly.
 */
#include "ui/main/UpdateCheck.h"

#include "ui/main/FormMain.h"

#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/codesign/CodeSignature.h"
#include "platform/dialogs/FixedSize.h"
#include "platform/http/HttpClient.h"
#include "platform/os/LauncherEntry.h"
#include "platform/seams/Launcher.h"
#include "platform/base/NetworkSettings.h"
#include "platform/seams/UiRunner.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace sprout {
namespace {

// The one request of the check or the download that runs now; closing the main window aborts it.
THttpClient *g_running = nullptr;
// Set by AbortUpdateCheck and cleared when the command starts; the command tests it after each
// wait and then returns without showing anything more.
bool g_aborted = false;

// Registers a client as the running request for exactly the scope of one Get. Copying is deleted
// because the copy's destructor would clear g_running while the request still runs.
class TRunningRequest
{
public:
    explicit TRunningRequest(THttpClient &client) { g_running = &client; }
    ~TRunningRequest() { g_running = nullptr; }
    TRunningRequest(const TRunningRequest &) = delete;
    TRunningRequest &operator=(const TRunningRequest &) = delete;
};

// Both clients get the same headers, a limit of 5 redirects and the TLS files from the network
// settings; only the session timeout differs between the check and the download.
void ConfigureTlsClient(THttpClient &client, long sessionTimeout)
{
    const TNetworkSettings &s = NetworkSettings();
    client.Agent = "Opera/9.80 (Windows NT 6.1; U; ru) Presto/2.10.229 Version/11.64";
    client.Accept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    client.AcceptLanguage = "en, fr, ru, */*";
    client.Connection = "Keep-Alive";
    client.Reference.clear();
    client.FollowRelocation = true;
    client.MaxRedirects = 5;
    THttpTlsOptions tls;
    tls.TrustBundleFile = s.TrustBundleFile;
    tls.ClientCertFile = s.ClientCertFile;
    tls.ClientKeyFile = s.ClientKeyFile;
    tls.KeyPassPhrase = s.KeyPassPhrase;
    tls.SessionTimeout = sessionTimeout;
    client.Tls = tls;
}

// Writes a new file that nothing else may have made or linked in the meantime.
bool WriteNewFile(const QString &path, const QByteArray &data, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    // With O_CREAT, O_EXCL fails when the path already exists, and O_NOFOLLOW refuses a symbolic
    // link in its place, so the data never goes into a file that someone else prepared.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        // A short write loops on with the rest. A failed or zero-length write closes and unlinks
        // the file, so no truncated copy is left.
        if (n <= 0) {
            ::close(fd);
            ::unlink(name.constData());
            return false;
        }
        done += n;
    }
    return ::close(fd) == 0;
}

// Reads a small file whole; a larger one is refused before it is read.
bool ReadSmall(const QString &path, qint64 limit, QByteArray &data)
{
    QFile f(path);
    // The size is checked on the open file before readAll, so a file above the limit is never
    // loaded; one exactly at the limit is read.
    if (!f.open(QIODevice::ReadOnly) || f.size() > limit)
        return false;
    data = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// A limit in the units a user reads: "512 МБ", "64 КБ", "100 байт".
QString SizeText(qint64 bytes)
{
    // Only exact multiples take the larger unit: 2048 gives "2 КБ", while 1536 stays "1536 байт".
    if (bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0)
        return QStringLiteral(u"%1 МБ").arg(bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral(u"%1 КБ").arg(bytes >> 10);
    return QStringLiteral(u"%1 байт").arg(bytes);
}

QString WriteFailedText() { return QStringLiteral(u"Не удалось записать скачанный файл."); }

// The line added to a failure text when a request ran into one of its limits or could not be stored.
QString LimitFailureText(const THttpClient &client)
{
    // Any other kind of failure adds no line, and the caller shows its bare message.
    switch (client.Failure()) {
    case THttpFailure::TooLarge:
        return QStringLiteral(u"Ответ сервера больше допустимых %1.").arg(SizeText(client.MaxBytes));
    case THttpFailure::TookTooLong:
        return QStringLiteral(u"Сервер не уложился в отведённые %1 с.").arg(client.TotalTimeout);
    case THttpFailure::Write:
        return WriteFailedText();
    default:
        return {};
    }
}

QString WithReason(const QString &text, const QString &reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral("\r\n") + reason;
}

// Opens a new file that nothing else may have made or linked in the meantime, for writing.
bool OpenNewFile(const QString &path, mode_t mode, QFile &file)
{
    // Uses the same exclusive, no-follow creation as WriteNewFile, then hands the descriptor to
    // file, which closes it from then on. If QFile refuses the descriptor, it is closed here, and
    // the empty file goes with its folder in the caller's finish.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

// Both helpers set only what ConfigureTlsClient touches, so the timeouts and limits set before or
// after them stay as they are.
void ConfigureSslHttpClient(THttpClient &client) { ConfigureTlsClient(client, NetworkSettings().CheckSessionTimeout); }

void ConfigureDownloadHttpClient(THttpClient &client)
{
    ConfigureTlsClient(client, NetworkSettings().DownloadSessionTimeout);
}

// Returns the text's length, or -1 on failure with Reason set to the limit line when one applies.
// While Get waits, the guard lets AbortUpdateCheck reach this local client.
int HttpGetText(const QString &URL, QString &Text, QString *Reason)
{
    THttpClient client;
    const TNetworkSettings &settings = NetworkSettings();
    client.Timeout = settings.CheckTimeout;
    client.TotalTimeout = settings.CheckTotalTimeout;
    client.MaxBytes = settings.MaxAnswerBytes;
    ConfigureSslHttpClient(client);
    client.URL = URL;
    const TRunningRequest running(client);
    if (!client.Get()) {
        if (Reason)
            *Reason = LimitFailureText(client);
        return -1;
    }
    Text = JoinAnswerLines(client.RcvdText());
    // The length includes the added CR LF, so the answer "5:u$" returns 6.
    return static_cast<int>(Text.size());
}

// Only a strictly larger build in the answer is offered: with an own build of 120, an answer of
// 120 reports up to date and 121 offers the download.
int OwnBuildNumber() { return SPROUT_OWN_BUILD; }

QString UpdateConnectFailedText() { return QStringLiteral(u"Неудалось установить соединение с сервером, повторите попытку!"); }
QString UpdateNoUrlText() { return QStringLiteral(u"Неудалось установить соединение с сервером, повторите попытку позже"); }
QString UpdateUpToDateText() { return QStringLiteral(u"Вы используете Sprouthold последней версии!"); }
QString UpdateOfferText() { return QStringLiteral(u"Доступна новая версия, хотите скачать и установить?"); }
QString UpdateCloseAndInstallText()
{
    return QStringLiteral(u"Sprouthold будет загрыт и запустится инсталяция.\r\nПродолжить?");
}
QString UpdateDownloadFailedText()
{
    return QStringLiteral(u"Невозможно скачать обновление!\r\nПопробуйте ещё раз, или скачайте в ручную");
}

namespace {

QString TrustFileText(const QString &path, const QString &problem)
{
    const QFileInfo info(path);
    // %1 takes the file name and %2 its folder in native separators.
    return problem.arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()))
        + QStringLiteral(u".\r\nБез него проверка обновлений невозможна: файл поставляет издатель программы.");
}

// What keeps one TLS file from being used: missing, unreadable, or not what it must hold. Empty when usable.
QString TrustFileProblem(const QString &path, const std::function<bool()> &readsAsWhatItHolds, const QString &what)
{
    // The checks run in order: existence, then a regular file that opens for reading, then
    // content. The first one that fails gives the message, so a directory at the path is reported
    // as unreadable rather than missing, and the content test runs only on a readable file.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists())
        return TrustFileText(path, QStringLiteral(u"Не найден файл %1 в папке %2"));
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return TrustFileText(path, QStringLiteral(u"Не удаётся прочитать файл %1 в папке %2"));
    if (!readsAsWhatItHolds())
        return TrustFileText(path, QStringLiteral(u"Файл %1 в папке %2 не читается как ") + what);
    return {};
}

} // namespace

QString TrustFileProblemText()
{
    const TNetworkSettings &settings = NetworkSettings();
    // The client's own certificate is used when both of its files are there.
    const bool ownCertificate =
        QFileInfo(settings.ClientCertFile).isFile() && QFileInfo(settings.ClientKeyFile).isFile();
    // Checked in this order, and only the first problem is reported. When only one of the client's
    // two files exists, neither of them is checked.
    QStringList certificateFiles = {settings.TrustBundleFile, settings.CodeSigningBundleFile};
    if (ownCertificate)
        certificateFiles << settings.ClientCertFile;
    for (const QString &path : certificateFiles) {
        const QString problem =
            TrustFileProblem(path, [&] { return ReadsAsCertificates(path); }, QStringLiteral(u"сертификаты"));
        if (!problem.isEmpty())
            return problem;
    }
    if (!ownCertificate)
        return {};
    // The key is checked last, against the passphrase encoded as UTF-8.
    return TrustFileProblem(
        settings.ClientKeyFile, [&] { return ReadsAsPrivateKey(settings.ClientKeyFile, settings.KeyPassPhrase.toUtf8()); },
        QStringLiteral(u"закрытый ключ с паролем программы"));
}

void AbortUpdateCheck()
{
    // The flag is set even when no request runs, so a command between two requests still stops at
    // its next test.
    g_aborted = true;
    if (g_running)
        g_running->Abort();
}

// TFormUpdateCheck -----------------------------------------------------------------------------------------

TFormUpdateCheck::TFormUpdateCheck(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUpdateCheck"));
    setWindowTitle(QStringLiteral(u"Проверка обновлений"));
    cxLabel1 = new QLabel(this);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    // A fixed label with word wrap, so that long messages about trust files wrap inside it instead
    // of resizing the dialog.
    cxLabel1->setFixedSize(474, 61);
    cxLabel1->setWordWrap(true);
    cxLabel1->setAlignment(Qt::AlignCenter);
    cxButton1 = new QPushButton(QStringLiteral("Ok"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral(u"Отмена"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    connect(cxButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxLabel1);
    layout->addLayout(buttons);
    MakeFixedSize(*this);
}

bool TFormUpdateCheck::Ask(const QString &text, bool withCancel)
{
    cxLabel1->setText(text);
    cxButton2->setVisible(withCancel);
    // True only on Ok. Escape or the close button still reject the dialog, so callers that pass
    // withCancel false ignore the result.
    return UiRunner().ExecDialog(*this) == QDialog::Accepted;
}

// TFormDownloadProgress ------------------------------------------------------------------------------------

TFormDownloadProgress::TFormDownloadProgress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDownloadProgress"));
    // A frame with a title, so that a window manager can move it; Escape and its close button cancel.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    cxLabel1 = new QLabel(QStringLiteral(u"Идет скачивание ..."), this);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    cxProgressBar1 = new QProgressBar(this);
    cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
    cxProgressBar1->setRange(0, 100);
    cxProgressBar1->setValue(0);
    cxProgressBar1->setMinimumWidth(360);
    // Green through the palette, not a style sheet: the sheet's busy bar runs out at the right end and comes in
    // again at the left, cut in two; the style's own stays whole within the bar.
    QPalette green = cxProgressBar1->palette();
    green.setColor(QPalette::Highlight, QColor(0x28, 0xD3, 0x00));
    cxProgressBar1->setPalette(green);
    cxButton1 = new QPushButton(QStringLiteral(u"Отменить"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    // Without this, the button would become the default once it has focus, and Enter would cancel
    // the download.
    cxButton1->setAutoDefault(false);
    connect(cxButton1, &QPushButton::clicked, this, &TFormDownloadProgress::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxLabel1);
    layout->addWidget(cxProgressBar1);
    layout->addLayout(buttons);
    MakeFixedSize(*this);
}

TFormDownloadProgress::~TFormDownloadProgress() = default;

void TFormDownloadProgress::Abort()
{
    // Does nothing outside DownloadFile, where no client exists.
    if (FSslHttpCli1)
        FSslHttpCli1->Abort();
}

bool TFormDownloadProgress::IsBusy() const { return FSslHttpCli1 && FSslHttpCli1->IsBusy(); }

void TFormDownloadProgress::reject()
{
    // Set before the abort so that Fetch, which returns once Get ends, reports failure even if the
    // body had arrived complete.
    fCancelled = true;
    // During the update check the running client is HttpGetText's own, so Cancel reaches it only
    // through g_running.
    if (g_running)
        g_running->Abort(); // the request ends as soon as its wait has its turn again
    QDialog::reject();
}

void TFormDownloadProgress::Begin(const QString &title, const QString &text, int maximum)
{
    fCancelled = false;
    setWindowTitle(title);
    cxLabel1->setText(text);
    cxProgressBar1->setRange(0, maximum); // 0: moving to and fro, no percentage
    cxProgressBar1->setValue(0);
    adjustSize(); // centred by its own size, also before it was first shown
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
}

void TFormDownloadProgress::ShowCheck()
{
    Begin(QStringLiteral(u"Проверка обновлений"), QStringLiteral(u"Идет проверка наличия обновлений ..."), 0);
}

void TFormDownloadProgress::HttpCli1DocData()
{
    bool ok = false;
    // Read again on each data callback. A header that is missing, not a number or above 32 bits
    // gives 0, and the bar then stays where it is.
    const qulonglong length = FSslHttpCli1->RcvdHeader("Content-Length").toULongLong(&ok, 10);
    ATotalBytes = ok && length <= 0xFFFFFFFFull ? static_cast<quint32>(length) : 0;
    if (ATotalBytes > 0) {
        // For example, 500,000 bytes received of a declared 2,000,000 gives 25 and a launcher
        // fraction of 0.25; the clamp caps the value at 100 when more arrives than was declared.
        const qint64 percent = FSslHttpCli1->RcvdCount() * 100 / ATotalBytes;
        cxProgressBar1->setValue(static_cast<int>(std::clamp<qint64>(percent, 0, 100)));
        fLauncherProgress->Show(cxProgressBar1->value() / 100.0);
    }
}

bool TFormDownloadProgress::Fetch(const QString &url)
{
    FSslHttpCli1->URL = url;
    const TRunningRequest running(*FSslHttpCli1);
    const bool ok = FSslHttpCli1->Get();
    if (!ok)
        fFailureReason = LimitFailureText(*FSslHttpCli1);
    // A cancel leaves fFailureReason empty, because it is set only when the request itself fails.
    return ok && !fCancelled;
}

int TFormDownloadProgress::DownloadFile(const QString &vURL)
{
    // Cleared so that a failed download never reports a previous file or signature.
    fFile.clear();
    fSignature.clear();
    fFailureReason.clear();
    ATotalBytes = 0;
    Begin(QStringLiteral(u"Скачивание обновления"), QStringLiteral(u"Подготовка к скачиванию ..."), 100);

    QString dir;
    if (!fLauncherProgress)
        fLauncherProgress = std::make_unique<TLauncherEntryProgress>();
    fLauncherProgress->Show(0.0);
    // The single exit: it drops the client, hides the launcher progress and the dialog, and on a
    // nonzero result removes the folder. dir stays empty until mkdtemp succeeds, so earlier
    // failures remove nothing. Every failure here returns 3.
    const auto finish = [this, &dir](int result) {
        FSslHttpCli1.reset();
        if (result != 0 && !dir.isEmpty())
            QDir(dir).removeRecursively(); // a partial or unchecked download is not left behind
        fLauncherProgress->Hide();
        hide();
        return result;
    };
    // Only an https installer with a plain file name is taken.
    const QString name = MakeSafeFileName(ExtractUrlFileName(vURL));
    // "." and ".." are refused because they would name the folder itself or its parent.
    if (QUrl(vURL).scheme() != QLatin1String("https") || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return finish(3);

    // A fresh folder only this user can enter, so nobody can swap the file before it is checked and run.
    // A temporary folder that does not exist comes back as "" (and so "/"): never write there instead.
    if (QDir::tempPath().isEmpty() || !QFileInfo(GetTempFolder()).isDir())
        return finish(3);
    QByteArray folder = QFile::encodeName(GetTempFolder() + QStringLiteral("sprouthold-update-XXXXXX"));
    // mkdtemp replaces the trailing XXXXXX in place and creates the directory with mode 0700, so
    // afterwards folder holds the real name.
    if (!::mkdtemp(folder.data()))
        return finish(3);
    dir = QFile::decodeName(folder);
    const QString file = dir + QLatin1Char('/') + name;
    const QString sig = file + QStringLiteral(".p7s");
    QFile out;
    // Created empty before any request, owner-only and exclusive, so the download lands in a file
    // that this process made.
    if (!OpenNewFile(file, 0600, out))
        return finish(3);

    const TNetworkSettings &settings = NetworkSettings();
    FSslHttpCli1 = std::make_unique<THttpClient>();
    FSslHttpCli1->Timeout = settings.DownloadTimeout;
    FSslHttpCli1->TotalTimeout = settings.DownloadTotalTimeout;
    ConfigureDownloadHttpClient(*FSslHttpCli1);
    FSslHttpCli1->MaxBytes = settings.MaxInstallerBytes;
    FSslHttpCli1->RcvdStream = &out;
    // The installer streams into out rather than into memory, under MaxInstallerBytes, and each
    // data callback moves the bar.
    FSslHttpCli1->OnDocData = [this](const QByteArray &) { HttpCli1DocData(); };
    cxLabel1->setText(QStringLiteral(u"Идет скачивание ..."));
    if (!Fetch(vURL))
        return finish(3);
    // Buffered data is written now, so that a full disk is reported as a write failure before the
    // file is closed.
    if (!out.flush()) {
        fFailureReason = WriteFailedText();
        return finish(3);
    }
    out.close();

    // The same client fetches the signature into memory, read back through RcvdData, with the
    // stream and progress callback removed and the answer limit in place.
    FSslHttpCli1->RcvdStream = nullptr;
    FSslHttpCli1->OnDocData = nullptr;
    FSslHttpCli1->MaxBytes = settings.MaxAnswerBytes;
    // The signature's URL is the installer's plus ".p7s", and it is stored beside the installer
    // with the same exclusive creation.
    if (!Fetch(vURL + QStringLiteral(".p7s")) || !WriteNewFile(sig, FSslHttpCli1->RcvdData(), 0600))
        return finish(3);
    // Set only on success; DownloadedFile and SignatureFile return these.
    fFile = file;
    fSignature = sig;
    return finish(0);
}

bool TFormDownloadProgress::Verify(const std::function<bool()> &check)
{
    Begin(QStringLiteral(u"Проверка обновления"), QStringLiteral(u"Идет проверка подписи обновления ..."), 0);
    bool trusted = false;
    // The check runs on a worker thread while a local event loop keeps the busy dialog painting
    // and Cancel clickable. Cancel cannot stop the check: its result is discarded through
    // fCancelled.
    const std::unique_ptr<QThread> thread(QThread::create([&] { trusted = check(); }));
    QEventLoop wait;
    connect(thread.get(), &QThread::finished, &wait, &QEventLoop::quit);
    thread->start();
    wait.exec();
    // finished is sent just before the thread ends; waiting makes sure it has ended before trusted
    // is read and the thread is deleted.
    thread->wait();
    hide();
    return trusted && !fCancelled;
}

// The main window's command --------------------------------------------------------------------------------

void TFormMain::dxBarButton8Click()
{
    // The dialogs and local event loops below let the command be triggered again while it runs;
    // the disabled action turns that into an early return.
    auto *command = findChild<QAction *>(QStringLiteral("dxBarButton8"));
    if (command && !command->isEnabled())
        return;
    // Re-enables the action on every return path, the early ones included.
    struct TDisabled
    {
        QAction *Command;
        ~TDisabled()
        {
            if (Command)
                Command->setEnabled(true);
        }
    } disabled{command};
    if (command)
        command->setEnabled(false);
    g_aborted = false;
    MakeDialogs();

    // Without its trust files no check can succeed: say which one is missing, and where it belongs.
    const QString problem = TrustFileProblemText();
    if (!problem.isEmpty()) {
        FormUpdateCheck->Ask(problem, false);
        return;
    }
    QString text, reason;
    FormDownloadProgress->ShowCheck();
    const int n = HttpGetText(NetworkSettings().UpdateAddress, text, &reason);
    FormDownloadProgress->hide();
    // The abort is tested first, so that nothing more is shown while the main window closes.
    if (g_aborted)
        return; // the window is closing
    if (FormDownloadProgress->WasCancelled())
        return;
    if (n < 0) {
        FormUpdateCheck->Ask(WithReason(UpdateConnectFailedText(), reason), false);
        return;
    }
    const TUpdateAnswer answer = ParseUpdateAnswer(text);
    if (answer.Url.isEmpty()) {
        FormUpdateCheck->Ask(UpdateNoUrlText(), false);
        return;
    }
    if (answer.Build <= OwnBuildNumber()) {
        FormUpdateCheck->Ask(UpdateUpToDateText(), false);
        return;
    }
    if (!FormUpdateCheck->Ask(UpdateOfferText(), true))
        return;

    const int result = FormDownloadProgress->DownloadFile(answer.Url);
    if (g_aborted || FormDownloadProgress->WasCancelled())
        return; // the window is closing, or the user cancelled: the download is gone already
    if (result != 0) {
        // FailureReason is empty unless a limit was hit or a write failed, and then only the
        // general message shows.
        FormUpdateCheck->Ask(WithReason(UpdateDownloadFailedText(), FormDownloadProgress->FailureReason()), false);
        return;
    }
    const QString file = FormDownloadProgress->DownloadedFile();
    const QString folder = QFileInfo(file).absolutePath();
    if (!FormUpdateCheck->Ask(UpdateCloseAndInstallText(), true)) {
        // The user declined to install, so the verified-or-not download is removed.
        QDir(folder).removeRecursively();
        return;
    }
    const TNetworkSettings &settings = NetworkSettings();
    QByteArray signature;
    // The whole file is checked, read in pieces; one beyond the installer's limit is not even read.
    const bool trusted = ReadSmall(FormDownloadProgress->SignatureFile(), settings.MaxAnswerBytes, signature) &&
                         FormDownloadProgress->Verify([&] {
                             // Runs only when the signature file was read within MaxAnswerBytes,
                             // since the && stops before Verify otherwise.
                             return VerifyDetachedSignatureFile(file, settings.MaxInstallerBytes, signature,
                                                                settings.CodeSigningBundleFile, settings.Publisher,
                                                                &reason);
                         });
    // A cancel during verification also removes the download.
    if (g_aborted || FormDownloadProgress->WasCancelled()) {
        QDir(folder).removeRecursively(); // the window is closing, or the user cancelled
        return;
    }
    // The installer is made readable, writable and executable by its owner only. If verification,
    // that permission change or the start fails, the folder is removed and the general failure
    // message is shown.
    if (!trusted || !QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        !Launcher().StartProgram(file, {})) {
        QDir(folder).removeRecursively();
        FormUpdateCheck->Ask(UpdateDownloadFailedText(), false);
        return;
    }
    // The main window closes only after the installer has been started.
    close();
}

} // namespace sprout
