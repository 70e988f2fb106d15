#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Vantorel {

// One background track at a time; switching fades the old one out in five
// steps of 0.1 s. Persisted on/off switch.
class Music final : public engine::Behaviour<Music> {
public:
    enum class Type { None = 0, MainMusic = 1, SpeedX2 = 2 };

    static Music* instance;

    engine::AudioSource* audioSource = nullptr;
    std::vector<std::string> musicClips; // by Type; entry 0 is not played

    // Switch to a track (None and the track already playing change nothing).
    void Play(Type type);
    // Play the current track again (restarts it when it is not playing).
    void Play();
    // Stop the source at once.
    void Stop();
    // The stored "music_enabled" switch (default on).
    [[nodiscard]] bool IsEnabled() const;
    [[nodiscard]] bool IsMuted() const { return !IsEnabled(); }
    // Store the switch; apply it at once only when updateMusic.
    void SetEnabled(bool enabled, bool updateMusic);
    // Apply the stored switch: stop at once, or restart the current track at
    // once when it is not playing.
    void UpdateSetting();
    // The track playing or last chosen; changes only when a switch completes.
    [[nodiscard]] Type CurrentType() const { return currentType; }

    // Play through the running instance, when there is one.
    static void PlayTrack(Type type);

    void Awake() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    // Fade the old track out in steps, then start the new one at full volume.
    engine::Routine SwitchTo(Type type);
    // Make the track current and start it (if enabled) at full volume.
    void StartTrack(Type type);

    Type currentType = Type::None;
};

} // namespace Vantorel
