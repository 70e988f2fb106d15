#pragma once

#include "engine/core/Subsystem.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioSource;
class World;

// The clips and what the sources ask to play. Without a window nothing is
// heard, but every request is recorded; the window backend listens and
// plays them through the mixer.
class AudioSystem final : public Subsystem {
public:
    struct Played {
        std::string clip;
        float volume;  // effective: source volume × scale, 0 when muted
        bool oneShot;
        double time;   // game time of the request
    };
    struct Sink {
        std::function<void(const AudioSource&)> play;      // main clip (re)started
        std::function<void(const AudioSource&)> stop;
        std::function<void(const std::string& clip, float volume)> oneShot;
        std::function<void(bool paused)> pause; // everything holds while the app is in the background
    };

    explicit AudioSystem(World& world);

    // Length of a clip in seconds from its WAV header; 0 for an unknown clip.
    [[nodiscard]] float ClipLength(std::string_view clip);
    [[nodiscard]] std::string PathOf(std::string_view clip) const;
    // Where the sounds live (default: sounds in the assets folder);
    // forgets the lengths read so far.
    void SetSoundDirectory(std::string directory)
    {
        soundDirectory = std::move(directory);
        lengths.clear();
    }

    void SetSink(Sink newSink) { sink = std::move(newSink); }
    // Every play request, oldest first (the latest few thousand are kept).
    [[nodiscard]] const std::vector<Played>& History() const { return history; }
    void ClearHistory() { history.clear(); }
    // Whether everything heard holds because the app is in the background, as a phone does.
    [[nodiscard]] bool Paused() const { return paused; }
    void AppPaused(bool value) override;

    // --- used by AudioSource ---
    void NotifyPlay(const AudioSource& source);
    void NotifyStop(const AudioSource& source);
    void NotifyOneShot(const AudioSource& source, const std::string& clip, float scale);

private:
    void Record(const std::string& clip, float volume, bool oneShot);

    World& world;
    std::string soundDirectory;
    std::unordered_map<std::string, float> lengths;
    std::vector<Played> history;
    Sink sink;
    bool paused = false;
};

} // namespace engine
