/*
 * Gathers the running game's state into one ordered JSON object, and turns script targets and
 * widgets into points to press. DumpState drives the private helpers: each builds one section from
 * the scene, the ad simulation or the preference store, and DumpState stores it under its key.
 * Sections print in the order they are assigned, because ordered_json keeps insertion order. Scene
 * objects are reached through static instance pointers, so DumpState asks the session whether it
 * is running before it follows them. PressPoint decides what a finger can reach, and the list of
 * pressable buttons is built on it.
 */
#include "tools/driver/StateDump.h"

#include "tools/driver/AchievementsDump.h"
#include "tools/driver/PanelsDump.h"
#include "tools/driver/ShopDump.h"

#include "session/GameSession.h"

#include "advertising/simulated/SimulatedAds.h"

#include "game/field/GiftBox.h"
#include "game/field/MergePlane.h"
#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/RubyShopDialog.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/CareerDialog.h"
#include "game/progression/ExchangeSpeedDialog.h"
#include "game/progression/LevelUpBonus.h"
#include "game/progression/OfflineEarning.h"
#include "game/progression/RewardedVideoGroup.h"
#include "game/progression/ShopDialog.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"
#include "framework/widgets/TimerText.h"

#include "framework/dialog/Dialog.h"
#include "framework/dialog/DialogController.h"
#include "framework/dialog/DialogOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/Overlay.h"
#include "engine/core/World.h"
#include "engine/format/NumberParse.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace skyfleet {

namespace {

using Json = nlohmann::ordered_json;
using Vantorel::HomeController;

// The deciphered text of every stored value; values that do not decipher
// (the plain doubles of the action clocks) show as stored.
Json Prefs(const GameSession& session)
{
    Json prefs = Json::object();
    // Passed as the fallback, so getting it back means CPlayerPrefs had no readable text for the
    // key. It has to differ from real stored texts, since a value equal to it would be taken for
    // unreadable and looked up raw.
    const std::string missing("\x01");
    auto& store = session.Store();
    auto keys = store.Keys();
    // The insertion order is the printed order, so sorting keeps dumps of the same store
    // comparable whatever order Keys() returns.
    std::sort(keys.begin(), keys.end());
    for (const auto& key : keys) {
        std::string text = Vantorel::CPlayerPrefs::GetString(key, missing);
        if (text == missing) {
            // The raw value is tried as string, then int, then float, and is written as text
            // whichever type answers. A float goes through std::to_string and so shows six
            // decimals: 0.5 becomes "0.500000".
            if (auto raw = store.GetString(key)) {
                text = *raw;
            } else if (auto i = store.GetInt(key)) {
                text = std::to_string(*i);
            } else if (auto f = store.GetFloat(key)) {
                text = std::to_string(*f);
            }
        }
        prefs[key] = text;
    }
    return prefs;
}

// One entry per parking place, in the order of the manager's list, so an entry's position tells
// which place it describes. A free place stays in the array as null instead of being skipped,
// which would shift the entries after it.
Json Places(const HomeController& home)
{
    Json places = Json::array();
    if (home.parkingManager == nullptr) {
        return places;
    }
    for (auto* place : home.parkingManager->places) {
        Json entry = nullptr;
        if (auto* plane = place->GetPlane()) {
            entry = Json{{"plane", plane->level}, {"flying", plane->flying}};
        } else if (auto* box = place->GetBox()) {
            // The box holds a zero-based index while planes show a level counted from one; adding
            // 1 puts both on the same scale, so planeIndex 0 prints as box 1.
            entry = Json{{"box", box->planeIndex + 1}};
        }
        // Reservation is independent of what stands on the place: a reserved place with a plane
        // keeps its plane fields and gains "merging", and an empty one turns from null into an
        // object holding only "merging".
        if (place->IsReserved()) {
            if (entry.is_null()) {
                entry = Json::object();
            }
            entry["merging"] = true;
        }
        places.push_back(entry);
    }
    return places;
}

Json Dialogs(const HomeController& home)
{
    Json shown = Json::array();
    // Names come out in the order of this array, with the ruby shop last, not in the order the
    // panels were opened. A panel the scene does not have is a null pointer and is skipped.
    const engine::Component* components[] = {home.mergePlane, home.shop,   home.career,    home.exchangeDialog,
                                             home.speedX2Dialog, home.levelBonus, home.offEarning};
    for (const auto* c : components) {
        if (c != nullptr && c->Object().ActiveInHierarchy()) {
            shown.push_back(c->Object().Name());
        }
    }
    if (home.rubyShop != nullptr && home.rubyShop->ActiveInHierarchy()) {
        shown.push_back(home.rubyShop->Name());
    }
    return shown;
}

// The framework dialogs open, bottom to top.
Json DialogStack()
{
    Json stack = Json::array();
    if (const auto* controller = Vantorel::DialogController::instance) {
        for (const auto* dialog : controller->dialogs) {
            stack.push_back(Json{{"type", Vantorel::DialogTypeName(dialog->dialogType)}, {"showing", dialog->IsShowing()}});
        }
    }
    return stack;
}

// Whether the dimming layer under the framework dialogs is on.
bool OverlayOn(engine::World& world)
{
    const auto* overlay = world.FindComponent<Vantorel::DialogOverlay>();
    return overlay != nullptr && overlay->overlay != nullptr && overlay->overlay->IsActiveAndEnabled();
}

// Lists names in the order overlay buttons, game buttons, toggles. Two widgets with the same name
// both appear.
Json PressableButtons(engine::World& world)
{
    Json names = Json::array();
    const auto* overlay = world.GetPlatform().GetOverlay();
    // The overlay's buttons are added before the background test, so they are still listed while
    // the app is in the background.
    if (overlay != nullptr) {
        for (const auto& button : overlay->Buttons(ScreenSize(world))) {
            names.push_back(button.name);
        }
    }
    if (world.InBackground()) {
        return names; // nothing of the app takes a touch now
    }
    for (auto* button : world.FindComponents<engine::Button>()) {
        if (button->interactable && PressPoint(world, *button)) {
            names.push_back(button->Object().Name());
        }
    }
    for (auto* toggle : world.FindComponents<engine::Toggle>()) {
        if (toggle->interactable && PressPoint(world, *toggle)) {
            names.push_back(toggle->Object().Name());
        }
    }
    return names;
}

Json Request(const Vantorel::SimulatedAds::RequestRecord& record)
{
    // Indexed by the numeric value of record.kind, so the names must stay in the enum's order, and
    // a kind with value 3 would need a fourth name here.
    static const char* const KINDS[] = {"banner", "interstitial", "rewarded"};
    Json extras = Json::object();
    for (const auto& [key, value] : record.request.extras) {
        extras[key] = value;
    }
    const auto& child = record.request.childDirected;
    // childDirected has three outcomes: true, false, or null when the request left it unset. Both
    // branches of the conditional are wrapped in Json to give them a common type.
    return Json{{"kind", KINDS[static_cast<int>(record.kind)]},
                {"unitId", record.unitId},
                {"keywords", record.request.keywords},
                {"extras", extras},
                {"testDevices", record.request.testDevices},
                {"childDirected", child ? Json(*child) : Json(nullptr)}};
}

Json Ads(const Vantorel::SimulatedAds& ads)
{
    const auto status = ads.CurrentStatus();
    Json requests = Json::array();
    for (const auto& record : ads.Requests()) {
        requests.push_back(Request(record));
    }
    return Json{{"banner", {{"exists", status.bannerExists}, {"loaded", status.bannerLoaded}, {"shown", status.bannerShown}}},
                {"interstitial", {{"loaded", status.interstitialLoaded}, {"showing", status.interstitialShowing}}},
                {"rewarded",
                 {{"loaded", status.rewardedLoaded},
                  {"showing", status.rewardedShowing},
                  {"remaining", status.rewardedRemaining}}},
                {"requests", requests}};
}

// Accepts null and counts it as hidden, so callers can pass optional scene fields without testing
// them first.
bool Shown(const engine::GameObject* object)
{
    return object != nullptr && object->ActiveInHierarchy();
}

Json RubyDialog(engine::World& world, const HomeController* home)
{
    const engine::GameObject* dialog = home != nullptr ? home->rubyShop : nullptr;
    // The dialog's own group; another scene may hold one elsewhere.
    const Vantorel::RewardedVideoGroup* group = nullptr;
    // The first group found serves as a fallback, and any later one lying under the dialog
    // replaces it. With groups A (elsewhere) and B (in the dialog), A is taken first and then B;
    // without a dialog, A stays.
    for (const auto* candidate : world.FindComponents<Vantorel::RewardedVideoGroup>(true)) {
        if (group == nullptr || (dialog != nullptr && candidate->Object().IsDescendantOf(*dialog))) {
            group = candidate;
        }
    }
    const auto* reward = dialog != nullptr ? dialog->GetComponent<Vantorel::RubyShopDialog>() : nullptr;
    // timerText is the component that runs the countdown; the visible string is read from the Text
    // on the same object.
    const auto* countdown = group != nullptr && group->timerText != nullptr
                                ? group->timerText->GetComponent<engine::Text>()
                                : nullptr;
    return Json{{"open", Shown(dialog)},
                {"buttonShown", group != nullptr && Shown(group->buttonGroup)},
                {"countdownShown", group != nullptr && Shown(group->textGroup)},
                {"countdownText", countdown != nullptr ? countdown->text : ""},
                {"rewardText", reward != nullptr && reward->rewardValueText != nullptr ? reward->rewardValueText->text : ""}};
}

} // namespace

// Without a running session most sections keep their key with an empty or zero value, but "ads"
// and "rubyDialog" are left out, and "runway" also needs a slot manager. Balances, preferences and
// levels come from static calls or the store, so they are reported either way.
Json DumpState(const GameSession& session, const std::deque<std::string>& toasts)
{
    Json dump = Json::object();
    const bool running = session.Running();
    dump["time"] = running ? session.World().GetTime().time : 0.0;
    dump["balances"] = Json{{"coin", Vantorel::CurrencyController::GetBalance(0)},
                            {"speed", Vantorel::CurrencyController::GetBalance(1)},
                            {"ruby", Vantorel::CurrencyController::GetBalance(2)}};
    dump["prefs"] = Prefs(session);

    // Forced to null when the session is not running, even if the static instance is set; the null
    // tests below then cover both a stopped session and a scene without a home.
    const HomeController* home = running ? HomeController::instance : nullptr;
    dump["places"] = home != nullptr ? Places(*home) : Json::array();
    dump["buyPrice"] = home != nullptr && home->buyPrice != nullptr ? home->buyPrice->text : "";

    Json texts = Json::object();
    if (running) {
        for (auto* text : session.World().FindComponents<engine::Text>()) {
            if (text->IsActiveAndEnabled()) {
                // Keyed by object name, so when two active texts share a name the later one found
                // overwrites the earlier.
                texts[text->Object().Name()] = text->text;
            }
        }
    }
    dump["texts"] = texts;
    dump["dialogs"] = home != nullptr ? Dialogs(*home) : Json::array();
    dump["stack"] = running ? DialogStack() : Json::array();
    dump["overlay"] = running && OverlayOn(session.World());
    dump["toasts"] = toasts;
    dump["log"] = engine::PlatformLog().Lines();
    dump["buttons"] = running ? PressableButtons(session.World()) : Json::array();

    Json kinds = Json::array();
    if (home != nullptr) {
        for (const auto* plane : home->planeTemplates) {
            kinds.push_back(Json{{"level", plane->level}, {"earnings", plane->earnings}, {"speed", plane->speed}});
        }
    }
    dump["planeKinds"] = kinds;

    if (home != nullptr && home->slotManager != nullptr) {
        const auto* runway = home->slotManager;
        dump["runway"] = Json{{"slots", runway->listSlot.size()},
                              {"flying", runway->numRun},
                              {"text", runway->earningPerSecTxt != nullptr ? runway->earningPerSecTxt->text : ""}};
    }
    dump["level"] = Json{{"player", Vantorel::Utils::GetPlayerLevel()},
                         {"xp", Vantorel::Utils::GetXPPoint()},
                         {"need", Vantorel::Utils::GetPassLevelPoint()}};
    dump["unlockedPlane"] = Vantorel::Utils::GetUnlockedPlaneLevel();
    dump["airline"] = Vantorel::Utils::GetUnlockedAirlineLevel();
    DumpPanels(dump, home);
    DumpShop(dump, home);
    if (running) {
        dump["ads"] = Ads(session.Ads());
        dump["rubyDialog"] = RubyDialog(session.World(), home);
    }
    dump["achievements"] = DumpAchievements();
    return dump;
}

// Checks the named forms first and hands anything else to ParsePoint, so a misspelt name ends as
// nullopt there. The static home instance is read directly, without a session to ask whether the
// game is running.
std::optional<engine::Vec3> ResolveTarget(const std::string& target)
{
    const HomeController* home = HomeController::instance;
    if (target.starts_with("place:")) {
        // 6 is the length of "place:", so "place:12" leaves "12" to parse.
        const auto index = engine::format::ParseInt(std::string_view(target).substr(6));
        if (!index || home == nullptr || home->parkingManager == nullptr) {
            return std::nullopt;
        }
        if (auto* place = home->parkingManager->GetPlace(*index)) {
            return place->Object().Position();
        }
        return std::nullopt;
    }
    if (target == "runway") {
        if (home == nullptr || home->slotManager == nullptr) {
            return std::nullopt;
        }
        return home->slotManager->Object().Position();
    }
    if (target == "bin") {
        if (home == nullptr || home->deleteBin == nullptr) {
            return std::nullopt;
        }
        return home->deleteBin->Position();
    }
    return ParsePoint(target);
}

// Splits at the first comma and needs a number on both sides: "1.5,-2" gives (1.5, -2, 0), while
// "1.5," or "1.5" gives nullopt.
std::optional<engine::Vec3> ParsePoint(std::string_view text)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = engine::format::ParseFloat(text.substr(0, comma));
    const auto y = engine::format::ParseFloat(text.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return engine::Vec3{*x, *y, 0.0f};
}

engine::Vec2 ScreenSize(const engine::World& world)
{
    const auto& platform = world.GetPlatform();
    return {static_cast<float>(platform.ScreenWidth()), static_cast<float>(platform.ScreenHeight())};
}

std::optional<engine::Vec2> PressPoint(engine::World& world, const engine::Component& pressable)
{
    auto& ui = world.Get<engine::UiSystem>();
    const auto* rect = pressable.GetComponent<engine::RectTransform>();
    engine::Vec2 center;
    // The order matters: ScreenCenterOf needs the rect and fills center, which Raycast then uses.
    // The hit must be the widget's own object; if Raycast reports another one, even a child of it,
    // the widget counts as not pressable.
    if (rect == nullptr || !ui.ScreenCenterOf(*rect, center) || ui.Raycast(center) != &pressable.Object()) {
        return std::nullopt;
    }
    // Under the banner, or under a full-screen ad, the finger meets the ad.
    if (const auto* overlay = world.GetPlatform().GetOverlay(); overlay != nullptr && overlay->Covers(ScreenSize(world), center)) {
        return std::nullopt;
    }
    return center;
}

} // namespace skyfleet
