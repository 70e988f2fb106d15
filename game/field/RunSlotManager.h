#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
class Text;
}

namespace Vantorel {

class HomeController;

class RunSlot;
class SpeedButton;

// The runway: how many planes may fly, which slots are lit, what the flying
// planes earn per second, the goal marker, and the watch on the boost.
class RunSlotManager final : public engine::Behaviour<RunSlotManager> {
public:
    // The home scene it serves, handed over by the home controller when it wakes.
    HomeController* home = nullptr;
    RunSlot* slotTemplate = nullptr;
    float slotSpacing = 0.2f; // world units between the slots of the column
    std::vector<RunSlot*> listSlot;
    int numRun = 0;
    int earningPerSec = 0;
    engine::Text* earningPerSecTxt = nullptr;
    engine::SpriteRenderer* goal = nullptr; // its object also has the goal animator
    std::vector<std::string> goalSprites;   // by airline level − 1
    SpeedButton* speedBtn = nullptr;
    bool hasSpeedX2 = false;

    // Build the stored number of slots and show the start state.
    void InitSlots();
    // Add one slot at the end of the column (lay out with UpdatePosition).
    void SpawnASlot();
    // Lay the slots out in a column slotSpacing apart, centred, slot 0 lowest.
    void UpdatePosition();
    // Light the lowest numRun slots.
    void UpdateState();
    // Refresh slots, goal sprite and text after the airline level changed.
    void UpdateStartGoal();
    // Every slot holds a flying plane.
    [[nodiscard]] bool IsFull() const;
    // Count a plane that took off (nothing when full).
    void RunAPlane(int earning);
    // Uncount a plane that was called back (nothing when none flies).
    void StopAPlane(int earning);
    // Lap feedback: the goal pulse and a coin burst at the goal.
    void ShowGoalAnimation();
    // "N /second" with the airline multiplier and the boost.
    void UpdateEarningSpeedText();
    // The earning per second as players see it: × 2 while the boost runs ×
    // the airline multiplier × earningPerSecond, in single precision, rounded half to even.
    [[nodiscard]] static int ShownEarningPerSec(int earningPerSecond);
    // The summed earning per second of the counted flying planes.
    [[nodiscard]] int EarningPerSec() const { return earningPerSec; }

    // The boost check: switches text, button and music when it changes.
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
