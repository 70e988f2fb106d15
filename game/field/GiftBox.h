#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class SpriteRenderer;
}

namespace Vantorel {

class HomeController;
class ParkingPlace;

// A bought plane wrapped on a parking place until a tap or the automatic
// opening unwraps it: the box animates open and 0.5 s later becomes the plane.
class GiftBox final : public engine::Behaviour<GiftBox> {
public:
    static constexpr float AUTO_OPEN_DELAY = 3.0f;
    static constexpr float OPEN_DURATION = 0.5f;

    engine::SpriteRenderer* spriteRenderer = nullptr;
    std::string box1; // picture for plane index 0 to 3
    std::string box2; // picture from plane index 4
    ParkingPlace* parkPlace = nullptr;
    int planeIndex = 0;
    // The home scene it plays in, handed over by the controller that made it.
    HomeController* home = nullptr;
    bool opened = false;

    // Remembers what the box holds and where it stands, and picks its picture.
    void SetUpBox(int index, ParkingPlace* place);
    // Opens the box by itself 3 s from now, unless it opened before.
    void StartAutoOpen();
    // Marks the box opened and starts its "open" animation.
    void OpenBox();
    // The tap: opens once, then replaces the box by its plane 0.5 s later.
    void OnTap();

    // A touch that began on the box ended: the tap.
    void OnPointerUp(const engine::PointerEvent& event) override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
