/*
 * Keeps the column of runway slots and the running total behind the earnings text. InitSlots
 * builds the column from the stored count; RunAPlane and StopAPlane then move numRun and
 * earningPerSec together and redraw lights and text. The total is a plain sum: airline multiplier
 * and boost are applied only when it is shown, so a change of either needs new text but no new
 * sum. FixedUpdate polls the boost for such a change.
 */
#include "game/field/RunSlotManager.h"

#include "game/field/HomeController.h"
#include "game/field/RunSlot.h"
#include "game/progression/Const.h"
#include "game/progression/SpeedButton.h"
#include "game/state/Utils.h"
#include "framework/audio/Music.h"
#include "framework/widgets/TrimNumberText.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/format/Rounding.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Vantorel {

namespace {

// Slots only come from the start count (2) and one per park reward, so a
// stored count above that is damage; it must not build millions of slots.
int MaxSlots() { return Utils::FIRST_NUM_OF_SLOT + Const::PARK_REWARDS; }

} // namespace

// Meant to run once per manager, because SpawnASlot appends to listSlot and nothing here empties
// it. A negative stored count builds no slots.
void RunSlotManager::InitSlots()
{
    earningPerSec = 0;
    UpdateEarningSpeedText();
    const int count = std::clamp(Utils::GetNumOfSlot(), 0, MaxSlots());
    for (int i = 0; i < count; ++i) {
        SpawnASlot();
    }
    // One layout pass after the loop is enough, since each added slot shifts the middle of the
    // whole column.
    UpdatePosition();
    UpdateStartGoal();
}

void RunSlotManager::SpawnASlot()
{
    if (slotTemplate == nullptr) {
        return;
    }
    engine::GameObject& copy = GetWorld().Instantiate(slotTemplate->Object(), engine::Vec3{}, 0.0f, nullptr);
    // Parent first: re-parenting keeps the world scale, the slot wants local 1.
    copy.SetParent(&Object());
    copy.SetLocalScale(1.0f);
    if (auto* slot = copy.GetComponent<RunSlot>()) {
        listSlot.push_back(slot);
    }
}

void RunSlotManager::UpdatePosition()
{
    // Without this return, size() - 1 would wrap around to a huge unsigned number for an empty
    // column.
    if (listSlot.empty()) {
        return;
    }
    // With three slots 0.2 apart the middle is 1 and y runs -0.2, 0, 0.2; with two it is 0.5 and y
    // is -0.1 and 0.1.
    const float middle = static_cast<float>(listSlot.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < listSlot.size(); ++i) {
        const float y = (static_cast<float>(i) - middle) * slotSpacing;
        listSlot[i]->Object().SetLocalPosition({0.0f, y, 0.0f});
    }
}

void RunSlotManager::UpdateState()
{
    for (std::size_t i = 0; i < listSlot.size(); ++i) {
        listSlot[i]->UpdateSprite(static_cast<int>(i) < numRun);
    }
}

void RunSlotManager::UpdateStartGoal()
{
    UpdateState();
    if (goal != nullptr) {
        const auto index = static_cast<std::size_t>(Const::AirlineIndex(Utils::GetUnlockedAirlineLevel()));
        // An airline level with no sprite in the list leaves the goal's present one in place.
        if (index < goalSprites.size()) {
            goal->sprite = goalSprites[index];
        }
    }
    UpdateEarningSpeedText();
}

bool RunSlotManager::IsFull() const
{
    // With no slots built, 0 >= 0 holds, so the runway counts as full and RunAPlane does nothing.
    return numRun >= static_cast<int>(listSlot.size());
}

void RunSlotManager::RunAPlane(int earning)
{
    if (IsFull()) {
        return;
    }
    // Saturate: per-plane rates are small, but the sum must not overflow.
    earningPerSec = engine::format::SaturatingToInt(static_cast<double>(earningPerSec) + std::max(0, earning));
    UpdateEarningSpeedText();
    ++numRun;
    UpdateState();
}

// Only the sum is kept, so pass the same earning that RunAPlane got: after 40 and 25 the total is
// 65, and stopping with 25 leaves 40.
void RunSlotManager::StopAPlane(int earning)
{
    if (numRun <= 0) {
        return;
    }
    earningPerSec = std::max(0, earningPerSec - std::max(0, earning));
    UpdateEarningSpeedText();
    --numRun;
    UpdateState();
}

void RunSlotManager::ShowGoalAnimation()
{
    if (goal == nullptr) {
        return;
    }
    if (auto* animator = goal->GetComponent<engine::Animator>()) {
        animator->Play("ReachToGoal");
    }
    if (home != nullptr) {
        home->ShowCoinEffect(goal->Object().Position());
    }
}

void RunSlotManager::UpdateEarningSpeedText()
{
    if (earningPerSecTxt == nullptr) {
        return;
    }
    earningPerSecTxt->text = TrimNumberText::Trim(std::to_string(ShownEarningPerSec(earningPerSec))) + " /second";
}

int RunSlotManager::ShownEarningPerSec(int earningPerSecond)
{
    const float factor = Utils::IsSpeedX2() ? 2.0f : 1.0f;
    const float shown = factor * Const::AirlineMultiplier(Utils::GetUnlockedAirlineLevel()) *
                        static_cast<float>(earningPerSecond);
    // At a multiplier of 1.5, a total of 15 gives 22.5 and shows 22; with the boost it gives 45.
    return engine::format::RoundHalfEven(shown);
}

void RunSlotManager::FixedUpdate()
{
    const bool boosted = Utils::IsSpeedX2();
    // hasSpeedX2 holds the state last acted on, so the code below runs once per switch and the
    // music is not restarted each step. It starts false, so a boost already running at the first
    // step counts as a switch.
    if (hasSpeedX2 == boosted) {
        return;
    }
    UpdateEarningSpeedText();
    hasSpeedX2 = boosted;
    if (speedBtn != nullptr) {
        speedBtn->UpdateButtonState(hasSpeedX2);
    }
    Music::PlayTrack(hasSpeedX2 ? Music::Type::SpeedX2 : Music::Type::MainMusic);
}

void RunSlotManager::DeclareFields(engine::FieldList& fields)
{
    fields.Field("slotTemplate", &RunSlotManager::slotTemplate)
        .Field("slotSpacing", &RunSlotManager::slotSpacing)
        .Runtime("listSlot", &RunSlotManager::listSlot)
        .Field("earningPerSecTxt", &RunSlotManager::earningPerSecTxt)
        .Field("goal", &RunSlotManager::goal)
        .Sprite("goalSprites", &RunSlotManager::goalSprites)
        .Field("speedBtn", &RunSlotManager::speedBtn)
        .Operation("UpdateStartGoal", &RunSlotManager::UpdateStartGoal)
        .Operation("ShowGoalAnimation", &RunSlotManager::ShowGoalAnimation);
}

} // namespace Vantorel
