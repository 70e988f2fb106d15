#include "scenes/HomeScene.h"

#include "scenes/SceneFiles.h"

#include "game/field/FlyPlane.h"
#include "game/field/HomeController.h"
#include "game/field/Plane.h"
#include "game/field/PlaneKinds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/SpriteRenderer.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

Vantorel::HomeController* FindHome(const std::vector<engine::GameObject*>& tops)
{
    for (auto* top : tops) {
        if (auto* home = top->GetComponentInChildren<Vantorel::HomeController>(true)) {
            return home;
        }
    }
    return nullptr;
}

// One inactive plane template per plane kind, made from the "plane"
// template with the kind's values and sprites; plane index i is level i + 1.
void BuildPlaneTemplates(engine::World& world, const engine::SceneDocument& planeTemplate,
                         Vantorel::HomeController& home)
{
    for (const Vantorel::PlaneKind& kind : Vantorel::PlaneKindsFile().Get().planes) {
        const auto made = planeTemplate.Build(world, {.parent = nullptr, .asTemplate = true});
        auto* plane = made.empty() ? nullptr : made.front()->GetComponent<Vantorel::Plane>();
        if (plane == nullptr) {
            engine::LogLine("assets/templates/plane.json has no Plane on its root");
            return;
        }
        const std::string level = std::to_string(kind.level);
        plane->Object().SetName("plane_template_" + level);
        plane->level = kind.level;
        plane->earnings = kind.earnings;
        plane->speed = kind.speed;
        if (auto* sprite = plane->GetComponent<engine::SpriteRenderer>()) {
            sprite->sprite = kind.sprite;
        }
        if (auto* fly = plane->flyPlaneTemplate) {
            fly->Object().SetName("fly_template_" + level);
            if (auto* sprite = fly->GetComponent<engine::SpriteRenderer>()) {
                sprite->sprite = kind.flySprite;
            }
        }
        home.planeTemplates.push_back(plane);
    }
}

} // namespace

void BuildHomeScene(engine::World& world)
{
    engine::SceneReader reader(GameComponentTypes());
    const engine::SceneRead scene = reader.ReadScene("home");
    const engine::SceneRead plane = reader.ReadTemplate("plane");
    for (const auto* read : {&scene, &plane}) {
        if (!*read) {
            engine::LogLine("The home scene cannot be loaded: " + read->error.Text());
            return;
        }
    }
    const auto tops = scene.document->Build(world);
    if (auto* home = FindHome(tops)) {
        BuildPlaneTemplates(world, *plane.document, *home);
    }
}

} // namespace scenes
