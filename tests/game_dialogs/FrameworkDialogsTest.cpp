/*
 * Covers the concrete dialogs, the buttons that open them and the offer to rate the game. The
 * fixture adds the quit, rate and pause templates to the controller of DialogTest, along with the
 * music and two empty scenes. Tests open a dialog as its own class, call its click handlers or
 * click a framework button, and read the outcome from the button sound count, the opened
 * addresses, the audio settings or the active scene. Sounds are compared with a count taken just
 * before the click.
 */
#include "DialogTestWorld.h"

#include "framework/CUtils.h"
#include "framework/audio/Music.h"
#include "framework/dialog/ButtonMoreGames.h"
#include "framework/dialog/ButtonOpenDialog.h"
#include "framework/dialog/ButtonPause.h"
#include "framework/dialog/ButtonReplay.h"
#include "framework/dialog/PauseDialog.h"
#include "framework/dialog/QuitGameDialog.h"
#include "framework/dialog/RateDialog.h"
#include "framework/dialog/ShowRateDialog.h"
#include "framework/dialog/TabDialog.h"

#include "game/progression/LevelUpRateOffer.h"
#include "game/state/Utils.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

namespace {

using Vantorel::Dialog;

class FrameworkDialogsTest : public DialogTest {
protected:
    FrameworkDialogsTest()
    {
        // The templates hang under the controller's root, which is kept across scene loads, so
        // they survive the tests that change the scene.
        auto& root = controller->Object();
        Register<Vantorel::QuitGameDialog>(root, DialogType::QuitGame);
        Register<Vantorel::RateDialog>(root, DialogType::RateGame);
        auto& pause = Register<Vantorel::PauseDialog>(root, DialogType::Pause);
        // The toggles are children of the template and are wired to its fields by hand, as the
        // template file does it for the game.
        pause.music = &world().CreateObject("MusicToggle", &pause.Object()).AddComponent<engine::Toggle>();
        pause.sound = &world().CreateObject("SoundToggle", &pause.Object()).AddComponent<engine::Toggle>();

        auto& musicObject = world().CreateObject("Music");
        musicObject.AddComponent<Vantorel::Music>().audioSource = &musicObject.AddComponent<engine::AudioSource>();
        // Registering a scene does not load it, so the active index stays -1 until a test loads
        // one. Menu leads to scene 0, and the replay test runs in scene 1.
        world().RegisterScene(0, "FirstScene", [](engine::World&) {});
        world().RegisterScene(1, "HomeScene", [](engine::World&) {});
        Frame();
    }

    // Opens the dialog as its concrete class and waits out the show animation, so that a later
    // close takes the normal way through the hide animation. It replaces by default, so an open
    // dialog can't make the controller refuse it.
    template <class T>
    T& OpenAs(DialogType type, DialogShow option = DialogShow::REPLACE_CURRENT)
    {
        auto* dialog = dynamic_cast<T*>(Open(type, option));
        EXPECT_NE(dialog, nullptr);
        Settle();
        return *dialog;
    }
    // A framework button on its own object, started.
    template <class T>
    T& MakeButton()
    {
        auto& object = world().CreateObject("FrameworkButton");
        auto& press = object.AddComponent<engine::Button>();
        auto& handler = object.AddComponent<T>();
        // Set before the frame that starts the handler, which needs its button to listen for
        // clicks.
        handler.button = &press;
        Frame();
        return handler;
    }
    // Clicks the engine button instead of calling the handler, so the link between the two is
    // tested as well.
    static void Press(Vantorel::MyButton& handler) { handler.button->Click(); }
    [[nodiscard]] std::string TextOf(engine::GameObject* object) const
    {
        return object->GetComponent<engine::Text>()->text;
    }
    [[nodiscard]] const std::vector<std::string>& Urls() { return world().GetPlatform().OpenedUrls(); }
};

TEST_F(FrameworkDialogsTest, AYesNoDialogShowsItsTextsAndRunsTheAnswerGivenEachTimeButClosesOnce)
{
    int yes = 0;
    int no = 0;
    controller->ShowYesNoDialog("Sell?", "Sell this plane?", [&yes] { ++yes; }, [&no] { ++no; },
                                DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    // The controller creates this dialog itself and the call hands nothing back, so the test takes
    // it from the top of the stack.
    auto* dialog = dynamic_cast<Vantorel::YesNoDialog*>(controller->current);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog->title), "Sell?");
    EXPECT_EQ(TextOf(dialog->message), "Sell this plane?");
    Settle();
    const long sounds = ButtonSounds();
    dialog->OnYesClick();
    // The dialog is already closing, yet the second click runs the answer and the sound again;
    // only the close is ignored. An answer must therefore bear being run twice.
    dialog->OnYesClick();
    EXPECT_EQ(yes, 2);
    EXPECT_EQ(no, 0);
    EXPECT_EQ(ButtonSounds(), sounds + 2);
    EXPECT_EQ(bannersClosed, 1);
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(FrameworkDialogsTest, AnEmptyTitleEmptiesTheTitleTextAndNoAnswerIsFine)
{
    controller->ShowYesNoDialog("", "Sure?", nullptr, nullptr, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    auto* dialog = dynamic_cast<Vantorel::YesNoDialog*>(controller->current);
    ASSERT_NE(dialog, nullptr);
    // The template's title reads "authored", so an empty text shows that the empty title was
    // written and not skipped.
    EXPECT_EQ(TextOf(dialog->title), "");
    Settle();
    // With no answer given the click has nothing to run, but it still closes the dialog.
    dialog->OnNoClick();
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(FrameworkDialogsTest, OkPlaysTheButtonSoundBeforeAndAfterItsAnswer)
{
    // Stays at -1 if the answer never runs, which no sound count can equal.
    long soundsAtAnswer = -1;
    controller->ShowOkDialog("Done", "All planes landed", [&] { soundsAtAnswer = ButtonSounds(); },
                             DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    auto* dialog = dynamic_cast<Vantorel::OkDialog*>(controller->current);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog->message), "All planes landed");
    Settle();
    const long before = ButtonSounds();
    dialog->OnOkClick();
    // The order is sound, answer, sound: the answer sees one more than before, and the count is
    // two higher when the click returns.
    EXPECT_EQ(soundsAtAnswer, before + 1);
    EXPECT_EQ(ButtonSounds(), before + 2);
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(FrameworkDialogsTest, YesInTheQuitDialogEndsTheApp)
{
    auto& quit = OpenAs<Vantorel::QuitGameDialog>(DialogType::QuitGame);
    // Showing the dialog must not ask to quit; only the click does.
    EXPECT_FALSE(world().GetPlatform().QuitRequested());
    quit.OnYesClick();
    EXPECT_TRUE(world().GetPlatform().QuitRequested());
}

TEST_F(FrameworkDialogsTest, YesInTheRateDialogOpensTheStoreAndRemembersNoDoesNeither)
{
    // No is tried first, because Yes leaves the game marked as rated.
    OpenAs<Vantorel::RateDialog>(DialogType::RateGame).OnNoClick();
    EXPECT_TRUE(Urls().empty());
    EXPECT_FALSE(Vantorel::CUtils::IsGameRated());

    OpenAs<Vantorel::RateDialog>(DialogType::RateGame).OnYesClick();
    ASSERT_EQ(Urls().size(), 1U);
    // Checks only the fixed part of the store address; the app's id that follows is left open.
    EXPECT_NE(Urls()[0].find("/store/apps/details?id="), std::string::npos);
    EXPECT_TRUE(Vantorel::CUtils::IsGameRated());
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(FrameworkDialogsTest, ThePauseSwitchesShowTheSettingsAndApplyOnlyWhenThePlayerLeaves)
{
    // Set before opening, since the switches take their state from the settings when the dialog is
    // shown. Sound off and music on differ, so mixed up switches would be noticed.
    Vantorel::Sound::instance->SetEnabled(false);
    auto& pause = OpenAs<Vantorel::PauseDialog>(DialogType::Pause);
    EXPECT_TRUE(pause.music->IsOn());
    EXPECT_FALSE(pause.sound->IsOn());

    // Both are flipped, each in its own direction, so the values after Continue are the opposite
    // of those at the start.
    pause.sound->SetIsOn(true);
    pause.music->SetIsOn(false);
    EXPECT_FALSE(Vantorel::Sound::instance->IsEnabled()); // not yet
    EXPECT_TRUE(Vantorel::Music::instance->IsEnabled());

    pause.OnNoClick(); // Continue
    EXPECT_TRUE(Vantorel::Sound::instance->IsEnabled());
    EXPECT_FALSE(Vantorel::Music::instance->IsEnabled());
    // Still no scene loaded: Continue only closes the dialog, while Menu changes the scene.
    EXPECT_EQ(world().ActiveSceneIndex(), -1);
}

TEST_F(FrameworkDialogsTest, FlippingAPauseSwitchPlaysTheButtonSound)
{
    auto& pause = OpenAs<Vantorel::PauseDialog>(DialogType::Pause);
    // Counted after the dialog has opened, so only the flip below can raise it.
    const long before = ButtonSounds();
    pause.music->SetIsOn(false);
    EXPECT_EQ(ButtonSounds(), before + 1);
}

TEST_F(FrameworkDialogsTest, MenuInThePauseDialogAppliesTheSwitchesAndGoesToTheTitleScene)
{
    auto& pause = OpenAs<Vantorel::PauseDialog>(DialogType::Pause);
    pause.music->SetIsOn(false);
    pause.OnYesClick();
    // The switches are applied within the click itself, before the scene change, which takes
    // effect in the next frame.
    EXPECT_FALSE(Vantorel::Music::instance->IsEnabled());
    Frame();
    EXPECT_EQ(world().ActiveSceneIndex(), 0);
}

TEST_F(FrameworkDialogsTest, ShowRateDialogOffersTheRateDialogAMomentLaterUntilTheGameWasRated)
{
    auto& offer = world().CreateObject("RateOffer").AddComponent<Vantorel::ShowRateDialog>();
    Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Settle();
    offer.Show();
    // The offer waits before it opens: at 0.25 seconds the shop is still on top, at 0.35 the rate
    // dialog has replaced it, which leaves one entry on the stack.
    Advance(0.25);
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::Shop));
    Advance(0.1);
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::RateGame));
    EXPECT_EQ(Stack().size(), 1U);

    Vantorel::CUtils::SetRateGame();
    controller->CloseCurrentDialog();
    offer.Show();
    // Well past the wait measured above, so an offer still on its way would have opened by now.
    Advance(1.0);
    EXPECT_FALSE(controller->IsDialogShowing());
}

// Adds a settings dialog with two tabs. Register writes into the slot of the kind, so this
// template takes the place of the plain one that DialogTest put there.
class TabDialogTest : public FrameworkDialogsTest {
protected:
    TabDialogTest()
    {
        auto& tabs = Register<Vantorel::TabDialog>(controller->Object(), DialogType::Settings);
        for (int i = 0; i < 2; ++i) {
            auto& button = world().CreateObject("Tab" + std::to_string(i), &tabs.Object());
            button.AddComponent<engine::Button>();
            auto& content = world().CreateObject("Content" + std::to_string(i), &tabs.Object());
            // Only the first content is visible, to match the tab that is current at the start.
            content.SetActive(i == 0);
            // Buttons and contents belong together by index, so both lists must be filled in the
            // same order.
            tabs.tabButtons.push_back(&button);
            tabs.tabContents.push_back(&content);
        }
    }
};

TEST_F(TabDialogTest, SelectingTheCurrentTabDoesNothingAnotherSwitchesWithTheSound)
{
    auto& tabs = OpenAs<Vantorel::TabDialog>(DialogType::Settings);
    const long before = ButtonSounds();
    // Tab 0 is already current, so the call ends before the sound is played.
    tabs.SetCurrentTab(0);
    EXPECT_EQ(ButtonSounds(), before);

    // Goes through the button, which also proves that the dialog itself listens to its tab
    // buttons.
    tabs.tabButtons[1]->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(ButtonSounds(), before + 1);
    EXPECT_EQ(tabs.currentTab, 1);
    EXPECT_FALSE(tabs.tabContents[0]->ActiveSelf());
    EXPECT_TRUE(tabs.tabContents[1]->ActiveSelf());
}

TEST_F(FrameworkDialogsTest, TheOpenDialogButtonShowsItsKindUnderItsRule)
{
    Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Settle();
    auto& button = MakeButton<Vantorel::ButtonOpenDialog>();
    button.dialogType = DialogType::Settings;
    Press(button); // the default rule refuses while a dialog is open
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::Shop));
    // The rule is looked up on each press, so the same button now stacks its dialog above the shop
    // and leaves two entries.
    button.dialogShow = DialogShow::STACK;
    Press(button);
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::Settings));
    EXPECT_EQ(Stack().size(), 2U);
}

TEST_F(FrameworkDialogsTest, ThePauseButtonReplacesTheOpenDialog)
{
    Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Settle();
    const long before = ButtonSounds();
    Press(MakeButton<Vantorel::ButtonPause>());
    EXPECT_EQ(ButtonSounds(), before + 1);
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::Pause));
    // One entry means that the shop was replaced, not covered.
    EXPECT_EQ(Stack().size(), 1U);
}

TEST_F(FrameworkDialogsTest, TheReplayButtonAsksFirstWhenToldAndReloadsOnYes)
{
    // Loaded before the button is made, so that the button belongs to this scene and there is an
    // active scene to load again.
    world().LoadSceneNow(1);
    Frame();
    auto& replay = MakeButton<Vantorel::ButtonReplay>();
    replay.showConfirmDialog = true;
    Press(replay);
    auto* question = dynamic_cast<Vantorel::YesNoDialog*>(controller->current);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(TextOf(question->message), "Do you want to replay the game ?");
    EXPECT_EQ(TextOf(question->title), "");
    Settle();
    // Only the address is kept. Yes rebuilds the scene and destroys the button, and the index
    // alone could not show that, as it is 1 before and after.
    engine::GameObject* replayObject = &replay.Object();
    question->OnYesClick();
    Frame();
    EXPECT_EQ(world().ActiveSceneIndex(), 1);
    EXPECT_FALSE(Alive(replayObject)); // the scene was built again
}

TEST_F(FrameworkDialogsTest, MoreGamesOpensTheDevelopersStorePage)
{
    Press(MakeButton<Vantorel::ButtonMoreGames>());
    ASSERT_EQ(Urls().size(), 1U);
    EXPECT_EQ(Urls()[0], "https://play.google.com/store/apps/developer?id=Vantorel");
}

TEST_F(FrameworkDialogsTest, ClosingTheLevelUpPanelOffersTheRateDialogFromLevelFiveOn)
{
    auto& offer = world().CreateObject("RateOffer").AddComponent<Vantorel::ShowRateDialog>();
    auto& panel = world().CreateObject("LevelBonusPanel");
    auto& gate = panel.AddComponent<Vantorel::LevelUpRateOffer>();
    // Joins the two parts under test: the gate decides by level whether to offer, and the offer
    // then opens the dialog after its wait.
    gate.onOffer.Add([&offer] { offer.Show(); });
    // The levels on both sides of the limit. Level 4 has to come first, since the dialog opened at
    // level 5 stays open.
    for (const int level : {4, 5}) {
        SCOPED_TRACE(level);
        Vantorel::Utils::SetPlayerLevel(level);
        panel.SetActive(true);
        // The panel needs a frame of being active before it is closed, for it is the closing that
        // triggers the offer.
        Frame();
        panel.SetActive(false);
        // Longer than the wait of the offer, which ends within 0.35 seconds.
        Advance(0.5);
        EXPECT_EQ(controller->IsDialogShowing(DialogType::RateGame), level >= 5);
    }
}

} // namespace
