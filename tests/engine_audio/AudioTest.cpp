/*
 * Checks sound playback without a sound device: the tests write small silent WAVE files, start
 * them on a source and read back the history, the playback time and the calls made to a sink. Clip
 * lengths come from those files, and the world's frames move playback on, so a clip ends only as
 * frames run. The fixture sets up the files, the sound directory and one source for each test.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Lowest byte first, as WAVE files need whatever the machine's own order: 8000 is 0x1F40 and
// becomes 40 1F 00 00.
void Put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

void Put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A 16-bit mono WAVE file of `seconds` at 8 kHz; `claimed` overrides the
// data size in the header, `extraChunk` puts an odd-sized chunk before it.
std::string Wav(double seconds, bool extraChunk = false, std::uint32_t claimed = 0)
{
    // Whole samples are counted first and then doubled, so the size stays even: 0.25 s gives 2000
    // samples and 4000 bytes.
    const auto bytes = static_cast<std::uint32_t>(seconds * 8000.0) * 2u;
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, 16);
    Put16(body, 1);     // PCM
    Put16(body, 1);     // mono
    Put32(body, 8000);  // samples per second
    Put32(body, 16000); // bytes per second
    // Bytes per sample frame, then bits per sample.
    Put16(body, 2);
    Put16(body, 16);
    if (extraChunk) {
        body += "LIST";
        // The size says 3 and leaves out the padding byte, as the format demands. A reader that
        // skips just 3 bytes lands on the padding and misses the data chunk.
        Put32(body, 3);
        body += "abc";
        body.push_back('\0'); // padding to an even size
    }
    body += "data";
    Put32(body, claimed != 0 ? claimed : bytes);
    body.append(bytes, '\0');
    std::string file = "RIFF";
    // Counts from "WAVE" on, without the 8 bytes of "RIFF" and this size itself.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

class Audio : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlatformLog().SetEchoToStderr(false);
        std::filesystem::create_directories(dir);
        Write("click", Wav(0.25));
        Write("lap", Wav(0.5, true));
        system.SetSoundDirectory(dir.string());
        source = &world.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& clip, const std::string& bytes) const
    {
        // Binary mode keeps bytes from being translated, and the temporary stream closes at the
        // end of the statement, so the file is complete before it is read.
        std::ofstream(dir / (clip + ".wav"), std::ios::binary) << bytes;
    }
    void Run(double seconds) { world.Advance(seconds, 100); }

    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("skyfleet-audio-" + std::to_string(::getpid()));
    engine::World world;
    // Must stay below world, since members are initialised in the order they are declared.
    engine::AudioSystem& system = world.Get<engine::AudioSystem>();
    engine::AudioSource* source = nullptr;
};

// A data size beyond the end of the file is cut to the bytes really there, and a file that cannot
// be read as a wave has length 0.
TEST_F(Audio, ClipLengthsComeFromTheWaveHeader)
{
    struct Case {
        const char* clip;
        std::string bytes;
        float length;
    };
    const std::string good = Wav(0.75);
    const Case cases[] = {
        {"plain", good, 0.75f},
        {"odd chunk before the data", Wav(1.0, true), 1.0f},
        {"claims more than it holds", Wav(0.5, false, 0x7FFFFFFF), 0.5f},
        {"cut inside the header", good.substr(0, 30), 0.0f},
        {"not a wave", std::string("RIFF\x10\0\0\0AVI LIST", 16), 0.0f},
        {"empty", "", 0.0f},
    };
    for (const auto& c : cases) {
        Write(c.clip, c.bytes);
        EXPECT_NEAR(system.ClipLength(c.clip), c.length, 1e-4f) << c.clip;
    }
    const auto& log = engine::PlatformLog().Lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Sound not a wave: not a WAVE file"), log.end());
    EXPECT_EQ(system.ClipLength("missing"), 0.0f);
    EXPECT_EQ(system.PathOf("goal"), (dir / "goal.wav").string());
}

TEST_F(Audio, OneShotsAreRecordedWithTheirEffectiveVolume)
{
    world.Frame(0.5);
    source->volume = 0.8f;
    source->PlayOneShot("click", 0.5f);
    source->PlayOneShot("lap");
    source->volume = 7.0f; // a source is never louder than full
    source->PlayOneShot("click");

    const auto& history = system.History();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].clip, "click");
    EXPECT_FLOAT_EQ(history[0].volume, 0.4f);
    EXPECT_TRUE(history[0].oneShot);
    EXPECT_DOUBLE_EQ(history[0].time, 0.5);
    EXPECT_FLOAT_EQ(history[1].volume, 0.8f);
    EXPECT_FLOAT_EQ(history[2].volume, 1.0f);
    EXPECT_FALSE(source->IsPlaying()) << "one-shots are not the main clip";
}

// Muting sets the volume to 0 but still starts and records the sound, so unmuting later finds the
// clip running.
TEST_F(Audio, AMutedSourcePlaysSilently)
{
    source->mute = true;
    source->clip = "lap";
    source->Play();
    source->PlayOneShot("click", 1.0f);
    ASSERT_EQ(system.History().size(), 2u);
    EXPECT_EQ(system.History()[0].volume, 0.0f);
    EXPECT_FALSE(system.History()[0].oneShot);
    EXPECT_EQ(system.History()[1].volume, 0.0f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(Audio, AClipThatDoesNotLoopStopsAfterItsLength)
{
    source->clip = "lap";
    source->Play();
    Run(0.3);
    EXPECT_TRUE(source->IsPlaying());
    // The tolerance is slightly more than one step of 0.01 s.
    EXPECT_NEAR(source->PlaybackTime(), 0.3f, 0.011f);
    // 0.55 s in all, past the 0.5 s clip.
    Run(0.25);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0.0f);

    source->clip = "missing";
    source->Play();
    Run(0.02);
    EXPECT_FALSE(source->IsPlaying()) << "an unknown clip ends at once";
}

// The source keeps its clip's length; a clip changed while it plays counts.
TEST_F(Audio, AClipChangedWhilePlayingEndsAtTheNewClipsLength)
{
    source->clip = "lap";
    source->Play();
    Run(0.1);
    source->clip = "click";
    Run(0.2);
    EXPECT_FALSE(source->IsPlaying()) << "0.3 s is past the 0.25 s click";
    source->clip = "lap";
    source->Play();
    // Had the 0.25 s of the click been kept, the lap would have ended by now.
    Run(0.3);
    EXPECT_TRUE(source->IsPlaying()) << "and back to the 0.5 s lap";
}

TEST_F(Audio, ALoopingClipGoesOnAndWrapsItsTime)
{
    source->clip = "click";
    source->loop = true;
    source->Play();
    // Four loops of 0.25 s and about 0.1 s of the fifth.
    Run(1.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GE(source->PlaybackTime(), 0.0f);
    EXPECT_LT(source->PlaybackTime(), 0.25f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, TheSinkHearsPlaysStopsAndOneShots)
{
    std::vector<std::string> heard;
    system.SetSink({[&heard](const engine::AudioSource& s) { heard.push_back("play " + s.clip); },
                    [&heard](const engine::AudioSource& s) { heard.push_back("stop " + s.clip); },
                    [&heard](const std::string& clip, float volume) {
                        // Cut to four characters, because to_string writes 0.5 as 0.500000.
                        heard.push_back("once " + clip + " " + std::to_string(volume).substr(0, 4));
                    },
                    nullptr});
    source->clip = "lap";
    source->loop = true;
    source->Play();
    source->PlayOneShot("click", 0.5f);
    source->Object().SetActive(false); // a disabled source goes quiet
    source->Stop();                    // already stopped: nothing more

    auto& music = world.CreateObject("Music");
    music.SetActive(false);
    auto& awake = music.AddComponent<engine::AudioSource>();
    awake.clip = "click";
    // Set while the object is off, so that playback starts at SetActive(true) with the clip
    // already chosen.
    awake.playOnAwake = true;
    music.SetActive(true);
    world.Destroy(music);
    // No time passes in this frame, so the last stop comes from the destruction and not from the
    // clip running out.
    world.Frame(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"play lap", "once click 0.50", "stop lap", "play click", "stop click"}));
}

} // namespace
