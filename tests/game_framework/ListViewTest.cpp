/*
 * Checks how ListView lays the active children of a root along one axis, resizes that root to hold
 * them, and hides items at once or after a delay. The fixture builds the root, an owner component
 * and four items; the tests pass owner and root to a list, chain its setters and read positions,
 * sizes and active flags back from the scene. Delayed hiding needs time to pass, so those tests
 * move the clock with Advance. A last test sets single coordinates through PluginExtension.
 */
#include "framework/lists/ListView.h"
#include "framework/lists/PluginExtension.h"

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vantorel::ListView;

// Empty component for a list's delayed work to hang on. It is separate from the root's transform,
// so a test can destroy it while root and items stay.
class Owner final : public engine::Behaviour<Owner> {};

// A root with three 80 × 80 items and an inactive fourth one.
class ListViewTest : public ::testing::Test, protected GameTestWorld {
protected:
    ListViewTest()
    {
        auto& object = world().CreateObject("List");
        root = &object.AddComponent<engine::RectTransform>();
        root->sizeDelta = {500.0f, 500.0f};
        owner = &object.AddComponent<Owner>();
        for (int i = 0; i < 4; ++i) {
            auto& item = world().CreateObject("Item" + std::to_string(i), &object);
            // The odd start position shows later which coordinates a layout wrote and which it
            // left alone.
            item.SetLocalPosition({7.0f, 7.0f, 3.0f});
            item.AddComponent<engine::RectTransform>().sizeDelta = {80.0f, 80.0f};
            items.push_back(&item);
        }
        items[3]->SetActive(false);
    }

    [[nodiscard]] std::vector<float> Ys() const
    {
        std::vector<float> ys;
        for (const auto* item : items) {
            ys.push_back(item->LocalPosition().y);
        }
        return ys;
    }

    engine::RectTransform* root = nullptr;
    Owner* owner = nullptr;
    std::vector<engine::GameObject*> items;
};

TEST_F(ListViewTest, ActiveItemsTakeFixedSlotsAndTheRootGrowsToHoldThem)
{
    struct Case {
        ListView::Type type;
        bool snap;
        float length;                 // the root's size along the list
        std::vector<float> positions; // of the three active items, along the list
    };
    // Slots are 100 long, items 80. Without snap the first item stands at 40, half its own size,
    // and three slots make 300. Snap moves the items on by half a slot, 40 + 50 = 90, and makes
    // the root one slot longer, 400. Vertical positions run downwards, hence the minus signs.
    const Case cases[] = {
        {ListView::Type::Verticle, true, 400.0f, {-90.0f, -190.0f, -290.0f}},
        {ListView::Type::Verticle, false, 300.0f, {-40.0f, -140.0f, -240.0f}},
        {ListView::Type::Horizontal, true, 400.0f, {90.0f, 190.0f, 290.0f}},
        {ListView::Type::Horizontal, false, 300.0f, {40.0f, 140.0f, 240.0f}},
    };
    for (const Case& c : cases) {
        const bool vertical = c.type == ListView::Type::Verticle;
        SCOPED_TRACE(std::string(vertical ? "vertical" : "horizontal") + (c.snap ? ", snap" : ""));
        // One scene serves the four cases, so size and positions are put back; otherwise the 300
        // left by a vertical case would look like a change to the side a horizontal case must
        // keep.
        root->sizeDelta = {500.0f, 500.0f};
        for (auto* item : items) {
            item->SetLocalPosition({7.0f, 7.0f, 3.0f});
        }
        ListView list(*owner);
        list.SetType(c.type).SetSnapScroll(c.snap).SetRoot(*root).SetItemSize(100.0f).Build();
        const engine::Vec2 size = root->Size();
        EXPECT_FLOAT_EQ(vertical ? size.y : size.x, c.length);
        EXPECT_FLOAT_EQ(vertical ? size.x : size.y, 500.0f) << "the other side is kept";
        for (std::size_t k = 0; k < 3; ++k) {
            const engine::Vec3 at = items[k]->LocalPosition();
            EXPECT_FLOAT_EQ(vertical ? at.y : at.x, c.positions[k]);
            EXPECT_FLOAT_EQ(vertical ? at.x : at.y, 7.0f) << "the other coordinates stay";
            EXPECT_FLOAT_EQ(at.z, 3.0f);
        }
        EXPECT_EQ(list.GetActiveItemsCount(), 3);
    }
}

TEST_F(ListViewTest, DisappearingItemsAreCountedAmongAllItemsAndTheRestCloseUp)
{
    ListView list(*owner);
    // Neither type nor snap is set here; the positions expected below are those of a vertical list
    // without snap.
    list.SetRoot(*root).SetItemSize(100.0f).Build();
    // Position 0 is hidden, 3 is inactive already, and -1, 4 and 99 lie outside 0 to 3. Two of
    // three active items stay, so the root shrinks to 2 × 100.
    list.DisappearItems({0, 3, -1, 4, 99});
    EXPECT_FALSE(items[0]->ActiveSelf());
    EXPECT_EQ(list.GetActiveItemsCount(), 2) << "positions outside the items are ignored";
    EXPECT_FLOAT_EQ(items[1]->LocalPosition().y, -40.0f);
    EXPECT_FLOAT_EQ(items[2]->LocalPosition().y, -140.0f);
    EXPECT_FLOAT_EQ(root->Size().y, 200.0f);
    const auto active = list.GetActiveItems();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(&active[0]->Object(), items[1]);
}

TEST_F(ListViewTest, DelayedDisappearingWaitsOnTheOwnerAlone)
{
    ListView list(*owner);
    list.SetRoot(*root).SetItemSize(100.0f).Build();
    list.DisappearItemsAfterTime(1.0f, {1});
    Advance(0.9);
    EXPECT_TRUE(items[1]->ActiveSelf());
    Advance(0.2);
    EXPECT_FALSE(items[1]->ActiveSelf());
    EXPECT_FLOAT_EQ(items[2]->LocalPosition().y, -140.0f);

    {
        // This list is gone at the closing brace, before its half second is over, and Build was
        // not called on it.
        ListView dropped(*owner);
        dropped.SetRoot(*root).SetItemSize(100.0f).DisappearItemsAfterTime(0.5f, {2});
    }
    Advance(1.0);
    EXPECT_FALSE(items[2]->ActiveSelf()) << "a list dropped meanwhile still hides its items";
    EXPECT_FLOAT_EQ(items[0]->LocalPosition().y, -40.0f) << "and lays out what is left";

    list.DisappearItemsAfterTime(0.5f, {0});
    // Destroys the component while the wait is still running, which cancels the hiding of item 0.
    world().Destroy(*owner);
    Advance(1.0);
    EXPECT_TRUE(items[0]->ActiveSelf()) << "the owner went first";
}

TEST_F(ListViewTest, ADelayedDisappearingAfterItsRootWentTouchesNothing)
{
    // The owner sits on another object, so it outlives the root and the wait really runs out.
    auto& elsewhere = world().CreateObject("Elsewhere").AddComponent<Owner>();
    ListView list(elsewhere);
    list.SetRoot(*root).SetItemSize(100.0f).DisappearItemsAfterTime(0.5f, {1});
    world().Destroy(root->Object());
    Advance(1.0); // the sanitizers see any touch of the freed root
    EXPECT_FALSE(elsewhere.Object().IsDestroyed());
}

TEST_F(ListViewTest, AnItemThatLeftTheRootIsSkipped)
{
    ListView list(*owner);
    list.SetRoot(*root).SetItemSize(100.0f);
    // Items 0 and 1 leave in two ways, by destruction and by a new parent, and item 3 is inactive.
    // Item 2 is the one left and takes the first slot. The frame lets the destruction take effect
    // before the list is updated.
    world().Destroy(*items[0]);
    Frame();
    items[1]->SetParent(nullptr);
    list.UpdateList();
    EXPECT_EQ(list.GetActiveItemsCount(), 1);
    EXPECT_FLOAT_EQ(items[2]->LocalPosition().y, -40.0f);
    list.DisappearItems({0, 1});
    EXPECT_TRUE(items[1]->ActiveSelf()) << "no longer the list's";
}

TEST(PluginExtension, SetOneCoordinateAndKeepTheOthers)
{
    engine::World world;
    auto& object = world.CreateObject("o");
    object.SetLocalPosition({1.0f, 2.0f, 3.0f});
    Vantorel::PluginExtension::SetLocalX(object, 5.0f);
    EXPECT_EQ(object.LocalPosition(), (engine::Vec3{5.0f, 2.0f, 3.0f}));
    Vantorel::PluginExtension::SetLocalY(object, -4.0f);
    EXPECT_EQ(object.LocalPosition(), (engine::Vec3{5.0f, -4.0f, 3.0f}));
}

} // namespace
