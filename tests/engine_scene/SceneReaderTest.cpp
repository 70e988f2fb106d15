/*
 * Checks how scene and template files become live objects: plain values, references by path,
 * placed and referenced templates, and button bindings. Most tests write JSON through the fixture,
 * build it with Load and compare the resulting tree with what was written. Those that need the
 * document itself, to build it twice or to build a template alone, call the read step and Build
 * separately. Object positions in the file matter throughout, since the tests find objects by
 * their index among the top objects and children.
 */
#include "SceneFilesFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace scenetest {
namespace {

using engine::Vec2;
using engine::Vec3;

// Covers each field kind in one scene, along with the short forms a file may use: one number for a
// uniform scale, two numbers for a three-part vector, and one anchor for both corners.
TEST_F(SceneFilesTest, ObjectsTransformsRectanglesAndValues_AreBuiltAsWritten)
{
    Scene("plain", R"({
      // comments are allowed
      "objects": [
        {"name": "Hero", "tag": "Player", "position": [1, 2, 3], "rotation": 90, "scale": 2,
         "components": [{"type": "Probe", "fields": {
            "count": 7, "speed": 2.5, "flag": true, "label": "hi", "sprite": "dot",
            "tint": "#FF000080", "size": [3, 4], "offset": [5, 6], "table": [1, 2, 3], "mood": "Angry"}}]},
        {"name": "Hidden", "active": false, "children": [{"name": "Inner", "scale": [1, 2]}]},
        {"name": "Panel", "position": [10, -20],
         "rect": {"anchor": [0.5, 1], "pivot": [0, 1], "size": [200, 80]},
         "components": [{"type": "Image", "enabled": false, "fields": {"sprite": "box", "color": [0, 0, 0, 0.5]}}]},
        {"name": "Backdrop", "rect": {"stretch": true}}
      ]})");
    const auto tops = Load("plain");
    ASSERT_EQ(tops.size(), 4u);

    const auto& hero = *tops[0];
    EXPECT_EQ(hero.Name(), "Hero");
    EXPECT_EQ(hero.Tag(), "Player");
    EXPECT_EQ(hero.LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(hero.LocalRotation(), 90.0f);
    // A single number fills all three axes, so 2 becomes (2, 2, 2).
    EXPECT_EQ(hero.LocalScale(), (Vec3{2, 2, 2}));
    const auto& probe = *hero.GetComponent<Probe>();
    EXPECT_EQ(probe.count, 7);
    EXPECT_EQ(probe.speed, 2.5f);
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.label, "hi");
    EXPECT_EQ(probe.sprite, "dot");
    // The last two hex digits are the alpha: 0x80 is 128, hence 128 / 255 and not exactly one
    // half.
    EXPECT_EQ(probe.tint, (engine::Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(probe.size, (Vec2{3, 4}));
    // A missing third number is 0 for an offset, but 1 for the scale of "Inner" below, where 0
    // would flatten the object.
    EXPECT_EQ(probe.offset, (Vec3{5, 6, 0}));
    EXPECT_EQ(probe.table, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe.mood, Probe::Mood::Angry);

    EXPECT_FALSE(tops[1]->ActiveSelf());
    ASSERT_EQ(tops[1]->ChildCount(), 1);
    EXPECT_EQ(tops[1]->Child(0)->LocalScale(), (Vec3{1, 2, 1}));

    const auto& panel = *tops[2];
    // The file lists only the Image; the "rect" entry adds the second component.
    ASSERT_EQ(panel.Components().size(), 2u);
    const auto* rect = dynamic_cast<const engine::RectTransform*>(panel.Components()[0].get());
    ASSERT_NE(rect, nullptr) << "the rectangle comes first";
    // "anchor" gives one point, so minimum and maximum are equal; "stretch" on the Backdrop
    // spreads them to (0, 0) and (1, 1) with no extra size.
    EXPECT_EQ(rect->anchorMin, (Vec2{0.5f, 1.0f}));
    EXPECT_EQ(rect->anchorMax, (Vec2{0.5f, 1.0f}));
    EXPECT_EQ(rect->pivot, (Vec2{0.0f, 1.0f}));
    EXPECT_EQ(rect->sizeDelta, (Vec2{200.0f, 80.0f}));
    EXPECT_EQ(panel.LocalPosition(), (Vec3{10, -20, 0}));
    const auto* image = panel.GetComponent<engine::Image>();
    EXPECT_FALSE(image->IsEnabled());
    EXPECT_EQ(image->color, (engine::Color{0, 0, 0, 0.5f}));

    const auto* stretched = tops[3]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(stretched->anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(stretched->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(stretched->sizeDelta, (Vec2{0, 0}));
}

// A path starts at a top object's name, or at the object holding the component when it begins with
// a dot. The field's type decides what is taken there: the object itself for "object", a component
// of the matching type for the others.
TEST_F(SceneFilesTest, References_ByPathFromTheTopFromTheObjectAndByComponentNumber)
{
    Scene("refs", R"({"objects": [
        {"name": "Canvas", "children": [{"name": "Hud", "children": [
            {"name": "Level", "rect": {}, "components": [{"type": "Text"}, {"type": "Text", "fields": {"text": "second"}}]}]}]},
        {"name": "Holder", "components": [{"type": "Probe", "fields": {
            "object": "Canvas/Hud", "text": "Canvas/Hud/Level#1", "texts": ["Canvas/Hud/Level", "./Own"],
            "other": "."}}],
         "children": [{"name": "Own", "components": [{"type": "Text", "fields": {"text": "own"}}]}]}
      ]})");
    const auto tops = Load("refs");
    ASSERT_EQ(tops.size(), 2u);
    const auto& probe = *tops[1]->GetComponent<Probe>();
    const auto* level = tops[0]->Child(0)->Child(0);
    EXPECT_EQ(probe.object, tops[0]->Child(0));
    ASSERT_NE(probe.text, nullptr);
    // "#1" counts from zero among the Text components only. Level also has a rectangle in front,
    // so counting all components would give the first Text, whose text is not "second".
    EXPECT_EQ(probe.text->text, "second");
    ASSERT_EQ(probe.texts.size(), 2u);
    // Without a number the path means the first Text of the object.
    EXPECT_EQ(probe.texts[0], level->GetComponent<engine::Text>());
    EXPECT_EQ(probe.texts[1]->text, "own");
    // "." is the Holder itself, so the Probe finds itself by its own type.
    EXPECT_EQ(probe.other, &probe);
}

// Separates the two uses of a template: an entry among the objects places a copy there, while one
// inside a field points at a shared, inactive object.
TEST_F(SceneFilesTest, PlacedTemplates_AreCopiesWithTheirOwnPaths_AndReferencedOnesAreBuiltOnceInactive)
{
    Template("row", R"({"name": "Row", "components": [{"type": "Probe", "fields": {"object": "Row/Label"}}],
                        "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    Template("bullet", R"({"name": "Bullet", "components": [{"type": "Probe", "fields": {"count": 3}}]})");
    Scene("placed", R"({"objects": [
        {"name": "List", "children": [
            {"template": "row", "name": "First", "position": [0, 10]},
            {"template": "row", "active": false}]},
        {"name": "Gun", "components": [{"type": "Probe", "fields": {
            "other": {"template": "bullet"}, "object": "List/First/Label"}}]},
        {"name": "Gun2", "components": [{"type": "Probe", "fields": {"other": {"template": "bullet"}}}]}
      ]})");
    const auto tops = Load("placed");
    ASSERT_EQ(tops.size(), 3u) << "templates do not count among the top objects";
    const auto& list = *tops[0];
    ASSERT_EQ(list.ChildCount(), 2);
    const auto& first = *list.Child(0);
    EXPECT_EQ(first.Name(), "First");
    EXPECT_EQ(first.LocalPosition(), (Vec3{0, 10, 0}));
    // The template says "Row/Label" though this copy is named "First": the path is resolved within
    // each copy, and renaming the copy does not break it.
    EXPECT_EQ(first.GetComponent<Probe>()->object, first.Child(0)) << "the template's own path, in the copy";
    EXPECT_EQ(list.Child(1)->Name(), "Row");
    EXPECT_FALSE(list.Child(1)->ActiveSelf());
    EXPECT_EQ(list.Child(1)->GetComponent<Probe>()->object, list.Child(1)->Child(0));

    const auto* gun = tops[1]->GetComponent<Probe>();
    // From outside, the copy is reached by its new name, "List/First/Label".
    EXPECT_EQ(gun->object, first.Child(0));
    ASSERT_NE(gun->other, nullptr);
    // Gun and Gun2 both name "bullet" and must get the same Probe, not one each.
    EXPECT_EQ(gun->other, tops[2]->GetComponent<Probe>()->other) << "one template for both references";
    EXPECT_EQ(gun->other->Object().Name(), "Bullet");
    EXPECT_FALSE(gun->other->Object().ActiveSelf());
    EXPECT_EQ(gun->other->count, 3);
    EXPECT_EQ(world.Objects().back().get(), &gun->other->Object()) << "templates are made after the file's objects";
}

// The scene has several Probes, so each hit count shows which one a binding chose.
TEST_F(SceneFilesTest, Bindings_CallTheNearestComponentUpTheTree_ElseTheFirstInTheScene_OrTheNamedTarget)
{
    Template("button", R"({"name": "Button", "rect": {}, "components": [
        {"type": "Button", "fields": {"onClick": ["Probe.Hit", {"target": "Button/Far", "call": "Probe.Hit"}]}}],
        "children": [{"name": "Far", "components": [{"type": "Probe"}]}]})");
    Scene("bound", R"({"objects": [
        {"name": "Controller", "components": [{"type": "Probe"}]},
        {"name": "Panel", "components": [{"type": "Probe"}], "children": [{"template": "button"}]},
        {"name": "Loose", "rect": {}, "components": [{"type": "Button", "fields": {"onClick": "Probe.Hit"}}]}
      ]})");
    const auto tops = Load("bound");
    auto& button = *tops[1]->Child(0);
    // onClick holds two bindings. "Probe.Hit" climbs from the button, which has no Probe, to
    // Panel; the second names Far, a child that climbing would not meet. One click therefore gives
    // one hit to each.
    button.GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(tops[1]->GetComponent<Probe>()->hits, 1) << "the panel holding the button";
    EXPECT_EQ(button.Child(0)->GetComponent<Probe>()->hits, 1) << "the named target";
    // Controller comes first in the file but must stay at 0, because a Probe up the tree wins over
    // it.
    EXPECT_EQ(tops[0]->GetComponent<Probe>()->hits, 0);
    tops[2]->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(tops[0]->GetComponent<Probe>()->hits, 1) << "none up the tree: the first in the scene";
}

// A and B refer to each other, so whichever was made first would wake with an empty reference if
// waking did not wait for both.
TEST_F(SceneFilesTest, Building_WakesNothingBeforeEveryReferenceIsSet_AndOneDocumentBuildsTwice)
{
    Scene("twice", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "fields": {"other": "B"}}]},
        {"name": "B", "components": [{"type": "Probe", "fields": {"other": "A"}}]}]})");
    // Load keeps no document, and this test needs one to build from twice.
    const auto read = ReadScene("twice");
    ASSERT_TRUE(read) << read.error.Text();
    const auto first = read.document->Build(world);
    const auto second = read.document->Build(world);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(first[0]->GetComponent<Probe>()->referencesSetWhenAwake);
    EXPECT_TRUE(first[1]->GetComponent<Probe>()->referencesSetWhenAwake);
    // The second pair must be linked within itself, not to the objects of the first build.
    EXPECT_EQ(second[0]->GetComponent<Probe>()->other, second[1]->GetComponent<Probe>());
    EXPECT_NE(first[0], second[0]);
}

// The template holds a reference to its Label and a binding that climbs to its own Probe; in a
// copy both must lead to the copy's parts.
TEST_F(SceneFilesTest, CopiedTemplate_KeepsNoReferenceOrBindingIntoTheTemplate)
{
    Template("card", R"({"name": "Card", "components": [{"type": "Probe", "fields": {"text": "Card/Label"}}],
        "children": [
          {"name": "Label", "rect": {}, "components": [{"type": "Text", "fields": {"text": "7"}}]},
          {"name": "Press", "rect": {}, "components": [{"type": "Button", "fields": {"onClick": "Probe.Hit"}}]}]})");
    Scene("deck", R"({"objects": [{"name": "Deck", "components": [{"type": "Probe", "fields": {"other": {"template": "card"}}}]}]})");
    const auto tops = Load("deck");
    world.Frame(1.0 / 60);
    Probe* templ = tops[0]->GetComponent<Probe>()->other;
    ASSERT_NE(templ, nullptr);

    auto& copy = world.Instantiate(templ->Object());
    // The template goes before the copy is looked at, so a link left pointing into it cannot pass
    // unnoticed. The Deck's own pointer to it is cleared as well, and the frame lets the
    // destruction take effect.
    world.Destroy(templ->Object());
    tops[0]->GetComponent<Probe>()->other = nullptr;
    world.Frame(1.0 / 60);

    // Under the sanitizers a pointer into the destroyed template is caught here.
    auto* probe = copy.GetComponent<Probe>();
    EXPECT_EQ(probe->text, copy.Child(0)->GetComponent<engine::Text>());
    EXPECT_EQ(probe->text->text, "7");
    copy.Child(1)->GetComponent<engine::Button>()->onClick.Invoke();
    // The copied button climbed to the copied Card, whose count starts at 0.
    EXPECT_EQ(probe->hits, 1);
}

// Nothing in this template has a Probe, so the binding has to look beyond the template's own
// objects.
TEST_F(SceneFilesTest, ATemplateReadAlone_FindsItsOutsideTargetInTheWorld)
{
    Template("lonely", R"({"name": "Lonely", "rect": {}, "components": [{"type": "Button", "fields": {"onClick": "Probe.Hit"}}]})");
    engine::SceneReader reader(types, assets);
    const auto read = reader.ReadTemplate("lonely");
    ASSERT_TRUE(read) << read.error.Text();
    // Made after the read and before the build, so the target cannot have been looked up while
    // reading.
    auto& controller = world.CreateObject("Controller").AddComponent<Probe>();
    const auto tops = read.document->Build(world, {.parent = nullptr, .asTemplate = true});
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_FALSE(tops[0]->ActiveSelf());
    // Invoking the callbacks directly works although the template's object is inactive.
    tops[0]->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(controller.hits, 1);
}

} // namespace
} // namespace scenetest
