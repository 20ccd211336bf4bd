// Metrovine: the unit converter. Reads no command line, stores nothing.

#include "converter/window/ConversionMain.h"
#include "converter/window/ConverterStart.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    vykset::PrepareApplication(app);

    vykset::TForm1 form;
    if (const QScreen *screen = form.screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}
