// The baseline of the start-up benchmark: a bare Qt main window (menu, status bar, the program's style),
// at the journal's size, shown maximized, leaving after its first paint like the journal program does under the
// benchmark.
#include "ui/main/FirstPaintProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    sprout::QuitAfterFirstPaintIfAsked();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.statusBar()->showMessage(QStringLiteral("ready"));
    window.resize(1200, 800); // the journal's size where no window manager maximizes it
    window.showMaximized();
    return app.exec();
}
