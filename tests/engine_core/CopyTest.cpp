/*
 * Checks how objects are copied and how transforms combine along a hierarchy. The copy tests build
 * a small template, instantiate it and compare references, parents and child counts between copy
 * and original. The transform tests set local values on parents and read world values below them,
 * then go the other way. The last test watches the stamp that tells whether an object's place in
 * the world may have changed.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Carries one reference of each sort a copy has to deal with: to an object, to a component, to
// something outside the template, and a list that mixes both sides.
class Holder final : public engine::Behaviour<Holder> {
public:
    engine::GameObject* child = nullptr;  // inside the template
    Holder* sibling = nullptr;            // inside the template
    engine::GameObject* outside = nullptr;
    std::vector<engine::GameObject*> many;

    static void DeclareFields(engine::FieldList& fields)
    {
        fields.Field("child", &Holder::child)
            .Field("sibling", &Holder::sibling)
            .Field("outside", &Holder::outside)
            .Field("many", &Holder::many);
    }
};

TEST(CopyTest, CopiedReferences_PointIntoTheCopyAndOutsideOnesStay)
{
    engine::World world;
    auto& elsewhere = world.CreateObject("elsewhere");
    auto& templ = world.CreateObject("template");
    templ.SetActive(false);
    auto& child = world.CreateObject("child", &templ);
    auto& a = templ.AddComponent<Holder>();
    auto& b = child.AddComponent<Holder>();
    a.child = &child;
    a.sibling = &b;
    a.outside = &elsewhere;
    a.many = {&child, &elsewhere};

    // References to something within the template must lead to its counterpart in the copy, while
    // those leading outside keep their target. A plain member copy would leave `child` and
    // `sibling` pointing into the template.
    auto& copy = world.Instantiate(templ, engine::Vec3{}, 0.0f);
    auto* copied = copy.GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copy.ChildCount(), 1);
    EXPECT_EQ(copied->child, copy.Child(0));
    EXPECT_EQ(copied->sibling, copy.Child(0)->GetComponent<Holder>());
    EXPECT_EQ(copied->outside, &elsewhere);
    // List elements are judged one by one and keep their order: the first is redirected, the
    // second stays.
    EXPECT_EQ(copied->many, (std::vector<engine::GameObject*>{copy.Child(0), &elsewhere}));
    EXPECT_EQ(a.child, &child) << "the template is untouched";
}

TEST(CopyTest, CopyUnderAParent_KeepsTheTemplateLocalTransform)
{
    engine::World world;
    auto& parent = world.CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    auto& templ = world.CreateObject("template");
    templ.SetLocalScale(0.5f);
    // The local values are taken over as they stand, here a scale of 0.5 on each axis, instead of
    // being recomputed to keep the template's place in the world.
    auto& copy = world.Instantiate(templ, &parent);
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(copy.SiblingIndex(), 0);
}

TEST(CopyTest, CopyPutInsideItsOwnOriginal_CopiesTheOriginalOnly)
{
    engine::World world;
    auto& templ = world.CreateObject("template");
    auto& child = world.CreateObject("child", &templ);
    // The new parent lies inside the subtree being copied. A walk that read the children live
    // could meet the growing copy under `child` and copy it again, so what belongs to the original
    // must be settled first.
    auto& copy = world.Instantiate(templ, &child);
    EXPECT_EQ(copy.Parent(), &child);
    ASSERT_EQ(copy.ChildCount(), 1);
    EXPECT_EQ(copy.Child(0)->ChildCount(), 0) << "the copy holds the original's child, not itself";
    EXPECT_EQ(child.ChildCount(), 1);
}

TEST(TransformTest, WorldPositionFollowsParentScaleAndRotation)
{
    engine::World world;
    auto& parent = world.CreateObject("parent");
    parent.SetLocalPosition({1, 1, 0});
    parent.SetLocalScale(2.0f);
    parent.SetLocalRotation(90.0f);
    auto& child = world.CreateObject("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then the offset: (1,0,0) doubled is (2,0,0), turned by 90
    // degrees it is (0,2,0), and the parent's (1,1,0) makes it (1,3,0).
    const auto p = child.Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    // The setter runs the same chain backwards: (5,5) less (1,1) is (4,4), turned back by 90
    // degrees (4,-4), halved (2,-2) as the local position.
    child.SetPosition({5, 5, 0});
    const auto back = child.Position();
    EXPECT_NEAR(back.x, 5.0f, 1e-5f);
    EXPECT_NEAR(back.y, 5.0f, 1e-5f);
}

// A hierarchy deeper than the world frame's one-pass walk holds at once.
TEST(TransformTest, DeepHierarchyAddsEveryLevel)
{
    engine::World world;
    engine::GameObject* level = nullptr;
    // The first pass has a null parent and makes the top level object, the one that is turned. It
    // sits at (1,0); each of the 39 below adds one unit along its turned x axis, which points up,
    // giving (1,39).
    for (int i = 0; i < 40; ++i) {
        level = &world.CreateObject("level", level);
        level->SetLocalPosition({1, 0, 0});
        level->SetLocalRotation(i == 0 ? 90.0f : 0.0f);
    }
    const auto p = level->Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 39.0f, 1e-4f);
    EXPECT_FLOAT_EQ(level->Rotation(), 90.0f);
    // Going out through forty levels and back must return the starting point, so the inverse has
    // to cover the same full chain.
    const auto back = level->InverseTransformPoint(level->TransformPoint({0.5f, 0.25f, 0}));
    EXPECT_NEAR(back.x, 0.5f, 1e-4f);
    EXPECT_NEAR(back.y, 0.25f, 1e-4f);
}

TEST(TransformTest, ReparentingKeepsTheWorldPositionAndRejectsCycles)
{
    engine::World world;
    auto& a = world.CreateObject("a");
    a.SetLocalPosition({3, 0, 0});
    auto& b = world.CreateObject("b");
    b.SetLocalPosition({1, 1, 0});
    // Without a second argument the world position is kept, so the local one is recomputed: x
    // becomes 1 - 3 = -2.
    b.SetParent(&a);
    EXPECT_EQ(b.Position(), (engine::Vec3{1, 1, 0}));
    EXPECT_EQ(b.LocalPosition(), (engine::Vec3{-2, 1, 0}));
    // `b` already hangs under `a`, so the call is refused and `a` keeps having no parent. An
    // endless chain would otherwise trap any walk up the parents.
    a.SetParent(&b); // would make a cycle
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(a.Child(5), nullptr);
}

// Caches of world frames rely on the stamp: it must move on for every change
// that can move, turn or scale the object, and for no other.
TEST(TransformTest, TransformStampMovesWithEveryChangeAboveAndOnlyThen)
{
    engine::World world;
    auto& top = world.CreateObject("top");
    auto& middle = world.CreateObject("middle", &top);
    auto& object = world.CreateObject("object", &middle);
    auto& other = world.CreateObject("other");
    auto& family = world.CreateObject("family");
    world.CreateObject("family child", &family);
    // The rows share one scene and run in order, each starting from what the last one left. "The
    // new parent moved" works because the row before it put the object under `other`, and the row
    // that adds a child supplies the grandchild used after the loop. Moving a row can change what
    // it tests.
    const struct {
        const char* name;
        std::function<void()> change;
        bool moves;
    } cases[] = {
        {"own local position", [&] { object.SetLocalPosition({1, 0, 0}); }, true},
        {"own world position", [&] { object.SetPosition({2, 0, 0}); }, true},
        {"own local rotation", [&] { object.SetLocalRotation(10.0f); }, true},
        {"own world rotation", [&] { object.SetRotation(20.0f); }, true},
        {"own scale", [&] { object.SetLocalScale(2.0f); }, true},
        {"parent position", [&] { middle.SetLocalPosition({0, 1, 0}); }, true},
        {"grandparent rotation", [&] { top.SetLocalRotation(45.0f); }, true},
        {"grandparent scale", [&] { top.SetLocalScale({1, 3, 1}); }, true},
        // An older object as the new parent: its own stamp is lower.
        {"reparented, world place kept", [&] { object.SetParent(&other); }, true},
        // Its first child: from now on its moves are the child's too.
        {"the new parent moved", [&] { other.SetLocalPosition({0, 2, 0}); }, true},
        {"reparented, local place kept", [&] { object.SetParent(&middle, false); }, true},
        {"made top level", [&] { object.SetParent(nullptr); }, true},
        {"back under the chain", [&] { object.SetParent(&middle); }, true},
        // Handed down again through the chain it came back to.
        {"grandparent moved again", [&] { top.SetLocalPosition({3, 0, 0}); }, true},
        {"read only", [&] { (void)object.Frame(), (void)object.Position(), (void)object.LossyScale(); }, false},
        {"an unrelated object moved", [&] { other.SetLocalPosition({5, 5, 0}); }, false},
        {"an unrelated parent moved", [&] { family.SetLocalPosition({5, 5, 0}); }, false},
        {"a child moved", [&] { world.CreateObject("child", &object).SetLocalPosition({1, 1, 0}); }, false},
        {"parent renamed and switched off", [&] { middle.SetName("m"), middle.SetActive(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stamps are compared for equality alone, so nothing is assumed about how far one change
        // moves them.
        const auto before = object.TransformStamp();
        c.change();
        EXPECT_EQ(object.TransformStamp() != before, c.moves);
    }
    // Down the whole subtree, not only to the children: three levels here.
    const engine::GameObject& grandchild = *object.Child(0);
    // Three levels lie above this one: `object`, `middle` and `top`. A scale set on `top` has to
    // reach it although none of the levels between was touched.
    const auto before = grandchild.TransformStamp();
    top.SetLocalScale(2.0f);
    EXPECT_NE(grandchild.TransformStamp(), before);
}

} // namespace
