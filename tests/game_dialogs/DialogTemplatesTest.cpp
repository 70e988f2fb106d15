/*
 * Tests the dialogs as they are read from the dialog_system template file, where the wiring of
 * buttons, toggles and animations comes from data. The fixture sets up the music, loads the
 * template and runs a frame; a test then shows a dialog through the controller, waits out its show
 * animation and presses objects found by name. What the press did is read from an answer counter,
 * from the rated flag or from the audio settings.
 */
#include "game_widgets/WidgetTestWorld.h"

#include "scenes/SceneFiles.h"

#include "framework/CUtils.h"
#include "framework/audio/Music.h"
#include "framework/dialog/DialogController.h"
#include "framework/dialog/DialogOverlay.h"
#include "framework/dialog/OkDialog.h"
#include "framework/dialog/PauseDialog.h"
#include "framework/dialog/QuitGameDialog.h"
#include "framework/dialog/RateDialog.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace {

using Vantorel::DialogController;
using Vantorel::DialogShow;
using Vantorel::DialogType;

// The dialog system as the persistent root object carries it, read from its template files.
class DialogTemplatesTest : public WidgetTest {
protected:
    DialogTemplatesTest()
    {
        auto& music = world().CreateObject("Music");
        music.AddComponent<Vantorel::Music>().audioSource = &music.AddComponent<engine::AudioSource>();
        // Gives null when the file can't be loaded; the first test checks this and prints the last
        // log line as the reason.
        system = scenes::LoadTemplateFile(world(), "dialog_system");
        Frame();
    }

    [[nodiscard]] static DialogController& Dialogs() { return *DialogController::instance; }
    // Show a new dialog of the kind and let its show animation end.
    void Open(DialogType type)
    {
        // Replacing means that a dialog still open can't make the controller refuse this one.
        Dialogs().ShowDialog(type, DialogShow::REPLACE_CURRENT);
        Advance(0.5);
    }
    // Press the button with that name in the dialog on top.
    void Press(const std::string& name)
    {
        // The search covers the whole world by name, so a dialog closed earlier must have finished
        // hiding before another with the same button names is pressed.
        auto* object = world().Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<engine::Button>();
        if (button != nullptr) {
            button->Click();
        } else {
            // An object without a button has to be a toggle, and pressing it flips its present
            // state.
            auto* toggle = object->GetComponent<engine::Toggle>();
            ASSERT_NE(toggle, nullptr) << name;
            toggle->SetIsOn(!toggle->IsOn());
        }
        Frame();
    }
    [[nodiscard]] bool Dimmed() { return world().FindComponent<Vantorel::DialogOverlay>()->overlay->IsEnabled(); }

    engine::GameObject* system = nullptr;
};

TEST_F(DialogTemplatesTest, EveryKindTheGameUsesHasATemplateOfItsOwnTypeAndTheOthersNone)
{
    ASSERT_NE(system, nullptr) << (engine::PlatformLog().Lines().empty() ? "" : engine::PlatformLog().Lines().back());
    ASSERT_NE(DialogController::instance, nullptr);
    // Pairs a kind with a test for the dialog class its template must have. The lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Case {
        DialogType type;
        bool (*isOfType)(Vantorel::Dialog*);
    };
    const Case cases[] = {
        {DialogType::QuitGame, [](Vantorel::Dialog* d) { return dynamic_cast<Vantorel::QuitGameDialog*>(d) != nullptr; }},
        {DialogType::Pause, [](Vantorel::Dialog* d) { return dynamic_cast<Vantorel::PauseDialog*>(d) != nullptr; }},
        {DialogType::YesNo, [](Vantorel::Dialog* d) { return dynamic_cast<Vantorel::YesNoDialog*>(d) != nullptr; }},
        {DialogType::Ok, [](Vantorel::Dialog* d) { return dynamic_cast<Vantorel::OkDialog*>(d) != nullptr; }},
        {DialogType::RateGame, [](Vantorel::Dialog* d) { return dynamic_cast<Vantorel::RateDialog*>(d) != nullptr; }},
    };
    for (const Case& c : cases) {
        // Adds the kind's name to any failure reported in this round of the loop.
        SCOPED_TRACE(std::string(Vantorel::DialogTypeName(c.type)));
        Vantorel::Dialog* dialog = Dialogs().GetDialog(c.type);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(c.isOfType(dialog));
        EXPECT_NE(dialog->anim, nullptr);
        // The name of the hide animation comes from the template, so a positive length shows that
        // the animator really has a clip of that name.
        EXPECT_GT(dialog->anim->ClipLength(dialog->hidingAnimation), 0.0f);
        // GetDialog creates the dialog without showing it, so no Close would ever remove it.
        world().Destroy(dialog->Object());
    }
    for (const DialogType kind : {DialogType::PromoteQuit, DialogType::PromotePopup, DialogType::Settings,
                                  DialogType::Shop, DialogType::InviteFriends}) {
        EXPECT_EQ(Dialogs().GetDialog(kind), nullptr);
    }
}

TEST_F(DialogTemplatesTest, TheNamedButtonsAnswerTheirDialogs)
{
    // Each answer adds its own amount, 1 for yes, 10 for no and 100 for OK, so the total tells
    // which ones ran: 10 after no, 11 after yes, 111 after OK.
    int answers = 0;
    Dialogs().ShowYesNoDialog("Title", "Question", [&answers] { ++answers; }, [&answers] { answers += 10; },
                              DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Advance(0.5);
    EXPECT_TRUE(Dimmed());
    Press("NoButton");
    EXPECT_EQ(answers, 10);
    // The overlay goes as soon as the dialog leaves the stack, while the hide animation may still
    // be playing.
    EXPECT_FALSE(Dimmed());
    Advance(0.5);

    Dialogs().ShowYesNoDialog("Title", "Question", [&answers] { ++answers; }, nullptr, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Advance(0.5);
    Press("YesButton");
    EXPECT_EQ(answers, 11);
    Advance(0.5);

    Dialogs().ShowOkDialog("Done", "Landed", [&answers] { answers += 100; }, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Advance(0.5);
    Press("OkButton");
    EXPECT_EQ(answers, 111);
    Advance(0.5);

    Open(DialogType::RateGame);
    Press("RateNoButton");
    EXPECT_FALSE(Vantorel::CUtils::IsGameRated());
    // Lets the first rate dialog vanish, or Press could find a button of the old one.
    Advance(0.5);
    Open(DialogType::RateGame);
    Press("RateYesButton");
    EXPECT_TRUE(Vantorel::CUtils::IsGameRated());
    EXPECT_FALSE(Dialogs().IsDialogShowing());
}

TEST_F(DialogTemplatesTest, ThePauseSwitchesShowAndChangeTheSettings)
{
    Open(DialogType::Pause);
    // Stays valid over the presses below, because the dialog remains open until Continue.
    auto* music = world().Find("PauseMusicToggle");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetComponent<engine::Image>()->sprite, "button_music_on");
    Press("PauseMusicToggle");
    // The picture follows the switch at once.
    EXPECT_EQ(music->GetComponent<engine::Image>()->sprite, "button_music_off");
    Press("PauseSoundToggle");
    Press("PauseContinueButton");
    // Both settings were switched off by the toggles and are read after Continue, which closes the
    // dialog and applies them.
    EXPECT_FALSE(Vantorel::Music::instance->IsEnabled());
    EXPECT_FALSE(Vantorel::Sound::instance->IsEnabled());
    EXPECT_FALSE(Dialogs().IsDialogShowing());
}

} // namespace
