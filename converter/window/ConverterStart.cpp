#include "converter/window/ConverterStart.h"

#include "converter/window/ConverterIcon.h"
#include "platform/edits/NumberFieldRefusals.h"
#include "platform/os/Localization.h"
#include "platform/os/ProgramFormats.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace vykset {
namespace {

// The dark grey skin of the window: Fusion with a dark palette.
void ApplySkin(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    const QColor window(0x44, 0x44, 0x44);
    const QColor base(0x5A, 0x5A, 0x5A);
    const QColor text(0xF0, 0xF0, 0xF0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x7C, 0xBD, 0xE9));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9A, 0x9A, 0x9A));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9A, 0x9A, 0x9A));
    app.setPalette(p);
}

} // namespace

void PrepareApplication(QApplication &app)
{
    // Numbers read and written with a decimal comma whatever the system's locale (NumberText).
    sprout::UseProgramFormats();
    // The windows' class, and the desktop entry the desktop finds them by: both named after the program.
    app.setApplicationName(QStringLiteral("Metrovine"));
    app.setDesktopFileName(QStringLiteral("Metrovine"));
    // An empty display name: the platform would otherwise add " — Metrovine" to the window's own title.
    app.setApplicationDisplayName(QString(QLatin1String("")));
    ApplySkin(app);
    sprout::ExplainRefusedNumberKeys();
    // Its own icon for every window it opens, the error box too.
    app.setWindowIcon(ConverterIcon());

    // The edit fields' context menus and the standard buttons speak Russian, as the rest of the window.
    sprout::InstallPackTranslation();
}

} // namespace vykset
