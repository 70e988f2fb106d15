/*
 * Builds scenes and templates from asset files. Both loaders make a new SceneReader from one
 * shared component type table and one shared folder, read the file, and build only when the read
 * succeeded. The folder is looked up at each load, so SetSceneAssetFolder counts for the loads
 * that come after it.
 */
#include "scenes/SceneFiles.h"

#include "advertising/AdvertisingComponents.h"
#include "framework/FrameworkComponents.h"
#include "game/GameComponents.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneReader.h"

#include <utility>

namespace scenes {

const engine::ComponentTypes& GameComponentTypes()
{
    // The lambda runs on the first call only; later calls return a reference to the same table.
    static const engine::ComponentTypes types = [] {
        engine::ComponentTypes all;
        engine::AddEngineComponents(all);
        Vantorel::AddFrameworkComponents(all);
        Vantorel::AddAdvertisingComponents(all);
        Vantorel::AddGameComponents(all);
        return all;
    }();
    return types;
}

namespace {

std::filesystem::path& Folder()
{
    // Starts as the engine's asset folder on first use. The reference is mutable so that
    // SetSceneAssetFolder can replace the path in place.
    static std::filesystem::path folder = engine::AssetFolder();
    return folder;
}

} // namespace

const std::filesystem::path& SceneAssetFolder()
{
    return Folder();
}

void SetSceneAssetFolder(std::filesystem::path folder)
{
    Folder() = std::move(folder);
}

engine::SceneReader GameSceneReader()
{
    return engine::SceneReader(GameComponentTypes(), SceneAssetFolder());
}

std::vector<engine::GameObject*> LoadSceneFile(engine::World& world, std::string_view name)
{
    engine::SceneReader reader = GameSceneReader();
    const engine::SceneRead read = reader.ReadScene(name);
    if (!read) {
        engine::LogLine("The scene cannot be loaded: " + read.error.Text());
        return {};
    }
    return read.document->Build(world);
}

engine::GameObject* LoadTemplateFile(engine::World& world, std::string_view name,
                                     const engine::SceneDocument::BuildOptions& options)
{
    engine::SceneReader reader = GameSceneReader();
    const engine::SceneRead read = reader.ReadTemplate(name);
    if (!read) {
        engine::LogLine("The template cannot be loaded: " + read.error.Text());
        return nullptr;
    }
    const auto tops = read.document->Build(world, options);
    // Build returns all top objects, but the caller gets just the first; a file without one gives
    // nullptr.
    return tops.empty() ? nullptr : tops.front();
}

} // namespace scenes
