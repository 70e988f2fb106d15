#pragma once

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class TweenArgs;
class World;

enum class LoopType : std::uint8_t {
    None,     // play once
    Restart,  // start again from the beginning
    PingPong, // run back and forth
};

struct TweenSettings final {
    Ease ease = Ease::OutQuad;
    // The amount is a speed in units per second instead of a duration.
    bool speedBased = false;
    LoopType loopType = LoopType::None;
    int loops = 1; // plays in all; -1 for ever (ignored with LoopType::None)
    // Turn the object about the screen axis to face its direction of travel:
    // rotation = atan2(dy, dx) in degrees - 90, so its local up points ahead.
    bool orientToPath = false;
    float delay = 0.0f;
    // Called once, when the last play ends (never for a killed tween).
    std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

// A named path of world points (the flight track), registered by a
// TweenPath component in the scene or directly.
struct PathPoints final {
    std::vector<Vec3> points;
    [[nodiscard]] float Length() const;
};

// The tweening facility: moves, path moves and scaling of objects over game
// time. Tweens run after the components' update; a tween of a destroyed or
// deactivated object stops without calling back.
//
// Timing: a tween moves in every Tweens::Update after it was made, by that
// frame's deltaTime. One made during frame N (input, fixed step, update,
// routines) first moves in frame N, so a 1 s tween at 60 fps arrives and
// completes in frame N + 59; one made by a completion or a late update first
// moves in frame N + 1. The start (position, scale) is read when the delay
// is over. A duration or speed that is not positive, nothing to cover, or a
// play shorter than 10 µs arrives on the next update (a loop of them plays
// once per update). A loop's leftover time runs on into the next play.
// Paths are walked by arc length; facing looks ahead 1% of the track.
class Tweens final : public Subsystem {
public:
    explicit Tweens(World& world);
    ~Tweens() override;

    // Orientation only about the screen axis (the game is 2-D).
    void SetMode2D(bool value) { mode2D = value; }
    [[nodiscard]] bool Mode2D() const { return mode2D; }

    // Move the object's world position to `to`; `amount` is a duration, or a
    // speed when settings.speedBased.
    TweenId MoveTo(GameObject& target, Vec3 to, float amount, TweenSettings settings = {});
    // Move by keyed arguments (see TweenArgs); 0 (and a log line) without a "position".
    TweenId MoveTo(GameObject& target, const TweenArgs& args);
    // Follow the named path starting from where the object stands now: first
    // to the path's first point, then along every point in order.
    // Returns 0 (and logs) when no path has the name.
    TweenId MovePath(GameObject& target, std::string_view pathName, float amount, TweenSettings settings = {});
    // Scale the object's local scale to `to` over `duration` seconds.
    TweenId ScaleTo(GameObject& target, Vec3 to, float duration, TweenSettings settings = {});
    // Tween a plain value, owned by an object (it dies with it).
    TweenId Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> apply,
                  TweenSettings settings = {});

    // Stop every tween of the object; none of their completions run.
    void Kill(const GameObject& target);
    // Stop one tween; its completion does not run. Unknown ids are ignored.
    void Kill(TweenId id);
    // Whether the object has a tween running or waiting out its delay.
    [[nodiscard]] bool IsTweening(const GameObject& target) const;
    // Tweens running or waiting, over every object.
    [[nodiscard]] int ActiveCount() const;

    // Add a path under a name, replacing one of the same name.
    void RegisterPath(std::string name, PathPoints path);
    // Remove the named path; tweens already on it keep their points.
    void UnregisterPath(std::string_view name);
    // The named path, or nullptr.
    [[nodiscard]] const PathPoints* FindPath(std::string_view name) const;

    void Update() override;
    void ObjectDestroyed(GameObject& object) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    bool mode2D = false;
};

} // namespace engine
