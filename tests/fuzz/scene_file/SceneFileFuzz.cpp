// A scene file in any state, read against every component type the game
// registers and the shipped templates and sprites: a checked document or one
// error naming the file and the place, never a crash.
#include "scenes/SceneFiles.h"

#include "fuzz/support/FuzzFolder.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/scene/SceneReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* SCENE = "fuzz";

// An asset folder of its own: the shipped templates and sprites, and a
// scenes folder that holds the input.
const std::filesystem::path& Assets()
{
    static const std::filesystem::path dir = [] {
        const std::filesystem::path shipped = engine::AssetFolder();
        auto made = fuzz::ScratchFolder("scene");
        std::filesystem::create_directories(made / "scenes");
        for (const char* shared : {"templates", "sprites", "animations", "data", "settings"}) {
            std::error_code ignored;
            std::filesystem::create_directory_symlink(shipped / shared, made / shared, ignored);
        }
        return made;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::WriteInput(Assets() / "scenes" / (std::string(SCENE) + ".json"), data, size);
    engine::SceneReader reader(scenes::GameComponentTypes(), Assets());
    const engine::SceneRead read = reader.ReadScene(SCENE);
    if (!read && read.error.Text().empty()) {
        std::abort(); // a refusal always says what and where
    }
    engine::PlatformLog().Clear();
    return 0;
}
