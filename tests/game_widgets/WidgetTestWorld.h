#pragma once

#include "framework/audio/Sound.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// A fresh installation with the button sound, for widgets that click.
class WidgetTest : public ::testing::Test, protected GameTestWorld {
protected:
    WidgetTest()
    {
        auto& object = world().CreateObject("Sound");
        auto& sound = object.AddComponent<Vantorel::Sound>();
        sound.audioSource = &object.AddComponent<engine::AudioSource>();
        sound.buttonClips = {"button_click"};
    }

    // An object with a text element.
    engine::Text& MakeText(const std::string& name, const std::string& text = {})
    {
        auto& element = world().CreateObject(name).AddComponent<engine::Text>();
        element.text = text;
        return element;
    }

    // How many button clicks were heard so far.
    [[nodiscard]] long ButtonSounds()
    {
        const auto& history = world().Get<engine::AudioSystem>().History();
        return std::count_if(history.begin(), history.end(),
                             [](const engine::AudioSystem::Played& p) { return p.clip == "button_click"; });
    }
};
