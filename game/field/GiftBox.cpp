/*
 * Runs a gift box from its setup to the plane that replaces it. A tap and the automatic opening
 * both end in OnTap, where the opened flag lets only the first through. That one starts the
 * animation and a timer that spawns the plane and removes the box.
 */
#include "game/field/GiftBox.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingPlace.h"

#include "framework/timer/Timer.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteRenderer.h"

namespace Vantorel {

namespace {
// Plane indexes up to this one come in the small box.
constexpr int LAST_SMALL_BOX_INDEX = 3;
} // namespace

void GiftBox::SetUpBox(int index, ParkingPlace* place)
{
    planeIndex = index;
    if (spriteRenderer != nullptr) {
        spriteRenderer->sprite = index > LAST_SMALL_BOX_INDEX ? box2 : box1;
    }
    parkPlace = place;
}

void GiftBox::StartAutoOpen()
{
    // An earlier tap does not cancel this timer; OnTap then finds opened set and returns.
    Timer::Schedule(*this, AUTO_OPEN_DELAY, [this] { OnTap(); });
}

void GiftBox::OpenBox()
{
    opened = true;
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetTrigger("open");
    }
}

void GiftBox::OnTap()
{
    if (opened) {
        return;
    }
    OpenBox();
    // The plane appears when the opening animation is over.
    Timer::Schedule(*this, OPEN_DURATION, [this] {
        if (home != nullptr) {
            // The plane is made before the box goes. If a save finds both on the place, it records
            // the plane, because SaveGame asks for a plane first.
            home->SpawnAPlane(planeIndex, parkPlace, false);
        }
        GetWorld().Destroy(Object());
    });
}

void GiftBox::OnPointerUp(const engine::PointerEvent& /*event*/)
{
    OnTap();
}

void GiftBox::DeclareFields(engine::FieldList& fields)
{
    fields.Field("spriteRenderer", &GiftBox::spriteRenderer)
        .Sprite("box1", &GiftBox::box1)
        .Sprite("box2", &GiftBox::box2)
        .Runtime("parkPlace", &GiftBox::parkPlace)
        .Operation("OnTap", &GiftBox::OnTap);
}

} // namespace Vantorel
