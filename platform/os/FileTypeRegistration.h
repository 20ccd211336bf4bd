#pragma once
// Registration of the project file type with the desktop: a shared-mime-info entry for *.spproject and a
// .desktop entry that opens such a file with the program. Written below a root folder (normally
// /usr/local for an administrator); tests and packagers give another one.

#include <QByteArray>
#include <QString>

namespace sprout {

// The facts that make up the registration.
struct TFileTypeRegistration
{
    QString Extension;   // ".spproject"
    QString ClassName;   // "spproject"
    QString Description; // "Sprouthold project file"
    QString DescriptionRu; // the same in Russian, for a Russian desktop's file manager and file dialogs
    QString Icon;        // the program's second icon: ExePath + ",1"
    QString OpenCommand; // "\"ExePath\" \"%1\""
    QString MimeType;    // "application/x-spproject"
};

TFileTypeRegistration ProjectFileTypeEntries(const QString &exePath);

// True when the process runs with administrator rights (effective uid 0).
bool IsUserAdmin();

// Where the registration is written: SPROUT_REGISTRATION_ROOT when set, otherwise /usr/local.
QString RegistrationRoot();

// The freedesktop texts of the registration. A program's desktop entry is named after its file (the journal's
// ProjectSproutholdV2.desktop), and so are its icon and its window class (the application name, which Qt
// gives the windows as their class): the install writes the same entries, so an administrator's start
// rewrites the installed journal entry instead of adding a second one.
QString MimeInfoXml(const TFileTypeRegistration &entries);
QString DesktopEntryText(const QString &exePath, const TFileTypeRegistration &entries);
// The converter's menu entry (it opens no files).
QString ConverterDesktopEntryText(const QString &exePath);
// "<program file name>.desktop".
QString DesktopFileName(const QString &exePath);
// The icon theme's name of the file type's icon: "application-x-spproject".
QString MimeIconName(const TFileTypeRegistration &entries);

// Writes <root>/share/mime/packages/spproject.xml and <root>/share/applications/<program>.desktop (the
// menu entry that opens the file type), and, when an SVG icon is given, the icon under
// share/icons/hicolor/scalable (apps/<program>.svg and mimetypes/application-x-spproject.svg); then
// refreshes the desktop's databases where their tools exist. An entry of an older version that opened the
// file type from a hidden entry of its own (sprouthold-spproject.desktop) is removed. False when a file
// could not be written.
bool RegisterProjectFileType(const QString &exePath, const QString &root, const QByteArray &iconSvg = {});

} // namespace sprout
