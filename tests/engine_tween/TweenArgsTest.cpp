/*
 * Checks the keyed argument form of starting a tween: how keys are stored, how "oncomplete" finds
 * an operation by name, and what bad arguments do. The last two tests pass a TweenArgs to MoveTo,
 * advance the world past the tween's end and look at the listener or the log.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace {

class Listener final : public engine::Behaviour<Listener> {
public:
    int arrivals = 0;
    void Arrived() { ++arrivals; }
    // This declared name is what "oncomplete" looks up; the argument holds only the string
    // "Arrived".
    static void DeclareFields(engine::FieldList& fields) { fields.Operation("Arrived", &Listener::Arrived); }
};

TEST(TweenArgsTest, KeysIgnoreCase_AndTheLastValueOfAKeyWins)
{
    engine::TweenArgs args;
    args.Set("easeType", engine::Ease::InQuad).Set("EASETYPE", engine::Ease::OutBack);
    ASSERT_EQ(args.Entries().size(), 1u);
    EXPECT_EQ(std::get<engine::Ease>(*args.Find("easetype")), engine::Ease::OutBack);
    EXPECT_EQ(args.Find("speed"), nullptr);
}

TEST(TweenArgsTest, OnComplete_CallsTheNamedOperationOfTheMovedObject)
{
    engine::World world;
    auto& mover = world.CreateObject("mover");
    auto& listener = mover.AddComponent<Listener>();
    auto& tweens = world.Get<engine::Tweens>();
    ASSERT_NE(tweens.MoveTo(mover, engine::TweenArgs()
                                       .Set("position", engine::Vec3{1, 0, 0})
                                       .Set("time", 0.5f)
                                       .Set("oncomplete", std::string("Arrived"))),
              0u);
    // 0.4 s is short of the 0.5 s move, and the further 0.2 s passes its end.
    world.Advance(0.4);
    EXPECT_EQ(listener.arrivals, 0);
    world.Advance(0.2);
    EXPECT_EQ(listener.arrivals, 1);
    EXPECT_EQ(mover.Position(), (engine::Vec3{1, 0, 0}));
}

TEST(TweenArgsTest, BadArguments_AreLoggedAndHarmless)
{
    engine::PlatformLog().SetEchoToStderr(false);
    // The log is shared, so older lines are dropped to make the count below exact.
    engine::PlatformLog().Clear();
    engine::World world;
    auto& mover = world.CreateObject("mover");
    auto& tweens = world.Get<engine::Tweens>();
    // Without a position there is no target: MoveTo returns 0 and logs the first line.
    EXPECT_EQ(tweens.MoveTo(mover, engine::TweenArgs().Set("speed", 1.0f)), 0u);
    tweens.MoveTo(mover, engine::TweenArgs()
                             .Set("position", engine::Vec3{0.1f, 0, 0})
                             .Set("speed", 10.0f)
                             .Set("oncomplete", std::string("Nobody")));
    // 0.1 units at 10 a second take 0.01 s, so the move has ended and the missing operation has
    // been logged as the second line.
    world.Advance(0.2);
    ASSERT_EQ(engine::PlatformLog().Lines().size(), 2u);
    EXPECT_NE(engine::PlatformLog().Lines()[1].find("Nobody"), std::string::npos);
}

} // namespace
