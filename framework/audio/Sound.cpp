/*
 * Plays one-shot effects and button sounds from clip lists indexed by enum value, and keeps a
 * stored on/off switch. The static calls forward to the instance that Awake registers and do
 * nothing without one. The switch acts by muting the sources, not by skipping playback, so the
 * play methods do not test it.
 */
#include "framework/audio/Sound.h"

#include "engine/core/Log.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include <cstddef>

namespace Vantorel {

namespace {

constexpr const char* KEY_SOUND_ENABLED = "sound_enabled";

// The clip of an enum value, or nullptr (and a log line) when the scene
// authored too few clips.
template <class E>
const std::string* ClipOf(const std::vector<std::string>& clips, E type, const char* what)
{
    // A negative value would become a huge index here, so the single check below covers both ends.
    const auto index = static_cast<std::size_t>(type);
    if (index >= clips.size()) {
        engine::LogLine(std::string("Sound: no ") + what + " clip " + std::to_string(index));
        return nullptr;
    }
    return &clips[index];
}

} // namespace

Sound* Sound::instance = nullptr;

void Sound::Awake()
{
    instance = this;
}

void Sound::Start()
{
    // Brings the sources in line with the stored switch before the player touches it.
    UpdateSetting();
}

void Sound::OnDestroy()
{
    // A newer Sound may have registered itself since; its pointer must survive this one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void Sound::PlayButton(Button type)
{
    const std::string* clip = ClipOf(buttonClips, type, "button");
    if (audioSource != nullptr && clip != nullptr) {
        audioSource->PlayOneShot(*clip);
    }
}

void Sound::Play(Others type, float volume)
{
    const std::string* clip = ClipOf(otherClips, type, "effect");
    if (audioSource == nullptr || clip == nullptr) {
        return;
    }
    // PlayButton shares this source and sets no volume of its own.
    audioSource->volume = volume;
    audioSource->PlayOneShot(*clip);
}

bool Sound::IsEnabled() const
{
    return CPlayerPrefs::GetBool(KEY_SOUND_ENABLED, true);
}

void Sound::SetEnabled(bool enabled)
{
    // Stored first, because UpdateSetting reads the switch back through IsMuted.
    CPlayerPrefs::SetBool(KEY_SOUND_ENABLED, enabled);
    UpdateSetting();
}

void Sound::UpdateSetting()
{
    const bool muted = IsMuted();
    if (audioSource != nullptr) {
        audioSource->mute = muted;
    }
    if (loopAudioSource != nullptr) {
        loopAudioSource->mute = muted;
    }
}

void Sound::PlayEffect(Others type, float volume)
{
    if (instance != nullptr) {
        instance->Play(type, volume);
    }
}

void Sound::PlayButtonSound(Button type)
{
    if (instance != nullptr) {
        instance->PlayButton(type);
    }
}

void Sound::DeclareFields(engine::FieldList& fields)
{
    fields.Field("audioSource", &Sound::audioSource)
        .Field("loopAudioSource", &Sound::loopAudioSource)
        .Field("buttonClips", &Sound::buttonClips)
        .Field("otherClips", &Sound::otherClips)
        .Operation("UpdateSetting", &Sound::UpdateSetting);
}

} // namespace Vantorel
