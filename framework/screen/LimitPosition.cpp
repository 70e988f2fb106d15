#include "framework/screen/LimitPosition.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Vantorel {

void LimitPosition::LateUpdate()
{
    // max(min, min(v, max)) rather than std::clamp: a box authored upside
    // down gives its minimum instead of undefined behaviour.
    engine::Vec3 position = Object().Position();
    position.x = std::max(minXAndY.x, std::min(position.x, maxXAndY.x));
    position.y = std::max(minXAndY.y, std::min(position.y, maxXAndY.y));
    Object().SetPosition(position);
}

void LimitPosition::DeclareFields(engine::FieldList& fields)
{
    fields.Field("maxXAndY", &LimitPosition::maxXAndY).Field("minXAndY", &LimitPosition::minXAndY);
}

} // namespace Vantorel
