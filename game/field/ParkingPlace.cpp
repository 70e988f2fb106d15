#include "game/field/ParkingPlace.h"

#include "game/field/GiftBox.h"
#include "game/field/Plane.h"

#include "engine/core/GameObject.h"

#include <string_view>

namespace Vantorel {

namespace {

// The child that decides what the place holds: the first one not already on
// its way out (a sold plane or an opened box goes at the end of the frame).
engine::GameObject* Holder(const engine::GameObject& place)
{
    for (engine::GameObject* child : place.Children()) {
        if (!child->IsDestroyed()) {
            return child;
        }
    }
    return nullptr;
}

template <class T>
T* HeldAs(const engine::GameObject& place, std::string_view tag)
{
    engine::GameObject* holder = Holder(place);
    return holder != nullptr && holder->CompareTag(tag) ? holder->GetComponent<T>() : nullptr;
}

} // namespace

bool ParkingPlace::IsEmpty() const
{
    return !reserved && Holder(Object()) == nullptr;
}

Plane* ParkingPlace::GetPlane() const
{
    return HeldAs<Plane>(Object(), "Plane");
}

GiftBox* ParkingPlace::GetBox() const
{
    return HeldAs<GiftBox>(Object(), "Box");
}

void ParkingPlace::CheckAutoOpenGift()
{
    if (GiftBox* box = GetBox()) {
        box->StartAutoOpen();
    }
}

int ParkingPlace::GetPlaceIndex() const
{
    return Object().SiblingIndex();
}

void ParkingPlace::Reserve(bool value)
{
    if (reserved != value) {
        reserved = value;
        ++reservationChanges;
    }
}

} // namespace Vantorel
