#include "converter/window/ConverterIcon.h"

// The icon lives in this library's resources, which a static link would otherwise drop.
static void InitConverterResources() { Q_INIT_RESOURCE(metrovine_icons); }

namespace vykset {

QIcon ConverterIcon()
{
    InitConverterResources();
    return QIcon(QStringLiteral(":/metrovine/metrovine.svg"));
}

} // namespace vykset
