/*
 * Works out how long clips last and passes on what sources ask to play. Lengths come from walking
 * a WAV file's chunks and are kept by clip id until the sound directory changes. A play or
 * one-shot request first goes into a bounded history, stamped with game time, and then to the sink
 * if that callback is set; stops and app pauses reach the sink without being recorded.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

// A long session plays a sound per lap; old requests go, recent ones stay.
constexpr std::size_t HISTORY_LIMIT = 8192;

// Builds the value byte by byte, lowest first, so the host's byte order does not matter: 44 AC 00
// 00 in hex gives 44100.
std::uint32_t Le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Seconds of sound in a RIFF/WAVE file: the data chunk's bytes over the
// format's bytes per second. Empty with the reason when the file is not one.
float WavLength(const std::string& path, std::string& reason)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "no file " + path;
        return 0.0f;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; clamped to 0, it skips the chunk loop instead of becoming a huge
    // unsigned size.
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE") {
        reason = "not a WAVE file";
        return 0.0f;
    }
    std::uint32_t byteRate = 0;
    std::uint64_t offset = riff.size();
    // Room for a whole chunk header also means body never exceeds fileSize, so the subtraction for
    // the data chunk cannot wrap.
    while (offset + 8 <= fileSize) {
        std::array<unsigned char, 8> header{};
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
            break;
        }
        const std::string_view id(reinterpret_cast<const char*>(header.data()), 4);
        const std::uint64_t size = Le32(header.data() + 4);
        const std::uint64_t body = offset + 8;
        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) {
                reason = "damaged format chunk";
                return 0.0f;
            }
            byteRate = Le32(fmt.data() + 8);
        } else if (id == "data") {
            if (byteRate == 0) {
                reason = "no usable format before the data";
                return 0.0f;
            }
            // A header written before the recording ended may claim more than is there.
            const std::uint64_t present = std::min(size, fileSize - body);
            // For example, 88200 bytes present at 44100 bytes per second last 2 seconds.
            return static_cast<float>(static_cast<double>(present) / byteRate);
        }
        // A chunk of 5 bytes with its body at 20 puts the next header at 26. The sum is 64-bit, so
        // a size near the 32-bit limit cannot wrap and send the walk backwards.
        offset = body + size + (size & 1u); // chunks are padded to even sizes
    }
    reason = "no data chunk";
    return 0.0f;
}

} // namespace

AudioSystem::AudioSystem(World& world_) : world(world_), soundDirectory((AssetFolder() / "sounds").string()) {}

std::string AudioSystem::PathOf(std::string_view clip) const
{
    return soundDirectory + "/" + std::string(clip) + ".wav";
}

float AudioSystem::ClipLength(std::string_view clip)
{
    if (clip.empty()) {
        return 0.0f;
    }
    const std::string key(clip);
    if (const auto it = lengths.find(key); it != lengths.end()) {
        return it->second;
    }
    std::string reason;
    const float length = WavLength(PathOf(clip), reason);
    if (!reason.empty()) {
        LogLine("Sound " + key + ": " + reason);
    }
    // A failed read is stored as 0 too, so a missing clip costs one file access and one log line,
    // not one per request.
    lengths.emplace(key, length);
    return length;
}

void AudioSystem::Record(const std::string& clip, float volume, bool oneShot)
{
    if (history.size() >= HISTORY_LIMIT) {
        // Dropping half at once means the remaining entries are shifted once per 4096 requests,
        // not on each one.
        history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(HISTORY_LIMIT / 2));
    }
    history.push_back({clip, volume, oneShot, world.GetTime().time});
}

void AudioSystem::AppPaused(bool value)
{
    paused = value;
    if (sink.pause) {
        sink.pause(value);
    }
}

void AudioSystem::NotifyPlay(const AudioSource& source)
{
    Record(source.clip, source.EffectiveVolume(), false);
    // Calling an empty std::function throws, hence the test before each sink call.
    if (sink.play) {
        sink.play(source);
    }
}

void AudioSystem::NotifyStop(const AudioSource& source)
{
    if (sink.stop) {
        sink.stop(source);
    }
}

void AudioSystem::NotifyOneShot(const AudioSource& source, const std::string& clip, float scale)
{
    const float volume = source.EffectiveVolume(scale);
    Record(clip, volume, true);
    if (sink.oneShot) {
        sink.oneShot(clip, volume);
    }
}

} // namespace engine
