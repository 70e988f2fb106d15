#include "framework/audio/Music.h"

#include "engine/core/Log.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include <cstddef>

namespace Vantorel {

namespace {

constexpr const char* KEY_MUSIC_ENABLED = "music_enabled";
constexpr float FADE_STEP = 0.2f;
constexpr float FADE_STEP_SECONDS = 0.1f;
constexpr float SILENT_VOLUME = 0.1f;

} // namespace

Music* Music::instance = nullptr;

void Music::Awake()
{
    instance = this;
}

void Music::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void Music::Play(Type type)
{
    if (type == Type::None || audioSource == nullptr) {
        return;
    }
    if (type == currentType && audioSource->IsPlaying()) {
        return;
    }
    StartRoutine(SwitchTo(type));
}

void Music::Play()
{
    Play(currentType);
}

engine::Routine Music::SwitchTo(Type type)
{
    // The source sits on the music object and goes with it, so it outlives the routine.
    // A volume above full (or NaN) is treated as full, so the fade always ends.
    if (!(audioSource->volume <= 1.0f)) {
        audioSource->volume = 1.0f;
    }
    while (audioSource->volume >= SILENT_VOLUME) {
        audioSource->volume -= FADE_STEP;
        co_await engine::WaitSeconds(FADE_STEP_SECONDS);
    }
    StartTrack(type);
}

void Music::StartTrack(Type type)
{
    audioSource->Stop();
    currentType = type;
    const auto index = static_cast<std::size_t>(type);
    if (index < musicClips.size()) {
        audioSource->clip = musicClips[index];
    } else {
        engine::LogLine("Music: no clip for track " + std::to_string(index));
        audioSource->clip.clear();
    }
    if (IsEnabled()) {
        audioSource->Play();
    }
    audioSource->volume = 1.0f;
}

void Music::Stop()
{
    if (audioSource != nullptr) {
        audioSource->Stop();
    }
}

bool Music::IsEnabled() const
{
    return CPlayerPrefs::GetBool(KEY_MUSIC_ENABLED, true);
}

void Music::SetEnabled(bool enabled, bool updateMusic)
{
    CPlayerPrefs::SetBool(KEY_MUSIC_ENABLED, enabled);
    if (updateMusic) {
        UpdateSetting();
    }
}

void Music::UpdateSetting()
{
    if (audioSource == nullptr) {
        return;
    }
    if (!IsEnabled()) {
        audioSource->Stop();
    } else if (currentType != Type::None && !audioSource->IsPlaying()) {
        // A stopped source is silent: fading it out first would only delay
        // the resume the switch promises.
        StartTrack(currentType);
    }
}

void Music::PlayTrack(Type type)
{
    if (instance != nullptr) {
        instance->Play(type);
    }
}

void Music::DeclareFields(engine::FieldList& fields)
{
    fields.Field("audioSource", &Music::audioSource)
        .Field("musicClips", &Music::musicClips)
        .Operation("Stop", &Music::Stop)
        .Operation("UpdateSetting", &Music::UpdateSetting);
}

} // namespace Vantorel
