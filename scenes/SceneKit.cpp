/*
 * Helpers that put scene objects together in code, layered so that each adds to a simpler one. UI
 * pieces start from MakeRect, which makes the object and its RectTransform; MakeImage and MakeText
 * add what is drawn, and MakeButton and MakeToast combine those. The references returned point to
 * components held by their objects, so callers can set further fields after the call.
 */
#include "scenes/SceneKit.h"

#include "framework/toast/Toast.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace scenes {

engine::SpriteRenderer& MakeSprite(engine::World& world, engine::GameObject* parent, std::string name,
                                   std::string sprite, engine::Vec3 localPosition, int sortingOrder)
{
    auto& object = world.CreateObject(std::move(name), parent);
    object.SetLocalPosition(localPosition);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

engine::Canvas& MakeCanvas(engine::World& world, std::string name, engine::Camera* camera, int sortingOrder)
{
    auto& object = world.CreateObject(std::move(name));
    auto& rect = object.AddComponent<engine::RectTransform>();
    // At 100 pixels to a world unit this is 7.2 by 12.8 units.
    rect.sizeDelta = {720.0f, 1280.0f};
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.camera = camera;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

engine::RectTransform& MakeRect(engine::World& world, engine::GameObject* parent, std::string name,
                                engine::Vec2 position, engine::Vec2 size, engine::Vec2 anchor)
{
    auto& object = world.CreateObject(std::move(name), parent);
    // The position is local to the parent, not to the world.
    object.SetLocalPosition(position);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors at the same point give the rectangle a fixed size, so sizeDelta is its full
    // width and height whatever the parent measures.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return rect;
}

engine::RectTransform& MakeStretched(engine::World& world, engine::GameObject* parent, std::string name)
{
    // The empty position, size and anchor are placeholders. With the anchors then set to opposite
    // corners, sizeDelta is added to the parent's size, so zero means an exact fit: under a 600 by
    // 80 parent it is 600 by 80.
    auto& rect = MakeRect(world, parent, std::move(name), {}, {}, {});
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    return rect;
}

engine::Image& MakeImage(engine::World& world, engine::GameObject* parent, std::string name, std::string sprite,
                         engine::Vec2 position, engine::Vec2 size, engine::Vec2 anchor)
{
    auto& rect = MakeRect(world, parent, std::move(name), position, size, anchor);
    auto& image = rect.Object().AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    return image;
}

engine::Text& MakeText(engine::World& world, engine::GameObject* parent, std::string name, std::string text,
                       int fontSize, engine::Vec2 position, engine::Vec2 size, engine::Color color, engine::Vec2 anchor)
{
    auto& rect = MakeRect(world, parent, std::move(name), position, size, anchor);
    auto& label = rect.Object().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::Button& MakeButton(engine::World& world, engine::GameObject* parent, std::string name, std::string sprite,
                           engine::Vec2 position, engine::Vec2 size, std::string label, int fontSize,
                           engine::Vec2 anchor)
{
    // The name is copied here, not moved, because the label's name is made from it below.
    auto& image = MakeImage(world, parent, name, std::move(sprite), position, size, anchor);
    auto& button = image.Object().AddComponent<engine::Button>();
    if (!label.empty()) {
        // The label is a child as large as the button and centred on it; "Play" gives a child
        // named "PlayLabel".
        auto& text = MakeText(world, &image.Object(), name + "Label", std::move(label), fontSize, {}, size);
        text.bold = true;
    }
    return button;
}

void MakeToast(engine::World& world, engine::GameObject& canvas, engine::Vec2 position)
{
    auto& rect = MakeRect(world, &canvas, "Toast", position, {600.0f, 80.0f});
    auto& toast = rect.Object().AddComponent<Vantorel::Toast>();
    AddAnimator(rect.Object(), "toast");
    auto& background = MakeImage(world, &rect.Object(), "ToastBackground", "panel_toast", {}, {600.0f, 80.0f});
    // The background is only for show and must not catch presses meant for the UI beneath it.
    background.raycastTarget = false;
    // The text box is 40 pixels narrower and 20 lower than the background, which leaves a margin
    // of 20 at the sides and 10 above and below.
    auto& text = MakeText(world, &rect.Object(), "ToastText", "", 32, {}, {560.0f, 60.0f});
    // MakeRect gave both objects a RectTransform, so these lookups find one.
    toast.backgroundTransform = background.GetComponent<engine::RectTransform>();
    toast.messageTransform = text.GetComponent<engine::RectTransform>();
    // Only the two children are switched off. The parent with the Toast and its animator stays
    // active, so they are there when a message comes.
    background.Object().SetActive(false);
    text.Object().SetActive(false);
}

engine::Animator& AddAnimator(engine::GameObject& object, std::string_view controllerName)
{
    auto& animator = object.AddComponent<engine::Animator>();
    animator.controller = engine::LoadAnimatorController(controllerName);
    return animator;
}

} // namespace scenes
