/*
 * Switches the shared AudioEngine between playing, paused and stopped and reads the states back,
 * for the one background music and for effects known by the number playEffect returns. Music and
 * effects are controlled apart, and a call that doesn't fit the current state changes nothing. The
 * engine is shared, so it is ended after each test.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

using engine::AudioEngine;

namespace {

struct AudioEngineTest : ::testing::Test {
    // Without this, volumes and effects would carry over into the next test.
    void TearDown() override { AudioEngine::end(); }
};

TEST_F(AudioEngineTest, MusicPausesAndResumesOnlyFromTheMatchingState) {
    AudioEngine* audio = AudioEngine::sharedEngine();
    audio->resumeBackgroundMusic(); // nothing to resume
    EXPECT_EQ(audio->getBackgroundMusicState(), AudioEngine::kStopped);
    audio->playBackgroundMusic("bgm.ogg", true);
    audio->pauseBackgroundMusic();
    EXPECT_EQ(audio->getBackgroundMusicState(), AudioEngine::kPaused);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    audio->pauseBackgroundMusic(); // nothing to pause
    EXPECT_EQ(audio->getBackgroundMusicState(), AudioEngine::kStopped);
    // Stopping keeps the path of the last music.
    EXPECT_EQ(audio->getBackgroundMusicPath(), "bgm.ogg");
}

TEST_F(AudioEngineTest, BackgroundAndForegroundLeaveEffectsPausedUntilResumedThemselves) {
    AudioEngine* audio = AudioEngine::sharedEngine();
    audio->playBackgroundMusic("bgm.ogg", true);
    unsigned loop = audio->playEffect("wind.ogg", true);
    unsigned shot = audio->playEffect("coin.ogg");
    // Entering the background pauses music and effects; returning resumes the music only.
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Resuming the music must not wake the effects; they need resumeAllEffects.
    EXPECT_EQ(audio->getEffectState(loop), AudioEngine::kPaused);
    EXPECT_EQ(audio->getEffectState(shot), AudioEngine::kPaused);
    audio->resumeAllEffects();
    // Looped and one-shot effects both resume, hence 2.
    EXPECT_EQ(audio->countEffects(AudioEngine::kPlaying), 2u);
    audio->stopEffect(loop);
    EXPECT_EQ(audio->getEffectState(loop), AudioEngine::kStopped);
    audio->stopAllEffects();
    EXPECT_EQ(audio->countEffects(AudioEngine::kPlaying), 0u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndOldOneShotsAreForgotten) {
    AudioEngine* audio = AudioEngine::sharedEngine();
    audio->setBackgroundMusicVolume(1.5f);
    audio->setEffectsVolume(-1);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    unsigned loop = audio->playEffect("wind.ogg", true);
    unsigned first = audio->playEffect("coin.ogg");
    // With first, this makes one more than the limit, so the oldest one-shot is dropped and
    // reports kStopped.
    for (std::size_t i = 0; i < AudioEngine::kMaxOneShotEffects; ++i) audio->playEffect("coin.ogg");
    EXPECT_EQ(audio->getEffectState(first), AudioEngine::kStopped);
    EXPECT_EQ(audio->getEffectState(loop), AudioEngine::kPlaying);
    // The looped effect doesn't count toward the limit: the full number of one-shots plus that
    // loop.
    EXPECT_EQ(audio->countEffects(AudioEngine::kPlaying), AudioEngine::kMaxOneShotEffects + 1);
}

} // namespace
