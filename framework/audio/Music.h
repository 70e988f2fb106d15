#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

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
    void Play();
    void Stop();
    [[nodiscard]] bool IsEnabled() const;
    [[nodiscard]] bool IsMuted() const { return !IsEnabled(); }
    void SetEnabled(bool enabled, bool updateMusic);
    void UpdateSetting();
    [[nodiscard]] Type CurrentType() const { return currentType; }

    // Play through the running instance, when there is one.
    static void PlayTrack(Type type);

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(audioSource); }

private:
    Type currentType = Type::None;
};

} // namespace Vantorel
