// Metrovine: the unit converter. Reads no command line, stores nothing.

#include "converter/window/ConversionMain.h"
#include "converter/window/ConverterIcon.h"
#include "platform/edits/NumberText.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>

#include <clocale>
#include <cstdio>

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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Qt has set the C library's locale from the environment; its number functions stay in "C", as Qt advises.
    // The converter's own number texts do not rely on it (NumberText).
    std::setlocale(LC_NUMERIC, "C");
    // The windows' class, and the desktop entry the desktop finds them by: both named after the program.
    app.setApplicationName(QStringLiteral("Metrovine"));
    app.setDesktopFileName(QStringLiteral("Metrovine"));
    // An empty display name: the platform would otherwise add " — Metrovine" to the window's own title.
    app.setApplicationDisplayName(QString(QLatin1String("")));
    ApplySkin(app);
    // Its own icon for every window it opens, the error box too.
    app.setWindowIcon(vykset::ConverterIcon());
    vykset::UseRussianFormats();
    // For the tests that start the converter under another system locale: how "1,5" and "1.000,5" read, then
    // leave.
    if (qEnvironmentVariableIsSet("SPROUT_PRINT_FORMATS")) {
        QStringList read;
        for (const char *text : {"1,5", "1.000,5"}) {
            const auto value = sprout::ParseExtended(QString::fromLatin1(text));
            read << (value ? sprout::FormatExtended(*value, 2, true) : QStringLiteral("refused"));
        }
        std::printf("%s\n", qPrintable(read.join(u' ')));
        return 0;
    }

    vykset::TForm1 form;
    if (const QScreen *screen = form.screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}
