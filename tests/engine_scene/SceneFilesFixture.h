/*
 * Sets up a temporary asset folder, a table of component types and a world for scene tests, plus a
 * component whose fields cover the kinds a scene file can fill. A test first writes its JSON with
 * Scene or Template and then reads it, because each read opens the files of that folder afresh.
 * ReadScene hands back the raw result, while Load also builds it into the fixture's world. Probe
 * records what happened to it, so a test can see which operations ran and what was set when it
 * woke.
 */
#pragma once

#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace scenetest {

// A component with one field of every kind, and an operation to bind.
class Probe final : public engine::Behaviour<Probe> {
public:
    enum class Mood { Calm, Angry };
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    std::string sprite;
    engine::Color tint;
    engine::Vec2 size;
    engine::Vec3 offset;
    std::vector<int> table;
    Mood mood = Mood::Calm;
    engine::GameObject* object = nullptr;
    engine::Text* text = nullptr;
    std::vector<engine::Text*> texts;
    Probe* other = nullptr;
    engine::Callbacks<> onPoke;
    Probe* seen = nullptr; // set while running
    int hits = 0;
    // Becomes true if at least one of object, text and other was already set when Awake ran; it
    // stays false for a Probe whose file sets none of them.
    bool referencesSetWhenAwake = false;

    void Hit() { ++hits; }
    void Awake() override { referencesSetWhenAwake = object != nullptr || text != nullptr || other != nullptr; }
    // The strings are the keys used under "fields" in a scene. An operation is named there with
    // its type in front, as in "Probe.Hit", where "Probe" is the name given to types.Add.
    static void DeclareFields(engine::FieldList& fields)
    {
        fields.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Sprite("sprite", &Probe::sprite)
            .Field("tint", &Probe::tint)
            .Field("size", &Probe::size)
            .Field("offset", &Probe::offset)
            .Field("table", &Probe::table)
            .Enum("mood", &Probe::mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
            .Field("object", &Probe::object)
            .Field("text", &Probe::text)
            .Field("texts", &Probe::texts)
            .Field("other", &Probe::other)
            .Field("onPoke", &Probe::onPoke)
            .Runtime("seen", &Probe::seen)
            .Operation("Hit", &Probe::Hit);
    }
};

// A throw-away asset folder with scenes/, templates/ and a few sprites,
// read with the engine's component types and Probe.
class SceneFilesTest : public ::testing::Test {
protected:
    SceneFilesTest()
    {
        // The random number makes it unlikely that test processes running side by side share a
        // folder.
        std::random_device seed;
        assets = std::filesystem::temp_directory_path() / ("skyfleet-scene-" + std::to_string(seed()));
        std::filesystem::create_directories(assets / "scenes");
        std::filesystem::create_directories(assets / "templates");
        std::filesystem::create_directories(assets / "sprites");
        for (const char* sprite : {"dot", "box"}) {
            // The unnamed stream closes at the end of the statement, so the file is complete
            // before anything reads it.
            std::ofstream(assets / "sprites" / (std::string(sprite) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
        }
        engine::AddEngineComponents(types);
        types.Add<Probe>("Probe");
    }
    ~SceneFilesTest() override
    {
        // With an error code remove_all does not throw on a file system error; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(assets, ignored);
    }

    void Scene(const std::string& name, const std::string& text) { Write("scenes", name, text); }
    void Template(const std::string& name, const std::string& text) { Write("templates", name, text); }
    void Write(const std::string& folder, const std::string& name, const std::string& text)
    {
        std::ofstream(assets / folder / (name + ".json")) << text;
    }

    // The reader is gone when this returns, so callers build from the document without it.
    engine::SceneRead ReadScene(const std::string& name)
    {
        engine::SceneReader reader(types, assets);
        return reader.ReadScene(name);
    }
    // Read and build a scene that must be good; its top objects.
    std::vector<engine::GameObject*> Load(const std::string& name)
    {
        const auto read = ReadScene(name);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // A failed read is recorded as a failure and gives an empty vector.
        EXPECT_TRUE(read) << read.error.Text();
        return read ? read.document->Build(world) : std::vector<engine::GameObject*>{};
    }

    // Members are destroyed in reverse order: the world with its objects goes before the types,
    // and the folder is removed before both, in the destructor body.
    std::filesystem::path assets;
    engine::ComponentTypes types;
    engine::World world;
};

} // namespace scenetest
