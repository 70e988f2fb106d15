/*
 * Builds small worlds with two overlapping trigger boxes, steps them briefly and reads from a
 * shared log whether they touched. The boxes are placed to overlap in each case, so the category
 * and mask bits alone decide the outcome. One test goes through a table of bit patterns and body
 * types; the other changes a mask in the middle of a touch and follows the exit and the new enter.
 */
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using BodyType = engine::Rigidbody2D::BodyType;

// The hooks write through the log pointer without a check, so it has to be set before the world
// first advances.
class Enters final : public engine::Behaviour<Enters> {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { log->push_back(Object().Name() + " enter " + other.Object().Name()); }
    void OnTriggerExit2D(Collider2D& other) override { log->push_back(Object().Name() + " exit " + other.Object().Name()); }
    // Solid contacts are logged as enters too, so a touch shows up whichever kind of hook reports
    // it.
    void OnCollisionEnter2D(Collider2D& other) override { OnTriggerEnter2D(other); }
};

struct Filtered {
    const char* name;
    int gateCategory;
    int gateMask;
    int planeCategory;
    int planeMask;
    BodyType gateBody; // Static: a bare collider
    bool touch;
};

// Two colliders touch only when each one's mask holds a bit of the other's
// category, whichever side moves and whoever finds the pair (our own test
// for kinematic bodies, Box2D's for dynamic ones); a point pick ignores it.
TEST(ContactFilterTest, CategoriesAndMasks_DecideWhichCollidersTouch)
{
    // In the second row the plane's mask 0x0001 misses the gate's category 0x0002, and that alone
    // prevents the touch although the gate's mask holds the plane. In the row about the low 16
    // bits, 0x10002 and 0x10000 share only bit 16; a test on whole ints would find it and wrongly
    // let them touch.
    const Filtered cases[] = {
        {"defaults", 0x0001, 0xFFFF, 0x0001, 0xFFFF, BodyType::Static, true},
        {"the plane's mask leaves out the gate", 0x0002, 0xFFFF, 0x0004, 0x0001, BodyType::Static, false},
        {"the gate's mask leaves out the plane", 0x0002, 0x0001, 0x0004, 0xFFFF, BodyType::Static, false},
        {"each mask holds the other", 0x0002, 0x0004, 0x0004, 0x0002, BodyType::Static, true},
        {"two kinematic planes of one category that skip it", 0x0004, 0x0002, 0x0004, 0x0002, BodyType::Kinematic, false},
        {"a dynamic gate left out", 0x0002, 0xFFFF, 0x0004, 0x0001, BodyType::Dynamic, false},
        {"a dynamic gate let in", 0x0002, 0xFFFF, 0x0004, 0x0002, BodyType::Dynamic, true},
        {"only the low 16 bits count", 0x10002, 0xFFFF, 0x0004, 0x10000, BodyType::Static, false},
        {"a mask of -1 holds every category", 0x8000, -1, 0x0001, -1, BodyType::Static, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        std::vector<std::string> log;
        auto make = [&](const std::string& name, float x, int category, int mask) -> GameObject& {
            GameObject& o = world.CreateObject(name);
            o.SetPosition({x, 0.0f});
            auto& box = o.AddComponent<BoxCollider2D>();
            box.SetTrigger(true);
            box.SetCategoryBits(category);
            box.SetMaskBits(mask);
            o.AddComponent<Enters>().log = &log;
            return o;
        };
        GameObject& gate = make("gate", 0.0f, c.gateCategory, c.gateMask);
        // A gate marked Static gets no body at all. The plane is kinematic in every row, so the
        // pair has at least one body.
        if (c.gateBody != BodyType::Static) {
            gate.AddComponent<engine::Rigidbody2D>().bodyType = c.gateBody;
        }
        GameObject& plane = make("plane", 0.3f, c.planeCategory, c.planeMask);
        plane.AddComponent<engine::Rigidbody2D>().bodyType = BodyType::Kinematic;
        world.Advance(0.1);
        // Both objects carry the logging component, so an entry from either side counts as a
        // touch.
        EXPECT_EQ(!log.empty(), c.touch) << (log.empty() ? "" : log.front());
        EXPECT_TRUE(gate.GetComponent<BoxCollider2D>()->OverlapPoint({0.0f, 0.0f})) << "picks are not filtered";
    }
}

// A mask changed while two colliders touch ends the touch, and putting it back starts it again.
TEST(ContactFilterTest, AMaskChangedDuringATouch_EndsItAndAgainStartsIt)
{
    engine::World world;
    std::vector<std::string> log;
    GameObject& gate = world.CreateObject("gate");
    gate.AddComponent<BoxCollider2D>().SetTrigger(true);
    gate.AddComponent<Enters>().log = &log;
    GameObject& plane = world.CreateObject("plane");
    auto& collider = plane.AddComponent<BoxCollider2D>();
    collider.SetTrigger(true);
    plane.AddComponent<engine::Rigidbody2D>().bodyType = BodyType::Kinematic;
    world.Advance(0.1);
    ASSERT_EQ(log, std::vector<std::string>{"gate enter plane"});
    // Emptying one side's mask is enough, as the gate's own mask still holds the plane. Only the
    // gate logs, so each change adds exactly one line, and comparing the whole list catches
    // repeated events.
    collider.SetMaskBits(0);
    world.Advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"gate enter plane", "gate exit plane"}));
    collider.SetMaskBits(0xFFFF);
    world.Advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"gate enter plane", "gate exit plane", "gate enter plane"}));
}

} // namespace
