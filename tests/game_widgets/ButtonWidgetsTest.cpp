/*
 * Tests four widgets, a button's look, a radio group, a tab strip and a shaking button, by
 * building objects in a test world, filling in the widget's public fields and reading back
 * sprites, colours, active flags and animator states. Order matters for the groups, strips and
 * shakers: their fields are set before the first frame runs, because that is when they take up
 * their starting state. Radio groups within one test share a preference key, so a later group sees
 * only what an earlier one saved. Shakes are counted frame by frame while game time advances.
 */
#include "WidgetTestWorld.h"

#include "framework/widgets/ButtonShake.h"
#include "framework/widgets/CButton.h"
#include "framework/widgets/RadioGroup.h"
#include "framework/widgets/TabBehaviour.h"

#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace {

class ButtonWidgetTest : public WidgetTest {
protected:
    engine::Image& MakeImage(const std::string& name, engine::GameObject* parent = nullptr)
    {
        auto& object = world().CreateObject(name, parent);
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<engine::Image>();
    }
};

TEST_F(ButtonWidgetTest, AButtonsStateSetsItsClickabilityLabelColourAndPictures)
{
    auto& button = world().CreateObject("Buy").AddComponent<engine::Button>();
    auto& label = MakeText("BuyLabel");
    auto& face = MakeImage("Face");
    auto& badge = MakeImage("Badge");
    badge.sprite = "badge_kept";
    auto& look = button.Object().AddComponent<Vantorel::CButton>();
    look.button = &button;
    look.buttonText = &label.Object();
    // The three lists differ in length on purpose. Slot 2 has no image although an active sprite
    // exists for it, so the widget must skip null entries; slot 1 has no inactive sprite, so going
    // inactive must stop at the end of the sprite list, not at the end of the images.
    look.images = {&face, &badge, nullptr};
    look.activeSprites = {"button_green", "badge_on", "extra"};
    look.inactiveSprites = {"button_grey"}; // shorter: the badge keeps its picture
    look.activeTextColor = engine::Color::White();
    look.inActiveTextColor = {0.5f, 0.5f, 0.5f, 1.0f};

    // Slot 0 changes to "button_grey"; slot 1 lies past the single inactive sprite and keeps
    // "badge_kept" until the active state, which does have a sprite for it.
    look.SetActiveSprite(false);
    EXPECT_FALSE(look.IsActive());
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(label.color, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(face.sprite, "button_grey");
    EXPECT_EQ(badge.sprite, "badge_kept");

    look.SetActiveSprite(true);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(label.color, engine::Color::White());
    EXPECT_EQ(badge.sprite, "badge_on");

    look.SetText("120");
    EXPECT_EQ(label.text, "120");
}

TEST_F(ButtonWidgetTest, ALabelColourIsLeftAloneWhileEitherStateColourIsUnset)
{
    auto& label = MakeText("Label");
    label.color = {0.1f, 0.2f, 0.3f, 1.0f};
    auto& look = world().CreateObject("Look").AddComponent<Vantorel::CButton>();
    look.buttonText = &label.Object();
    look.activeTextColor = engine::Color::White(); // the inactive one stays transparent black
    // Both states are applied, since the rule needs both colours: even the active state, whose own
    // colour is set to white, must not touch the label.
    look.SetActiveSprite(false);
    look.SetActiveSprite(true);
    EXPECT_EQ(label.color, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

class RadioGroupTest : public ButtonWidgetTest {
protected:
    static constexpr const char* KEY = "difficulty";

    // A group of three options, started.
    Vantorel::RadioGroup& StartGroup()
    {
        // Each call adds another group under the same object name and the same key. Earlier groups
        // stay alive, so a second call acts as a restart only in that the new group reads the
        // stored preference afresh.
        auto& object = world().CreateObject("Radio");
        auto& group = object.AddComponent<Vantorel::RadioGroup>();
        group.preferenceKey = KEY;
        for (int i = 0; i < 3; ++i) {
            group.highlights.push_back(&MakeImage("Highlight" + std::to_string(i), &object));
        }
        // The group reads its stored index and sets its highlights in this frame, so the key and
        // the three highlights have to be in place before it.
        Frame();
        return group;
    }
    static std::vector<bool> Highlighted(const Vantorel::RadioGroup& group)
    {
        std::vector<bool> on;
        // Reads each image's own active flag in list order, so position i in the result belongs to
        // option i.
        for (const auto* image : group.highlights) {
            on.push_back(image->Object().ActiveSelf());
        }
        return on;
    }
};

TEST_F(RadioGroupTest, AChoiceNotSavedIsForgottenOnTheNextStart)
{
    auto& first = StartGroup();
    EXPECT_EQ(Highlighted(first), (std::vector<bool>{true, false, false}));
    first.OnItemClick(2);
    EXPECT_EQ(first.GetSelectedIndex(), 2);
    EXPECT_EQ(Highlighted(first), (std::vector<bool>{false, false, true}));
    // A click changes the selection and the highlights at once but writes nothing; the preference
    // appears only after SaveChanged.
    EXPECT_FALSE(Vantorel::CPlayerPrefs::HasKey(KEY));

    auto& second = StartGroup();
    // With no stored value the index falls back to 0, although the first group, still alive, has 2
    // selected.
    EXPECT_EQ(second.GetSelectedIndex(), 0);
    second.OnItemClick(1);
    second.SaveChanged();

    auto& third = StartGroup();
    EXPECT_EQ(third.GetSelectedIndex(), 1);
    EXPECT_EQ(Highlighted(third), (std::vector<bool>{false, true, false}));
}

TEST_F(RadioGroupTest, AStoredIndexWithNoOptionHighlightsNone)
{
    // An index outside 0 to 2 is kept as it was read, not clamped to an option. No highlight has
    // position -4, so all three go dark.
    Vantorel::CPlayerPrefs::SetInt(KEY, -4);
    auto& group = StartGroup();
    EXPECT_EQ(group.GetSelectedIndex(), -4);
    EXPECT_EQ(Highlighted(group), (std::vector<bool>{false, false, false}));
}

class TabTest : public ButtonWidgetTest {
protected:
    // Three tabs with buttons and contents; only content 1 starts active.
    Vantorel::TabBehaviour& StartTabs()
    {
        auto& strip = world().CreateObject("Tabs");
        auto& tabs = strip.AddComponent<Vantorel::TabBehaviour>();
        tabs.selectedSprite = "tab_on";
        tabs.unselectedSprite = "tab_off";
        for (int i = 0; i < 3; ++i) {
            auto& face = MakeImage("TabButton" + std::to_string(i), &strip);
            face.Object().AddComponent<engine::Button>();
            auto& content = world().CreateObject("TabContent" + std::to_string(i), &strip);
            // Set before the first frame, because the strip finds its current tab by looking for
            // an active content when it starts. With only content 1 on, the index becomes 1, which
            // also tells it apart from a default of 0.
            content.SetActive(i == 1);
            tabs.tabButtons.push_back(&face.Object());
            tabs.tabContents.push_back(&content);
        }
        // The strip also hooks itself to the buttons' clicks by the end of this frame; no test
        // connects them by hand.
        Frame();
        return tabs;
    }
    std::string Look(int tab) { return world().Find("TabButton" + std::to_string(tab))->GetComponent<engine::Image>()->sprite; }
    // Passing true lets Find return contents that are switched off, which is the very case asked
    // about. The result is used without a null check, so the tab number must be 0 to 2.
    bool Shown(int tab) { return world().Find("TabContent" + std::to_string(tab), true)->ActiveSelf(); }
};

TEST_F(TabTest, TheFirstActiveContentIsTheCurrentTab)
{
    EXPECT_EQ(StartTabs().GetCurrentTabIndex(), 1);
}

TEST_F(TabTest, SelectingShowsOneContentAndGivesEachButtonItsLook)
{
    auto& tabs = StartTabs();
    tabs.SetCurrentTab(2);
    EXPECT_EQ(tabs.GetCurrentTabIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(i), i == 2);
        EXPECT_EQ(Look(i), i == 2 ? "tab_on" : "tab_off");
    }
}

TEST_F(TabTest, SelectingTheCurrentTabReplaysTheSoundAndReappliesTheLooks)
{
    auto& tabs = StartTabs();
    // Sounds are compared with a count taken after the start, so anything played while the strip
    // was set up does not matter.
    const long before = ButtonSounds();
    world().Find("TabContent0", true)->SetActive(true); // disturbed from outside
    world().Find("TabButton1")->GetComponent<engine::Image>()->sprite = "tab_off";
    // Tab 1 is already current, so a strip that returned early for an unchanged index would leave
    // content 0 showing and button 1 with the wrong sprite.
    tabs.SetCurrentTab(1);
    EXPECT_EQ(ButtonSounds(), before + 1);
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(Look(1), "tab_on");
}

TEST_F(TabTest, ATabButtonsClickSelectsItsTab)
{
    auto& tabs = StartTabs();
    world().Find("TabButton0")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(tabs.GetCurrentTabIndex(), 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
}

TEST_F(TabTest, AnIndexWithNoTabHidesEveryContent)
{
    auto& tabs = StartTabs();
    // Content 1 is showing at this point, so there is something to hide. Index 7 matches none of
    // the positions 0 to 2, and each content is therefore switched off.
    tabs.TabChanged(7);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(i));
    }
}

class ButtonShakeTest : public WidgetTest {
protected:
    // A shake animation of 0.2 s; counts the shakes it played.
    Vantorel::ButtonShake& MakeShaker(bool onStart, float inTime, float repeat)
    {
        auto& object = world().CreateObject("Boost");
        auto& animator = object.AddComponent<engine::Animator>();
        animator.controller = engine::LoadAnimatorController("button_shake");
        auto& shake = object.AddComponent<Vantorel::ButtonShake>();
        shake.anim = &animator;
        shake.shakeOnStart = onStart;
        shake.inTimeSeconds = inTime;
        shake.repeatRateSeconds = repeat;
        return shake;
    }
    // Run for `seconds` and count the frames on which a shake began.
    int ShakesDuring(const engine::Animator& animator, double seconds)
    {
        int shakes = 0;
        // A shake already under way when counting starts belongs to an earlier call and is not
        // counted again.
        bool shaking = animator.IsInState("Shake");
        const double end = world().GetTime().time + seconds;
        while (world().GetTime().time < end) {
            Frame();
            // Only the first 0.05 s of the state count as a beginning, about three frames at 60
            // fps. As the shake lasts 0.2 s, the flag drops again before it ends, so a shake that
            // restarts straight from the Shake state is still seen as a new one.
            const bool now = animator.IsInState("Shake") && animator.StateTime() < 0.05f;
            // Counts the change from false to true; without the check on the previous frame one
            // shake would count about three times.
            shakes += now && !shaking ? 1 : 0;
            shaking = now;
        }
        return shakes;
    }
};

TEST_F(ButtonShakeTest, ShakesFirstAfterTheDelayThenAtTheRepeatRate)
{
    auto& shake = MakeShaker(true, 0.5f, 1.0f);
    ASSERT_NE(shake.anim->controller, nullptr);
    // The three calls follow each other in game time: up to 0.4 s there is no shake, up to 0.6 s
    // the one at 0.5 s, and up to 3.6 s those at 1.5, 2.5 and 3.5 s.
    EXPECT_EQ(ShakesDuring(*shake.anim, 0.4), 0);
    EXPECT_EQ(ShakesDuring(*shake.anim, 0.2), 1);
    EXPECT_EQ(ShakesDuring(*shake.anim, 3.0), 3);
}

TEST_F(ButtonShakeTest, WithoutShakeOnStartItShakesOnlyWhenAsked)
{
    auto& shake = MakeShaker(false, 0.0f, 1.0f);
    // Two seconds are twice the repeat time, so a repeat that had started by itself would show up
    // here.
    EXPECT_EQ(ShakesDuring(*shake.anim, 2.0), 0);
    shake.DoShake();
    EXPECT_EQ(ShakesDuring(*shake.anim, 0.1), 1);
}

TEST_F(ButtonShakeTest, ShakingResumesAfterTheButtonWasSwitchedOff)
{
    auto& shake = MakeShaker(true, 0.0f, 1.0f);
    Advance(0.5);
    shake.Object().SetActive(false);
    Advance(2.0);
    shake.Object().SetActive(true);
    // With no delay and a rate of 1 s, a schedule begun afresh on switching on gives shakes near
    // 0, 1 and 2 s, three within 2.5 s. A repeat that ended for good with the switch-off would
    // give none.
    EXPECT_EQ(ShakesDuring(*shake.anim, 2.5), 3);
}

} // namespace
