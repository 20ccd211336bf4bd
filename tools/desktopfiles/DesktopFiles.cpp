// Writes the desktop integration of the two programs below a share/ folder, as the install puts it:
//   sprout_desktop_files SHARE JOURNAL_EXE CONVERTER_EXE JOURNAL_SVG CONVERTER_SVG
// applications/ProjectSproutholdV2.desktop and Metrovine.desktop, mime/packages/spproject.xml, and the icons
// of both programs and of the project file type in the icon theme's sizes (drawn from their SVG) and as SVG.
// The texts are the ones an administrator's start of the journal writes, so the two never differ. Each file
// written is named on the standard output, one a line, for the install's record of its files.

#include "platform/files/SafeFile.h"
#include "platform/os/FileTypeRegistration.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

using namespace sprout;

namespace {

QString gShare;

bool Put(const QString &relative, const QByteArray &bytes)
{
    const QString path = gShare + QLatin1Char('/') + relative;
    if (QDir().mkpath(QFileInfo(path).path()) && WriteFileAtomically(path, bytes)) {
        std::printf("%s\n", QFile::encodeName(path).constData());
        return true;
    }
    std::fprintf(stderr, "sprout_desktop_files: cannot write %s\n", qPrintable(path));
    return false;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The icon under one name: the SVG itself, and a picture of each size the icon theme lists.
bool PutIcon(const QByteArray &svg, const QString &context, const QString &name)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "sprout_desktop_files: the icon %s is no SVG picture\n", qPrintable(name));
        return false;
    }
    if (!Put(QStringLiteral("icons/hicolor/scalable/%1/%2.svg").arg(context, name), svg))
        return false;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        if (!Put(QStringLiteral("icons/hicolor/%1x%1/%2/%3.png").arg(side).arg(context, name), png))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: sprout_desktop_files SHARE JOURNAL_EXE CONVERTER_EXE JOURNAL_SVG CONVERTER_SVG\n");
        return 2;
    }
    gShare = QString::fromLocal8Bit(argv[1]);
    const QString journal = QString::fromLocal8Bit(argv[2]), converter = QString::fromLocal8Bit(argv[3]);
    const QByteArray journalSvg = ReadAll(QString::fromLocal8Bit(argv[4]));
    const QByteArray converterSvg = ReadAll(QString::fromLocal8Bit(argv[5]));
    const TFileTypeRegistration type = ProjectFileTypeEntries(journal);
    const bool done = Put(QStringLiteral("applications/") + DesktopFileName(journal), DesktopEntryText(journal, type).toUtf8())
        && Put(QStringLiteral("applications/") + DesktopFileName(converter), ConverterDesktopEntryText(converter).toUtf8())
        && Put(QStringLiteral("mime/packages/spproject.xml"), MimeInfoXml(type).toUtf8())
        && PutIcon(journalSvg, QStringLiteral("apps"), QFileInfo(journal).completeBaseName())
        && PutIcon(journalSvg, QStringLiteral("mimetypes"), MimeIconName(type))
        && PutIcon(converterSvg, QStringLiteral("apps"), QFileInfo(converter).completeBaseName());
    return done ? 0 : 1;
}
