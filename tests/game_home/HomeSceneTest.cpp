/*
 * Checks the home scene as loaded from its data: plane kinds, road, texts, templates and the
 * objects made from them. The first tests compare loaded values and spawned objects with fixed
 * expectations, including the coin burst that is reused from a pool. The last two copy an object,
 * destroy its source and go on using the copy, which works only if the copy's references lead to
 * its own parts.
 */
#include "HomeSceneFixture.h"

#include "game/field/FlyPlane.h"
#include "game/field/RunSlot.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/LevelUpBonus.h"

#include "engine/anim/Animator.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <string>

namespace hometest {
namespace {

class AuthoredHomeScene : public HomeSceneTest {
protected:
    void SetUp() override { LoadHome(); }
};

// Sixteen kinds, level = index + 1, each earning more per second than the last.
TEST_F(AuthoredHomeScene, PlaneKindsComeFromTheDataFile)
{
    const auto& templates = Home().planeTemplates;
    ASSERT_EQ(templates.size(), 16U);
    // Starting from 0 makes the first kind earn something too; the comparison is strict, so equal
    // earnings fail.
    int previous = 0;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const Vantorel::Plane& plane = *templates[i];
        SCOPED_TRACE(plane.level);
        EXPECT_EQ(plane.level, static_cast<int>(i) + 1);
        EXPECT_FALSE(plane.Object().ActiveSelf());
        EXPECT_EQ(plane.Object().Tag(), "Plane");
        EXPECT_GT(plane.GetEarningPerSecond(), previous);
        previous = plane.GetEarningPerSecond();
        ASSERT_NE(plane.flyPlaneTemplate, nullptr);
        EXPECT_FALSE(plane.flyPlaneTemplate->Object().ActiveSelf());
    }
    EXPECT_EQ(templates[0]->GetEarningPerSecond(), 1);
}

TEST_F(AuthoredHomeScene, ASpawnedPlaneSitsScaledOnItsPlace)
{
    // Index 3 gives level 4. The last argument chooses the start: true plays the grow-in, false
    // goes straight to Idle, as the call on place 2 shows.
    auto* plane = Home().SpawnAPlane(3, &Place(1), true);
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->Object().ActiveSelf());
    EXPECT_EQ(plane->level, 4);
    EXPECT_EQ(plane->parkingPlace, &Place(1));
    EXPECT_EQ(plane->Object().Parent(), &Place(1).Object());
    EXPECT_EQ(plane->Object().Position(), Place(1).Object().Position());
    EXPECT_EQ(plane->GetComponent<engine::Animator>()->CurrentStateName(), "MergeDone") << "the grow-in";
    Advance(0.5);
    EXPECT_EQ(plane->Object().LocalScale(), engine::Vec3(0.6f, 0.6f, 0.6f));
    EXPECT_EQ(Home().SpawnAPlane(0, &Place(2), false)->GetComponent<engine::Animator>()->CurrentStateName(), "Idle");
    // Sixteen kinds end at index 15, so 16 is the first one out of range. It gives null, as does a
    // missing place below.
    EXPECT_EQ(Home().SpawnAPlane(16, &Place(2), false), nullptr);
    EXPECT_EQ(Home().SpawnAPlane(0, nullptr, false), nullptr);
}

TEST_F(AuthoredHomeScene, TheCoinBurstEndsInTheScenesPool_AndTheNextBurstIsTheSameObject)
{
    ASSERT_NE(Home().coinPool, nullptr);
    const auto count = world().Objects().size();
    Home().ShowCoinEffect({1.0f, 2.0f, 0.0f});
    // The burst is the newest object in the world, so it has to be picked up before anything else
    // is created.
    auto* effect = world().Objects().back().get();
    EXPECT_EQ(effect->Position(), engine::Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(effect->Parent(), nullptr);
    Advance(1.0);
    // Switched off but still in the world, which is why the total stays one above the start even
    // after the second burst.
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(world().Objects().size(), count + 1);

    Home().ShowCoinEffect({-1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(effect->Position(), engine::Vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(world().Objects().size(), count + 1);
}

TEST_F(AuthoredHomeScene, FieldAndHudAreWiredUp)
{
    auto& road = *Named("Road").GetComponent<engine::TweenPath>();
    float length = 0.0f;
    // Adds up the straight pieces between neighbouring points. The sides give 2 × (4 + 5.8) = 19.6
    // and the four corners a full circle of radius 1, about 6.28, together 25.88. Pieces cut the
    // curves a little short, hence the tolerance.
    for (std::size_t i = 1; i < road.localPoints.size(); ++i) {
        length += engine::Distance(road.localPoints[i - 1], road.localPoints[i]);
    }
    EXPECT_NEAR(length, 25.9f, 0.1f) << "a rounded rectangle 6 by 7.8 with corners of 1";
    // Equal end points make the road a closed loop.
    EXPECT_EQ(road.localPoints.front(), road.localPoints.back());

    EXPECT_EQ(Named("FinishGoal").Tag(), "FinishGoal");
    EXPECT_EQ(Named("MainCamera").Position(), engine::Vec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(Home().slotManager->listSlot.size(), 2U);
    EXPECT_EQ(Named("EarningPerSecText").GetComponent<engine::Text>()->text, "0 /second");
    EXPECT_EQ(Named("CoinText").GetComponent<engine::Text>()->text, "5.0K"); // shortened
    EXPECT_EQ(Named("BuyPrice").GetComponent<engine::Text>()->text, "50");
    EXPECT_EQ(Home().deleteBin->Position(), engine::Vec3(-2.7f, -4.75f, 0.0f));
    EXPECT_EQ(Home().boxTemplate->Object().Tag(), "Box");
    // Templates serve as sources for copies and must not be visible themselves.
    for (const char* name : {"box_template", "coin_effect_template", "place_template", "slot_template"}) {
        EXPECT_FALSE(Named(name).ActiveSelf()) << name;
    }
    EXPECT_EQ(Vantorel::Toast::instance, Named("Toast").GetComponent<Vantorel::Toast>());
    for (const auto& object : world().Objects()) {
        if (const auto* animator = object->GetComponent<engine::Animator>()) {
            EXPECT_NE(animator->controller, nullptr) << object->Name() << " has an animation that did not load";
        }
    }
}

// A panel copied from the scene keeps nothing that points into the panel it
// was copied from, bindings included: under the sanitizers a stale pointer
// is caught here.
TEST_F(AuthoredHomeScene, ACopiedPanel_WorksOnItsOwnOnceItsOriginalIsGone)
{
    auto& original = Named("LevelBonusPanel");
    auto& copy = world().Instantiate(original, original.Parent());
    auto* bonus = copy.GetComponent<Vantorel::LevelUpBonus>();
    ASSERT_NE(bonus, nullptr);
    Home().levelBonus = bonus; // the scene's own reference moves to the copy
    world().Destroy(original);
    // Completes the destruction, so what follows runs without the original panel.
    Frame();

    EXPECT_TRUE(bonus->levelTxt->Object().IsDescendantOf(copy));
    EXPECT_TRUE(bonus->coinTxt->Object().IsDescendantOf(copy));
    bonus->ShowLevelUpBonus(3); // 1000 coins
    EXPECT_EQ(bonus->levelTxt->text, "3");
    // Read after the bonus is shown, so the 1000 coins below come from the click alone.
    const float coins = Coins();
    // Takes the last button found under the copy, so this relies on the claim button coming last
    // in the panel.
    copy.GetComponentsInChildren<engine::Button>(true).back()->Click(); // ClaimButton, bound to the copy
    EXPECT_EQ(Coins(), coins + 1000.0f);
}

// The gift box template refers to its own sprite; a box made from it keeps
// working once the template is gone.
TEST_F(AuthoredHomeScene, ABoxCopiedFromItsTemplate_OpensOnceTheTemplateIsGone)
{
    auto* box = Home().SpawnABox(5, &Place(0));
    ASSERT_NE(box, nullptr);
    world().Destroy(Home().boxTemplate->Object());
    // Cleared together with the object, so the controller is not left pointing at a destroyed
    // template.
    Home().boxTemplate = nullptr;
    Frame();
    EXPECT_EQ(box->spriteRenderer, box->GetComponent<engine::SpriteRenderer>());
    EXPECT_EQ(box->spriteRenderer->sprite, "box_big") << "plane index 5 comes in the big box";
    box->OnTap();
    // One second covers the opening. Plane index 5 then stands as level 6, where the closed box
    // would read -6.
    Advance(1.0);
    EXPECT_EQ(Holds(Place(0)), 6);
}

} // namespace
} // namespace hometest
