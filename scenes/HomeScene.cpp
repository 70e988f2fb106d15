#include "scenes/HomeScene.h"

#include "scenes/RootObject.h"
#include "scenes/SceneFiles.h"
#include "scenes/SceneKit.h"

#include "game/field/FlyPlane.h"
#include "game/field/GiftBox.h"
#include "game/field/GuideManager.h"
#include "game/field/HomeController.h"
#include "game/field/MergePlane.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/PlaneKinds.h"
#include "game/field/Plane.h"
#include "game/field/RunSlot.h"
#include "game/field/RubyShopDialog.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/CareerDialog.h"
#include "game/progression/ExchangeSpeedDialog.h"
#include "game/progression/LevelUpBonus.h"
#include "game/progression/OfflineEarning.h"
#include "game/progression/PlayerLevel.h"
#include "game/progression/RewardedVideoCallBack.h"
#include "game/progression/RewardedVideoGroup.h"
#include "game/progression/ShopDialog.h"
#include "game/progression/SpeedButton.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/state/CurrencyBallance.h"

#include "framework/audio/Music.h"
#include "framework/screen/CanvasRefiner.h"
#include "framework/toast/Toast.h"
#include "framework/widgets/TimerText.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/format/NumberFormat.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scenes {

namespace {

using engine::Vec2;
using engine::Vec3;
using Vantorel::HomeController;

constexpr int MAX_PLANE_KINDS = Vantorel::PlaneKinds::MAX_KINDS;
constexpr int AIRLINE_LEVELS = 6;
constexpr int CORNER_SEGMENTS = 9;
constexpr float TRACK_HALF_WIDTH = 3.3f;
constexpr float TRACK_TOP = 4.1f;
constexpr float TRACK_BOTTOM = -3.7f;
constexpr float TRACK_START_Y = 0.9f;
constexpr float CORNER_RADIUS = 1.0f;
constexpr float PI = 3.14159265358979323846f;

const Vec2 TOP{0.5f, 1.0f};
const Vec2 BOTTOM{0.5f, 0.0f};
const engine::Color DIM{0.0f, 0.0f, 0.0f, 0.6f};

std::string Numbered(const std::string& prefix, int number)
{
    return prefix + engine::format::FormatD2(number);
}

std::vector<std::string> NumberedList(const std::string& prefix, int count, bool twoDigits)
{
    std::vector<std::string> ids;
    for (int i = 1; i <= count; ++i) {
        ids.push_back(twoDigits ? Numbered(prefix, i) : prefix + std::to_string(i));
    }
    return ids;
}

// The road's centre line, counter-clockwise from the right straight.
std::vector<Vec3> RoadPoints()
{
    const float inner = TRACK_HALF_WIDTH - CORNER_RADIUS;
    struct Corner {
        Vec2 centre;
        float fromDegrees;
    };
    const Corner corners[] = {
        {{inner, TRACK_TOP - CORNER_RADIUS}, 0.0f},
        {{-inner, TRACK_TOP - CORNER_RADIUS}, 90.0f},
        {{-inner, TRACK_BOTTOM + CORNER_RADIUS}, 180.0f},
        {{inner, TRACK_BOTTOM + CORNER_RADIUS}, 270.0f},
    };
    std::vector<Vec3> points{{TRACK_HALF_WIDTH, TRACK_START_Y, 0.0f}};
    for (const Corner& corner : corners) {
        for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
            const float angle = (corner.fromDegrees + 90.0f * static_cast<float>(i) / CORNER_SEGMENTS) * PI / 180.0f;
            points.emplace_back(corner.centre.x + CORNER_RADIUS * std::cos(angle),
                                corner.centre.y + CORNER_RADIUS * std::sin(angle), 0.0f);
        }
    }
    points.emplace_back(TRACK_HALF_WIDTH, TRACK_START_Y, 0.0f);
    return points;
}

engine::GameObject& Template(engine::World& world, std::string name)
{
    auto& object = world.CreateObject(std::move(name));
    object.SetActive(false);
    return object;
}

engine::Button& Bind(engine::Button& button, std::function<void()> action)
{
    button.onClick.Add(std::move(action));
    return button;
}

// A round button with an icon on it.
engine::Button& IconButton(engine::World& world, engine::GameObject* parent, std::string name,
                           std::string background, std::string icon, Vec2 position, Vec2 anchor)
{
    auto& button = MakeButton(world, parent, name, std::move(background), position, {100.0f, 100.0f}, {}, 36, anchor);
    MakeImage(world, &button.Object(), name + "Icon", std::move(icon), {}, {64.0f, 64.0f}).raycastTarget = false;
    return button;
}

// A panel of the home screen: a dimmed, touch-blocking backdrop named like
// the dialog (its active flag shows it), a framed panel with a title and a
// close button. Returns the backdrop; content goes on `panel`.
struct DialogParts final {
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Button* close = nullptr;
};

DialogParts MakeDialog(engine::World& world, engine::GameObject& canvas, const std::string& name,
                       const std::string& title, const std::string& closeName, std::function<void()> onClose,
                       std::string_view animation = "dialog")
{
    auto& backdrop = MakeStretched(world, &canvas, name);
    backdrop.Object().AddComponent<engine::Image>().color = DIM;
    auto& panel = MakeImage(world, &backdrop.Object(), name + "Panel", "panel_dialog", {0.0f, 0.0f}, {620.0f, 820.0f});
    AddAnimator(panel.Object(), animation);
    auto& heading = MakeText(world, &panel.Object(), name + "Title", title, 44, {0.0f, 350.0f}, {460.0f, 70.0f});
    heading.bold = true;
    auto& close = Bind(MakeButton(world, &panel.Object(), closeName, "button_close", {270.0f, 370.0f}, {80.0f, 80.0f}),
                       std::move(onClose));
    backdrop.Object().SetActive(false);
    return {&backdrop.Object(), &panel.Object(), &close};
}

// A panel authored as a template file, placed on the canvas: its component of type T.
template <class T>
T* Panel(engine::World& world, engine::GameObject& parent, std::string_view file)
{
    engine::GameObject* root = LoadTemplateFile(world, file, {.parent = &parent});
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}

void BuildTrack(engine::World& world)
{
    LoadTemplateFile(world, "home_background");
    MakeSprite(world, nullptr, "Track", "track", {0.0f, 0.2f, 0.0f}, -5);
    auto& road = world.CreateObject("Road");
    auto& path = road.AddComponent<engine::TweenPath>();
    path.pathName = "Road";
    path.localPoints = RoadPoints();

    auto& finish = world.CreateObject("FinishGoal");
    finish.SetTag("FinishGoal");
    finish.SetLocalPosition({TRACK_HALF_WIDTH, 0.2f, 0.0f});
    auto& line = finish.AddComponent<engine::BoxCollider2D>();
    line.isTrigger = true;
    line.size = {0.9f, 0.15f};
}

void BuildRunway(engine::World& world, HomeController& home, engine::Text& earningText, Vantorel::SpeedButton* speed)
{
    auto& marker = MakeSprite(world, nullptr, "GoalMarker", "goal_1", {TRACK_HALF_WIDTH, 0.2f, 0.0f}, -4);
    AddAnimator(marker.Object(), "goal");

    auto& slotObject = Template(world, "slot_template");
    slotObject.AddComponent<engine::SpriteRenderer>().sprite = "slot_empty_1";
    slotObject.GetComponent<engine::SpriteRenderer>()->sortingOrder = -2;
    auto& slot = slotObject.AddComponent<Vantorel::RunSlot>();
    slot.empty = NumberedList("slot_empty_", AIRLINE_LEVELS, false);
    slot.full = NumberedList("slot_full_", AIRLINE_LEVELS, false);

    auto& runway = world.CreateObject("Runway");
    runway.SetLocalPosition({2.3f, 0.2f, 0.0f});
    MakeSprite(world, &runway, "RunwayPad", "runway_pad", {}, -3);
    auto& slots = runway.AddComponent<Vantorel::RunSlotManager>();
    slots.slotTemplate = &slot;
    slots.earningPerSecTxt = &earningText;
    slots.goal = &marker;
    slots.goalSprites = NumberedList("goal_", AIRLINE_LEVELS, false);
    slots.speedBtn = speed;
    home.slotManager = &slots;
}

void BuildGrid(engine::World& world, HomeController& home)
{
    auto& placeObject = Template(world, "place_template");
    placeObject.AddComponent<engine::SpriteRenderer>().sprite = "parking_place";
    auto& place = placeObject.AddComponent<Vantorel::ParkingPlace>();

    // The grid object holds nothing but its places.
    auto& grid = world.CreateObject("ParkingGrid");
    grid.SetLocalPosition({-0.5f, 0.2f, 0.0f});
    auto& parking = grid.AddComponent<Vantorel::ParkingManager>();
    parking.placeTemplate = &place;
    home.parkingManager = &parking;

    home.deleteBin = &MakeSprite(world, nullptr, "DeleteBin", "delete_bin", {-2.7f, -4.75f, 0.0f}, 0).Object();
}

void BuildPlaneTemplates(engine::World& world, HomeController& home)
{
    const std::vector<Vantorel::PlaneKind>& kinds = Vantorel::PlaneKindsFile().Get().planes;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const int level = i + 1;
        auto& flyObject = Template(world, "fly_template_" + std::to_string(level));
        auto& flySprite = flyObject.AddComponent<engine::SpriteRenderer>();
        flySprite.sprite = Numbered("fly_", level);
        flySprite.sortingOrder = 6;
        auto& trigger = flyObject.AddComponent<engine::CircleCollider2D>();
        trigger.isTrigger = true;
        trigger.radius = 0.15f;
        flyObject.AddComponent<engine::Rigidbody2D>().bodyType = engine::Rigidbody2D::BodyType::Kinematic;
        auto& fly = flyObject.AddComponent<Vantorel::FlyPlane>();

        auto& planeObject = Template(world, "plane_template_" + std::to_string(level));
        planeObject.SetTag("Plane");
        auto& sprite = planeObject.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = Numbered("plane_", level);
        sprite.sortingOrder = Vantorel::Plane::SORTING_ORDER_PARKED;
        planeObject.AddComponent<engine::BoxCollider2D>().size = {1.2f, 1.2f};
        AddAnimator(planeObject, "plane");
        auto& plane = planeObject.AddComponent<Vantorel::Plane>();
        plane.level = level;
        plane.earnings = kinds[static_cast<std::size_t>(i)].earnings;
        plane.speed = kinds[static_cast<std::size_t>(i)].speed;
        plane.flyPlaneTemplate = &fly;
        home.planeTemplates.push_back(&plane);
    }
}

void BuildBoxAndEffect(engine::World& world, HomeController& home)
{
    auto& boxObject = Template(world, "box_template");
    boxObject.SetTag("Box");
    auto& sprite = boxObject.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "box_small";
    sprite.sortingOrder = 2;
    boxObject.AddComponent<engine::BoxCollider2D>().size = {1.0f, 1.0f};
    AddAnimator(boxObject, "giftbox");
    auto& box = boxObject.AddComponent<Vantorel::GiftBox>();
    box.spriteRenderer = &sprite;
    box.box1 = "box_small";
    box.box2 = "box_big";
    home.boxTemplate = &box;

    // Its animation destroys it when done.
    home.coinEffectTemplate = LoadTemplateFile(world, "coin_effect", {.parent = nullptr, .asTemplate = true});
}

// A balance on the HUD: icon, then the text that shows it.
void Balance(engine::World& world, engine::GameObject& hud, const std::string& name, const std::string& icon,
             int currency, float x)
{
    MakeImage(world, &hud, name + "Icon", icon, {x, -45.0f}, {50.0f, 50.0f}, TOP).raycastTarget = false;
    auto& text = MakeText(world, &hud, name, "0", 30, {x + 95.0f, -45.0f}, {140.0f, 50.0f}, engine::Color::White(), TOP);
    text.alignment = engine::Text::Align::Left;
    text.Object().AddComponent<Vantorel::CurrencyBallance>().currencyIndex = currency;
}

engine::Text& BuildHud(engine::World& world, engine::GameObject& canvas, HomeController& home)
{
    auto& hud = MakeStretched(world, &canvas, "Hud").Object();
    MakeImage(world, &hud, "HudBar", "hud_bar", {0.0f, -75.0f}, {720.0f, 150.0f}, TOP).raycastTarget = false;
    Balance(world, hud, "CoinText", "icon_coin", 0, -310.0f);
    Balance(world, hud, "SpeedText", "icon_speed", 1, -80.0f);
    Balance(world, hud, "RubyText", "icon_ruby", 2, 140.0f);
    Bind(IconButton(world, &hud, "RubyButton", "button_round_green", "icon_ruby_plus", {320.0f, -45.0f}, TOP),
         [h = &home] { h->ShowRubyShop(); });

    MakeImage(world, &hud, "LevelBadge", "level_badge", {-300.0f, -115.0f}, {60.0f, 60.0f}, TOP).raycastTarget = false;
    auto& levelText = MakeText(world, &hud, "LevelText", "1", 28, {-300.0f, -115.0f}, {60.0f, 60.0f},
                               engine::Color::White(), TOP);
    levelText.bold = true;
    MakeImage(world, &hud, "LevelBar", "level_bar_bg", {-170.0f, -115.0f}, {155.0f, 35.0f}, TOP).raycastTarget = false;
    auto& progress = MakeImage(world, &hud, "LevelProgress", "level_bar_fill", {-170.0f, -115.0f}, {155.0f, 35.0f}, TOP);
    progress.raycastTarget = false;
    auto& level = hud.AddComponent<Vantorel::PlayerLevel>();
    level.levelTxt = &levelText;
    level.levelProgress = &progress;
    home.playerLevel = &level;

    return MakeText(world, &hud, "EarningPerSecText", "0 /second", 30, {150.0f, -115.0f}, {320.0f, 44.0f},
                    engine::Color::White(), TOP);
}

Vantorel::SpeedButton* BuildButtons(engine::World& world, engine::GameObject& canvas, HomeController& home)
{
    auto& bar = MakeStretched(world, &canvas, "BottomBar").Object();
    auto& buy = Bind(MakeButton(world, &bar, "BuyButton", "button_green", {0.0f, 75.0f}, {260.0f, 110.0f}, {}, 36, BOTTOM),
                     [h = &home] { h->OnBuyClick(); });
    MakeImage(world, &buy.Object(), "BuyCoinIcon", "icon_coin", {-85.0f, 0.0f}, {50.0f, 50.0f}).raycastTarget = false;
    auto& price = MakeText(world, &buy.Object(), "BuyPrice", "0", 40, {25.0f, 0.0f}, {170.0f, 60.0f});
    price.bold = true;
    home.buyPrice = &price;

    Bind(IconButton(world, &bar, "ShopButton", "button_round_blue", "icon_shop", {-290.0f, 75.0f}, BOTTOM),
         [h = &home] { h->ShowShopDialog(); });
    Bind(IconButton(world, &bar, "CareerButton", "button_round_blue", "icon_career", {-180.0f, 75.0f}, BOTTOM),
         [h = &home] { h->ShowCareerDialog(); });
    Bind(IconButton(world, &bar, "ExchangeButton", "button_round_blue", "icon_exchange", {180.0f, 75.0f}, BOTTOM),
         [h = &home] { h->ShowExchangeDialog(); });
    auto* boost = Panel<Vantorel::SpeedButton>(world, bar, "boost_button");
    if (boost != nullptr) {
        boost->Object().SetLocalPosition({290.0f, 75.0f, 0.0f});
    }
    return boost;
}

void BuildMergePanel(engine::World& world, engine::GameObject& canvas, HomeController& home)
{
    auto parts = MakeDialog(world, canvas, "MergePlanePanel", "New plane!", "CloseMergePlaneButton",
                            [h = &home] { h->CloseMergePlane(); }, "merge_panel");
    auto& merge = parts.root->AddComponent<Vantorel::MergePlane>();
    auto picture = [&](const std::string& name, Vec2 at, float size) {
        auto& image = MakeImage(world, parts.panel, name, "plane_01", at, {size, size});
        image.raycastTarget = false;
        return &image;
    };
    merge.left = picture("MergeLeft", {-170.0f, 150.0f}, 160.0f);
    merge.right = picture("MergeRight", {170.0f, 150.0f}, 160.0f);
    merge.hide = picture("MergeHidden", {0.0f, -80.0f}, 240.0f);
    merge.center = picture("MergeCenter", {0.0f, -80.0f}, 240.0f);
    merge.hideSprites = NumberedList("plane_hidden_", MAX_PLANE_KINDS, true);
    merge.showSprites = NumberedList("plane_", MAX_PLANE_KINDS, true);
    merge.anim = parts.panel->GetComponent<engine::Animator>();
    home.mergePlane = &merge;
}

void BuildLevelBonusPanel(engine::World& world, engine::GameObject& canvas, HomeController& home)
{
    auto parts = MakeDialog(world, canvas, "LevelBonusPanel", "Level up!", "CloseLevelBonusButton",
                            [h = &home] { h->CloseBonus(); });
    auto& bonus = parts.root->AddComponent<Vantorel::LevelUpBonus>();
    bonus.levelTxt = &MakeText(world, parts.panel, "BonusLevelText", "2", 72, {0.0f, 220.0f}, {300.0f, 100.0f});
    auto item = [&](const std::string& name, const std::string& sprite, Vec2 at) {
        auto& image = MakeImage(world, parts.panel, name, sprite, at, {160.0f, 160.0f});
        image.raycastTarget = false;
        return &image.Object();
    };
    bonus.parkItem = item("ParkItem", "park_item", {-120.0f, 20.0f});
    bonus.airlineItem = item("AirlineItem", "airline_item", {120.0f, 20.0f});
    bonus.coinItem = item("CoinItem", "icon_coin", {-120.0f, -160.0f});
    bonus.coinTxt = &MakeText(world, bonus.coinItem, "BonusCoinText", "0", 40, {0.0f, -110.0f}, {240.0f, 60.0f});
    bonus.rubyItem = item("RubyItem", "icon_ruby", {120.0f, -160.0f});
    bonus.rubyTxt = &MakeText(world, bonus.rubyItem, "BonusRubyText", "0", 40, {0.0f, -110.0f}, {240.0f, 60.0f});
    Bind(MakeButton(world, parts.panel, "ClaimButton", "button_green", {0.0f, -340.0f}, {280.0f, 100.0f}, "CLAIM"),
         [b = &bonus] { b->ClaimClick(); });
    home.levelBonus = &bonus;
}

// The ruby dialog: what one video pays, the watch button and in its place
// the countdown to the next video; the callback pays the reward.
void BuildRubyShop(engine::World& world, engine::GameObject& canvas, HomeController& home)
{
    auto parts = MakeDialog(world, canvas, "RubyShopDialog", "Rubies", "CloseRubyShopButton",
                            [h = &home] { h->CloseRubyShop(); });
    home.rubyShop = parts.root;
    MakeText(world, parts.panel, "RubyShopHint", "Watch a video to get", 34, {0.0f, 220.0f}, {520.0f, 60.0f},
             engine::Color{0.15f, 0.2f, 0.35f, 1.0f});
    MakeImage(world, parts.panel, "RubyRewardIcon", "icon_ruby", {-60.0f, 90.0f}, {120.0f, 120.0f}).raycastTarget = false;
    auto& amount = MakeText(world, parts.panel, "RubyRewardText", "0", 64, {70.0f, 90.0f}, {160.0f, 100.0f},
                            engine::Color{0.15f, 0.2f, 0.35f, 1.0f});
    amount.bold = true;
    parts.root->AddComponent<Vantorel::RubyShopDialog>().rewardValueText = &amount;
    parts.root->AddComponent<Vantorel::RewardedVideoCallBack>();

    auto& group = MakeRect(world, parts.panel, "RewardedVideoGroup", {0.0f, -160.0f}, {520.0f, 200.0f})
                      .Object()
                      .AddComponent<Vantorel::RewardedVideoGroup>();
    auto& buttons = MakeStretched(world, &group.Object(), "WatchVideoGroup").Object();
    auto& watch = Bind(MakeButton(world, &buttons, "WatchVideoButton", "button_green", {}, {360.0f, 110.0f}, "WATCH"),
                       [g = &group] { g->OnClick(); });
    MakeImage(world, &watch.Object(), "WatchVideoIcon", "icon_play", {-130.0f, 0.0f}, {56.0f, 56.0f}).raycastTarget = false;
    auto& countdown = MakeStretched(world, &group.Object(), "RubyCountdownGroup").Object();
    MakeText(world, &countdown, "RubyCountdownHint", "Next video in", 30, {0.0f, 45.0f}, {400.0f, 50.0f},
             engine::Color{0.15f, 0.2f, 0.35f, 1.0f});
    auto& timerText = MakeText(world, &countdown, "RubyCountdownText", "00:00", 48, {0.0f, -20.0f}, {300.0f, 70.0f},
                               engine::Color{0.15f, 0.2f, 0.35f, 1.0f});
    timerText.bold = true;
    auto& timer = timerText.Object().AddComponent<Vantorel::TimerText>();
    timer.countUp = false;
    countdown.SetActive(false);
    group.buttonGroup = &buttons;
    group.textGroup = &countdown;
    group.timerText = &timer;
}

void BuildDialogs(engine::World& world, engine::GameObject& canvas, HomeController& home)
{
    BuildMergePanel(world, canvas, home);
    BuildLevelBonusPanel(world, canvas, home);
    home.shop = Panel<Vantorel::ShopDialog>(world, canvas, "shop_dialog");
    home.career = Panel<Vantorel::CareerDialog>(world, canvas, "career_dialog");
    home.exchangeDialog = Panel<Vantorel::ExchangeSpeedDialog>(world, canvas, "exchange_dialog");
    home.speedX2Dialog = Panel<Vantorel::SpeedX2Dialog>(world, canvas, "speed_x2_dialog");
    home.offEarning = Panel<Vantorel::OfflineEarning>(world, canvas, "offline_earning_dialog");
    BuildRubyShop(world, canvas, home);
}

void BuildGuides(engine::World& world, engine::GameObject& canvas, HomeController& home)
{
    auto& guides = canvas.AddComponent<Vantorel::GuideManager>();
    auto hand = [&](const std::string& name, Vec2 at) {
        auto& image = MakeImage(world, &canvas, name, "hand", at, {110.0f, 110.0f});
        image.raycastTarget = false;
        AddAnimator(image.Object(), "hand");
        image.Object().SetActive(false);
        return &image.Object();
    };
    guides.buyGuide = hand("BuyGuide", {70.0f, -600.0f});
    guides.mergeGuide = hand("MergeGuide", {-50.0f, 60.0f});
    guides.startGuide = hand("StartGuide", {150.0f, 0.0f});
    guides.returnGuide = hand("ReturnGuide", {-110.0f, 60.0f});
    home.guideManager = &guides;
}

} // namespace

void BuildHomeScene(engine::World& world)
{
    auto& root = BuildRootTemplate(world);
    auto& camera = BuildMainCamera(world);
    camera.Object().SetName("MainCamera");

    auto& controller = world.CreateObject("HomeController");
    auto& home = controller.AddComponent<HomeController>();
    home.gameMaster = &root;
    home.sceneName = "HomeScene";
    // The controller picks the track itself: main music unless the boost runs.
    home.music = Vantorel::Music::Type::None;

    BuildTrack(world);
    BuildGrid(world, home);
    BuildPlaneTemplates(world, home);
    BuildBoxAndEffect(world, home);

    auto& canvas = MakeCanvas(world, "HomeCanvas", &camera, 0).Object();
    canvas.AddComponent<Vantorel::CanvasRefiner>().isFullScreen = true;
    auto& earningText = BuildHud(world, canvas, home);
    auto* speedButton = BuildButtons(world, canvas, home);
    BuildRunway(world, home, earningText, speedButton);
    BuildGuides(world, canvas, home);
    BuildDialogs(world, canvas, home);
    MakeToast(world, canvas, {0.0f, -330.0f});
}

} // namespace scenes
