/*
 * Checks how JSON data files become typed records and how a bad file is reported. The small Sheet
 * record covers text, number, flag, fixed list, growing list and enum; SheetWith builds its JSON
 * with one member changed, and MessageOf turns the read into the text to compare. Later tests
 * cover DataFile, which reads on first use and can reload, and the more lenient reading of stored
 * records.
 */
#include "engine/persist/DataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tunables {

enum class Shape { Round, Square };
// The enumerator names are the JSON spelling, and case counts: "round" is refused where "Round" is
// read.
SKYFLEET_JSON_ENUM(Shape, Round, Square)

struct Row {
    int level = 0;
    Shape shape = Shape::Round;
};
SKYFLEET_JSON_RECORD(Row, level, shape)

struct Sheet {
    std::string title;
    float scale = 0.0f;
    bool enabled = false;
    std::array<int, 3> steps{};
    std::vector<Row> rows;
};
SKYFLEET_JSON_RECORD(Sheet, title, scale, enabled, steps, rows)

void CheckData(const Sheet& sheet, engine::DataCheck& check)
{
    // Above is strict, so a scale of 0 is refused, while AtLeast below accepts its bound. These
    // rules come on top of the type checks, since 0 is a well-formed number.
    check.Above("/scale", sheet.scale, 0);
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        // The path is a JSON pointer with the row's index from 0, so a level of 0 in the second
        // row is reported at /rows/1/level.
        check.AtLeast("/rows/" + std::to_string(i) + "/level", sheet.rows[i].level, 1);
    }
}

} // namespace tunables

namespace {

using tunables::Sheet;

// Just the name put into messages; the tests pass the text themselves and do not open this path.
constexpr const char* FILE_NAME = "assets/data/sheet.json";

// A well-formed sheet with the member `name` set to the JSON text `value`
// (added when the sheet has no member of that name).
std::string SheetWith(const std::string& name = "", const std::string& value = "")
{
    // The order and spacing matter: the column numbers expected further down count through this
    // exact text.
    std::vector<std::pair<std::string, std::string>> members{
        {"title", R"("t")"},
        {"scale", "1.5"},
        {"enabled", "true"},
        {"steps", "[1, 2, 3]"},
        {"rows", R"([{"level": 1, "shape": "Round"}, {"level": 2, "shape": "Square"}])"},
    };
    // A known name is replaced in place and keeps its position, and an unknown one goes to the
    // end. An empty name does neither and leaves the sheet well formed.
    const auto found = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == name; });
    if (found != members.end()) {
        found->second = value;
    } else if (!name.empty()) {
        members.emplace_back(name, value);
    }
    std::string text = "{";
    for (const auto& [member, json] : members) {
        // A size above 1 means a member already follows the opening brace, so a comma is due. The
        // value goes in as raw JSON, which lets a case pass a number that no double can hold.
        text += (text.size() > 1 ? ", \"" : "\"") + member + "\": " + json;
    }
    return text + "}";
}

std::string MessageOf(const std::string& text)
{
    const auto read = engine::ReadDataText<Sheet>(text, FILE_NAME);
    // The marker makes a text that was wrongly accepted show up as a plain mismatch in the table.
    return read.value ? std::string("(read)") : read.error.Message();
}

TEST(DataFile, AWellFormedFileReadsWithEveryValue)
{
    const auto read = engine::ReadDataText<Sheet>(SheetWith(), FILE_NAME);
    ASSERT_TRUE(read.value.has_value()) << read.error.Message();
    EXPECT_EQ(read.value->title, "t");
    EXPECT_FLOAT_EQ(read.value->scale, 1.5f);
    EXPECT_EQ(read.value->steps[2], 3);
    ASSERT_EQ(read.value->rows.size(), 2u);
    EXPECT_EQ(read.value->rows[1].shape, tunables::Shape::Square);
}

TEST(DataFile, EachProblemNamesTheFileTheFieldAndWhatIsWrong)
{
    struct Case {
        const char* label;
        std::string text;
        const char* message;
    };
    // Columns count from 1. In the 5e400 case the number fills columns 25 to 29 and the error
    // names its last character. In the nesting case the brackets start at column 56 and the
    // sheet's own brace is level 1, so the 128th bracket, at column 183, opens level 129. The
    // missing field case lacks four fields and reports the first in record order. In a pointer, a
    // slash inside a name is written ~1 and a tilde ~0, so a/b~c becomes a~1b~0c.
    const Case cases[] = {
        {"empty file", "", "assets/data/sheet.json: is not valid JSON (line 1, column 1)"},
        {"syntax error on a later line", "{\n  \"title\": \"t\",\n  \"scale\": ,\n}",
         "assets/data/sheet.json: is not valid JSON (line 3, column 12)"},
        {"not an object", "[1, 2]", "assets/data/sheet.json: must be an object"},
        {"number past any double", SheetWith("scale", "5e400"),
         "assets/data/sheet.json /scale: is a number too large to hold: 5e400 (line 1, column 29)"},
        {"number past any double in a row", SheetWith("rows", R"([{"level": 1, "shape": "Round"}, {"level": -1e999}])"),
         "assets/data/sheet.json /rows/1/level: is a number too large to hold: -1e999 (line 1, column 123)"},
        {"nested past any data file", SheetWith("steps", std::string(129, '[') + std::string(129, ']')),
         "assets/data/sheet.json: nests lists and objects deeper than 128 levels (line 1, column 183)"},
        {"missing field", R"({"title": "t"})", "assets/data/sheet.json /scale: is missing"},
        {"text for a number", SheetWith("scale", R"("big")"), "assets/data/sheet.json /scale: must be a number"},
        {"number for a flag", SheetWith("enabled", "1"), "assets/data/sheet.json /enabled: must be true or false"},
        {"number for a text", SheetWith("title", "7"), "assets/data/sheet.json /title: must be a text"},
        {"short fixed list", SheetWith("steps", R"([1, 2])"),
         "assets/data/sheet.json /steps: must be a list of 3 values"},
        {"fraction in a whole-number list", SheetWith("steps", R"([1, 2.5, 3])"),
         "assets/data/sheet.json /steps/1: must be a whole number from -2147483648 to 2147483647"},
        {"whole number out of range", SheetWith("steps", R"([1, 2, 3000000000])"),
         "assets/data/sheet.json /steps/2: must be a whole number from -2147483648 to 2147483647"},
        {"object for a list", SheetWith("rows", R"({})"), "assets/data/sheet.json /rows: must be a list"},
        {"unknown enum name", SheetWith("rows", R"([{"level": 1, "shape": "round"}])"),
         R"(assets/data/sheet.json /rows/0/shape: must be one of "Round", "Square")"},
        {"missing field in a row", SheetWith("rows", R"([{"level": 1}])"),
         "assets/data/sheet.json /rows/0/shape: is missing"},
        {"unknown field (a typo)", SheetWith("scael", "2"), "assets/data/sheet.json /scael: is not a known field"},
        {"unknown field in a row", SheetWith("rows", R"([{"level": 1, "shape": "Round", "colour": 3}])"),
         "assets/data/sheet.json /rows/0/colour: is not a known field"},
        {"unknown name with pointer characters", SheetWith("a/b~c", "1"),
         "assets/data/sheet.json /a~1b~0c: is not a known field"},
        {"record rule", SheetWith("scale", "0"), "assets/data/sheet.json /scale: must be more than 0"},
        {"record rule in a row", SheetWith("rows", R"([{"level": 1, "shape": "Round"}, {"level": 0, "shape": "Round"}])"),
         "assets/data/sheet.json /rows/1/level: must be at least 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(MessageOf(c.text), c.message) << c.text;
    }
}

TEST(DataFile, AMissingAssetCannotBeRead)
{
    const auto read = engine::ReadAssetData<Sheet>("data/no-such-file.json");
    EXPECT_FALSE(read.value.has_value());
    EXPECT_EQ(read.error.Message(), "assets/data/no-such-file.json: cannot be read");
}

TEST(DataFile, AnUnusableFileThrowsOnFirstUseAndAFailedReloadKeepsTheOldValues)
{
    // Construction does not throw for a missing file; the first Get does.
    engine::DataFile<Sheet> file("data/no-such-file.json");
    try {
        (void)file.Get();
        ADD_FAILURE() << "an unreadable file must not give values";
    } catch (const engine::DataFileError& error) {
        EXPECT_STREQ(error.what(), "assets/data/no-such-file.json: cannot be read");
    }

    // Set supplies values although the file was never read. Reload then returns its problem
    // instead of throwing, and Get still gives what was set.
    Sheet earlier;
    earlier.title = "earlier";
    file.Set(earlier);
    const auto problem = file.Reload();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(file.Get().title, "earlier");
}

TEST(DataFile, StoredRecordsStillPassOverUnknownMembers)
{
    // Only data files refuse them; a stored record may come from a later version.
    EXPECT_TRUE(engine::FromJsonText<tunables::Row>(R"({"level": 1, "shape": "Round", "later": true})").has_value());
    // Leniency ends at unknown members: a value that the enum does not have still fails the whole
    // record.
    EXPECT_FALSE(engine::FromJsonText<tunables::Row>(R"({"level": 1, "shape": "Oval"})").has_value());
    EXPECT_EQ(engine::ToJsonText(tunables::Row{2, tunables::Shape::Square}), R"({"level":2,"shape":"Square"})");
}

} // namespace
