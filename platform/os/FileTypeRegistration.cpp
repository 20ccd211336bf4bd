#include "platform/os/FileTypeRegistration.h"

#include "platform/files/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace sprout {
namespace {

QString XmlEscaped(const QString &text) { return text.toHtmlEscaped(); }

// One argument of an Exec line: quoted, with the characters that quoting does not protect escaped; then the
// whole value escaped once more as a desktop-entry string (backslashes doubled).
QString ExecArgument(const QString &arg)
{
    QString quoted;
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

void RunIfPresent(const QString &tool, const QStringList &args)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return;
    QProcess process;
    process.start(path, args);
    process.waitForFinished(30000);
}

// The texts of a menu entry, in English and in Russian (the program's name is the same in both).
struct TEntryTexts
{
    QString Name, GenericName, GenericNameRu, Comment, CommentRu;
};

// A program's menu entry: icon and window class are named after the program's file. Exec takes the file to
// open (%f) when the program opens a file type.
QString ProgramEntryText(const QString &exePath, const TEntryTexts &t, const QString &categories,
                         const QString &mimeType)
{
    const QString program = QFileInfo(exePath).completeBaseName();
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=%1\n"
                                  "Name[ru]=%1\n"
                                  "GenericName=%2\n"
                                  "GenericName[ru]=%3\n"
                                  "Comment=%4\n"
                                  "Comment[ru]=%5\n")
                       .arg(t.Name, t.GenericName, t.GenericNameRu, t.Comment, t.CommentRu)
        + QStringLiteral("Exec=%1%2\n"
                         "Icon=%3\n"
                         "Terminal=false\n"
                         "Categories=%4\n"
                         "StartupWMClass=%3\n")
              .arg(ExecArgument(exePath), mimeType.isEmpty() ? QString() : QStringLiteral(" %f"), program, categories);
    if (!mimeType.isEmpty())
        text += QStringLiteral("MimeType=%1;\n").arg(mimeType);
    return text;
}

} // namespace

TFileTypeRegistration ProjectFileTypeEntries(const QString &exePath)
{
    TFileTypeRegistration e;
    e.Extension = QStringLiteral(".spproject");
    e.ClassName = QStringLiteral("spproject");
    e.Description = QStringLiteral("Sprouthold project file");
    e.DescriptionRu = QStringLiteral(u"Файл проекта Sprouthold");
    e.Icon = exePath + QStringLiteral(",1");
    e.OpenCommand = QLatin1Char('"') + exePath + QStringLiteral("\" \"%1\"");
    e.MimeType = QStringLiteral("application/x-spproject");
    return e;
}

bool IsUserAdmin() { return ::geteuid() == 0; }

QString RegistrationRoot()
{
    const QString root = qEnvironmentVariable("SPROUT_REGISTRATION_ROOT");
    return root.isEmpty() ? QStringLiteral("/usr/local") : root;
}

QString MimeInfoXml(const TFileTypeRegistration &e)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2</comment>\n"
                          "    <comment xml:lang=\"ru\">%3</comment>\n"
                          "    <glob pattern=\"*%4\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(XmlEscaped(e.MimeType), XmlEscaped(e.Description), XmlEscaped(e.DescriptionRu), XmlEscaped(e.Extension));
}

QString DesktopFileName(const QString &exePath) { return QFileInfo(exePath).completeBaseName() + QStringLiteral(".desktop"); }

QString MimeIconName(const TFileTypeRegistration &e)
{
    QString name = e.MimeType;
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString DesktopEntryText(const QString &exePath, const TFileTypeRegistration &e)
{
    return ProgramEntryText(exePath,
                            {QStringLiteral("Sprouthold"), QStringLiteral("Garden Journal"),
                             QStringLiteral(u"Дневник сада и огорода"),
                             QStringLiteral("Keep a diary of your garden and open Sprouthold project files"),
                             QStringLiteral(u"Дневник сада и огорода: посадки, подкормки, фото; открывает файлы "
                                            u"проектов Sprouthold")},
                            QStringLiteral("Office;"), e.MimeType);
}

QString ConverterDesktopEntryText(const QString &exePath)
{
    return ProgramEntryText(exePath,
                            {QStringLiteral("Metrovine"), QStringLiteral("Unit Converter"),
                             QStringLiteral(u"Конвертер единиц"), QStringLiteral("Convert units of measure"),
                             QStringLiteral(u"Перевод единиц измерения")},
                            QStringLiteral("Utility;Calculator;"), {});
}

bool RegisterProjectFileType(const QString &exePath, const QString &root, const QByteArray &iconSvg)
{
    const TFileTypeRegistration e = ProjectFileTypeEntries(exePath);
    const QString mimeDir = root + QStringLiteral("/share/mime");
    const QString appsDir = root + QStringLiteral("/share/applications");
    if (!QDir().mkpath(mimeDir + QStringLiteral("/packages")) || !QDir().mkpath(appsDir))
        return false;
    // A registration already in place is left as it is: each write is synced to the disk, and the database
    // tools rebuild their caches from every entry below the root.
    bool changed = false;
    const bool written =
        WriteFileIfChanged(mimeDir + QStringLiteral("/packages/spproject.xml"), MimeInfoXml(e).toUtf8(), &changed) &&
        WriteFileIfChanged(appsDir + QLatin1Char('/') + DesktopFileName(exePath), DesktopEntryText(exePath, e).toUtf8(),
                           &changed);
    if (!written)
        return false;
    if (QFile::remove(appsDir + QStringLiteral("/sprouthold-spproject.desktop")))
        changed = true;
    // The program's icon under the names the desktop entry and the file type look up in the icon theme.
    if (!iconSvg.isEmpty()) {
        const QString icons = root + QStringLiteral("/share/icons/hicolor/scalable");
        if (!QDir().mkpath(icons + QStringLiteral("/apps")) || !QDir().mkpath(icons + QStringLiteral("/mimetypes"))
            || !WriteFileIfChanged(icons + QStringLiteral("/apps/") + QFileInfo(exePath).completeBaseName()
                                       + QStringLiteral(".svg"), iconSvg, &changed)
            || !WriteFileIfChanged(icons + QStringLiteral("/mimetypes/") + MimeIconName(e) + QStringLiteral(".svg"),
                                   iconSvg, &changed))
            return false;
    }
    // The shell's "associations changed" notice: rebuild the caches that desktops read, when an entry changed
    // or a cache is missing.
    if (changed || !QFileInfo::exists(mimeDir + QStringLiteral("/mime.cache")))
        RunIfPresent(QStringLiteral("update-mime-database"), {mimeDir});
    if (changed || !QFileInfo::exists(appsDir + QStringLiteral("/mimeinfo.cache")))
        RunIfPresent(QStringLiteral("update-desktop-database"), {appsDir});
    return true;
}

} // namespace sprout
