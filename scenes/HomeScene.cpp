/*
 * Builds the home scene in two stages: the scene document makes the objects, then one plane
 * template is made for each plane kind and handed to the scene's HomeController. BuildHomeScene
 * and CheckHomeScene share ReadHomeFiles, so a check meets the same file errors as a load. Both
 * files are read before anything is built, so a file error leaves the world without a half-made
 * scene.
 */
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

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scenes {

namespace {

// Searches the trees in the order they were built and returns the first match; nullptr when no
// tree has one, and then no plane templates are made.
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
    // Templates are appended in list order, so index i holds level i + 1 only while the kinds are
    // listed by level from 1 without gaps: the third entry, index 2, must be level 3.
    for (const Vantorel::PlaneKind& kind : Vantorel::PlaneKindsFile().Get().planes) {
        // A new copy for every kind, so the values set below do not reach the other levels.
        const auto made = planeTemplate.Build(world, {.parent = nullptr, .asTemplate = true});
        auto* plane = made.empty() ? nullptr : made.front()->GetComponent<Vantorel::Plane>();
        // Every kind uses the same document, so the first failure ends the loop.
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

// The scene file and the template the plane kinds are made from.
struct HomeFiles final {
    std::shared_ptr<const engine::SceneDocument> scene;
    std::shared_ptr<const engine::SceneDocument> plane;
    std::optional<engine::SceneError> error;
};

HomeFiles ReadHomeFiles(engine::SceneReader& reader)
{
    HomeFiles files;
    engine::SceneRead scene = reader.ReadScene("home");
    // Skipped when the scene failed; the empty read is never looked at, because the test below
    // stops at the scene and reports its error first.
    engine::SceneRead plane = scene ? reader.ReadTemplate("plane") : engine::SceneRead{};
    if (!scene || !plane) {
        files.error = !scene ? scene.error : plane.error;
        return files;
    }
    files.scene = std::move(scene.document);
    files.plane = std::move(plane.document);
    return files;
}

} // namespace

void BuildHomeScene(engine::World& world)
{
    engine::SceneReader reader = GameSceneReader();
    const HomeFiles files = ReadHomeFiles(reader);
    if (files.error) {
        engine::LogLine("The home scene cannot be loaded: " + files.error->Text());
        return;
    }
    const auto tops = files.scene->Build(world);
    if (auto* home = FindHome(tops)) {
        BuildPlaneTemplates(world, *files.plane, *home);
    }
}

std::optional<engine::SceneError> CheckHomeScene()
{
    engine::SceneReader reader = GameSceneReader();
    return ReadHomeFiles(reader).error;
}

} // namespace scenes
