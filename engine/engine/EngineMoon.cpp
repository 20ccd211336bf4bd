// Moon picture of the focused day.
#include "engine/engine/SproutholdEngine.h"

#include "engine/moon/MoonPicture.h"
#include "platform/picture/PictureImage.h"

namespace sprout {

bool TSproutholdEngine::DrawTheMoon(double Date)
{
    if (!MoonImage)
        return false;
    return DrawMoonPicture(*MoonImage, Date);
}

} // namespace sprout
