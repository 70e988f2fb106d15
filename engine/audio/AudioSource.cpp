#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Level(float v)
{
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

} // namespace

float AudioSource::EffectiveVolume(float volumeScale) const
{
    if (mute) {
        return 0.0f;
    }
    return std::min(Level(volume), 1.0f) * Level(volumeScale);
}

void AudioSource::Play()
{
    if (clip.empty()) {
        return;
    }
    playing = true;
    playbackTime = 0.0f;
    GetWorld().Get<AudioSystem>().NotifyPlay(*this);
}

void AudioSource::Stop()
{
    const bool was = playing;
    playing = false;
    playbackTime = 0.0f;
    if (was) {
        GetWorld().Get<AudioSystem>().NotifyStop(*this);
    }
}

void AudioSource::PlayOneShot(const std::string& clipId, float volumeScale)
{
    if (clipId.empty()) {
        return;
    }
    GetWorld().Get<AudioSystem>().NotifyOneShot(*this, clipId, volumeScale);
}

void AudioSource::Awake()
{
    if (playOnAwake) {
        Play();
    }
}

// A clip whose length is unknown (0) ends at once unless it loops.
void AudioSource::Update()
{
    if (!playing) {
        return;
    }
    playbackTime += GetWorld().GetTime().deltaTime;
    if (clip != measuredClip) {
        measuredLength = GetWorld().Get<AudioSystem>().ClipLength(clip);
        measuredClip = clip;
    }
    const float length = measuredLength;
    if (loop) {
        if (length > 0.0f && playbackTime >= length) {
            playbackTime = std::fmod(playbackTime, length);
        }
    } else if (playbackTime >= length) {
        playing = false;
        playbackTime = 0.0f;
    }
}

// The game may count a clip as ended while the mixer still plays its tail;
// leaving play, the source is dropped from the sink in any case, since it
// may be freed next.
void AudioSource::OnDisable()
{
    playing = false;
    playbackTime = 0.0f;
    if (auto* audio = GetWorld().TryGet<AudioSystem>()) {
        audio->NotifyStop(*this);
    }
}

} // namespace engine
