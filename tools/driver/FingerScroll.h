#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace engine {
class RectTransform;
class ScrollRect;
class World;
}

namespace skyfleet {

// Scroll views moved as a finger would move them: every step goes through
// the engine's input path, one frame at a time.
class FingerScroll final {
public:
    // Runs that many frames of the game.
    using Frames = std::function<void(int count)>;

    // Frames a swipe's finger takes to travel, and to stand still before it
    // lifts when it should leave no glide.
    static constexpr int MOVE_FRAMES = 8;
    static constexpr int STILL_FRAMES = 8;

    FingerScroll(engine::World& world, Frames frames);

    // Press at the viewport's centre, drag by `delta` screen pixels over
    // MOVE_FRAMES frames, hold still for `holdFrames` and lift. False (and
    // nothing done) when the view is on no canvas.
    bool Swipe(const engine::ScrollRect& scroll, engine::Vec2 delta, int holdFrames);
    // Drag the scroll view around the element until the element lies inside
    // its viewport, resting; false when it cannot be brought there.
    bool BringIntoView(const engine::RectTransform& element);

private:
    // Drag from one canvas point to another of the view's canvas and lift
    // without a glide: the content moves by exactly the distance.
    bool DragCanvas(const engine::ScrollRect& scroll, engine::Vec2 from, engine::Vec2 to);
    // Run frames until the content has stopped moving.
    void Settle(const engine::ScrollRect& scroll);

    engine::World& world;
    Frames frames;
};

} // namespace skyfleet
