/*
 * Checks the field lists through which components describe their members, and the registry that
 * finds component types by name. A type's static DeclareFields fills its list; tests then read
 * kinds and flags from it, or use a field's accessors on a given instance. The copy test shows
 * that declared references are redirected into a copy. The registry test finds types and
 * operations by text and calls one of them.
 */
#include "engine/core/ComponentTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Mood { Calm, Angry };

class Target final : public engine::Behaviour<Target> {
public:
    int hits = 0;
    void Hit() { ++hits; }
    // An operation is a member function offered by name, so that it can be called on a component
    // without knowing its type at the call.
    static void DeclareFields(engine::FieldList& fields) { fields.Operation("Hit", &Target::Hit); }
};

class Base : public engine::Component {
public:
    int baseValue = 0;
    static void DeclareFields(engine::FieldList& fields) { fields.Field("baseValue", &Base::baseValue); }
};

// Base is placed between the component root and this class, so that the list has to combine fields
// from two levels.
class Everything final : public engine::Behaviour<Everything, Base> {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    engine::Color tint;
    engine::Vec2 size;
    engine::Vec3 offset;
    std::string sprite;
    std::vector<std::string> sprites;
    std::vector<int> table;
    Mood mood = Mood::Calm;
    engine::GameObject* object = nullptr;
    Target* target = nullptr;
    std::vector<Target*> targets;
    engine::Callbacks<> onClick;
    Target* lastHit = nullptr; // set while running

    static void DeclareFields(engine::FieldList& fields)
    {
        // The static function here hides the one in Base, so the base's fields are added by an
        // explicit call. Coming first, it puts `baseValue` ahead of `count`, the order the test
        // table expects.
        Base::DeclareFields(fields);
        // Kinds follow from the type of the member pointer. Sprites are std::string members and
        // would count as plain text, so they are declared by a call of their own, and an enum has
        // to bring its names along.
        fields.Field("count", &Everything::count)
            .Field("speed", &Everything::speed)
            .Field("flag", &Everything::flag)
            .Field("label", &Everything::label)
            .Field("tint", &Everything::tint)
            .Field("size", &Everything::size)
            .Field("offset", &Everything::offset)
            .Sprite("sprite", &Everything::sprite)
            .Sprite("sprites", &Everything::sprites)
            .Field("table", &Everything::table)
            .Enum("mood", &Everything::mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
            .Field("object", &Everything::object)
            .Field("target", &Everything::target)
            .Field("targets", &Everything::targets)
            .Field("onClick", &Everything::onClick)
            .Runtime("lastHit", &Everything::lastHit);
    }
};

class Undeclared final : public engine::Behaviour<Undeclared> {};

// Settings kept together in a plain record.
struct Look final {
    bool enabled = false;
    float size = 1.0f;
};

class Styled final : public engine::Behaviour<Styled> {
public:
    Look look;
    static void DeclareFields(engine::FieldList& fields)
    {
        // Two member pointers form the path: the first leads from the component to the record, the
        // second to a member within it. The dotted name is just the text the field is looked up
        // by.
        fields.Field("look.enabled", &Styled::look, &Look::enabled).Field("look.size", &Styled::look, &Look::size);
    }
};

// An event that carries a value, as a field's text or a page number.
class Pager final : public engine::Behaviour<Pager> {
public:
    engine::Callbacks<int> onPageChanged;
    static void DeclareFields(engine::FieldList& fields) { fields.Field("onPageChanged", &Pager::onPageChanged); }
};

TEST(FieldsTest, KindsFollowTheMemberTypes_InDeclarationOrder_BaseFirst)
{
    using engine::FieldKind;
    struct Case {
        const char* name;
        FieldKind kind;
        bool array;
        bool authored;
    };
    // Lists keep the kind of their elements and differ by the array flag: `table` is Int with
    // array set. `lastHit` is the one row not authored, because it is declared with Runtime.
    const Case cases[] = {
        {"baseValue", FieldKind::Int, false, true},      {"count", FieldKind::Int, false, true},
        {"speed", FieldKind::Float, false, true},        {"flag", FieldKind::Bool, false, true},
        {"label", FieldKind::String, false, true},       {"tint", FieldKind::Color, false, true},
        {"size", FieldKind::Vec2, false, true},          {"offset", FieldKind::Vec3, false, true},
        {"sprite", FieldKind::Sprite, false, true},      {"sprites", FieldKind::Sprite, true, true},
        {"table", FieldKind::Int, true, true},           {"mood", FieldKind::Enum, false, true},
        {"object", FieldKind::ObjectRef, false, true},   {"target", FieldKind::ComponentRef, false, true},
        {"targets", FieldKind::ComponentRef, true, true}, {"onClick", FieldKind::Event, false, true},
        {"lastHit", FieldKind::ComponentRef, false, false},
    };
    const auto& fields = engine::FieldList::Of<Everything>().Fields();
    // Has to stop the test on a mismatch, as the loop runs over the fields and would otherwise
    // index past the end of the shorter table.
    ASSERT_EQ(fields.size(), std::size(cases));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(fields[i].name, cases[i].name);
        EXPECT_EQ(fields[i].kind, cases[i].kind);
        EXPECT_EQ(fields[i].array, cases[i].array);
        EXPECT_EQ(fields[i].authored, cases[i].authored);
    }
    // A type that declares nothing still has a list, just an empty one.
    EXPECT_TRUE(engine::FieldList::Of<Undeclared>().Fields().empty());
}

TEST(FieldsTest, AccessorsReachTheMembers)
{
    engine::World world;
    auto& object = world.CreateObject("o");
    auto& everything = object.AddComponent<Everything>();
    auto& target = world.CreateObject("t").AddComponent<Target>();
    // The list describes the type, so each accessor is handed the instance to work on. `address`
    // gives an untyped pointer, and the cast must name the member's exact type: int for
    // `baseValue`, std::vector<int> for `table`.
    const auto& list = everything.Fields();

    *static_cast<int*>(list.FindField("baseValue")->address(everything)) = 7;
    *static_cast<std::vector<int>*>(list.FindField("table")->address(everything)) = {1, 2};
    // 1 is both the place of Angry among the declared pairs and its underlying value.
    list.FindField("mood")->setEnum(everything, 1);
    // Takes the object, not the component: the accessor looks up a component of the member's type
    // on it and reports whether there was one.
    EXPECT_TRUE(list.FindField("target")->assignRef(everything, target.Object()));
    // On a list each assignment appends, duplicates included, so the same target given twice makes
    // two entries.
    EXPECT_TRUE(list.FindField("targets")->assignRef(everything, target.Object()));
    EXPECT_TRUE(list.FindField("targets")->assignRef(everything, target.Object()));
    // An object without the referenced component is refused, and nothing changes.
    EXPECT_FALSE(list.FindField("target")->assignRef(everything, object));
    list.FindField("onClick")->addListener(everything, [&target] { target.Hit(); });
    everything.onClick.Invoke();

    EXPECT_EQ(everything.baseValue, 7);
    EXPECT_EQ(everything.table, (std::vector<int>{1, 2}));
    EXPECT_EQ(everything.mood, Mood::Angry);
    EXPECT_EQ(list.FindField("mood")->getEnum(everything), 1);
    EXPECT_EQ(everything.target, &target);
    EXPECT_EQ(everything.targets.size(), 2u);
    EXPECT_EQ(target.hits, 1);
    // For a list, clearing removes the entries themselves and leaves no nulls behind.
    list.FindField("targets")->clearRef(everything);
    EXPECT_TRUE(everything.targets.empty());
    EXPECT_EQ(list.FindField("nothing"), nullptr);
}

TEST(FieldsTest, MembersOfARecord_AreFieldsOfTheirOwn)
{
    engine::World world;
    auto& styled = world.CreateObject("s").AddComponent<Styled>();
    const auto& list = styled.Fields();
    ASSERT_NE(list.FindField("look.enabled"), nullptr);
    EXPECT_EQ(list.FindField("look.enabled")->kind, engine::FieldKind::Bool);
    EXPECT_EQ(list.FindField("look.size")->kind, engine::FieldKind::Float);
    *static_cast<bool*>(list.FindField("look.enabled")->address(styled)) = true;
    *static_cast<float*>(list.FindField("look.size")->address(styled)) = 1.5f;
    EXPECT_TRUE(styled.look.enabled);
    EXPECT_EQ(styled.look.size, 1.5f);
}

TEST(FieldsTest, AnEventWithArguments_IsBoundToAnOperationWithout)
{
    engine::World world;
    auto& pager = world.CreateObject("p").AddComponent<Pager>();
    auto& target = world.CreateObject("t").AddComponent<Target>();
    const auto* field = pager.Fields().FindField("onPageChanged");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind, engine::FieldKind::Event);
    // The listener takes no argument although the event carries an int. The values 3 and 4 are
    // dropped on the way, and each raise still gives one hit.
    field->addListener(pager, [&target] { target.Hit(); });
    pager.onPageChanged.Invoke(3);
    pager.onPageChanged.Invoke(4);
    EXPECT_EQ(target.hits, 2);
}

TEST(FieldsTest, CopiedTemplate_KeepsNoReferenceIntoTheTemplate_EvenOnceItIsGone)
{
    engine::World world;
    auto& outside = world.CreateObject("outside").AddComponent<Target>();
    auto& templ = world.CreateObject("template");
    templ.SetActive(false);
    auto& inner = world.CreateObject("inner", &templ).AddComponent<Target>();
    auto& everything = templ.AddComponent<Everything>();
    everything.object = &inner.Object();
    everything.target = &inner;
    everything.targets = {&inner, &outside};
    // Declared with Runtime and so not authored, yet the copy has to redirect it like the others
    // or it would keep pointing into the template.
    everything.lastHit = &inner;

    auto& copy = world.Instantiate(templ);
    world.Destroy(templ);
    // The frame lets the destruction take effect, so that the pointers below are followed when the
    // template is really gone.
    world.Frame(1.0 / 60.0);

    auto* copied = copy.GetComponent<Everything>();
    ASSERT_NE(copied, nullptr);
    auto* copiedInner = copy.Child(0)->GetComponent<Target>();
    EXPECT_EQ(copied->object, copy.Child(0));
    EXPECT_EQ(copied->target, copiedInner);
    EXPECT_EQ(copied->targets, (std::vector<Target*>{copiedInner, &outside}));
    EXPECT_EQ(copied->lastHit, copiedInner);
    copied->target->Hit(); // under the sanitizers, a stale pointer would be caught here
    EXPECT_EQ(copiedInner->hits, 1);
}

TEST(FieldsTest, Registry_FindsTypesAndQualifiedOperations)
{
    // `Add` returns the registry, so registrations chain. The name is passed as text, and the same
    // entry can also be reached through the C++ type.
    engine::ComponentTypes types;
    types.Add<Everything>("Everything").Add<Target>("Target");

    const auto* type = types.Find("Everything");
    ASSERT_NE(type, nullptr);
    // An instance can be made from the entry alone, without a world or an object to hold it.
    EXPECT_NE(type->make(), nullptr);
    EXPECT_EQ(type->fields->FindField("count")->kind, engine::FieldKind::Int);
    EXPECT_EQ(types.Find(std::type_index(typeid(Target)))->name, "Target");
    EXPECT_EQ(types.Find("Nothing"), nullptr);

    engine::World world;
    auto& target = world.CreateObject("t").AddComponent<Target>();
    // The text is the type's registered name, a dot, and the operation's name; the instance is
    // supplied when calling.
    const auto* hit = types.FindOperation("Target.Hit");
    ASSERT_NE(hit, nullptr);
    hit->call(target);
    EXPECT_EQ(target.hits, 1);
    // In turn: a known type without that operation, an unknown type, a name with no dot, and empty
    // text. Each gives null.
    for (const char* bad : {"Target.Miss", "Nobody.Hit", "TargetHit", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(types.FindOperation(bad), nullptr);
    }
}

} // namespace
