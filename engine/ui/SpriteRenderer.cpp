#include "engine/ui/SpriteRenderer.h"

#include "engine/core/World.h"
#include "engine/ui/SpriteCatalog.h"

#include <cmath>

namespace engine {

// A flipped (negatively scaled) sprite is as large as an upright one.
Vec2 SpriteRenderer::WorldSize() const
{
    const Vec2 native = GetWorld().Get<SpriteCatalog>().NativeSize(sprite);
    const Vec3 scale = Object().LossyScale();
    return {native.x / 100.0f * std::abs(scale.x), native.y / 100.0f * std::abs(scale.y)};
}

} // namespace engine
