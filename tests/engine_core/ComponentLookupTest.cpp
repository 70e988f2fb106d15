#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

// A concrete base with a subclass, and an unrelated type: a lookup must tell
// a component of exactly the type sought from one of a subclass and from
// one that is no such thing, whichever class it met first.
class Base : public engine::Behaviour<Base> {
public:
    int tag = 0;
};
class Derived final : public engine::Behaviour<Derived, Base> {};
class Other final : public engine::Behaviour<Other> {};

TEST(ComponentLookupTest, ExactTypesSubclassesAndUnrelatedTypes_AreToldApartInEveryOrder)
{
    engine::World world;
    auto& plain = world.CreateObject("plain");
    auto& sub = world.CreateObject("sub");
    auto& other = world.CreateObject("other");
    auto& base = plain.AddComponent<Base>();
    sub.AddComponent<Other>();
    auto& derived = sub.AddComponent<Derived>();
    other.AddComponent<Other>();
    base.tag = 1;
    derived.tag = 2;

    // Asked twice: once when the answer is learned, once from what was learned.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(sub.GetComponent<Derived>(), &derived);
        EXPECT_EQ(plain.GetComponent<Derived>(), nullptr);
        ASSERT_EQ(sub.GetComponent<Base>(), &derived);
        EXPECT_EQ(sub.GetComponent<Base>()->tag, 2);
        ASSERT_EQ(plain.GetComponent<Base>(), &base);
        EXPECT_EQ(plain.GetComponent<Base>()->tag, 1);
        EXPECT_EQ(other.GetComponent<Base>(), nullptr);
        EXPECT_EQ(other.GetComponent<Derived>(), nullptr);
        EXPECT_NE(sub.GetComponent<Other>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Other>(), nullptr);
        EXPECT_EQ(world.FindComponents<Base>().size(), 2U);
        EXPECT_EQ(world.FindComponents<Derived>().size(), 1U);
        EXPECT_EQ(world.FindComponents<Other>().size(), 2U);
    }
    // A copy is looked up like the original.
    auto& copy = world.Instantiate(sub, engine::Vec3{}, 0.0f);
    EXPECT_NE(copy.GetComponent<Derived>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Base>(), copy.GetComponent<Derived>());
}

} // namespace
