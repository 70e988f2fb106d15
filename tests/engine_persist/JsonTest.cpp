/*
 * Checks the conversion between records and JSON text, using a small save layout of planes and
 * boxes. Writing must give one exact compact text, while reading accepts any member order, spacing
 * and unknown members. Reading is strict about syntax, types, number ranges and missing members,
 * and a fault at any depth makes the whole result empty. The last test covers parsing into generic
 * nodes without a record.
 */
#include "engine/persist/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layout {

struct PlaneObject {
    int level = 0;
    bool flying = false;
    int parkingIndex = 0;
};
// The order of names here is the order of members in the written text, so changing it changes the
// exact texts expected below.
SKYFLEET_JSON_RECORD(PlaneObject, level, flying, parkingIndex)

struct BoxObject {
    int planeLevel = 0;
    int parkingIndex = 0;
};
SKYFLEET_JSON_RECORD(BoxObject, planeLevel, parkingIndex)

struct SaveObject {
    std::vector<PlaneObject> listPlanes;
    std::vector<BoxObject> listBoxes;
};
SKYFLEET_JSON_RECORD(SaveObject, listPlanes, listBoxes)

} // namespace layout

namespace {

using layout::SaveObject;

// The adjacent literals join into one text without any space between them. It is compared byte for
// byte with the writer's output.
constexpr const char* EXAMPLE = R"({"listPlanes":[{"level":3,"flying":true,"parkingIndex":0},)"
                                R"({"level":1,"flying":false,"parkingIndex":2}],)"
                                R"("listBoxes":[{"planeLevel":2,"parkingIndex":3}]})";

TEST(Json, RecordsWriteCompactlyInDeclarationOrderAndReadBack)
{
    // Empty lists are written out rather than left off, which matters because reading refuses a
    // text without them.
    EXPECT_EQ(engine::ToJsonText(SaveObject{}), R"({"listPlanes":[],"listBoxes":[]})");

    const SaveObject example{{{3, true, 0}, {1, false, 2}}, {{2, 3}}};
    EXPECT_EQ(engine::ToJsonText(example), EXAMPLE);

    const auto back = engine::FromJsonText<SaveObject>(EXAMPLE);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(engine::ToJsonText(*back), EXAMPLE);
    ASSERT_EQ(back->listPlanes.size(), 2u);
    EXPECT_EQ(back->listPlanes[1].parkingIndex, 2);
    EXPECT_TRUE(back->listPlanes[0].flying);

    // Members in another order, spaces and unknown members are still a layout.
    const auto loose = engine::FromJsonText<SaveObject>(
        R"( { "listBoxes" : [ {"parkingIndex":3,"planeLevel":2,"note":"x"} ], "listPlanes":[] } )");
    ASSERT_TRUE(loose.has_value());
    // Writing again brings back the declared order and drops the unknown "note", so such members
    // do not survive a read and a write.
    EXPECT_EQ(engine::ToJsonText(*loose), R"({"listPlanes":[],"listBoxes":[{"planeLevel":2,"parkingIndex":3}]})");
}

TEST(Json, MalformedTextsWrongTypesAndMissingMembersGiveNothing)
{
    // No type stands in for another: 1 is no flag, true is no number, and 3.5 is not rounded.
    // 2147483648 and -2147483649 lie one step outside a 32-bit int. The last text has its bad byte
    // in an unknown member, which shows that skipped parts must be valid UTF-8 too.
    for (const char* text : {
             "",
             "{",
             R"({"listPlanes":[],"listBoxes":[]} trailing)",
             R"({"listPlanes":[],"listBoxes":[],})",
             "[]",
             "null",
             R"({"listPlanes":[]})",
             R"({"listPlanes":{},"listBoxes":[]})",
             R"({"listPlanes":[],"listBoxes":[{"planeLevel":2}]})",
             R"({"listPlanes":[{"level":"3","flying":true,"parkingIndex":0}],"listBoxes":[]})",
             R"({"listPlanes":[{"level":3,"flying":1,"parkingIndex":0}],"listBoxes":[]})",
             R"({"listPlanes":[{"level":true,"flying":true,"parkingIndex":0}],"listBoxes":[]})",
             R"({"listPlanes":[{"level":3.5,"flying":true,"parkingIndex":0}],"listBoxes":[]})",
             R"({"listPlanes":[{"level":1e20,"flying":true,"parkingIndex":0}],"listBoxes":[]})",
             R"({"listPlanes":[{"level":2147483648,"flying":true,"parkingIndex":0}],"listBoxes":[]})",
             R"({"listPlanes":[{"level":-2147483649,"flying":true,"parkingIndex":0}],"listBoxes":[]})",
             R"({"listPlanes":[null],"listBoxes":[]})",
             "{\"listPlanes\":[],\"listBoxes\":[],\"x\":\"\xff\"}",
         }) {
        EXPECT_FALSE(engine::FromJsonText<SaveObject>(text).has_value()) << text;
    }
    // Both ends of the int range are still accepted, so the limits tested above are exact.
    EXPECT_TRUE(engine::FromJsonText<SaveObject>(
        R"({"listPlanes":[{"level":-2147483648,"flying":false,"parkingIndex":2147483647}],"listBoxes":[]})")
                    .has_value());
}

TEST(Json, GenericNodesParseOrGiveNothing)
{
    const auto node = engine::ParseJson(R"({"b":1,"a":[true,"x"]})");
    ASSERT_TRUE(node.has_value());
    // "b" stays in front of "a": nodes keep the members in the order of the text and do not sort
    // them.
    EXPECT_EQ(node->dump(), R"({"b":1,"a":[true,"x"]})");
    EXPECT_FALSE(engine::ParseJson("{\"a\":").has_value());
    EXPECT_FALSE(engine::ParseJson("").has_value());
}

} // namespace
