/*
 * Follows the music through its start, a switch of tracks and the on/off toggle. A switch lowers
 * the volume by 0.2 every 0.1 seconds and starts the new clip one step after silence, so the tests
 * advance time in those steps and read the audio source after them. MusicTest enters the title
 * scene; PlayingMusicTest also waits until its track is playing.
 */
#include "AudioTestWorld.h"

#include "game/state/prefs/CPlayerPrefs.h"

namespace {

using Vantorel::Music;

// Taking 0.2 away repeatedly in floats does not land exactly on 0.6 or 0.0.
constexpr float VOLUME_TOLERANCE = 1e-5f;

class MusicTest : public AudioTest {
protected:
    MusicTest() { EnterTitle(); }
};

TEST_F(MusicTest, TheFirstTrackStartsOnceAFullSourceHasTakenItsFadeSteps)
{
    // The source begins at full volume and so goes through the fade although nothing plays: five
    // steps from 1.0 to 0 take about half a second, which 0.45 and 0.55 enclose.
    Advance(0.45);
    EXPECT_FALSE(MusicSource().IsPlaying());
    EXPECT_EQ(TheMusic().CurrentType(), Music::Type::None);
    Advance(0.1);
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_EQ(TheMusic().CurrentType(), Music::Type::MainMusic);
    EXPECT_EQ(MusicSource().clip, "music_main");
    EXPECT_FLOAT_EQ(MusicSource().volume, 1.0f);
}

// The title scene's track is playing.
class PlayingMusicTest : public MusicTest {
protected:
    PlayingMusicTest() { Advance(0.6); }
};

TEST_F(PlayingMusicTest, ASwitchFadesOutInFiveStepsThenStartsTheNewTrackAtFullVolume)
{
    TheMusic().Play(Music::Type::SpeedX2);
    EXPECT_NEAR(MusicSource().volume, 0.8f, VOLUME_TOLERANCE) << "the first step is taken at once";
    for (const float expected : {0.6f, 0.4f, 0.2f, 0.0f}) {
        Advance(0.1);
        EXPECT_NEAR(MusicSource().volume, expected, VOLUME_TOLERANCE);
        EXPECT_EQ(TheMusic().CurrentType(), Music::Type::MainMusic) << "the old track plays on while it fades";
        EXPECT_EQ(MusicSource().clip, "music_main");
    }
    // Asking for the old track meanwhile does not stop the switch.
    TheMusic().Play(Music::Type::MainMusic);

    // The sixth step: the volume reached 0.0 on the fifth, and the clip changes one step later.
    Advance(0.1);
    EXPECT_EQ(TheMusic().CurrentType(), Music::Type::SpeedX2);
    EXPECT_EQ(MusicSource().clip, "music_speed");
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_FLOAT_EQ(MusicSource().volume, 1.0f) << "no fade-in";
}

TEST_F(PlayingMusicTest, RequestsThatChangeNothing)
{
    const struct {
        const char* name;
        Music::Type request;
    } cases[] = {{"the track already playing", Music::Type::MainMusic}, {"no music", Music::Type::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = MusicSource().PlaybackTime();
        Audio().ClearHistory();
        TheMusic().Play(c.request);
        // 0.6 seconds is longer than a whole switch, so one started by mistake would be over and
        // visible.
        Advance(0.6);
        EXPECT_EQ(TheMusic().CurrentType(), Music::Type::MainMusic);
        EXPECT_FLOAT_EQ(MusicSource().volume, 1.0f);
        EXPECT_GT(MusicSource().PlaybackTime(), before) << "the track runs on without a restart";
        EXPECT_TRUE(Audio().History().empty());
    }
}

TEST_F(PlayingMusicTest, TheToggleStopsAndRestartsAtOnce)
{
    ASSERT_TRUE(MusicSource().IsPlaying());
    Click("MusicToggle");
    EXPECT_FALSE(MusicSource().IsPlaying()) << "stopped at once";
    // The default is true, so false can come from the store alone; the check after the second
    // click reverses this.
    EXPECT_FALSE(Vantorel::CPlayerPrefs::GetBool("music_enabled", true));
    EXPECT_EQ(SpriteOf("MusicToggle"), "button_music_off");

    // While off, a switch still happens, silently.
    Music::PlayTrack(Music::Type::SpeedX2);
    Advance(0.6);
    EXPECT_EQ(TheMusic().CurrentType(), Music::Type::SpeedX2);
    EXPECT_FALSE(MusicSource().IsPlaying());

    Click("MusicToggle");
    EXPECT_TRUE(MusicSource().IsPlaying()) << "restarted at once";
    EXPECT_EQ(MusicSource().clip, "music_speed") << "the track chosen while off";
    EXPECT_FLOAT_EQ(MusicSource().PlaybackTime(), 0.0f) << "from its beginning";
    EXPECT_TRUE(Vantorel::CPlayerPrefs::GetBool("music_enabled", false));
    EXPECT_EQ(SpriteOf("MusicToggle"), "button_music_on");
}

} // namespace
