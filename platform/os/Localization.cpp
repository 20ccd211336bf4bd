#include "platform/os/Localization.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

static void InitLocalizationResource() { Q_INIT_RESOURCE(Localization); }

namespace sprout {

bool InstallPackTranslation()
{
    InitLocalizationResource();
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/CXLOCALIZATION/qtbase_ru.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void UseRussianFormats() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

} // namespace sprout
