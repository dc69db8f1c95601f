/*
 * Plays constant tones through SoundSystem and reads the outcome from the channels' volumes and
 * positions, the music state and the mixer's count of playing sounds. A channel's volume is the
 * product of the requested volume, the level of its kind and a correction, while the main volume
 * goes to the mixer. Music is held as one current track with a number, a state and a position,
 * which pause, resume, stop and the application's deactivation and activation work on. Plays take
 * effect at once, but a resume or a queued event needs a frame.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "../../support/AppFixture.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/run/ScriptRunner.h"
#include "veskapplib/events/SoundEvent.h"
#include "veskapplib/sound/SoundSystem.h"

using namespace vesk;

namespace {

// One second of a constant level, so a channel's volume can be read from the mix.
std::shared_ptr<rt::Sound> tone(double seconds = 1) {
    return rt::Sound::fromSamples(std::vector<float>(static_cast<size_t>(seconds * rt::Sound::SAMPLE_RATE), 0.5f), 1);
}

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override { registerLists(); }
    // The list sizes set the valid numbers: effects 0 to 2, music 0 and 1, voice 0.
    // NumbersOutsideTheListsAreIgnored asks for the first number past each list.
    void registerLists() {
        SoundList se = {tone(), tone(), tone()};
        SoundList bgm = {tone(10), tone(10)};
        SoundList voice = {tone()};
        SoundSystem::setData(&se, &bgm, &voice);
    }
    // The game's first-launch levels and corrections.
    void gameLevels() {
        SoundSystem::setSeVolume(0.5);
        SoundSystem::setBgmVolume(0.5);
        SoundSystem::setVoiceVolume(0.5);
        // The 0.8 applies to music and the 0.5 to effects. Requested at volume 1, music then plays
        // at 0.5 * 0.8 = 0.4 and an effect at 0.5 * 0.5 = 0.25.
        SoundSystem::setCorrection(1, 0.8, 0.5, 1);
    }
    testsupport::AppFixture app;
};

}  // namespace

TEST_F(SoundSystemTest, ChannelVolumesAreTheProductsOfTheLayers) {
    gameLevels();
    SoundSystem::playSE(0);
    EXPECT_DOUBLE_EQ(SoundSystem::getSEChannel()->volume(), 0.25);
    SoundSystem::playSE(1, 1.5);
    // 1.5 * 0.5 * 0.5: a requested volume above 1 is multiplied in as it is, not cut to 1.
    EXPECT_DOUBLE_EQ(SoundSystem::getSEChannel()->volume(), 0.375);
    SoundSystem::playBGM(1, 0.3);
    // 0.3 * 0.5 * 0.8. The requested 0.3 must be remembered, since the later level of 1 gives 0.3
    // * 1 * 0.8 = 0.24.
    EXPECT_NEAR(SoundSystem::getBGM()->volume(), 0.12, 1e-12);
    SoundSystem::setBgmVolume(1);
    EXPECT_NEAR(SoundSystem::getBGM()->volume(), 0.24, 1e-12) << "a level change reaches the music at once";
    SoundSystem::setMainVolume(0);
    EXPECT_DOUBLE_EQ(app.runtime.audio().mixer().masterVolume(), 0);
    EXPECT_EQ(SoundSystem::BGMState(), SoundSystem::BGM_STATE_PLAYING) << "muting leaves the music running";
}

TEST_F(SoundSystemTest, ALevelChangeReachesOnlyTheLatestEffect) {
    gameLevels();
    SoundSystem::playSE(0);
    auto first = SoundSystem::getSEChannel();
    SoundSystem::playSE(1);
    SoundSystem::setSeVolume(1);
    // The older channel keeps the volume it was started with; the newer one goes to 1 * 0.5 = 0.5.
    EXPECT_DOUBLE_EQ(first->volume(), 0.25);
    EXPECT_DOUBLE_EQ(SoundSystem::getSEChannel()->volume(), 0.5);
    EXPECT_TRUE(first->isPlaying()) << "effects overlap";
}

TEST_F(SoundSystemTest, TheSameTrackIsNotRestartedNorRevolumed) {
    gameLevels();
    SoundSystem::playBGM(0, 1);
    auto channel = SoundSystem::getBGM();
    app.runFrames(10);
    // The track is already current, so the whole call is ignored, its volume too: 0.2 would have
    // given 0.08, but the channel stays at 0.4.
    SoundSystem::playBGM(0, 0.2);
    EXPECT_EQ(SoundSystem::getBGM(), channel);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.4);
    channel->setVolume(0);  // a fade to silence
    // Even at volume 0 the track counts as current, so asking for it again does not bring it back.
    // A caller who has faded the music out needs another number, or a stop first.
    SoundSystem::playBGM(0);
    EXPECT_DOUBLE_EQ(SoundSystem::getBGM()->volume(), 0) << "the same number stays silent";
    SoundSystem::playBGM(1);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(SoundSystem::getBGM()->volume(), 0.4) << "another track starts at its full volume";
}

TEST_F(SoundSystemTest, NumbersOutsideTheListsAreIgnored) {
    SoundSystem::playSE(3);
    SoundSystem::playSE(-1);
    SoundSystem::playVoice(1);
    SoundSystem::playBGM(2);
    EXPECT_EQ(SoundSystem::getSEChannel(), nullptr);
    EXPECT_EQ(SoundSystem::getVoiceChannel(), nullptr);
    // -1 stands for no music, so the refused number 2 has not been recorded as the current track.
    EXPECT_EQ(SoundSystem::playingBGMID(), -1);
}

TEST_F(SoundSystemTest, PauseKeepsThePositionAndResumeQueuesTheRestThenLoopsFromTheOffset) {
    // Starts 2000 ms into the track, which is also where its loop begins. The 30 frames add 1 s,
    // hence the pause near 3000 ms.
    SoundSystem::playBGM(1, 1, 2000);
    SoundSystem::playSE(0);
    app.runFrames(30);
    SoundSystem::pause();
    EXPECT_EQ(SoundSystem::BGMState(), SoundSystem::BGM_STATE_PAUSE);
    EXPECT_NEAR(SoundSystem::bgmPosition(), 3000, 1000.0 / 30 + 1);
    EXPECT_FALSE(SoundSystem::getSEChannel()->isPlaying()) << "everything stops";
    SoundSystem::resume();
    EXPECT_EQ(SoundSystem::BGMState(), SoundSystem::BGM_STATE_PAUSE) << "the request waits for the next frame";
    app.runFrames(1);
    EXPECT_EQ(SoundSystem::BGMState(), SoundSystem::BGM_STATE_PLAYING);
    auto rest = SoundSystem::getBGM();
    EXPECT_NEAR(rest->position(), SoundSystem::bgmPosition() + 1000.0 / 30, 1000.0 / 30 + 1);
    // 7 s are left of the track after the pause at 3 s. The 5 extra frames carry the music about
    // 170 ms into the loop, so its position lies a little above 2000.
    app.runFrames(30 * 7 + 5);  // past the end of the 10 s track
    auto looping = SoundSystem::getBGM();
    EXPECT_NE(looping, rest) << "the rest of the track played once, then it loops from its offset";
    EXPECT_GE(looping->position(), 2000);
    EXPECT_LT(looping->position(), 2500);
}

TEST_F(SoundSystemTest, BackgroundPausesAndResumesTheMusicExceptOnIOS) {
    struct Case {
        const char* manufacturer;
        bool pauses;
    };
    for (const Case c : {Case{"", true}, Case{"Android Linux", true}, Case{"Apple iOS", false}}) {
        rt::DeviceInfo d;
        d.manufacturer = c.manufacturer;
        app.platform.setDevice(d);
        // Without the stop, the second case's playBGM(0) would be ignored as a request for the
        // track that is already current.
        SoundSystem::stop();
        SoundSystem::playBGM(0);
        app.platform.injectInput({rt::InputEvent::Kind::Deactivate});
        app.runFrames(1);
        EXPECT_EQ(SoundSystem::BGMState(), c.pauses ? SoundSystem::BGM_STATE_PAUSE : SoundSystem::BGM_STATE_PLAYING)
            << c.manufacturer;
        EXPECT_EQ(app.runtime.audio().mixer().playingCount(), c.pauses ? 0u : 1u) << c.manufacturer;
        app.platform.injectInput({rt::InputEvent::Kind::Activate});
        // One frame more than for the pause: the activation has to be handled first, and the
        // resume it asks for waits for a delivery pass.
        app.runFrames(2);
        EXPECT_EQ(SoundSystem::BGMState(), SoundSystem::BGM_STATE_PLAYING) << c.manufacturer;
        EXPECT_EQ(app.runtime.audio().mixer().playingCount(), 1u) << c.manufacturer;
    }
}

// The script's `background MS` goes the way a minimised window does: silence while away, and the
// music back from where it stopped.
TEST_F(SoundSystemTest, TheBackgroundScriptCommandSilencesTheGameUntilItReturns) {
    rt::ScriptRunner runner(rt::Script::parse("frames 30\nbackground 60000\nframes 3\n", "away.txt"), 0, std::cerr);
    // The order matters: the wait moves the clock, up to the runner's wake time while the game is
    // away, then act feeds in the script's input, and runFrame handles it in the same round.
    auto frame = [&] {
        app.platform.waitForNextFrame(app.runtime.stage().frameRate(), runner.wakeAtMs());
        runner.act(app.runtime);
        app.runtime.runFrame();
    };
    SoundSystem::playBGM(1, 1, 2000);
    SoundSystem::playSE(0);
    // Uses up the script's first command, so the next frame is the one that brings the
    // deactivation.
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(SoundSystem::BGMState(), SoundSystem::BGM_STATE_PLAYING) << "before the background";
    frame();  // the deactivation
    EXPECT_EQ(SoundSystem::BGMState(), SoundSystem::BGM_STATE_PAUSE);
    EXPECT_EQ(app.runtime.audio().mixer().playingCount(), 0u) << "music and effects are silent in the background";
    const double pausedAt = SoundSystem::bgmPosition();
    EXPECT_NEAR(pausedAt, 3000, 100);
    // The loop below also ends with the script, so music that never came back would fail the
    // checks instead of hanging the test.
    const double away = app.nowMs();
    while (SoundSystem::BGMState() == SoundSystem::BGM_STATE_PAUSE && !runner.finished()) frame();
    EXPECT_GE(app.nowMs() - away, 60000) << "the music stays paused while the game is away";
    EXPECT_EQ(SoundSystem::BGMState(), SoundSystem::BGM_STATE_PLAYING);
    EXPECT_NEAR(SoundSystem::getBGM()->position(), pausedAt, 100) << "from where it stopped, not from the start";
    EXPECT_EQ(app.runtime.audio().mixer().playingCount(), 1u) << "the cut-off effect does not come back";
}

TEST_F(SoundSystemTest, AfterStopAReturnFromTheBackgroundPlaysNothing) {
    rt::DeviceInfo d;
    // A device on which the background does pause the music, so that the return has a resume to
    // attempt.
    d.manufacturer = "Android Linux";
    app.platform.setDevice(d);
    SoundSystem::playBGM(0);
    // The stop has to forget the track as well as silence it, or the activation would find
    // something to resume.
    SoundSystem::stop();
    app.platform.injectInput({rt::InputEvent::Kind::Deactivate});
    app.runFrames(1);
    app.platform.injectInput({rt::InputEvent::Kind::Activate});
    app.runFrames(2);
    EXPECT_EQ(SoundSystem::BGMState(), SoundSystem::BGM_STATE_NONE);
    EXPECT_EQ(app.runtime.audio().mixer().playingCount(), 0u);
}

TEST_F(SoundSystemTest, AMusicFadeWithTheTweenEngineChangesTheChannel) {
    SoundSystem::playBGM(0);
    // The tween changes the channel's own volume under the name "_sound_volume" and leaves
    // SoundSystem's levels alone. The 16 frames after it are about 533 ms, past its 0.5 s.
    app.runtime.tweens().addTween(SoundSystem::getBGM(), {{"_sound_volume", 0.0}}, {0.5, 0, "linear", nullptr});
    app.runFrames(16);
    EXPECT_DOUBLE_EQ(SoundSystem::getBGM()->volume(), 0);
}

TEST_F(SoundSystemTest, QueuedPlayRequestsArePlayedByTheBus) {
    EventManager::instance().queueEvent(std::make_shared<SoundEvent>(SoundEvent::PLAY_SE, 2, 0.5));
    app.runFrames(1);
    // An assertion that ends the test, because the next line dereferences the channel.
    ASSERT_NE(SoundSystem::getSEChannel(), nullptr);
    // This test leaves the levels and corrections as they start, so the product is just the
    // event's own 0.5.
    EXPECT_DOUBLE_EQ(SoundSystem::getSEChannel()->volume(), 0.5);
}
