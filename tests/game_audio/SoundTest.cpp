/*
 * Checks the sound switch, the volume of effects and the handling of a clip that is not there.
 * Tests play through the title scene's Sound component and read the audio system's history, which
 * records muted requests too, with a volume of zero.
 */
#include "AudioTestWorld.h"

#include "framework/scene/GameMaster.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {

using Vantorel::Sound;

class SoundTest : public AudioTest {
protected:
    SoundTest() { EnterTitle(); }

    [[nodiscard]] bool BothMuted() { return TheSound().audioSource->mute && TheSound().loopAudioSource->mute; }
};

TEST_F(SoundTest, SwitchingOffMutesBothSourcesAndSurvivesARestart)
{
    ASSERT_FALSE(TheSound().audioSource->mute);
    Click("SoundToggle");
    ASSERT_FALSE(Audio().History().empty());
    EXPECT_EQ(Audio().History().front().clip, "button_click");
    EXPECT_GT(Audio().History().front().volume, 0.0f) << "the click sounds before the switch applies";
    EXPECT_TRUE(BothMuted());
    EXPECT_EQ(SpriteOf("SoundToggle"), "button_sound_off");

    Sound::PlayEffect(Sound::Others::Buy);
    EXPECT_EQ(LastPlayed().clip, "buy") << "effects still play";
    EXPECT_FLOAT_EQ(LastPlayed().volume, 0.0f) << "silently";

    // A restart: the store is reopened and the run-long objects made anew.
    Reopen();
    // The root object outlives scene loads, so it is destroyed by hand; EnterTitle then makes a
    // new one, which has to read the switch from the reopened store.
    world().Destroy(Vantorel::GameMaster::instance->Object());
    Frame();
    EnterTitle();
    EXPECT_FALSE(TheSound().IsEnabled());
    EXPECT_TRUE(BothMuted());
    EXPECT_EQ(SpriteOf("SoundToggle"), "button_sound_off");
}

TEST_F(SoundTest, AnEffectsVolumeStaysForLaterClicks)
{
    TheSound().Play(Sound::Others::MergeNew, 0.5f);
    EXPECT_EQ(LastPlayed().clip, "merge_new");
    EXPECT_FLOAT_EQ(LastPlayed().volume, 0.5f);
    // Played without a volume of its own, so it takes the 0.5 left by the effect before it.
    Sound::PlayButtonSound();
    EXPECT_EQ(LastPlayed().clip, "button_click");
    EXPECT_FLOAT_EQ(LastPlayed().volume, 0.5f);
}

TEST_F(SoundTest, AnEffectWithoutAClipIsLoggedAndNotPlayed)
{
    // Leaves clips 0 and 1, so LevelUp's place is past the end of the list.
    TheSound().otherClips.resize(2);
    Audio().ClearHistory();
    engine::PlatformLog().Clear();
    Sound::PlayEffect(Sound::Others::LevelUp);
    EXPECT_TRUE(Audio().History().empty());
    const auto& lines = engine::PlatformLog().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Sound") != std::string::npos; }));
}

} // namespace
