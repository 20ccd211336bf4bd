#include "platform/os/Localization.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

static void InitLocalizationResource() { Q_INIT_RESOURCE(Localization); }

namespace sprout {
namespace {

// Texts of Qt 6 that its Russian translation of this Qt version has not got yet: the file dialogs' type column
// would say "Folder" among Russian texts.
class TMissingPackTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        struct TText
        {
            const char *Context, *Source;
            const char16_t *Russian;
        };
        static const TText kTexts[] = {
            {"QAbstractFileIconProvider", "Drive", u"Диск"},
            {"QAbstractFileIconProvider", "Folder", u"Папка"},
            {"QAbstractFileIconProvider", "Shortcut", u"Ярлык"},
            {"QAbstractFileIconProvider", "Unknown", u"Неизвестный"},
        };
        for (const TText &t : kTexts)
            if (qstrcmp(context, t.Context) == 0 && qstrcmp(sourceText, t.Source) == 0)
                return QString::fromUtf16(t.Russian);
        return {};
    }
};

} // namespace

bool InstallPackTranslation()
{
    // Once per application: every main window asks for it when first shown.
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    InitLocalizationResource();
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/CXLOCALIZATION/qtbase_ru.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(new TMissingPackTexts(translator));
    if (!QCoreApplication::installTranslator(translator))
        return false;
    installed = translator;
    return true;
}

} // namespace sprout
