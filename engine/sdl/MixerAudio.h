#pragma once

#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSubsystem.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioSource;
class AudioSystem;
} // namespace engine

namespace engine::sdl {

// Plays what an AudioSystem asks through SDL2_mixer: one-shots on free
// channels, each source's main clip on a channel of its own (looping when
// the source loops), following the source's volume and mute every frame.
// With no audio device it stays silent and the game runs on.
class MixerAudio final {
public:
    MixerAudio();
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // The mixer is open and sounds are heard.
    [[nodiscard]] bool Open() const;
    // Listen to this audio system (replacing its sink). The sink outlives
    // neither side: it goes quiet when the mixer is gone.
    void Listen(AudioSystem& system);
    // Follow the sources' volumes and forget finished clips; once per frame.
    void Update();
    // Main clips playing now (for tests).
    [[nodiscard]] std::size_t PlayingCount() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace engine::sdl
