// The garden journal's entry: hand a project file to the instance already running, or start the program.
#include "ui/FirstPaintProbe.h"
#include "ui/main/FormMain.h"
#include "engine/engine/SproutholdEngine.h"
#include "platform/os/HandOver.h"
#include "platform/os/Localization.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QStyleFactory>

namespace {

QPalette DarkGreyPalette()
{
    QPalette p;
    const QColor window(0x44, 0x44, 0x44), base(0x33, 0x33, 0x33), text(0xEE, 0xEE, 0xEE);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x2B, 0x57, 0x9A));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x6F, 0xA8, 0xDC));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    // The first argument as given, before Qt takes its own options out of the list.
    QString argument;
    if (argc > 1 && argv[1][0] != '\0') {
        argument = QFileInfo(QDir::current(), QString::fromLocal8Bit(argv[1])).absoluteFilePath();
        if (sprout::SendCommandLineToInstance(sprout::MainWindowTitle(), argument))
            return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ProjectSproutholdV2"));
    QApplication::setApplicationDisplayName(QStringLiteral("ProjectSproutholdV2"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(DarkGreyPalette());
    sprout::UseRussianFormats();
    // What a save as across file systems killed part-way left behind.
    sprout::TSproutholdEngine::RemovePartialCopies();

    sprout::TFormMain FormMain(argument);
    sprout::THandOverServer handOver(
        [&FormMain](quint32 kind, const QString &text) { return FormMain.WMCopyData(kind, text); });
    handOver.Listen(sprout::MainWindowTitle());

    sprout::QuitAfterFirstPaintIfAsked();
    FormMain.showMaximized();
    return app.exec();
}
