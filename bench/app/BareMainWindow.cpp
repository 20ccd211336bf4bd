// The baseline of the start-up benchmark: a bare Qt main window (menu, status bar, the program's style),
// shown maximized, leaving after its first paint like the journal program does under the benchmark.
#include "ui/FirstPaintProbe.h"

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
    window.showMaximized();
    return app.exec();
}
