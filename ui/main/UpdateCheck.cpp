#include "ui/main/UpdateCheck.h"

#include "ui/main/FormMain.h"

#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/codesign/CodeSignature.h"
#include "platform/http/HttpClient.h"
#include "platform/seams/Launcher.h"
#include "platform/seams/NetworkSettings.h"
#include "platform/seams/UiRunner.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace sprout {
namespace {

// The one request of the check or the download that runs now; closing the main window aborts it.
THttpClient *g_running = nullptr;
bool g_aborted = false;

class TRunningRequest
{
public:
    explicit TRunningRequest(THttpClient &client) { g_running = &client; }
    ~TRunningRequest() { g_running = nullptr; }
    TRunningRequest(const TRunningRequest &) = delete;
    TRunningRequest &operator=(const TRunningRequest &) = delete;
};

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
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n <= 0) {
            ::close(fd);
            ::unlink(name.constData());
            return false;
        }
        done += n;
    }
    return ::close(fd) == 0;
}

bool ReadWhole(const QString &path, QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    data = f.readAll();
    return f.error() == QFileDevice::NoError;
}

} // namespace

void ConfigureSslHttpClient(THttpClient &client) { ConfigureTlsClient(client, NetworkSettings().CheckSessionTimeout); }

void ConfigureDownloadHttpClient(THttpClient &client)
{
    ConfigureTlsClient(client, NetworkSettings().DownloadSessionTimeout);
}

int HttpGetText(const QString &URL, QString &Text)
{
    THttpClient client;
    client.Timeout = NetworkSettings().CheckTimeout;
    ConfigureSslHttpClient(client);
    client.URL = URL;
    const TRunningRequest running(client);
    if (!client.Get())
        return -1;
    Text = JoinAnswerLines(client.RcvdText());
    return static_cast<int>(Text.size());
}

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

void AbortUpdateCheck()
{
    g_aborted = true;
    if (g_running)
        g_running->Abort();
}

// TFormUpdateCheck -----------------------------------------------------------------------------------------

TFormUpdateCheck::TFormUpdateCheck(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUpdateCheck"));
    setWindowTitle(QStringLiteral(u"Проверка обновлений"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    cxLabel1 = new QLabel(this);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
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
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFormUpdateCheck::Ask(const QString &text, bool withCancel)
{
    cxLabel1->setText(text);
    cxButton2->setVisible(withCancel);
    return UiRunner().ExecDialog(*this) == QDialog::Accepted;
}

// TFormDownloadProgress ------------------------------------------------------------------------------------

TFormDownloadProgress::TFormDownloadProgress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDownloadProgress"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint);
    cxLabel1 = new QLabel(QStringLiteral(u"Идет скачивание ..."), this);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    cxProgressBar1 = new QProgressBar(this);
    cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
    cxProgressBar1->setRange(0, 100);
    cxProgressBar1->setValue(0);
    cxProgressBar1->setMinimumWidth(360);
    cxProgressBar1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: #28D300; }"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxLabel1);
    layout->addWidget(cxProgressBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TFormDownloadProgress::~TFormDownloadProgress() = default;

void TFormDownloadProgress::Abort()
{
    if (FSslHttpCli1)
        FSslHttpCli1->Abort();
}

bool TFormDownloadProgress::IsBusy() const { return FSslHttpCli1 && FSslHttpCli1->IsBusy(); }

void TFormDownloadProgress::HttpCli1DocData()
{
    bool ok = false;
    const qulonglong length = FSslHttpCli1->RcvdHeader("Content-Length").toULongLong(&ok, 10);
    ATotalBytes = ok && length <= 0xFFFFFFFFull ? static_cast<quint32>(length) : 0;
    if (ATotalBytes > 0) {
        const qint64 percent = FSslHttpCli1->RcvdCount() * 100 / ATotalBytes;
        cxProgressBar1->setValue(static_cast<int>(std::clamp<qint64>(percent, 0, 100)));
    }
}

bool TFormDownloadProgress::Fetch(const QString &url)
{
    FSslHttpCli1->URL = url;
    const TRunningRequest running(*FSslHttpCli1);
    return FSslHttpCli1->Get();
}

int TFormDownloadProgress::DownloadFile(const QString &vURL)
{
    fFile.clear();
    fSignature.clear();
    ATotalBytes = 0;
    cxLabel1->setText(QStringLiteral(u"Подготовка к скачиванию ..."));
    cxProgressBar1->setValue(0);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());

    const auto finish = [this](int result) {
        FSslHttpCli1.reset();
        close();
        return result;
    };
    FSslHttpCli1 = std::make_unique<THttpClient>();
    FSslHttpCli1->Timeout = NetworkSettings().DownloadTimeout;
    ConfigureDownloadHttpClient(*FSslHttpCli1);
    FSslHttpCli1->OnDocData = [this](const QByteArray &) { HttpCli1DocData(); };
    cxLabel1->setText(QStringLiteral(u"Идет скачивание ..."));

    // Only an https installer with a plain file name is taken.
    const QString name = MakeSafeFileName(ExtractUrlFileName(vURL));
    if (QUrl(vURL).scheme() != QLatin1String("https") || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return finish(3);
    if (!Fetch(vURL))
        return finish(3);
    const QByteArray installer = FSslHttpCli1->RcvdData();
    FSslHttpCli1->OnDocData = nullptr;
    if (!Fetch(vURL + QStringLiteral(".p7s")))
        return finish(3);
    const QByteArray signature = FSslHttpCli1->RcvdData();

    // A fresh folder only this user can enter, so nobody can swap the file before it is checked and run.
    // A temporary folder that does not exist comes back as "" (and so "/"): never write there instead.
    if (QDir::tempPath().isEmpty() || !QFileInfo(GetTempFolder()).isDir())
        return finish(3);
    QByteArray folder = QFile::encodeName(GetTempFolder() + QStringLiteral("sprouthold-update-XXXXXX"));
    if (!::mkdtemp(folder.data()))
        return finish(3);
    const QString dir = QFile::decodeName(folder);
    const QString file = dir + QLatin1Char('/') + name;
    const QString sig = file + QStringLiteral(".p7s");
    if (!WriteNewFile(file, installer, 0600) || !WriteNewFile(sig, signature, 0600)) {
        QDir(dir).removeRecursively();
        return finish(3);
    }
    fFile = file;
    fSignature = sig;
    return finish(0);
}

// The main window's command --------------------------------------------------------------------------------

void TFormMain::dxBarButton8Click()
{
    auto *command = findChild<QAction *>(QStringLiteral("dxBarButton8"));
    if (command && !command->isEnabled())
        return;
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

    QString text;
    const int n = HttpGetText(NetworkSettings().UpdateAddress, text);
    if (g_aborted)
        return; // the window is closing
    if (n < 0) {
        FormUpdateCheck->Ask(UpdateConnectFailedText(), false);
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

    FormDownloadProgress->show();
    const int result = FormDownloadProgress->DownloadFile(answer.Url);
    if (g_aborted)
        return;
    if (result != 0) {
        FormUpdateCheck->Ask(UpdateDownloadFailedText(), false);
        return;
    }
    const QString file = FormDownloadProgress->DownloadedFile();
    const QString folder = QFileInfo(file).absolutePath();
    if (!FormUpdateCheck->Ask(UpdateCloseAndInstallText(), true)) {
        QDir(folder).removeRecursively();
        return;
    }
    const TNetworkSettings &settings = NetworkSettings();
    QByteArray content, signature;
    QString reason;
    const bool trusted = ReadWhole(file, content) && ReadWhole(FormDownloadProgress->SignatureFile(), signature) &&
                         VerifyDetachedSignature(content, signature, settings.CodeSigningBundleFile,
                                                 settings.Publisher, &reason);
    if (!trusted || !QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        !Launcher().StartProgram(file, {})) {
        QDir(folder).removeRecursively();
        FormUpdateCheck->Ask(UpdateDownloadFailedText(), false);
        return;
    }
    close();
}

} // namespace sprout
