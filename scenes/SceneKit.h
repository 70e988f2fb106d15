#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class World;
}

// Building blocks for authoring scenes: each makes one object with the
// components a kind of scene element needs and returns it for the author to
// set the rest. UI positions and sizes are canvas pixels (100 to a world unit).
namespace scenes {

// A world object with a sprite.
engine::SpriteRenderer& MakeSprite(engine::World& world, engine::GameObject* parent, std::string name,
                                   std::string sprite, engine::Vec3 localPosition, int sortingOrder);

// A screen-sized canvas drawn through the camera.
engine::Canvas& MakeCanvas(engine::World& world, std::string name, engine::Camera* camera, int sortingOrder);

// A UI object with a rectangle anchored at `anchor` of its parent.
engine::RectTransform& MakeRect(engine::World& world, engine::GameObject* parent, std::string name,
                                engine::Vec2 position, engine::Vec2 size,
                                engine::Vec2 anchor = {0.5f, 0.5f});
// A rectangle stretched over its whole parent.
engine::RectTransform& MakeStretched(engine::World& world, engine::GameObject* parent, std::string name);

engine::Image& MakeImage(engine::World& world, engine::GameObject* parent, std::string name, std::string sprite,
                         engine::Vec2 position, engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});

engine::Text& MakeText(engine::World& world, engine::GameObject* parent, std::string name, std::string text,
                       int fontSize, engine::Vec2 position, engine::Vec2 size, engine::Color color = engine::Color::White(),
                       engine::Vec2 anchor = {0.5f, 0.5f});

// A button with a picture and, when `label` is not empty, a text child named
// name + "Label".
engine::Button& MakeButton(engine::World& world, engine::GameObject* parent, std::string name, std::string sprite,
                           engine::Vec2 position, engine::Vec2 size, std::string label = {}, int fontSize = 36,
                           engine::Vec2 anchor = {0.5f, 0.5f});

// The scene's short messages (Toast), hidden until the first one, centred at `position`.
void MakeToast(engine::World& world, engine::GameObject& canvas, engine::Vec2 position);

// An animator on the object running the controller assets/animations/<name>.json.
engine::Animator& AddAnimator(engine::GameObject& object, std::string_view controllerName);

} // namespace scenes
