/*
 * Fits an image's rectangle to the native size the sprite catalogue reports, and leaves it alone
 * unless both dimensions are above zero.
 */
#include "engine/ui/Image.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {

void Image::SetNativeSize()
{
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr || sprite.empty()) {
        return;
    }
    const Vec2 native = GetWorld().Get<SpriteCatalog>().NativeSize(sprite);
    if (native.x > 0.0f && native.y > 0.0f) {
        rect->SetSize(native);
    }
}

} // namespace engine
