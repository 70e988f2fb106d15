/*
 * Checks where sprite sizes come from, on small files written to a temporary folder. The catalog
 * takes them from the root element of SVG files or, where the folder has an index.txt, from that
 * index alone, and keeps what it has read until the folder is set again. The index line parser and
 * formatter are tested on their own, as is SpriteInFolder, which asks a folder directly by its
 * path. The last test follows a size from the catalog into SpriteRenderer and Image.
 */
#include "UiTestWorld.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using engine::Vec2;

// The catalog belongs to the UI world and is only referred to here, so ui has to be declared
// before it. SetUp points it at a folder that is still empty; files a test writes later are found
// because they are read on lookup.
class Sprites : public ::testing::Test {
protected:
    void SetUp() override { catalog.SetSpriteDirectory(dir.Path()); }

    uitest::UiWorld ui;
    uitest::TempDir dir{"sprites"};
    engine::SpriteCatalog& catalog = ui.world.Get<engine::SpriteCatalog>();
};

TEST_F(Sprites, NativeSizesComeFromTheRootElement)
{
    struct Case {
        const char* id;
        const char* svg;
        Vec2 size;
    };
    // A point is 96/72 of a pixel, so 75pt by 15pt reads as 100 by 20. Width and height win over
    // the view box, which serves when they are absent or in percent; "-5 -5 40 30" then gives 40
    // by 30, as the first two numbers are only its origin. Damage costs the whole size: in "cut
    // short" the width of 10 is readable, yet the result is zero because the height's quote never
    // closes.
    const Case cases[] = {
        {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"><rect/></svg>)", {120, 80}},
        {"prolog",
         "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<!DOCTYPE svg>\n"
         "<svg\n  width='64px'\n  height = \"32px\" viewBox=\"0 0 1 1\">",
         {64, 32}},
        {"points", R"(<svg width="75pt" height="15pt"/>)", {100, 20}},
        {"view box only", R"(<svg viewBox="0, 0 300.5 150">)", {300.5f, 150}},
        {"percent falls back to the view box", R"(<svg width="100%" height="100%" viewBox="-5 -5 40 30">)", {40, 30}},
        {"namespaced", R"(<svg:svg width="10" height="12">)", {10, 12}},
        {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg">)", {0, 0}},
        {"negative", R"(<svg width="-10" height="10">)", {0, 0}},
        {"not an svg", R"(<html width="10" height="10">)", {0, 0}},
        {"cut short", R"(<svg width="10" height="1)", {0, 0}},
        {"unterminated comment", "<!-- <svg width=\"1\" height=\"1\">", {0, 0}},
        {"empty", "", {0, 0}},
    };
    for (const auto& c : cases) {
        dir.Write(std::string(c.id) + ".svg", c.svg);
    }
    for (const auto& c : cases) {
        const Vec2 size = catalog.NativeSize(c.id);
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.id;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.id;
        // A size of zero is how the catalog says there is no usable sprite, so an unreadable file
        // does not exist for it either.
        EXPECT_EQ(catalog.Exists(c.id), c.size.x > 0.0f) << c.id;
    }
    const auto& log = engine::PlatformLog().Lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Sprite cut short: an attribute value of <svg> is not closed"), log.end())
        << "a damaged file is named with the reason";
    EXPECT_EQ(catalog.NativeSize("missing"), (Vec2{0, 0}));
    EXPECT_EQ(catalog.NativeSize(""), (Vec2{0, 0}));
    // No plane_1 file is written: the path is put together from folder and id without needing one.
    EXPECT_EQ(catalog.PathOf("plane_1"), dir.Path() + "/plane_1.svg");
}

TEST_F(Sprites, SizesAreReadOnceUntilTheFolderChanges)
{
    dir.Write("coin.svg", R"(<svg width="40" height="40">)");
    EXPECT_EQ(catalog.NativeSize("coin"), (Vec2{40, 40}));
    // The file now says 50, but the lookup below must still answer 40 from what was read before.
    dir.Write("coin.svg", R"(<svg width="50" height="50">)");
    EXPECT_EQ(catalog.NativeSize("coin"), (Vec2{40, 40}));
    // Setting the folder drops the sizes already read, even when the path is the same.
    catalog.SetSpriteDirectory(dir.Path());
    EXPECT_EQ(catalog.NativeSize("coin"), (Vec2{50, 50}));
}

TEST_F(Sprites, AnIndexLineNamesASpriteItsNativeSizeAndItsPicturesInAscendingOrder)
{
    struct Case {
        const char* line;
        bool read;
    };
    // A line is an id, the native width and height, then at least one picture's long side in whole
    // pixels, strictly ascending. Any run of spaces or tabs separates them. One bad part refuses
    // the whole line; 4e39, for instance, is a number but above the largest float, about 3.4e38.
    const Case cases[] = {
        {"plane_1 150 100 94 150", true},
        {"  coin\t40.5 40   25 41 81 ", true},
        {"coin 40 40", false},           // no picture
        {"coin 40 40 41 25", false},     // sides out of order
        {"coin 40 40 25 25", false},     // the same side twice
        {"coin 40 40 0", false},         // no picture of no pixels
        {"coin 40 40 5000", false},      // larger than any screen
        {"coin 40 40 25.5", false},      // half a pixel
        {"coin -40 40 25", false},       // no shape
        {"coin 40 nan 25", false},
        {"coin 40 4e39 25", false},      // past a float
        {"../coin 40 40 25", false},     // outside the folder
        {"sub/coin 40 40 25", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ParseSpriteIndexLine(c.line).has_value(), c.read) << c.line;
    }
    // A third of 100 has no exact decimal form, so the formatter has to write enough digits for
    // the very same float to come back. A shorter number would fail the exact comparison below.
    const engine::PreparedSprite plane{{150.5f, 100.0f / 3.0f}, {94, 150, 301}};
    const auto back = engine::ParseSpriteIndexLine(engine::FormatSpriteIndexLine("plane", plane));
    // Stops here on a refused line, since the checks below dereference the result.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->first, "plane");
    EXPECT_EQ(back->second.native, plane.native) << "the size reads back exactly";
    EXPECT_EQ(back->second.longSides, plane.longSides);
}

TEST_F(Sprites, AFolderWithAnIndex_IsReadFromItAloneAndLeavesOutWhatItCannotRead)
{
    dir.Write("index.txt", "plane 150 100 94 150\nbroken 10\n\ncoin 40 40 25 40\n");
    dir.Write("stray.svg", R"(<svg width="10" height="10">)"); // not prepared: not a sprite here
    // SetUp chose this folder before it had an index, so it is set again now that one is there.
    catalog.SetSpriteDirectory(dir.Path());
    EXPECT_EQ(catalog.NativeSize("plane"), (Vec2{150, 100}));
    EXPECT_EQ(catalog.PreparedSizes("plane"), (std::vector<int>{94, 150}));
    EXPECT_EQ(catalog.NativeSize("stray"), (Vec2{0, 0}));
    EXPECT_TRUE(catalog.PreparedSizes("stray").empty());
    EXPECT_EQ(catalog.NativeSize("coin"), (Vec2{40, 40})) << "a bad line costs only itself";
    const auto& log = engine::PlatformLog().Lines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Sprite index " + dir.Path() + "/index.txt line 2 is malformed: left out"),
              log.end());

    // These calls take the folder's path and do not go through the catalog, yet must follow the
    // same index: neither an unlisted SVG file nor the malformed entry counts as a sprite.
    EXPECT_TRUE(engine::SpriteInFolder(dir.Path(), "plane"));
    EXPECT_FALSE(engine::SpriteInFolder(dir.Path(), "stray"));
    EXPECT_FALSE(engine::SpriteInFolder(dir.Path(), "broken"));
    EXPECT_FALSE(engine::SpriteInFolder(dir.Path(), "../plane"));
    // The index is read again once the build writes a new one.
    dir.Write("index.txt", "stray 10 10 10\n");
    // Two writes this close together may carry the same modification time where the file system's
    // clock is coarse. Moving it five seconds ahead makes the new index plainly a different one.
    std::filesystem::last_write_time(std::filesystem::path(dir.Path()) / "index.txt",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_TRUE(engine::SpriteInFolder(dir.Path(), "stray"));
    EXPECT_FALSE(engine::SpriteInFolder(dir.Path(), "plane"));

    // With the index gone, the stray.svg written at the start counts by itself.
    std::filesystem::remove(std::filesystem::path(dir.Path()) / "index.txt");
    EXPECT_TRUE(engine::SpriteInFolder(dir.Path(), "stray")) << "a folder of SVG files again";
}

TEST_F(Sprites, WorldSizeAndNativeSizeUseTheCatalog)
{
    dir.Write("plane.svg", R"(<svg width="150" height="100">)");
    auto& parent = ui.world.CreateObject("Parking");
    parent.SetLocalScale(2.0f);
    auto& object = ui.world.CreateObject("Plane", &parent);
    object.SetLocalScale({-0.5f, 1.5f, 1.0f});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = "plane";
    // The scales multiply to -1 and 3, and 100 pixels make one world unit: 150 pixels become 1.5
    // and 100 become 3. The sign only flips the picture, so the size stays positive.
    EXPECT_EQ(renderer.WorldSize(), (Vec2{1.5f, 3.0f})) << "a flipped sprite is as large";
    renderer.sprite = "nothing";
    EXPECT_EQ(renderer.WorldSize(), (Vec2{0, 0}));

    auto& canvas = ui.MakeCanvas("Canvas");
    // Starts at 10 by 10, so the size seen after SetNativeSize can only have come from the sprite.
    auto& rect = ui.MakeRect(canvas.Object(), "Icon", {0, 0}, {10, 10});
    auto& image = rect.Object().AddComponent<engine::Image>();
    image.sprite = "plane";
    image.SetNativeSize();
    EXPECT_EQ(rect.Size(), (Vec2{150, 100}));
    image.sprite = "nothing";
    // An unknown sprite has a native size of zero; applying that would collapse the rectangle, so
    // the earlier 150 by 100 must remain.
    image.SetNativeSize();
    EXPECT_EQ(rect.Size(), (Vec2{150, 100})) << "an unknown sprite leaves the size";
}

} // namespace
