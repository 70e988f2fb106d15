// The sounds in the assets folder play through SDL's own WAV reader (what
// the mixer loads them with), last as long as the engine reads from their
// headers, and the compressed music comes out as loud as it was made.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(PreparedSounds, EachDecodesToWhatItsHeaderSays_AndTheMusicLoopsAreWholeAndAsLoud)
{
    engine::PlatformLog().SetEchoToStderr(false);
    engine::World world;
    auto& audio = world.Get<engine::AudioSystem>();
    const std::filesystem::path folder = engine::AssetFolder() / "sounds";
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &spec, &buffer, &length), nullptr) << name << ": " << SDL_GetError();
        ASSERT_EQ(spec.format, AUDIO_S16SYS) << name;
        ASSERT_EQ(spec.channels, 1) << name;
        const auto* samples = reinterpret_cast<const Sint16*>(buffer);
        const std::size_t count = length / 2;
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        SDL_FreeWAV(buffer);
        ++sounds;

        const double seconds = static_cast<double>(count) / spec.freq;
        EXPECT_NEAR(audio.ClipLength(name), seconds, 1e-3) << name;
        const double dbfs = 20.0 * std::log10(peak / 32768.0);
        if (name.starts_with("music_")) {
            // Eight bars exactly, so the seam of a loop falls on no padding.
            EXPECT_NEAR(seconds, name == "music_main" ? 16.0 : 12.0, 1e-9) << name;
            EXPECT_NEAR(dbfs, -3.7, 0.5) << name << " is made to peak at -3.7 dBFS";
        } else {
            EXPECT_NEAR(dbfs, -1.7, 0.5) << name << " is made to peak at -1.7 dBFS";
        }
    }
    EXPECT_EQ(sounds, 11);
}

} // namespace
