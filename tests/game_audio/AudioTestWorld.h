/*
 * Puts the title scene into a test world and gives short ways to its music, sounds and buttons.
 * EnterTitle has to run first: the accessors follow static instance pointers without a check, and
 * those are set once the scene exists.
 */
#pragma once

#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "scenes/TitleScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <string>

// The title scene (with the persistent root object and its two audio
// components) loaded into a fresh installation.
class AudioTest : public ::testing::Test, protected GameTestWorld {
protected:
    AudioTest() { world().RegisterScene(0, "FirstScene", [](engine::World& w) { scenes::BuildTitleScene(w); }); }

    void EnterTitle()
    {
        world().LoadSceneNow(0);
        // One frame lets the new components start before a test uses them.
        Frame();
    }

    [[nodiscard]] Vantorel::Music& TheMusic() { return *Vantorel::Music::instance; }
    [[nodiscard]] engine::AudioSource& MusicSource() { return *Vantorel::Music::instance->audioSource; }
    [[nodiscard]] Vantorel::Sound& TheSound() { return *Vantorel::Sound::instance; }
    [[nodiscard]] engine::AudioSystem& Audio() { return world().Get<engine::AudioSystem>(); }

    // Find's result is used unchecked, so the name must exist in the scene.
    void Click(const char* buttonName) { world().Find(buttonName)->GetComponent<engine::Button>()->Click(); }
    [[nodiscard]] std::string SpriteOf(const char* objectName)
    {
        return world().Find(objectName)->GetComponent<engine::Image>()->sprite;
    }
    // The last sound request, or an empty one.
    [[nodiscard]] engine::AudioSystem::Played LastPlayed()
    {
        const auto& history = Audio().History();
        // back() may not be called on an empty list, hence the default value.
        return history.empty() ? engine::AudioSystem::Played{} : history.back();
    }
};
