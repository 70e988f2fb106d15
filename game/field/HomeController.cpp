/*
 * Runs the home scene: buying and placing planes and boxes, opening and closing its panels, and
 * keeping the grid and the time away across sessions. Awake links the collaborators and hooks the
 * preference store; Start builds the places and then loads the saved layout into them. Spawning
 * only marks the layout changed, and the store's next flush calls back into OnStoreFlush, which
 * writes it. The stamp for offline earnings goes through the same flush, steered by awayOffered.
 * Panels counted by IsDialogShowed hold up the tutorial hands and the level bonus, which poll
 * until they close.
 */
#include "game/field/HomeController.h"

#include "game/field/GiftBox.h"
#include "game/field/GuideManager.h"
#include "game/field/MergePlane.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/field/SaveObject.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/CareerDialog.h"
#include "game/progression/Const.h"
#include "game/progression/ExchangeSpeedDialog.h"
#include "game/progression/GameTables.h"
#include "game/progression/LevelUpBonus.h"
#include "game/progression/OfflineEarning.h"
#include "game/progression/PlayerLevel.h"
#include "game/progression/Refusals.h"
#include "game/progression/ShopDialog.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"
#include "game/state/Utils.h"

#include "advertising/ConfigController.h"
#include "framework/CUtils.h"
#include "framework/dialog/DialogController.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/motion/MultiPooler.h"
#include "framework/timer/Timer.h"
#include "framework/widgets/CExtension.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/format/Rounding.h"
#include "engine/persist/Json.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vantorel {

HomeController* HomeController::instance = nullptr;

namespace {

constexpr float PARKED_SCALE = 0.6f;
constexpr float TAKE_OFF_SPACING = 0.5f;
constexpr float BONUS_RETRY_SECONDS = 0.5f;
constexpr float GUIDE_AFTER_START = 0.5f;
constexpr float GUIDE_AFTER_BUY = 1.0f;
const std::string OFFLINE_ACTION = "offline_earning";

bool IsShown(const engine::Component* dialog)
{
    return dialog != nullptr && dialog->Object().ActiveSelf();
}

void SetShown(engine::Component* dialog, bool shown)
{
    if (dialog != nullptr) {
        dialog->Object().SetActive(shown);
    }
}

void SetShown(engine::GameObject* dialog, bool shown)
{
    if (dialog != nullptr) {
        dialog->SetActive(shown);
    }
}

engine::GameObject* ObjectOf(const engine::Component* component)
{
    return component != nullptr ? &component->Object() : nullptr;
}

// Siblings are drawn in order, so the later one lies on top.
bool DrawnAbove(const engine::GameObject& a, const engine::GameObject& b)
{
    // Panels under different parents cannot be ranked and give false both ways round.
    return a.Parent() == b.Parent() && a.SiblingIndex() > b.SiblingIndex();
}

// What a load had to leave out, told in one log line.
class SkipReport final {
public:
    void Add(std::string what) { reasons.push_back(std::move(what)); }
    void Flush() const
    {
        if (reasons.empty()) {
            return;
        }
        // With 12 reasons the line begins "Skipped 12 saved records: ", lists ten of them and ends
        // in " and 2 more".
        std::string line = "Skipped " + std::to_string(reasons.size()) + " saved record";
        line += reasons.size() == 1 ? ": " : "s: ";
        const std::size_t listed = std::min(reasons.size(), MAX_LISTED);
        for (std::size_t i = 0; i < listed; ++i) {
            line += (i == 0 ? "" : ", ") + reasons[i];
        }
        if (listed < reasons.size()) {
            line += " and " + std::to_string(reasons.size() - listed) + " more";
        }
        engine::LogLine(line);
    }

private:
    // A tampered layout can hold any number of records; the line stays short.
    static constexpr std::size_t MAX_LISTED = 10;
    std::vector<std::string> reasons;
};

template <class Record>
void ReadRecords(const engine::JsonNode& layout, const char* list, std::vector<Record>& records,
                 SkipReport& report)
{
    // A list that is absent or is not an array adds nothing and is not reported.
    const auto found = layout.find(list);
    if (found == layout.end() || !found->is_array()) {
        return;
    }
    for (const auto& element : *found) {
        // The element goes back to text because FromJsonText reads text. The replace handler swaps
        // invalid UTF-8 for a replacement character, where the default handler would throw.
        const std::string text = element.dump(-1, ' ', false, engine::JsonNode::error_handler_t::replace);
        if (auto record = engine::FromJsonText<Record>(text)) {
            records.push_back(*record);
        } else {
            report.Add(std::string("unreadable entry of ") + list);
        }
    }
}

// The stored layout; a damaged record is left out and reported, and text
// that is no layout at all reads as the empty layout.
std::optional<SaveObject> ReadLayout(const std::string& text, SkipReport& report)
{
    // The whole text is tried first. Only when that fails are the two lists read entry by entry,
    // so that one bad record does not cost the others.
    if (auto whole = engine::FromJsonText<SaveObject>(text)) {
        return whole;
    }
    const auto layout = engine::ParseJson(text);
    if (!layout || !layout->is_object()) {
        // Returning no value, and not an empty layout, lets LoadGame log that the text itself
        // could not be read.
        return std::nullopt;
    }
    SaveObject save;
    ReadRecords(*layout, "listPlanes", save.listPlanes, report);
    ReadRecords(*layout, "listBoxes", save.listBoxes, report);
    return save;
}

// The place a saved record names, when the record can be placed at all.
ParkingPlace* UsablePlace(const ParkingManager* grid, int parkingIndex, int level, int levels,
                          const std::string& kind, SkipReport& report)
{
    const std::string at = std::to_string(parkingIndex);
    ParkingPlace* place = grid != nullptr ? grid->GetPlace(parkingIndex) : nullptr;
    if (place == nullptr) {
        report.Add(kind + "place " + at + " out of range");
        return nullptr;
    }
    // Levels count from 1 and templates from 0: with 30 templates, level 30 is the last one
    // allowed and becomes index 29.
    if (level < 1 || level > levels) {
        report.Add(kind + "level " + std::to_string(level) + " at place " + at);
        return nullptr;
    }
    // A place is filled as soon as its record is spawned, so a second record for it is caught
    // here. That includes a box whose place a plane has taken.
    if (!place->IsEmpty()) {
        report.Add(kind + "place " + at + " taken twice");
        return nullptr;
    }
    return place;
}

// A merging plane is saved as the plane the merge is about to make: its
// partner is gone already, so saving it as it stands would lose a plane
// when the app ends during the merge. (Never flying, so its place in the
// list does not matter to the restart order.)
PlaneObject SavedPlane(const Plane& plane, const ParkingPlace& holder)
{
    if (const ParkingPlace* target = plane.MergeTarget()) {
        // A level 3 plane merging onto place 5 is saved as level 4 at place 5, as if the merge
        // were over. The sum is made in double, so the largest int does not overflow.
        return PlaneObject{engine::format::SaturatingToInt(plane.level + 1.0), false, target->GetPlaceIndex()};
    }
    const ParkingPlace* own = plane.parkingPlace != nullptr ? plane.parkingPlace : &holder;
    // A plane still waiting for its delayed take-off counts as flying; otherwise a save made
    // during the staggered restart would bring it back parked.
    return PlaneObject{plane.level, plane.flying || plane.takeOffPending, own->GetPlaceIndex()};
}

} // namespace

// The links made here have to be in place before Start, which loads the grid and hands out work to
// the collaborators. Without a store there is no flush hook, and the layout is then written only
// where SaveGame is called directly.
void HomeController::Awake()
{
    BaseController::Awake();
    instance = this;
    HandOver();
    // Every flush, the frame's own or an explicit one, carries the grid as it stands.
    if (engine::PrefStore* store = CPlayerPrefs::Store()) {
        // The callback captures this, so the subscription is held in a member of the controller
        // and not dropped at the end of Awake.
        storeFlush = store->BeforeFlush().Subscribe([this, store] { OnStoreFlush(*store); });
    }
}

void HomeController::HandOver()
{
    // The lambda is generic because it takes pointers to several classes; each of them needs a
    // home member that accepts this controller. Unset collaborators are skipped. One that relies
    // on home being handed over has to be listed below.
    const auto give = [this](auto* collaborator) {
        if (collaborator != nullptr) {
            collaborator->home = this;
        }
    };
    give(slotManager);
    give(playerLevel);
    give(shop);
    give(exchangeDialog);
    give(mergePlane);
    give(levelBonus);
    give(guideManager);
    give(offEarning);
}

void HomeController::OnStoreFlush(const engine::PrefStore& store)
{
    // This comes before the HasPending test because SaveGame may itself add the write that gives
    // the flush something to carry.
    if (layoutChanged) {
        SaveGame();
    }
    // Two more rows in a transaction that runs anyway: none of their own.
    if (!store.HasPending()) {
        return;
    }
    if (awayOffered) {
        // While an offer of 600 s is open the stamp is kept 600 s in the past, so if the app ends
        // then, the same time can be offered again. With 0 the stamp is simply now, and with no
        // value it is left untouched.
        CUtils::SetActionTime(OFFLINE_ACTION, CUtils::GetCurrentTime() - static_cast<double>(*awayOffered));
    }
    Utils::KeepSpeedX2RemainingTime();
}

void HomeController::OnDestroy()
{
    // Another controller may have taken over the pointer by now, and its entry must stay.
    if (instance == this) {
        instance = nullptr;
    }
}

void HomeController::Start()
{
    BaseController::Start();
    if (!Utils::IsSpeedX2()) {
        Music::PlayTrack(Music::Type::MainMusic);
    }
    // InitGame spawns the places that LoadGame looks up by index, so these two cannot be swapped.
    InitGame();
    LoadGame();
}

void HomeController::InitGame()
{
    if (parkingManager != nullptr) {
        parkingManager->SpawnPlaces();
    }
    if (slotManager != nullptr) {
        slotManager->InitSlots();
    }
    // Raised without a change, so that listeners can take up the balance the scene starts with.
    CurrencyController::onBalanceChanged.Invoke();
    UpdatePrice();
    if (!Utils::IsGuideDone() && guideManager != nullptr) {
        guideManager->UpdateAfter(GUIDE_AFTER_START);
    }
}

void HomeController::UpdatePrice()
{
    if (buyPrice != nullptr) {
        // The price is read anew for the current plane index, so this has to be repeated after
        // anything that may change either, as a purchase does.
        CExtension::SetText(*buyPrice, std::to_string(Utils::GetPrice(Utils::GetCurrentPlaneIndex())));
    }
}

void HomeController::OnBuyClick()
{
    Sound::PlayEffect(Sound::Others::Buy, 1.0f);
    CheckAndSpawnNewPlane(Utils::GetCurrentPlaneIndex(), false);
    if (Utils::IsGuideDone()) {
        return;
    }
    // Presses count, bought or not: the tutorial moves on either way.
    const int presses = engine::format::SaturatingToInt(Utils::GetBuyedPlane() + 1.0);
    Utils::SetBuyedPlane(presses);
    if (guideManager != nullptr) {
        // At the second press the buy hand goes at once, and the routine started below brings up
        // the next hand 1 s later. After the first press the same routine finds the buy step still
        // due.
        if (presses == 2) {
            guideManager->HideGuides();
        }
        guideManager->UpdateAfter(GUIDE_AFTER_BUY);
    }
}

void HomeController::CheckAndSpawnNewPlane(int index, bool hasBox)
{
    // Looked up before paying. It may be null, which the offer passes on as placeFree false.
    ParkingPlace* place = parkingManager != nullptr ? parkingManager->GetEmptyPlace() : nullptr;
    // Paying comes before spawning: a refused purchase tells the reason and leaves the grid, the
    // achievements and the shown price as they were.
    const PlanePurchase bought = BuyPlane(OfferOf(index, place != nullptr));
    if (!bought.Done()) {
        TellRefusal(bought.refusal);
        return;
    }
    if (hasBox) {
        SpawnABox(index, place);
    } else {
        SpawnAPlane(index, place, false);
    }
    AchievementsController::Record(PlayEvent::Purchase);
    UpdatePrice();
}

// The purchase and PurchaseRefusal both build their offer here, so asking beforehand and buying
// judge by the same figures.
PlaneOffer HomeController::OfferOf(int index, bool placeFree) const
{
    return PlaneOffer{index, static_cast<int>(planeTemplates.size()), Const::RUBY_PLANE_INDEX,
                      GameTables::Economy().Get().rubyPriceStep, ConfigController::Config().priceIncreasePercent, placeFree};
}

Refusal HomeController::PurchaseRefusal(int index) const
{
    const bool placeFree = parkingManager != nullptr && parkingManager->GetEmptyPlace() != nullptr;
    return PlaneRefusal(OfferOf(index, placeFree));
}

// Puts a copy of the template at planeIndex on the place and returns it. The index is zero-based,
// so a saved level 4 arrives as 3. A null place, an index out of range or an empty template slot
// gives null with nothing created and nothing marked, and callers have to expect that.
Plane* HomeController::SpawnAPlane(int planeIndex, ParkingPlace* parkPlace, bool scaleUp)
{
    if (parkPlace == nullptr || planeIndex < 0 || planeIndex >= static_cast<int>(planeTemplates.size()) ||
        planeTemplates[static_cast<std::size_t>(planeIndex)] == nullptr) {
        return nullptr;
    }
    const Plane& original = *planeTemplates[static_cast<std::size_t>(planeIndex)];
    MarkLayoutChanged();
    engine::GameObject& object = GetWorld().Instantiate(original.Object(), engine::Vec3{}, 0.0f, nullptr);
    // The parent comes first because the local scale is measured against it; the position then
    // puts the copy on its place.
    object.SetParent(&parkPlace->Object());
    object.SetLocalScale(PARKED_SCALE);
    object.SetPosition(parkPlace->Object().Position());
    auto* plane = object.GetComponent<Plane>();
    if (plane != nullptr) {
        plane->parkingPlace = parkPlace;
        plane->home = this;
    }
    if (scaleUp) {
        // Purchases, opened boxes and loading pass scaleUp as false and so skip this animation.
        if (auto* animator = object.GetComponent<engine::Animator>()) {
            animator->Play("MergeDone");
        }
    }
    return plane;
}

// Works like SpawnAPlane, but planeIndex is only what the box holds: GiftBox passes it on to
// SpawnAPlane when it opens. The box stands at a local scale of 1, where planes are shrunk to 0.6.
GiftBox* HomeController::SpawnABox(int planeIndex, ParkingPlace* parkPlace)
{
    if (boxTemplate == nullptr || parkPlace == nullptr || planeIndex < 0 ||
        planeIndex >= static_cast<int>(planeTemplates.size())) {
        return nullptr;
    }
    MarkLayoutChanged();
    engine::GameObject& object = GetWorld().Instantiate(boxTemplate->Object(), engine::Vec3{}, 0.0f, nullptr);
    object.SetParent(&parkPlace->Object());
    object.SetLocalScale(1.0f);
    object.SetPosition(parkPlace->Object().Position());
    auto* box = object.GetComponent<GiftBox>();
    if (box != nullptr) {
        box->SetUpBox(planeIndex, parkPlace);
        box->home = this;
    }
    return box;
}

void HomeController::ShowCoinEffect(engine::Vec3 position)
{
    engine::GameObject* effect = nullptr;
    // The pool is preferred and the template serves where no pool is set. With neither, no coins
    // are shown.
    if (coinPool != nullptr) {
        effect = coinPool->GetPooledObject(0);
    } else if (coinEffectTemplate != nullptr) {
        effect = &GetWorld().Instantiate(*coinEffectTemplate, engine::Vec3{}, 0.0f, nullptr);
    }
    if (effect == nullptr) {
        return;
    }
    // An object from the pool may still have the scale and position of its last use, so both are
    // set each time.
    effect->SetLocalScale(1.0f);
    effect->SetPosition(position);
    // The burst ends when its animation does; then it goes back to the pool.
    const auto* animator = effect->GetComponent<engine::Animator>();
    // Without an animator the length is 0, so the effect is given back with no delay beyond the
    // timer's own.
    const float length = animator != nullptr ? animator->ClipLength(animator->CurrentStateName()) : 0.0f;
    Timer::Schedule(*this, length, [this, effect] {
        if (coinPool != nullptr) {
            coinPool->Push(*effect, 0);
        } else {
            GetWorld().Destroy(*effect);
        }
    });
}

bool HomeController::IsDialogShowed() const
{
    // GuideManager and IEShowBonus wait while this is true. The ruby shop and the offline earning
    // panel are not counted, so neither holds them up.
    return IsShown(mergePlane) || IsShown(shop) || IsShown(career) || IsShown(exchangeDialog) ||
           IsShown(speedX2Dialog) || IsShown(levelBonus);
}

void HomeController::ShowCareerDialog()
{
    Sound::PlayButtonSound();
    // The panel is activated before ShowDialog is called on it, and the ad call comes last. The
    // shop, exchange and speed panels follow the same order.
    SetShown(career, true);
    if (career != nullptr) {
        career->ShowDialog();
    }
    CUtils::ShowInterstitialAd();
}

void HomeController::ShowShopDialog()
{
    SetShown(shop, true);
    if (shop != nullptr) {
        shop->ShowDialog();
    }
    CUtils::ShowInterstitialAd();
}

void HomeController::ShowExchangeDialog()
{
    Sound::PlayButtonSound();
    SetShown(exchangeDialog, true);
    if (exchangeDialog != nullptr) {
        exchangeDialog->ShowDialog();
    }
    CUtils::ShowInterstitialAd();
}

void HomeController::ShowRubyShop()
{
    Sound::PlayButtonSound();
    // rubyShop is held as a plain object, so it is only switched on and gets no ShowDialog call.
    SetShown(rubyShop, true);
    CUtils::ShowInterstitialAd();
}

void HomeController::ShowSpeedX2Dialog()
{
    Sound::PlayButtonSound();
    SetShown(speedX2Dialog, true);
    if (speedX2Dialog != nullptr) {
        speedX2Dialog->ShowDialog();
    }
    CUtils::ShowInterstitialAd();
}

void HomeController::ShowMergeNewPlane(int fromIndex)
{
    SetShown(mergePlane, true);
    if (mergePlane != nullptr) {
        mergePlane->ShowMergePlane(fromIndex);
    }
}

void HomeController::ShowLevelBonus(int newLevel)
{
    // The caller gets control back while the bonus may still be waiting for its turn.
    StartRoutine(IEShowBonus(newLevel));
}

engine::Routine HomeController::IEShowBonus(int newLevel)
{
    // The bonus panel counts as a dialog itself. If levels 5 and 6 are reached close together, the
    // first routine to get through opens its bonus, and the other keeps polling until that one is
    // closed.
    while (IsDialogShowed()) {
        co_await engine::WaitSeconds(BONUS_RETRY_SECONDS);
    }
    SetShown(levelBonus, true);
    if (levelBonus != nullptr) {
        levelBonus->ShowLevelUpBonus(newLevel);
    }
}

void HomeController::CloseDialog()
{
    Sound::PlayButtonSound();
    // One close method serves three panels, so it does not need to know which of them is open.
    SetShown(career, false);
    SetShown(exchangeDialog, false);
    SetShown(speedX2Dialog, false);
}

void HomeController::CloseShop()
{
    Sound::PlayButtonSound();
    SetShown(shop, false);
    if (parkingManager != nullptr) {
        // Closing the shop, by its button or by the Escape key, is what sets the waiting gift
        // boxes opening.
        parkingManager->OpenGiftBoxes();
    }
}

void HomeController::CloseRubyShop()
{
    Sound::PlayButtonSound();
    SetShown(rubyShop, false);
}

void HomeController::CloseMergePlane()
{
    Sound::PlayButtonSound();
    SetShown(mergePlane, false);
}

void HomeController::CloseBonus()
{
    Sound::PlayButtonSound();
    SetShown(levelBonus, false);
}

void HomeController::CloseOffEarning()
{
    Sound::PlayButtonSound();
    SetShown(offEarning, false);
    // With a claim, in the same flush as its coins.
    CUtils::SetActionTime(OFFLINE_ACTION);
    // The offer is used up. Left at 600, the value would make the next flush move the stamp back
    // by 600 s, and the same time could be offered twice. Where there is no value, none is made
    // up.
    if (awayOffered) {
        awayOffered = 0;
    }
}

bool HomeController::CloseOpenPanel()
{
    struct Panel {
        engine::GameObject* object;
        void (HomeController::*close)();
    };
    // The order matters for panels that DrawnAbove cannot rank: between two open ones with
    // different parents, the one listed first is kept. A new panel needs an entry here to answer
    // the Escape key.
    const Panel panels[] = {
        {ObjectOf(levelBonus), &HomeController::CloseBonus},
        {ObjectOf(mergePlane), &HomeController::CloseMergePlane},
        {ObjectOf(offEarning), &HomeController::CloseOffEarning},
        {rubyShop, &HomeController::CloseRubyShop},
        {ObjectOf(shop), &HomeController::CloseShop},
        {ObjectOf(career), &HomeController::CloseDialog},
        {ObjectOf(exchangeDialog), &HomeController::CloseDialog},
        {ObjectOf(speedX2Dialog), &HomeController::CloseDialog},
    };
    const Panel* top = nullptr;
    for (const Panel& panel : panels) {
        // Of two open panels under one parent, with sibling indexes 2 and 5, the one at 5 is
        // chosen. One call runs a single close method, so stacked panels go one press at a time,
        // apart from the three that share CloseDialog.
        if (panel.object != nullptr && panel.object->ActiveSelf() &&
            (top == nullptr || DrawnAbove(*panel.object, *top->object))) {
            top = &panel;
        }
    }
    if (top == nullptr) {
        return false;
    }
    (this->*top->close)();
    return true;
}

void HomeController::Update()
{
    auto& input = GetWorld().GetInput();
    // An open framework dialog answers the key itself (or keeps the screen as it is).
    if (!input.GetKeyDown(engine::Key::Escape) ||
        (DialogController::instance != nullptr && DialogController::instance->IsDialogShowing())) {
        return;
    }
    // The key is marked used before either outcome, whether a panel closes or the pause dialog
    // opens.
    input.UseKey(engine::Key::Escape);
    if (!CloseOpenPanel() && DialogController::instance != nullptr) {
        DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    }
}

void HomeController::SaveGame()
{
    // The layout is rebuilt from the places on every save and not patched, so planes and boxes
    // that have gone need no bookkeeping of their own.
    SaveObject save;
    if (parkingManager != nullptr) {
        for (const ParkingPlace* place : parkingManager->places) {
            if (place == nullptr || place->IsEmpty()) {
                continue;
            }
            if (const Plane* plane = place->GetPlane()) {
                save.listPlanes.push_back(SavedPlane(*plane, *place));
            } else if (const GiftBox* box = place->GetBox()) {
                const ParkingPlace* own = box->parkPlace != nullptr ? box->parkPlace : place;
                // Boxes store a level as planes do: index 3 is written as 4, and LoadGame takes
                // the 1 off again.
                const int planeLevel = engine::format::SaturatingToInt(box->planeIndex + 1.0);
                save.listBoxes.push_back(BoxObject{planeLevel, own->GetPlaceIndex()});
            }
        }
    }
    // Cleared ahead of the comparison, because finding the text unchanged also settles the pending
    // change.
    layoutChanged = false;
    std::string text = LayoutText(save);
    // Equal text needs no write. The key is tested too because LoadGame sets savedLayout to
    // EMPTY_LAYOUT when nothing is stored; without the test, a grid that is still empty would not
    // get its first record.
    if (text == savedLayout && CPlayerPrefs::HasKey(SAVE_KEY)) {
        return;
    }
    CPlayerPrefs::SetString(SAVE_KEY, text);
    // Moved only after SetString has used the text.
    savedLayout = std::move(text);
}

void HomeController::MarkLayoutChanged()
{
    // The grid is not written here. The flag waits for OnStoreFlush, so several changes before one
    // flush cost a single SaveGame.
    layoutChanged = true;
    CPlayerPrefs::RequestSave();
}

// Planes go in before boxes, so where both lists name one place the plane keeps it and the box is
// reported. Spawning marks the layout changed, but the next flush writes it only if the rebuilt
// text differs from the text read here, as it does after records were skipped.
void HomeController::LoadGame()
{
    SkipReport report;
    savedLayout = CPlayerPrefs::GetString(SAVE_KEY, EMPTY_LAYOUT);
    std::optional<SaveObject> stored = ReadLayout(savedLayout, report);
    if (!stored) {
        engine::LogLine("Skipped the saved layout: its text cannot be read, the grid starts empty");
    }
    // Unreadable text becomes an empty layout at this point, so both loops below find nothing to
    // do and the offline check is still scheduled.
    const SaveObject save = stored.value_or(SaveObject{});
    const int levels = static_cast<int>(planeTemplates.size());

    float takeOff = 0.0f;
    for (const PlaneObject& record : save.listPlanes) {
        ParkingPlace* place = UsablePlace(parkingManager, record.parkingIndex, record.level, levels, "", report);
        Plane* plane = place != nullptr ? SpawnAPlane(record.level - 1, place, false) : nullptr;
        // Flying planes leave one after another: three of them start at 0, 0.5 and 1.0 s, and the
        // offline check follows at 1.5 s. With none flying its delay is 0. A record that could not
        // be placed takes up no slot in this sequence.
        if (plane != nullptr && record.flying) {
            plane->StartFlyInSecond(takeOff);
            takeOff += TAKE_OFF_SPACING;
        }
    }
    // Once the last restored plane is airborne, the runway counts them all.
    Timer::Schedule(*this, takeOff, [this] { CheckAndShowOfflineEarning(); });

    for (const BoxObject& record : save.listBoxes) {
        ParkingPlace* place =
            UsablePlace(parkingManager, record.parkingIndex, record.planeLevel, levels, "box ", report);
        GiftBox* box = place != nullptr ? SpawnABox(record.planeLevel - 1, place) : nullptr;
        if (box != nullptr) {
            // Restored boxes do not wait for the shop to be closed; each gets its own timer.
            box->StartAutoOpen();
        }
    }
    report.Flush();
}

void HomeController::CheckAndShowOfflineEarning()
{
    const int seconds = engine::format::TruncateToInt(CUtils::GetActionDeltaTime(OFFLINE_ACTION));
    const int perSecond = slotManager != nullptr ? slotManager->EarningPerSec() : 0;
    engine::LogLine(std::to_string(seconds) + " " + std::to_string(perSecond));
    // From here on a flush may write the stamp again, with 0 standing for now. This is set even
    // when no panel opens, so an absence below the minimum is dropped and not added to the next
    // one.
    awayOffered = 0;
    // The earning rate only decides whether the panel opens; the panel itself is given the
    // seconds.
    if (seconds >= GameTables::Economy().Get().offlineMinimumSeconds && perSecond >= 1 && offEarning != nullptr) {
        SetShown(offEarning, true);
        offEarning->ShowEarning(seconds);
        awayOffered = seconds;
    }
}

void HomeController::OnApplicationPause(bool paused)
{
    BaseController::OnApplicationPause(paused);
    if (paused) {
        // Saved directly, without waiting for a flush that might not come before the app is
        // suspended.
        SaveGame();
        // Leaving at second 1000 and returning at 1600 gives the check on return an absence of 600
        // s. Resetting awayOffered below keeps flushes made in between from moving this stamp.
        CUtils::SetActionTime(OFFLINE_ACTION);
        awayOffered.reset(); // the time from now on is time away
    } else {
        CheckAndShowOfflineEarning();
    }
}

void HomeController::OnApplicationQuit()
{
    SaveGame();
    // awayOffered keeps its value here, so a flush that still reaches OnStoreFlush afterwards sets
    // the stamp back by an offer left open.
    CUtils::SetActionTime(OFFLINE_ACTION);
}

void HomeController::DeclareFields(engine::FieldList& fields)
{
    // The base class declares its fields first, then this class adds its own. The strings are
    // independent of the members, so renaming a member does not change its declared name. The
    // methods given to Operation take no arguments; ShowMergeNewPlane and ShowLevelBonus need one
    // and are not among them.
    BaseController::DeclareFields(fields);
    fields.Field("planeTemplates", &HomeController::planeTemplates)
        .Field("boxTemplate", &HomeController::boxTemplate)
        .Field("buyPrice", &HomeController::buyPrice)
        .Field("parkingManager", &HomeController::parkingManager)
        .Field("slotManager", &HomeController::slotManager)
        .Field("playerLevel", &HomeController::playerLevel)
        .Field("career", &HomeController::career)
        .Field("shop", &HomeController::shop)
        .Field("exchangeDialog", &HomeController::exchangeDialog)
        .Field("speedX2Dialog", &HomeController::speedX2Dialog)
        .Field("mergePlane", &HomeController::mergePlane)
        .Field("levelBonus", &HomeController::levelBonus)
        .Field("deleteBin", &HomeController::deleteBin)
        .Field("coinEffectTemplate", &HomeController::coinEffectTemplate)
        .Field("coinPool", &HomeController::coinPool)
        .Field("guideManager", &HomeController::guideManager)
        .Field("offEarning", &HomeController::offEarning)
        .Field("rubyShop", &HomeController::rubyShop)
        .Operation("OnBuyClick", &HomeController::OnBuyClick)
        .Operation("ShowCareerDialog", &HomeController::ShowCareerDialog)
        .Operation("ShowShopDialog", &HomeController::ShowShopDialog)
        .Operation("ShowExchangeDialog", &HomeController::ShowExchangeDialog)
        .Operation("ShowRubyShop", &HomeController::ShowRubyShop)
        .Operation("ShowSpeedX2Dialog", &HomeController::ShowSpeedX2Dialog)
        .Operation("CloseDialog", &HomeController::CloseDialog)
        .Operation("CloseShop", &HomeController::CloseShop)
        .Operation("CloseRubyShop", &HomeController::CloseRubyShop)
        .Operation("CloseMergePlane", &HomeController::CloseMergePlane)
        .Operation("CloseBonus", &HomeController::CloseBonus)
        .Operation("CloseOffEarning", &HomeController::CloseOffEarning)
        .Operation("UpdatePrice", &HomeController::UpdatePrice)
        .Operation("SaveGame", &HomeController::SaveGame);
}

} // namespace Vantorel
