/*
 * Drives the scene reader with broken input and holds it to the exact wording of its errors. The
 * table-driven test writes one bad scene at a time through the fixture, reads it back and compares
 * the whole message, so file name, JSON pointer, text and, for parse errors, line and column are
 * all pinned. The second test covers scene names that give no scene to read. Two templates are
 * written ahead of the table because some rows place them, and their errors must point into the
 * template's own file.
 */
#include "SceneFilesFixture.h"

namespace scenetest {
namespace {

// One object with one component of the given type and fields.
std::string WithFields(const std::string& type, const std::string& fields)
{
    // The tested object is the second in the list, which is why the messages built on this helper
    // point at /objects/1/components/0/fields. "Canvas" comes first as something to refer to: it
    // has a Text but no Probe, so a row can ask for a component it lacks. The line break and the
    // indentation are part of the raw string and so of the JSON. Indenting this differently shifts
    // the column in the "number past any double" row, where 27 spaces and 72 characters up to the
    // end of 1e400 make column 99.
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Text"}]},
                           {"name": "O", "components": [{"type": ")" + type + R"(", "fields": )" + fields + "}]}]}";
}

// A row gives the text of a whole scene file and the complete error expected for it. A change to a
// message, to the list of allowed keys in it or to the pointer format has to be made here too.
TEST_F(SceneFilesTest, MalformedScenes_StopTheLoadWithFilePointerAndMessage)
{
    // A template that has itself as a child, so expanding it would never end. The error is
    // expected at the inner placement, /children/0/template in selfish.json, and not at the
    // scene's object.
    Template("selfish", R"({"name": "S", "children": [{"template": "selfish"}]})");
    // Valid JSON whose "count" is a string where Probe takes an int. Two rows place it: one
    // expects this error with a pointer that starts at the template's root, the other adds a stray
    // "tag" and expects the complaint about that key instead.
    Template("broken", R"({"name": "B", "components": [{"type": "Probe", "fields": {"count": "many"}}]})");
    // The text is a std::string because many rows build theirs with WithFields, whose result is a
    // temporary that a plain pointer would outlive.
    struct Case {
        const char* name;
        std::string text;
        std::string error; // the whole message
    };
    // Positions count from 1. The unfinished text has 13 characters, so its error is at column 14,
    // just past the end. In the nesting row 12 characters precede the brackets and the root object
    // is level one, so the 128th bracket opens level 129 at column 12 + 128 = 140. The number rows
    // differ by what overflows: 1e400 fits no double and already fails in the parser, 1e300 is a
    // good double but no float, and 3000000000 is above the int limit of 2147483647.
    const Case cases[] = {
        {"not json", "{\"objects\": [", "assets/scenes/bad.json: is not valid JSON (line 1, column 14)"},
        {"number past any double", WithFields("Probe", R"({"speed": 1e400})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/speed: is a number too large to hold: 1e400 (line 2, column 99)"},
        {"nested past any scene", "{\"objects\": " + std::string(200, '[') + std::string(200, ']') + "}",
         "assets/scenes/bad.json: nests lists and objects deeper than 128 levels (line 1, column 140)"},
        {"no objects", R"({"things": []})", R"(assets/scenes/bad.json /things: unknown key "things" (expected one of objects))"},
        {"objects not a list", R"({"objects": {}})", R"(assets/scenes/bad.json: a scene file lists its objects in "objects")"},
        {"unnamed object", R"({"objects": [{"active": true}]})", R"(assets/scenes/bad.json /objects/0: "name" is missing)"},
        {"unknown object key", R"({"objects": [{"name": "O", "colour": 1}]})",
         R"(assets/scenes/bad.json /objects/0/colour: unknown key "colour" (expected one of name, active, tag, position, rotation, scale, rect, components, children))"},
        {"bad position", R"({"objects": [{"name": "O", "position": [1]}]})",
         "assets/scenes/bad.json /objects/0/position: expected [x, y] or [x, y, z], found array"},
        {"unknown type", R"({"objects": [{"name": "O", "components": [{"type": "Txt"}]}]})",
         R"(assets/scenes/bad.json /objects/0/components/0/type: no component type "Txt")"},
        {"rect as component", R"({"objects": [{"name": "O", "components": [{"type": "RectTransform"}]}]})",
         R"(assets/scenes/bad.json /objects/0/components/0/type: a UI rectangle is written as the object's "rect")"},
        {"unknown field", WithFields("Probe", R"({"cont": 1})"),
         R"(assets/scenes/bad.json /objects/1/components/0/fields/cont: Probe has no field "cont")"},
        {"run-time field", WithFields("Probe", R"({"seen": "O"})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/seen: Probe.seen is set while the game runs and is not authored"},
        {"string for int", WithFields("Probe", R"({"count": "7"})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/count: expected an int, found string"},
        {"fraction for int", WithFields("Probe", R"({"count": 1.5})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/count: expected an int, found a fraction"},
        {"int out of range", WithFields("Probe", R"({"count": 3000000000})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/count: the number is out of the int range"},
        {"float out of range", WithFields("Probe", R"({"speed": 1e300})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/speed: the number is out of the float range"},
        {"bad list element", WithFields("Probe", R"({"table": [1, true]})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/table/1: expected an int, found boolean"},
        {"bad enum", WithFields("Probe", R"({"mood": "Sad"})"),
         R"(assets/scenes/bad.json /objects/1/components/0/fields/mood: expected one of Calm, Angry, found "Sad")"},
        {"bad colour", WithFields("Probe", R"({"tint": "#12345"})"),
         R"(assets/scenes/bad.json /objects/1/components/0/fields/tint: a colour is "#RRGGBB", "#RRGGBBAA" or [r, g, b, a])"},
        {"missing sprite", WithFields("Probe", R"({"sprite": "nope"})"),
         R"(assets/scenes/bad.json /objects/1/components/0/fields/sprite: no sprite "nope" in assets/sprites)"},
        {"no object at path", WithFields("Probe", R"({"text": "Canvas/Hud/Price"})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/text: no object at path Canvas/Hud/Price"},
        {"no such component", WithFields("Probe", R"({"other": "Canvas"})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/other: the object at Canvas has no Probe"},
        {"no second component", WithFields("Probe", R"({"text": "Canvas#1"})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/text: the object at Canvas has no Text #1"},
        {"null in a list", WithFields("Probe", R"({"texts": [null]})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/texts/0: a list of references holds no null"},
        {"missing template", WithFields("Probe", R"({"other": {"template": "nope"}})"),
         R"(assets/scenes/bad.json /objects/1/components/0/fields/other/template: no template "nope" in assets/templates)"},
        {"template placing itself", R"({"objects": [{"template": "selfish"}]})",
         R"(assets/templates/selfish.json /children/0/template: template "selfish" places itself)"},
        {"error inside a template", R"({"objects": [{"template": "broken"}]})",
         "assets/templates/broken.json /components/0/fields/count: expected an int, found string"},
        {"placement with extras", R"({"objects": [{"template": "broken", "tag": "x"}]})",
         R"(assets/scenes/bad.json /objects/0/tag: unknown key "tag" (expected one of template, name, active, position))"},
        {"unknown operation", WithFields("Button", R"({"onClick": "Probe.Miss"})"),
         R"(assets/scenes/bad.json /objects/1/components/0/fields/onClick: Probe has no operation "Miss")"},
        {"unqualified operation", WithFields("Button", R"({"onClick": "Hit"})"),
         R"(assets/scenes/bad.json /objects/1/components/0/fields/onClick: no component type for "Hit" (write "Type.Operation"))"},
        {"no target in the scene", WithFields("Button", R"({"onClick": "Probe.Hit"})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/onClick: no Probe in the scene for Probe.Hit"},
        {"target without the type", WithFields("Button", R"({"onClick": {"target": "Canvas", "call": "Probe.Hit"}})"),
         "assets/scenes/bad.json /objects/1/components/0/fields/onClick/target: the object at Canvas has no Probe"},
        {"missing controller", WithFields("Animator", R"({"controller": "nope"})"),
         R"(assets/scenes/bad.json /objects/1/components/0/fields/controller: no animator controller "nope" in assets/animations)"},
    };
    for (const auto& c : cases) {
        // Failures are reported from the same lines for every row, so the trace is what tells
        // which row failed.
        SCOPED_TRACE(c.name);
        // Each row overwrites the same scene, so apart from the two errors inside templates the
        // messages start with assets/scenes/bad.json.
        Scene("bad", c.text);
        const auto read = ReadScene("bad");
        // A scene that loads by mistake ends the test here, and later rows do not run. A wrong
        // message below only marks its row and lets the loop go on.
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error.Text(), c.error);
    }
}

TEST_F(SceneFilesTest, AMissingOrUnsafeSceneName_IsAnError)
{
    // No such scene is written in this test. The error concerns the file as a whole, so no JSON
    // pointer follows its name.
    EXPECT_EQ(ReadScene("absent").error.Text(), "assets/scenes/absent.json: the file cannot be read");
    // The message differs from the one for an absent file: the name itself is refused because it
    // would lead out of the scenes folder.
    EXPECT_EQ(ReadScene("../x").error.Text(), "assets/scenes/../x.json: a scene is named by a plain file name");
}

} // namespace
} // namespace scenetest
