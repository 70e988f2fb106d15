#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

// Plays clips. `volume` and `mute` apply to everything it plays, one-shots
// included; a muted source still "plays" (silently), as on the device.
class AudioSource final : public Behaviour<AudioSource> {
public:
    std::string clip; // a clip id in the sounds of the assets folder, without extension
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    // Start the clip from its beginning.
    void Play();
    void Stop();
    // Play a clip once over whatever plays, scaled by volumeScale.
    void PlayOneShot(const std::string& clipId, float volumeScale = 1.0f);
    // The main clip is playing (a finished non-looping clip is not).
    [[nodiscard]] bool IsPlaying() const { return playing; }
    // Seconds into the main clip.
    [[nodiscard]] float PlaybackTime() const { return playbackTime; }
    // What is heard: volume (0 to 1) × scale, 0 when muted.
    [[nodiscard]] float EffectiveVolume(float volumeScale = 1.0f) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    static void DeclareFields(FieldList& fields)
    {
        fields.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("mute", &AudioSource::mute)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Operation("Play", &AudioSource::Play)
            .Operation("Stop", &AudioSource::Stop);
    }

private:
    bool playing = false;
    float playbackTime = 0.0f;
    // The length of measuredClip, kept so that a playing frame need not
    // ask the audio system (a clip's length never changes).
    std::string measuredClip;
    float measuredLength = 0.0f;
};

} // namespace engine
