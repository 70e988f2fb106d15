// Every panel as a player meets it, shot in the window, with its layout read
// from the frame's draw list: no text's drawn box may run into another
// element of the panel (an icon, a button, another text).
#include "WindowPlay.h"

#include "game/field/HomeController.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/OfflineEarning.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace windowtest;
using Rect = engine::DrawList::ScreenRect;
using Element = engine::DrawList::UiElement;

constexpr float SLACK = 1.0f; // screen pixels two boxes may share (antialiasing)

const engine::GameObject& ObjectOf(const Element& e)
{
    return e.image != nullptr ? e.image->Object() : e.text->Object();
}

bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor)
{
    for (const engine::GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

Rect Intersect(const Rect& a, const Rect& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Rect Shown(const Element& e)
{
    return e.clipped ? Intersect(e.rect, e.clip) : e.rect;
}

// Where the text's glyphs are: its one line at its own size, placed in its
// rectangle by its alignment and centred on the height, cut to its clip.
Rect Inked(const Element& e)
{
    const float width = e.text->PreferredWidth() * e.pixelScale;
    const float height = e.text->PreferredHeight() * e.pixelScale;
    float x = e.rect.x + (e.rect.width - width) * 0.5f;
    if (e.text->alignment == engine::Text::Align::Left) {
        x = e.rect.x;
    } else if (e.text->alignment == engine::Text::Align::Right) {
        x = e.rect.x + e.rect.width - width;
    }
    const Rect ink{x, e.rect.y + (e.rect.height - height) * 0.5f, width, height};
    return e.clipped ? Intersect(ink, e.clip) : ink;
}

bool Empty(const Rect& r)
{
    return r.width <= SLACK || r.height <= SLACK;
}

bool Contains(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

// The nearest drawn image above the text that its rectangle's centre lies
// on (a caption under a picture stands beside it, not on it), if any.
const Element* Backing(const Element& text, const std::vector<const Element*>& drawn)
{
    const float x = text.rect.x + text.rect.width * 0.5f;
    const float y = text.rect.y + text.rect.height * 0.5f;
    for (const engine::GameObject* o = ObjectOf(text).Parent(); o != nullptr; o = o->Parent()) {
        for (const Element* e : drawn) {
            if (e->image != nullptr && &e->image->Object() == o) {
                const Rect r = Shown(*e);
                const bool on = x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
                return on ? e : nullptr;
            }
        }
    }
    return nullptr;
}

// "Text over Other" for every text drawn under one of the roots whose glyph
// box runs into another drawn element under the roots: not one it stands on
// (an ancestor, or a background holding the whole text); and "Text past
// Backing" for one that runs past the image it stands on (a tab, a button).
std::vector<std::string> Collisions(engine::World& world, const std::vector<const engine::GameObject*>& roots)
{
    const engine::DrawList list(world);
    std::vector<const Element*> drawn;
    for (const Element& e : list.Elements()) {
        const bool ours = std::any_of(roots.begin(), roots.end(),
                                      [&e](const engine::GameObject* root) { return IsUnder(ObjectOf(e), *root); });
        if (ours && !Empty(Shown(e)) && (e.text == nullptr || !e.text->text.empty())) {
            drawn.push_back(&e);
        }
    }
    std::vector<std::string> found;
    for (const Element* text : drawn) {
        if (text->text == nullptr) {
            continue;
        }
        const Rect ink = Inked(*text);
        if (Empty(ink)) {
            continue;
        }
        if (const Element* backing = Backing(*text, drawn); backing != nullptr && !Contains(Shown(*backing), ink)) {
            found.push_back(ObjectOf(*text).Name() + " \"" + text->text->text + "\" past " + ObjectOf(*backing).Name());
        }
        for (const Element* other : drawn) {
            if (other == text || IsUnder(ObjectOf(*text), ObjectOf(*other))) {
                continue;
            }
            const Rect box = other->text != nullptr ? Inked(*other) : Shown(*other);
            if (other->image != nullptr && Contains(box, ink)) {
                continue;
            }
            if (!Empty(Intersect(ink, box))) {
                found.push_back(ObjectOf(*text).Name() + " \"" + text->text->text + "\" over " + ObjectOf(*other).Name());
            }
        }
    }
    return found;
}

class PanelLayoutTest : public WindowGameTest {
protected:
    void SetUp() override
    {
        WindowGameTest::SetUp();
        StartGame(1, 0.0);
        Play(0.3);
    }
    [[nodiscard]] Vantorel::HomeController& Home() { return *Vantorel::HomeController::instance; }
    // Shoot the screen and list what collides under the named roots.
    std::vector<std::string> LookAt(const std::string& shot, const std::vector<std::string>& rootNames)
    {
        Play(0.6); // open animations end
        std::vector<const engine::GameObject*> roots;
        for (const auto& name : rootNames) {
            const engine::GameObject* root = World().Find(name);
            EXPECT_NE(root, nullptr) << name << " is not shown";
            if (root != nullptr) {
                roots.push_back(root);
            }
        }
        EXPECT_TRUE(Shot(shot)) << "the screenshot " << shot;
        return Collisions(World(), roots);
    }
};

using Strings = std::vector<std::string>;

TEST_F(PanelLayoutTest, TheShopsRowsAndTabs_HoldTheirTexts)
{
    Vantorel::Utils::SetUnlockedPlaneLevel(16);
    Vantorel::Utils::SetUnlockedAirlineLevel(3);
    for (int index = 0; index < 8; ++index) {
        Vantorel::Utils::SetPrice(index, 388800 * (index + 1));
    }
    Vantorel::CurrencyController::SetBalance(1, 5.0f);
    Click("ShopButton");
    EXPECT_EQ(LookAt("shop-planes", {"ShopDialogPanel"}), Strings{});
    Click("ShopAirlineTab");
    EXPECT_EQ(LookAt("shop-airlines", {"ShopDialogPanel"}), Strings{}) << "owned, buyable and locked rows";
}

TEST_F(PanelLayoutTest, TheCareersTabs_HoldTheirTexts)
{
    Vantorel::CurrencyController::SetTotalEarning(0, 1913783.0f);
    Vantorel::Utils::SetUnlockedPlaneLevel(5);
    auto& goals = Vantorel::AchievementsController::instance->Achievements()->achievements;
    for (auto& goal : goals) {
        if (goal.description.size() > 20) { // the longest ones, ready to collect
            goal.isUnlocked = true;
            goal.currentStep = goal.totalStep;
        }
    }
    goals.front().isUnlocked = true;
    goals.front().reward.received = true;
    Click("CareerButton");
    EXPECT_EQ(LookAt("career-stats", {"CareerDialogPanel"}), Strings{});
    Click("CareerPlanesTab");
    EXPECT_EQ(LookAt("career-planes", {"CareerDialogPanel"}), Strings{});
    Click("CareerAchievementsTab");
    EXPECT_EQ(LookAt("career-goals", {"CareerDialogPanel"}), Strings{}) << "Collect buttons on the longest goals";
    Run("scroll CareerAchievementsScroll 0 -1500 0.5\nwait 1");
    EXPECT_EQ(LookAt("career-goals-end", {"CareerDialogPanel"}), Strings{}) << "the collected ones";
}

TEST_F(PanelLayoutTest, TheLevelUpAndNewPlanePanels_HoldTheirTexts)
{
    // Places and runway; coins; places, runway and rubies.
    for (const int level : {2, 22, 7}) {
        SCOPED_TRACE(level);
        Home().ShowLevelBonus(level);
        EXPECT_EQ(LookAt("levelup-" + std::to_string(level), {"LevelBonusPanelPanel"}), Strings{});
        Home().CloseBonus();
    }
    Home().ShowMergeNewPlane(10);
    EXPECT_EQ(LookAt("merge", {"MergePlanePanelPanel"}), Strings{});
}

TEST_F(PanelLayoutTest, TheSmallPanels_AndTheirToasts_HoldTheirTexts)
{
    Click("ExchangeButton");
    Run("type ExchangeInput 123456");
    Click("ExchangeConfirmButton");
    EXPECT_EQ(LookAt("exchange", {"ExchangeDialogPanel", "Toast"}), Strings{}) << "the toast clears the buttons";
    Click("CloseExchangeButton");
    Click("BoostButton");
    EXPECT_EQ(LookAt("boost", {"SpeedX2DialogPanel"}), Strings{});
    Click("CloseSpeedX2Button");
    Click("RubyButton");
    EXPECT_EQ(LookAt("ruby", {"RubyShopDialogPanel"}), Strings{});
    Click("CloseRubyShopButton");
    Home().offEarning->Object().SetActive(true);
    Home().offEarning->ShowEarning(3600 * 24);
    EXPECT_EQ(LookAt("offline", {"OffEarningDialogPanel"}), Strings{});
}

} // namespace
