#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Vantorel {

class HomeController;

// The tutorial hands: shows the hand of the first step not yet done.
class GuideManager final : public engine::Behaviour<GuideManager> {
public:
    // The home scene it serves, handed over by the home controller when it wakes.
    HomeController* home = nullptr;
    engine::GameObject* buyGuide = nullptr;
    engine::GameObject* mergeGuide = nullptr;
    engine::GameObject* startGuide = nullptr;
    engine::GameObject* returnGuide = nullptr;

    // Starts a new evaluation after `time` seconds and returns at once.
    void UpdateAfter(float time);
    // Waits `time` s, then while a home dialog is open 0.5 s more, then shows the due hand.
    engine::Routine IEUpdateGuide(float time);
    // Hides all four hands.
    void HideGuides();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
