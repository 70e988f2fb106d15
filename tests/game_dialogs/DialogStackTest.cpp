/*
 * Tests how the dialog controller keeps its stack of open dialogs: what each DialogShow mode does
 * to the dialog already open, how closing brings back the one below, and when the overlay, ads and
 * events follow. A dialog leaves the stack as soon as it is closed, but its object goes later,
 * after its hide animation or at the next frame. Tests therefore call Settle to let a show
 * animation finish before closing, and run frames before asking whether an object is still alive.
 * The last two tests build controllers of their own to check how templates are sorted into slots
 * by kind.
 */
#include "DialogTestWorld.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace {

using Vantorel::Dialog;

// Counts the controller's two events. The closed event marks the moment the stack becomes empty
// and not the closing of a single dialog, so a test that closes one of two dialogs expects a count
// of 0.
class DialogStackTest : public DialogTest {
protected:
    DialogStackTest()
    {
        openedSub = controller->onDialogsOpened.Subscribe([this] { ++openedEvents; });
        closedSub = controller->onDialogsClosed.Subscribe([this] { ++closedEvents; });
    }

    int openedEvents = 0;
    int closedEvents = 0;
    // The subscriptions are members so that they last through the test body, and their callbacks
    // write to the counters of this same object.
    engine::Subscription openedSub;
    engine::Subscription closedSub;
};

TEST_F(DialogStackTest, AShownDialogIsCurrentOnTheStackUnderTheOverlayAndPlaysItsShowAnimation)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(controller->current, shop);
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop}));
    EXPECT_TRUE(controller->IsDialogShowing());
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::Shop));
    EXPECT_FALSE(controller->IsDialogShowing(DialogType::YesNo));
    EXPECT_EQ(shop->dialogType, DialogType::Shop);
    EXPECT_TRUE(shop->IsShowing());
    EXPECT_TRUE(shop->anim->IsInState("Show"));
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(openedEvents, 1);
    // Until the show animation has played, the dialog is on the stack and showing but not idle.
    Settle();
    EXPECT_TRUE(shop->IsIdle());
}

TEST_F(DialogStackTest, DontShowIfOthersShowing_DestroysTheNewDialogUnseenAndChangesNothing)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    // Opening the shop has already offered ads, so the refused dialog is measured against this
    // count and not against zero.
    const int adsBefore = interstitials + bannersShown;
    Dialog* refused = controller->GetDialog(DialogType::Settings);
    // The address is taken while the dialog exists. Once it is destroyed, the pointer serves just
    // to ask Alive and must not be followed.
    engine::GameObject* refusedObject = &refused->Object();
    controller->ShowDialog(refused, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Frame();
    EXPECT_FALSE(Alive(refusedObject));
    EXPECT_EQ(controller->current, shop);
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop}));
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(interstitials + bannersShown, adsBefore);
    EXPECT_EQ(openedEvents, 1);
}

TEST_F(DialogStackTest, Stack_HidesTheCurrentDialogAndBringsItBackWhenTheNewOneCloses)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Settle();
    // Unlike OVER_CURRENT, STACK makes the object of the dialog below inactive, yet keeps it in
    // the stack so it can return.
    Dialog* question = Open(DialogType::YesNo, DialogShow::STACK);
    EXPECT_FALSE(shop->Object().ActiveSelf());
    EXPECT_FALSE(shop->IsShowing());
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop, question}));
    Settle();

    question->Close();
    EXPECT_EQ(controller->current, shop);
    EXPECT_TRUE(shop->Object().ActiveSelf());
    EXPECT_TRUE(shop->IsShowing());
    Frame();
    EXPECT_TRUE(shop->anim->IsInState("Show")); // replayed
    // The shop is still open, so the stack never emptied and no closed event is due.
    EXPECT_EQ(closedEvents, 0);
    EXPECT_TRUE(Dimmed());

    // The shop is playing its show animation again, and closing it before the end would take the
    // path that skips the hide animation.
    Settle();
    shop->Close();
    EXPECT_EQ(closedEvents, 1);
    EXPECT_FALSE(Dimmed());
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_TRUE(Stack().empty());
}

TEST_F(DialogStackTest, ReplaceCurrent_ClosesTheOpenDialogAndLeavesOnlyTheNewOne)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    engine::GameObject* shopObject = &shop->Object();
    Settle();
    Dialog* settings = Open(DialogType::Settings, DialogShow::REPLACE_CURRENT);
    // The old dialog is closed before the new one is added. The stack is empty for that moment,
    // which gives one closed event and then a second opened event, while the overlay ends up on.
    EXPECT_EQ(closedEvents, 1);
    EXPECT_EQ(openedEvents, 2);
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{settings}));
    EXPECT_TRUE(Dimmed());
    // The replaced shop plays its hide animation beside the new dialog, so its object goes only
    // after some time has passed.
    Settle();
    EXPECT_FALSE(Alive(shopObject));
}

TEST_F(DialogStackTest, ReplaceCurrent_OverAHiddenDialogShowsItAgainBelowTheNewOne)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Settle();
    Dialog* question = Open(DialogType::YesNo, DialogShow::STACK);
    Settle();
    // Closing the question first brings the hidden shop back, and settings then goes on top of it:
    // [shop, question] becomes [shop, settings]. The shop keeps the stack from emptying, hence no
    // closed event.
    Dialog* settings = Open(DialogType::Settings, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop, settings}));
    EXPECT_EQ(controller->current, settings);
    EXPECT_TRUE(shop->Object().ActiveSelf());
    EXPECT_FALSE(question->IsShowing());
    EXPECT_EQ(closedEvents, 0);
}

TEST_F(DialogStackTest, OverCurrent_KeepsTheOpenDialogVisibleBelow)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Settle();
    Dialog* settings = Open(DialogType::Settings, DialogShow::OVER_CURRENT);
    EXPECT_TRUE(shop->Object().ActiveSelf());
    EXPECT_TRUE(shop->IsShowing());
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop, settings}));
    Settle();
    // The shop was never hidden, so it just becomes the current dialog again.
    settings->Close();
    EXPECT_EQ(controller->current, shop);
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop}));
}

TEST_F(DialogStackTest, CloseDialogOfAKindNotOnTopClosesNothing)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Settle();
    Dialog* question = Open(DialogType::YesNo, DialogShow::OVER_CURRENT);
    Settle();
    // Closing by kind looks at the top of the stack alone. The shop is open, but it lies under the
    // question, so neither is touched.
    controller->CloseDialog(DialogType::Shop);
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop, question}));
    EXPECT_TRUE(question->IsShowing());
    controller->CloseDialog(DialogType::YesNo);
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop}));
    controller->CloseCurrentDialog();
    EXPECT_TRUE(Stack().empty());
}

TEST_F(DialogStackTest, AClosingDialogLeavesTheStackAtOnceAndGoesWhenItsHideAnimationHasPlayed)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    engine::GameObject* object = &shop->Object();
    int completed = 0;
    // Runs when the object finally goes, not when Close is called; the counter tells these two
    // moments apart.
    shop->onDialogCompleteClosed.Add([&completed] { ++completed; });
    Settle();
    shop->Close();
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_TRUE(Stack().empty());
    Frame();
    EXPECT_TRUE(shop->anim->IsInState("Hide"));
    // The hide animation lasts longer than this first step and ends within the second, so the
    // object is alive after 0.15 seconds and gone after 0.30.
    Advance(0.15);
    EXPECT_TRUE(Alive(object));
    EXPECT_EQ(completed, 0);
    Advance(0.15);
    EXPECT_FALSE(Alive(object));
    EXPECT_EQ(completed, 1);
}

TEST_F(DialogStackTest, ADialogClosedBeforeItsShowAnimationEndsIsDestroyedAtOnce)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    engine::GameObject* object = &shop->Object();
    // Makes sure the show animation is still running; without that the test would take the
    // ordinary path through the hide animation.
    ASSERT_FALSE(shop->IsIdle());
    shop->Close();
    // One frame is enough here, as there is no hide animation to wait for.
    Frame();
    EXPECT_FALSE(Alive(object));
    EXPECT_FALSE(Dimmed());
}

TEST_F(DialogStackTest, ASecondCloseIsIgnored)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Settle();
    shop->Close();
    // The first call has already taken the dialog off the stack. A second run of the same steps
    // would report the closing twice and take the banner away twice.
    shop->Close();
    EXPECT_EQ(closedEvents, 1);
    EXPECT_EQ(bannersClosed, 1);
}

TEST_F(DialogStackTest, OpeningOffersAnInterstitialAndTheBannerAndClosingTakesTheBannerAway)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(bannersShown, 1);
    Settle();
    shop->Close();
    EXPECT_EQ(bannersClosed, 1);

    Dialog* quiet = controller->GetDialog(DialogType::Settings);
    // Set between getting and showing the dialog, because the ads are offered as it opens; that is
    // why this test does not use Open. Both counts then stay at 1.
    quiet->enableAd = false;
    controller->ShowDialog(quiet, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(bannersShown, 1);
}

TEST_F(DialogStackTest, AKindWithoutATemplateLogsItsNameAndShowsNothing)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    // Emptied here so that the line numbers below count from the first failing call.
    engine::PlatformLog().Clear();
    EXPECT_EQ(controller->GetDialog(DialogType::InviteFriends), nullptr);
    EXPECT_EQ(controller->GetDialog(static_cast<DialogType>(42)), nullptr);
    // No template is found, so there is nothing to replace the shop with, and REPLACE_CURRENT
    // leaves it open.
    controller->ShowDialog(DialogType::RateGame, DialogShow::REPLACE_CURRENT);
    controller->ShowDialog(static_cast<int>(DialogType::Pause));
    const auto& lines = engine::PlatformLog().Lines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_NE(lines[0].find("InviteFriends"), std::string::npos);
    EXPECT_NE(lines[2].find("RateGame"), std::string::npos);
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop}));
    EXPECT_TRUE(shop->IsShowing());
}

TEST_F(DialogStackTest, TheBackKeyClosesOnlyTheDialogOnTopOncePerPress)
{
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Settle();
    Dialog* settings = Open(DialogType::Settings, DialogShow::OVER_CURRENT);
    Settle();
    world().GetInput().KeyDown(engine::Key::Escape);
    Frame();
    EXPECT_FALSE(settings->IsShowing());
    // Closing settings makes the shop current within the same frame. It must not react to the same
    // key press, or one press would close both.
    EXPECT_EQ(Stack(), (std::vector<Dialog*>{shop}));
    EXPECT_TRUE(shop->IsShowing());

    // With this flag off the dialog ignores the key, even when it is on top.
    shop->enableEscape = false;
    Settle();
    world().GetInput().KeyDown(engine::Key::Escape);
    Frame();
    EXPECT_TRUE(shop->IsShowing());
}

TEST_F(DialogStackTest, ADialogDestroyedWithItsSceneLeavesTheStack)
{
    // An empty scene to change to, so no dialog of the new scene can appear in the checks.
    world().RegisterScene(0, "Empty", [](engine::World&) {});
    Dialog* shop = Open(DialogType::Shop, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Open(DialogType::Settings, DialogShow::STACK);
    (void)shop;
    // The dialogs are destroyed by the scene change without a call to Close. The controller still
    // has to drop both, turn the overlay off and report one closing for the emptied stack. The
    // dialog pointers are not used after this line.
    world().LoadSceneNow(0);
    Frame();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(controller->current, nullptr);
    EXPECT_FALSE(Dimmed());
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(DialogStackTest, TemplatesListedInAnyOrderAreFiledByTheirKind)
{
    auto& root = world().CreateObject("AuthoredRoot");
    // Inactive while it is being built: the controller sorts its templates when it wakes, so
    // waking it before the list is filled would sort an empty one.
    root.SetActive(false);
    auto& authored = root.AddComponent<Vantorel::DialogController>();
    auto& pauseObject = world().CreateObject("Pause", &root);
    auto& pause = pauseObject.AddComponent<Dialog>();
    pause.dialogType = DialogType::Pause;
    auto& okObject = world().CreateObject("Ok", &root);
    auto& ok = okObject.AddComponent<Dialog>();
    ok.dialogType = DialogType::Ok;
    // Listed against the order of their kinds. On waking, Pause moves to slot 3 and Ok to slot 6,
    // which stretches the list from 2 entries to 7 and leaves slot 0 empty.
    authored.baseDialogs = {&ok, &pause};
    root.SetActive(true); // wakes
    ASSERT_EQ(authored.baseDialogs.size(), 7U);
    EXPECT_EQ(authored.baseDialogs[3], &pause);
    EXPECT_EQ(authored.baseDialogs[6], &ok);
    EXPECT_EQ(authored.baseDialogs[0], nullptr);
}

// A template without a kind of its own is the kind of its place in the list,
// as a scene listing the templates in kind order authors them.
TEST_F(DialogStackTest, TemplatesWithoutAKindKeepTheirPlaceBesideThoseFiledByKind)
{
    auto& root = world().CreateObject("PlacedRoot");
    root.SetActive(false);
    auto& placed = root.AddComponent<Vantorel::DialogController>();
    // Leaves the dialog's kind unset, so the place in the list has to supply it.
    const auto make = [&](const char* name) -> Dialog& {
        return world().CreateObject(name, &root).AddComponent<Dialog>();
    };
    Dialog& quit = make("Quit");
    Dialog& pause = make("Pause");
    Dialog& ok = make("Ok");
    ok.dialogType = DialogType::Ok;
    // The null entry holds a place: without it Quit and Pause would move down to slots 1 and 2 and
    // be taken for other kinds. Ok has a kind of its own, so it leaves slot 0 for slot 6.
    placed.baseDialogs = {&ok, nullptr, &quit, &pause};
    root.SetActive(true); // wakes
    ASSERT_EQ(placed.baseDialogs.size(), 7U);
    EXPECT_EQ(placed.baseDialogs[0], nullptr); // the Ok template listed first is filed under its kind
    EXPECT_EQ(placed.baseDialogs[2], &quit);
    EXPECT_EQ(placed.baseDialogs[3], &pause);
    EXPECT_EQ(placed.baseDialogs[6], &ok);

    Dialog* copy = placed.GetDialog(DialogType::Pause);
    ASSERT_NE(copy, nullptr);
    // The template was given no kind, so the one found on the copy comes from its slot.
    EXPECT_EQ(copy->dialogType, DialogType::Pause);
    // A kind whose slot holds no template gives null.
    EXPECT_EQ(placed.GetDialog(DialogType::PromoteQuit), nullptr);
}

} // namespace
