/*
 * An AudioSystem's requests become SDL2_mixer calls here. Listen installs a sink whose callbacks
 * reach the shared State through a weak pointer; State loads a path on first use, starts sounds on
 * free channels and remembers which channel and chunk a source's clip got. Update, run once per
 * frame, adjusts volumes and drops entries whose clip has ended or whose source no longer plays.
 * One-shots are started and then not tracked. When the device did not open, no sink is installed
 * and Update does nothing.
 */
#include "engine/sdl/MixerAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr int CHANNELS = 32;

// NaN and infinity become silence, and the rest is clamped to 0..1 before scaling: 0.5 gives 64 of
// SDL2_mixer's 128.
int MixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

struct MixerAudio::State {
    struct Playing {
        // Not owned. Update reads through it, so a source must be stopped before it is destroyed.
        const AudioSource* source;
        int channel;
        Mix_Chunk* chunk;
    };

    // Declared first so that it is released last, after the destructor body has closed the mixer.
    SdlSubsystem audio{SDL_INIT_AUDIO};
    bool open = false;
    std::unordered_map<std::string, ChunkHandle> chunks; // a failed load is kept as null
    std::vector<Playing> playing;

    State()
    {
        if (!audio.Ok()) {
            LogLine(std::string("Sound is off: ") + SDL_GetError());
            return;
        }
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            LogLine(std::string("Sound is off: ") + Mix_GetError());
            return;
        }
        open = true;
        Mix_AllocateChannels(CHANNELS);
    }
    ~State()
    {
        if (open) {
            // Channels are halted first because they may still be reading the chunks freed next.
            Mix_HaltChannel(-1);
            chunks.clear(); // chunks go before the device
            Mix_CloseAudio();
        }
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Mix_Chunk* Chunk(const std::string& path)
    {
        if (const auto it = chunks.find(path); it != chunks.end()) {
            return it->second.get();
        }
        ChunkHandle chunk(Mix_LoadWAV(path.c_str()));
        if (!chunk) {
            LogLine("Sound file " + path + " cannot be played: " + Mix_GetError());
        }
        return chunks.emplace(path, std::move(chunk)).first->second.get();
    }

    // Start a chunk on a free channel at a volume; -1 when none is free.
    static int Start(Mix_Chunk* chunk, float volume, int loops)
    {
        const int channel = Mix_GroupAvailable(-1);
        if (channel < 0) {
            return -1;
        }
        // Set before playing, since the channel keeps the volume of the sound it played last.
        Mix_Volume(channel, MixVolume(volume));
        return Mix_PlayChannel(channel, chunk, loops);
    }

    void Stop(const AudioSource& source)
    {
        std::erase_if(playing, [&source](const Playing& p) {
            if (p.source != &source) {
                return false;
            }
            // The channel may have gone to another sound since this clip ended; comparing chunks
            // keeps a different clip from being cut.
            if (Mix_GetChunk(p.channel) == p.chunk) {
                Mix_HaltChannel(p.channel);
            }
            return true;
        });
    }

    void Play(AudioSystem& system, const AudioSource& source)
    {
        // A source has at most one entry, so playing again restarts its clip.
        Stop(source);
        if (Mix_Chunk* chunk = Chunk(system.PathOf(source.clip))) {
            const int channel = Start(chunk, source.EffectiveVolume(), source.loop ? -1 : 0);
            if (channel >= 0) {
                playing.push_back({&source, channel, chunk});
            }
        }
    }

    void OneShot(AudioSystem& system, const std::string& clip, float volume)
    {
        if (Mix_Chunk* chunk = Chunk(system.PathOf(clip))) {
            (void)Start(chunk, volume, 0); // with every channel busy the sound is dropped
        }
    }

    void Update()
    {
        std::erase_if(playing, [](const Playing& p) {
            // Mix_Playing also counts paused channels, so a paused clip keeps its entry. The
            // source is read only while the channel still holds its chunk.
            const bool ours = Mix_Playing(p.channel) != 0 && Mix_GetChunk(p.channel) == p.chunk;
            if (ours && p.source->IsPlaying()) {
                Mix_Volume(p.channel, MixVolume(p.source->EffectiveVolume()));
                return false;
            }
            if (ours) {
                Mix_HaltChannel(p.channel);
            }
            return true;
        });
    }
};

MixerAudio::MixerAudio() : state(std::make_shared<State>()) {}

MixerAudio::~MixerAudio() = default;

bool MixerAudio::Open() const
{
    return state->open;
}

void MixerAudio::Listen(AudioSystem& system)
{
    if (!state->open) {
        return;
    }
    // The sink is called by this same audio system, so it is alive in every call.
    const std::weak_ptr<State> weak = state;
    AudioSystem* owner = &system;
    system.SetSink({
        [weak, owner](const AudioSource& source) {
            if (auto s = weak.lock()) {
                s->Play(*owner, source);
            }
        },
        [weak](const AudioSource& source) {
            if (auto s = weak.lock()) {
                s->Stop(source);
            }
        },
        [weak, owner](const std::string& clip, float volume) {
            if (auto s = weak.lock()) {
                s->OneShot(*owner, clip, volume);
            }
        },
        [weak](bool paused) {
            if (weak.lock()) {
                paused ? Mix_Pause(-1) : Mix_Resume(-1);
            }
        },
    });
}

void MixerAudio::Update()
{
    if (state->open) {
        state->Update();
    }
}

std::size_t MixerAudio::PlayingCount() const
{
    // A clip that has ended still counts until the next Update.
    return state->playing.size();
}

} // namespace engine::sdl
