#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Vantorel {

// Short effects, one shot at a time and overlapping, with a persisted switch.
class Sound final : public engine::Behaviour<Sound> {
public:
    enum class Button { Default = 0 };
    enum class Others { Goal = 0, Merge, Return, Start, Unswap, Buy, MergeNew, LevelUp };

    static Sound* instance;

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* loopAudioSource = nullptr;
    std::vector<std::string> buttonClips; // by Button
    std::vector<std::string> otherClips;  // by Others

    // Play a button clip once, overlapping what plays (silently when muted).
    void PlayButton(Button type = Button::Default);
    // Set the source's volume (it stays so) and play the effect once.
    void Play(Others type, float volume);
    // The stored "sound_enabled" switch (default on).
    [[nodiscard]] bool IsEnabled() const;
    [[nodiscard]] bool IsMuted() const { return !IsEnabled(); }
    // Store the switch and apply it.
    void SetEnabled(bool enabled);
    // Mute both sources exactly when the sound is switched off.
    void UpdateSetting();

    // Play through the running instance, when there is one.
    static void PlayEffect(Others type, float volume = 1.0f);
    // Play a button clip through the running instance, when there is one.
    static void PlayButtonSound(Button type = Button::Default);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
