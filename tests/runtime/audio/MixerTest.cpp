/*
 * Steps a Mixer by hand: play() starts a sound, mix() fills interleaved stereo output, and the
 * result is compared with sample values worked out in the test. Time moves only by the frames
 * asked of mix(), 441 of them being 10 ms. A sound that runs out inside mix() stops playing at
 * once, but SOUND_COMPLETE reaches its listeners only at a later deliverEndNotices(). The last
 * test swaps this single-threaded stepping for a second thread that mixes while the first one
 * plays, stops and delivers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../support/WavFile.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"

namespace rt {
namespace {

// Sample values are multiples of 1/32768 and gains powers of two, so every mixed value is
// exact in 16-bit storage and float arithmetic.
std::shared_ptr<Sound> constant(float left, float right, int frames) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(left);
        samples.push_back(right);
    }
    return Sound::fromSamples(samples);
}

// Frame i holds i/32768 on the left and -i/32768 on the right: a mixed value tells which
// frame of the sound was read.
std::shared_ptr<Sound> ramp(int frames) {
    std::vector<float> samples;
    // Stays exact only up to 32768 frames, because 32767/32768 is the largest positive 16-bit
    // sample.
    for (int i = 0; i < frames; ++i) samples.insert(samples.end(), {i / 32768.0f, -i / 32768.0f});
    return Sound::fromSamples(samples);
}

// Undoes ramp(): a left sample of 2205/32768 gives 2205. This holds only for a single ramp at
// volume 1 and master volume 1, since another gain or channel would change the number. Silence
// also reads as 0, just like frame 0.
int frameIndexAt(const std::vector<float>& out, int frame) { return static_cast<int>(out[2 * frame] * 32768.0f); }

class MixerTest : public ::testing::Test {
protected:
    std::vector<float> mix(int frames) {
        // 99 lies outside the clipped range of -1 to 1, so a sample that mix() failed to write
        // shows up in the comparison.
        std::vector<float> out(2 * frames, 99.0f);
        mixer.mix(out.data(), frames);
        return out;
    }
    // Counts SOUND_COMPLETE on the channel.
    void count(const std::shared_ptr<SoundChannel>& channel, int& completes) {
        // The listener keeps a reference, so the caller's counter must outlive the last
        // deliverEndNotices() that can reach this channel.
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, Listener([&completes](Event&) { ++completes; }));
    }

    // GoogleTest builds a new fixture for each test, so channels and master volume never carry
    // over from one to the next.
    Mixer mixer;
};

// While both sounds play, left is (0.25 + 0.5) * 0.5 = 0.375 and right is (-0.125 + 1.0) * 0.5 =
// 0.4375. Once the shorter one ends, 0.125 and -0.0625 remain. The second channel's volume of 2
// shows that a channel may amplify.
TEST_F(MixerTest, SumsChannelsTimesTheirVolumesTimesMaster) {
    mixer.play(constant(0.5f, -0.25f, 8), 0, 0, 0.5);
    mixer.play(constant(0.25f, 0.5f, 4), 0, 0, 2.0);
    mixer.setMasterVolume(0.5);
    const std::vector<float> out = mix(6);
    for (int f = 0; f < 4; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], (0.5f * 0.5f + 0.25f * 2.0f) * 0.5f) << "left, frame " << f;
        EXPECT_FLOAT_EQ(out[2 * f + 1], (-0.25f * 0.5f + 0.5f * 2.0f) * 0.5f) << "right, frame " << f;
    }
    for (int f = 4; f < 6; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], 0.5f * 0.5f * 0.5f) << "the shorter sound ended at frame 4";
        EXPECT_FLOAT_EQ(out[2 * f + 1], -0.25f * 0.5f * 0.5f);
    }
}

TEST_F(MixerTest, WritesSilenceWithNothingPlaying) {
    for (float v : mix(16)) EXPECT_EQ(v, 0.0f);
}

// The third case fixes the order of steps: 0.75 + 0.75 = 1.5, halved to 0.75. Clipping before the
// master volume would give 1 * 0.5 = 0.5 instead.
TEST_F(MixerTest, ClipsTheSumAfterMasterVolume) {
    struct Case {
        float a, b;
        double master;
        float expected;
        const char* why;
    };
    const Case cases[] = {
        {0.75f, 0.75f, 1, 1.0f, "two loud channels clip at 1"},
        {-0.75f, -0.75f, 1, -1.0f, "and at -1"},
        {0.75f, 0.75f, 0.5, 0.75f, "a master volume that brings the sum back in range keeps it"},
        {0.375f, 0.25f, 2, 1.0f, "a master volume above 1 clips too"},
        {0.5f, 0.4375f, 1, 0.9375f, "just inside the range passes unchanged"},
    };
    for (const Case& c : cases) {
        mixer.play(constant(c.a, c.a, 2));
        mixer.play(constant(c.b, c.b, 2));
        mixer.setMasterVolume(c.master);
        // Takes both frames of both sounds, so they have ended before the next case adds its own
        // to the same mixer.
        const std::vector<float> out = mix(2);
        // Index 0 is the left side of the first frame and index 3 the right side of the second, so
        // two checks cover both sides and both frames.
        EXPECT_FLOAT_EQ(out[0], c.expected) << c.why;
        EXPECT_FLOAT_EQ(out[3], c.expected) << c.why;
    }
}

TEST_F(MixerTest, VolumesBelowZeroAreSilence) {
    // A negative volume is accepted and held as 0, whereas a negative start or loop count throws.
    auto channel = mixer.play(constant(0.5f, 0.5f, 4), 0, 0, -1);
    EXPECT_EQ(channel->volume(), 0);
    mixer.setMasterVolume(-2);
    EXPECT_EQ(mixer.masterVolume(), 0);
    // With the channel audible again, only the clamped master volume can explain the silence.
    channel->setVolume(1);
    EXPECT_EQ(mix(1)[0], 0.0f);
}

TEST_F(MixerTest, StartsAtTheOffsetAndReportsIt) {
    auto channel = mixer.play(ramp(4410), 50);  // 50 ms = frame 2205
    EXPECT_DOUBLE_EQ(channel->position(), 50);
    const std::vector<float> out = mix(441);
    EXPECT_EQ(frameIndexAt(out, 0), 2205);
    // The buffer is read without gaps: 2205 + 440 = 2645. Its 441 frames last 10 ms, which takes
    // the position from 50 to 60.
    EXPECT_EQ(frameIndexAt(out, 440), 2645);
    EXPECT_FLOAT_EQ(out[1], -2205 / 32768.0f);
    EXPECT_DOUBLE_EQ(channel->position(), 60);
}

// The loops restart from the start offset, not from the top of the sound, and the single end
// notice waits for the main thread.
TEST_F(MixerTest, LoopsFromTheOffsetThenEndsWithOneNotice) {
    // A loop count of 2 means two repeats after the first pass, so three passes of 4410 - 2205 =
    // 2205 frames each.
    auto channel = mixer.play(ramp(4410), 50, 2);
    int completes = 0;
    count(channel, completes);
    std::vector<int> firstFrames;
    for (int pass = 0; pass < 3; ++pass) {
        // One buffer is exactly one pass, so the jump back falls on the buffer's edge. The
        // position must already be 50 when mix() returns, not only once the next buffer is asked
        // for.
        const std::vector<float> out = mix(2205);
        firstFrames.push_back(frameIndexAt(out, 0));
        EXPECT_EQ(frameIndexAt(out, 2204), 4409) << "pass " << pass;
        mixer.deliverEndNotices();
        if (pass < 2) {
            EXPECT_DOUBLE_EQ(channel->position(), 50) << "back at the offset after loop " << pass + 1;
            EXPECT_EQ(completes, 0);
        }
    }
    EXPECT_EQ(firstFrames, (std::vector<int>{2205, 2205, 2205}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 100) << "an ended channel keeps its last position";
    EXPECT_EQ(mixer.playingCount(), 0u);
    EXPECT_EQ(mix(4)[0], 0.0f);
    mixer.deliverEndNotices();
    EXPECT_EQ(completes, 1) << "one notice only";
}

TEST_F(MixerTest, LoopSeamIsInsideOneBuffer) {
    // Two passes of 10 frames fill output frames 0 to 19 of 25. Frame 10 reading 0 could be
    // silence as well, so it is frame 19 reading 9 that proves the second pass sounded.
    auto channel = mixer.play(ramp(10), 0, 1);
    const std::vector<float> out = mix(25);
    EXPECT_EQ(frameIndexAt(out, 9), 9);
    EXPECT_EQ(frameIndexAt(out, 10), 0);
    EXPECT_EQ(frameIndexAt(out, 19), 9);
    EXPECT_EQ(out[2 * 20], 0.0f) << "silence after the last loop";
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(MixerTest, NoticeWaitsForTheMainThread) {
    auto channel = mixer.play(constant(0.5f, 0.5f, 10));
    int completes = 0;
    count(channel, completes);
    mix(20);
    // isPlaying() can be false before the listener has run, so code must not take it to mean that
    // the notice was delivered.
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(completes, 0) << "mix() runs on the audio thread: it only queues the notice";
    mixer.deliverEndNotices();
    EXPECT_EQ(completes, 1);
}

TEST_F(MixerTest, OffsetAtOrPastTheEndEndsAtOnceEvenWithLoops) {
    // 4410 frames last 100 ms, so the first start leaves no frame to play and the second is cut
    // back to 100. With nothing to repeat, the huge loop count must not keep the channel alive.
    for (double startMs : {100.0, 5000.0}) {
        auto channel = mixer.play(constant(0.5f, 0.5f, 4410), startMs, std::numeric_limits<int>::max());
        int completes = 0;
        count(channel, completes);
        EXPECT_DOUBLE_EQ(channel->position(), 100) << startMs;
        EXPECT_EQ(mix(8)[0], 0.0f);
        mixer.deliverEndNotices();
        EXPECT_EQ(completes, 1) << startMs;
    }
}

TEST_F(MixerTest, StopGivesNoNotice) {
    auto channel = mixer.play(constant(0.5f, 0.5f, 4410));
    int completes = 0;
    count(channel, completes);
    mix(441);
    channel->stop();
    EXPECT_EQ(mix(1)[0], 0.0f);
    // Far more than the 3969 frames that were left, so a stopped channel that still advanced would
    // reach its end and queue a notice.
    mix(8820);
    mixer.deliverEndNotices();
    EXPECT_EQ(completes, 0);
    EXPECT_DOUBLE_EQ(channel->position(), 10) << "a stopped channel keeps where it stopped";
    EXPECT_EQ(mixer.playingCount(), 0u);
}

// The sound ended on the audio thread, but the game stopped it before the frame delivered
// the notice: the game must not hear of an end after its own stop.
TEST_F(MixerTest, StopBeforeDeliveryDropsAPendingNotice) {
    auto channel = mixer.play(constant(0.5f, 0.5f, 10));
    int completes = 0;
    count(channel, completes);
    mix(20);
    channel->stop();
    mixer.deliverEndNotices();
    EXPECT_EQ(completes, 0);
}

TEST_F(MixerTest, StopAllSilencesEverythingWithoutNotices) {
    auto longOne = mixer.play(constant(0.25f, 0.25f, 4410));
    auto looping = mixer.play(constant(0.25f, 0.25f, 100), 0, 5);
    auto endedAlready = mixer.play(constant(0.25f, 0.25f, 10));
    int completes = 0;
    for (const auto& c : {longOne, looping, endedAlready}) count(c, completes);
    // Leaves the three channels in different states: longOne is 10 ms in, looping is in the fifth
    // of its six 100-frame passes, and endedAlready has a notice waiting that stopAll() must drop
    // as well.
    mix(441);
    mixer.stopAll();
    EXPECT_EQ(mixer.playingCount(), 0u);
    EXPECT_EQ(mix(1)[0], 0.0f);
    mixer.deliverEndNotices();
    EXPECT_EQ(completes, 0);
    EXPECT_DOUBLE_EQ(longOne->position(), 10);
    EXPECT_FALSE(looping->isPlaying());
    auto after = mixer.play(constant(0.5f, 0.5f, 4));
    EXPECT_FLOAT_EQ(mix(1)[0], 0.5f) << "the mixer plays again after stopAll";
}

// The game chains sounds from their end notice (the next voice line): the mixer's lock must
// not be held while listeners run.
TEST_F(MixerTest, ListenerMayPlayAndStopFromTheNotice) {
    auto first = mixer.play(constant(0.25f, 0.25f, 4));
    auto other = mixer.play(constant(0.5f, 0.5f, 4));
    std::shared_ptr<SoundChannel> next;
    int otherCompletes = 0;
    count(other, otherCompletes);
    first->addEventListener(SoundChannel::SOUND_COMPLETE, Listener([&](Event& e) {
        EXPECT_EQ(e.target(), first.get());
        next = mixer.play(constant(0.125f, 0.125f, 4));
        other->stop();
    }));
    // Both sounds end in this one call, so their notices go out in the same deliverEndNotices(),
    // the first channel's before the other's.
    mix(4);
    mixer.deliverEndNotices();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(otherCompletes, 0) << "stopped by an earlier listener of the same batch";
    EXPECT_FLOAT_EQ(mix(1)[0], 0.125f);
}

TEST_F(MixerTest, RejectsBadArguments) {
    const auto sound = constant(0.5f, 0.5f, 4);
    EXPECT_THROW(mixer.play(nullptr), std::invalid_argument);
    EXPECT_THROW(mixer.play(sound, -1), std::invalid_argument);
    // NaN compares false with everything, so a plain "less than zero" test would let it through.
    EXPECT_THROW(mixer.play(sound, std::nan("")), std::invalid_argument);
    EXPECT_THROW(mixer.play(sound, 0, -1), std::invalid_argument);
    // A refused call must throw before it adds a channel.
    EXPECT_EQ(mixer.playingCount(), 0u);
}

// The audio thread mixes while the main thread plays, stops and takes notices: every channel
// ends with exactly one notice or was stopped with none, a streamed one (whose file the audio
// thread reads) as a held one. Meant to be run under -fsanitize=thread too.
TEST(MixerThreads, EveryChannelEndsOnceOrIsStoppedAcrossThreads) {
    Mixer mixer;
    std::filesystem::create_directories(MUNYARI_TEST_OUTPUT_DIR);
    const std::string file = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/threads.wav";
    // 100 values on two channels make 50 frames, the same length as the sound held in memory.
    testsupport::writeWav(file, Sound::SAMPLE_RATE, 2, 1, 16, testsupport::bytesOf(std::vector<int16_t>(100, 327)));
    const std::shared_ptr<Sound> sounds[] = {constant(0.01f, 0.01f, 50), Sound::stream(file)};
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> out(2 * 64);
        while (!done.load()) mixer.mix(out.data(), 64);
    });
    std::vector<std::shared_ptr<SoundChannel>> channels;
    // Plain ints are enough, because deliverEndNotices() and so the listeners run only on this
    // thread. The size is fixed up front, so no element moves while they count.
    std::vector<int> completes(2000, 0);
    for (int i = 0; i < 2000; ++i) {
        // i / 3 % 2 switches the sound every three rounds while i % 3 runs through 0, 1 and 2
        // loops, so both kinds of sound get each loop count.
        auto channel = mixer.play(sounds[i / 3 % 2], 0, i % 3);
        // The channel may already have ended on the audio thread by now. Its notice is still not
        // lost, because it waits for the deliverEndNotices() further down.
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, Listener([&completes, i](Event&) { ++completes[i]; }));
        channels.push_back(channel);
        // Stops channels 0, 2, 4 and so on up to 998, some just started and others perhaps long
        // ended: i = 8 stops channel 4.
        if (i % 4 == 0) channels[i / 2]->stop();
        mixer.deliverEndNotices();
    }
    done = true;
    // The final mix below must not start until the audio thread has left mix() for good.
    audio.join();
    std::vector<float> out(2 * 200);
    // The longest channel lasts three passes of 50 frames, so 200 frames finish whatever is still
    // playing.
    mixer.mix(out.data(), 200);
    mixer.deliverEndNotices();
    EXPECT_EQ(mixer.playingCount(), 0u);
    for (int i = 0; i < 2000; ++i) {
        // Matches the stops made above. Such a channel may have had its notice delivered before
        // the stop, so it may count 0 or 1, while the rest must count exactly 1.
        const bool stopped = i % 2 == 0 && i < 1000;
        if (stopped)
            EXPECT_LE(completes[i], 1) << i;
        else
            EXPECT_EQ(completes[i], 1) << i;
    }
}

}  // namespace
}  // namespace rt
