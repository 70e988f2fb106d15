#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

// A path authored in the scene: its points are local to the object and are
// registered in world space under `pathName` when the object wakes.
class TweenPath final : public Behaviour<TweenPath> {
public:
    std::string pathName;
    std::vector<Vec3> localPoints;

    void Awake() override;
    void OnDestroy() override;
    static void DeclareFields(FieldList& fields)
    {
        fields.Field("pathName", &TweenPath::pathName).Field("localPoints", &TweenPath::localPoints);
    }

private:
    std::vector<Vec3> registered; // the world points handed to the tweens
};

} // namespace engine
