/*
 * Checks how button components react to clicks: that an overridden handler is reached while its
 * object lives, and that a toggle keeps one of its two buttons active. The objects are built by
 * hand, without a scene, and the buttons are assigned before use.
 */
#include "framework/audio/MyButton.h"
#include "framework/audio/ToggleButton.h"

#include "engine/ui/Button.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

namespace {

class CountingButton final : public engine::Behaviour<CountingButton, Vantorel::MyButton> {
public:
    int* clicks = nullptr;
    void OnButtonClick() override
    {
        MyButton::OnButtonClick();
        ++*clicks;
    }
};

class ButtonsTest : public ::testing::Test, protected GameTestWorld {};

TEST_F(ButtonsTest, AClickReachesTheMostDerivedHandlerOnlyWhileTheComponentLives)
{
    int clicks = 0;
    auto& button = world().CreateObject("Button").AddComponent<engine::Button>();
    auto& handler = world().CreateObject("Handler").AddComponent<CountingButton>();
    handler.clicks = &clicks;
    // Set before the first frame, so that it is there when the handler starts.
    handler.button = &button;
    Frame();
    button.Click();
    EXPECT_EQ(clicks, 1);

    world().Destroy(handler.Object());
    // Gives the destruction a frame to take effect before the next click.
    Frame();
    button.Click(); // the button outlived its handler
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonsTest, AToggleShowsExactlyTheButtonOfItsState)
{
    auto& on = world().CreateObject("On").AddComponent<engine::Button>();
    auto& off = world().CreateObject("Off").AddComponent<engine::Button>();
    auto& toggle = world().CreateObject("Toggle").AddComponent<Vantorel::ToggleButton>();
    toggle.on = &on;
    toggle.off = &off;
    for (const bool state : {true, false}) {
        toggle.SetIsOn(state);
        EXPECT_EQ(on.Object().ActiveSelf(), state);
        EXPECT_EQ(off.Object().ActiveSelf(), !state);
    }
    // The loop ended on false, so one toggle must give true.
    toggle.Toggle();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(on.Object().ActiveSelf());
    EXPECT_FALSE(off.Object().ActiveSelf());
}

} // namespace
