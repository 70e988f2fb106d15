/*
 * Shows coin bursts in the home scene and counts objects to tell reuse from copying: with a pool
 * the second burst must add no object, and without one each burst must leave the world as it found
 * it.
 */
#include "game_planes/HomeField.h"

#include "framework/motion/MultiPooler.h"

namespace {

using Vantorel::MultiPooler;

class CoinBurstTest : public ::testing::Test, protected HomeField {
protected:
    void SetUp() override { StartHome(); }

    // The scene's pool of bursts (one is made when the scene has none).
    MultiPooler& Pool()
    {
        if (Home().coinPool == nullptr) {
            auto& object = world().CreateObject("CoinPool");
            // Held inactive until the template is set, so the pool wakes with its list filled.
            object.SetActive(false);
            auto& pool = object.AddComponent<MultiPooler>();
            pool.objectTemplates = {Home().coinEffectTemplate};
            object.SetActive(true);
            Home().coinPool = &pool;
        }
        return *Home().coinPool;
    }
    int ShownBursts()
    {
        int shown = 0;
        for (const auto& object : world().Objects()) {
            // Bursts are recognised by the template's name, and those resting in the pool are left
            // out because they are inactive.
            shown += object->Name() == Home().coinEffectTemplate->Name() && object->ActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(CoinBurstTest, ABurstEndsWithItsAnimation_AndTheNextOneReusesIt)
{
    ASSERT_NE(Home().coinEffectTemplate, nullptr);
    (void)Pool();
    Home().ShowCoinEffect({1, 2, 0});
    Frame();
    ASSERT_EQ(ShownBursts(), 1);
    // Taken while the first burst is on show, so the total already includes it.
    const auto before = world().Objects().size();
    Advance(1.0);
    EXPECT_EQ(ShownBursts(), 0);

    Home().ShowCoinEffect({-1, 0, 0});
    Frame();
    EXPECT_EQ(ShownBursts(), 1);
    EXPECT_EQ(world().Objects().size(), before) << "the second burst is the first one again";
}

TEST_F(CoinBurstTest, WithoutAPool_EachBurstIsANewCopyThatGoes)
{
    Home().coinPool = nullptr;
    // Taken before the burst. Equal totals at the end mean the copy was removed, not merely
    // hidden.
    const auto before = world().Objects().size();
    Home().ShowCoinEffect({0, 0, 0});
    Frame();
    EXPECT_EQ(ShownBursts(), 1);
    Advance(1.0);
    EXPECT_EQ(ShownBursts(), 0);
    EXPECT_EQ(world().Objects().size(), before);
}

} // namespace
