#include "scenes/SceneFiles.h"

#include "engine/scene/SceneReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every scene and template file the game ships reads without a message:
// each type, field, value, sprite, reference and binding is known.
TEST(ShippedScenes, EverySceneAndTemplateFile_ReadsWithoutAMessage)
{
    engine::SceneReader reader(scenes::GameComponentTypes());
    const auto sceneNames = reader.SceneNames();
    const auto templateNames = reader.TemplateNames();
    EXPECT_GE(sceneNames.size(), 2u);
    EXPECT_GE(templateNames.size(), 10u);
    for (const auto& name : sceneNames) {
        SCOPED_TRACE("scene " + name);
        const auto read = reader.ReadScene(name);
        EXPECT_TRUE(read) << read.error.Text();
    }
    for (const auto& name : templateNames) {
        SCOPED_TRACE("template " + name);
        const auto read = reader.ReadTemplate(name);
        EXPECT_TRUE(read) << read.error.Text();
    }
}

} // namespace
