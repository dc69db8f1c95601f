/*
 * Checks that sound positions follow the right source of time and that sounds survive a change of
 * device. A sound played through the mixer gives a channel; a device's advance then moves the
 * channel's position by the milliseconds passed, unless the device keeps time by itself. Time
 * comes mostly from a manual clock, so positions can be worked out exactly. Only the SDL callback
 * and the slowly opening device run on real time, and those tests compare loosely or wait for a
 * state.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <thread>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/audio/AudioEngine.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/NullAudioDevice.h"
#include "runtime/audio/SdlAudioDevice.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/InputEvents.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/time/Clock.h"
#include "runtime/tween/TweenEngine.h"

namespace rt {
namespace {

// 33.33... ms has no exact double, so a device that rounded each step by itself would drift
// visibly over many frames.
constexpr double frameMs = 1000.0 / 30;

// All samples are equal, so a mixed sample shows the volume directly wherever the channel stands:
// a value of 0.5 at volume 0.5 reads 0.25.
std::shared_ptr<Sound> constant(float value, double lengthMs) {
    return Sound::fromSamples(std::vector<float>(static_cast<std::size_t>(Sound::msToFrames(lengthMs)), value), 1);
}

TEST(NullAudioDevice, PositionsFollowTheClockWithoutDrift) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    auto channel = mixer.play(constant(0.5f, 10'000), 200);
    for (int frame = 1; frame <= 90; ++frame) {
        device.advance(frameMs);
        // The tolerance is half a sample at 44.1 samples per millisecond, about 0.011 ms. It does
        // not grow with the frame number, so rounding errors that add up would break it.
        ASSERT_NEAR(channel->position(), 200 + frame * frameMs, 0.5 / 44.1) << "frame " << frame;
    }
    EXPECT_DOUBLE_EQ(channel->position(), 3200) << "90 frames of 1000/30 ms are exactly 3 s of audio";
}

TEST(NullAudioDevice, IgnoresTimeThatDoesNotMoveForward) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    auto channel = mixer.play(constant(0.5f, 1000));
    // NaN is in the list because every ordering comparison with it is false: a guard written as
    // "ms <= 0" would let it through.
    for (double ms : {0.0, -50.0, std::nan("")}) device.advance(ms);
    EXPECT_DOUBLE_EQ(channel->position(), 0);
}

// Just enough platform for the frame: a manual clock and injected input.
class FramePlatform : public Platform {
public:
    Clock& clock() override { return clock_; }
    // Moves the clock instead of sleeping, so a test frame takes no real time and lasts exactly
    // 1000 / frameRate on the clock.
    void waitForNextFrame(double frameRate, double) override { clock_.advance(1000 / frameRate); }
    // Hands over the queued events and leaves the queue empty, so an event reaches one frame only.
    std::vector<InputEvent> takeInput() override { return std::exchange(input_, {}); }
    void injectInput(const InputEvent& e) override { input_.push_back(e); }
    Redrawn present(Stage&) override { return {}; }
    bool hasDisplay() const override { return false; }
    DeviceInfo device() const override { return {}; }
    bool openUrl(const std::string&) override { return false; }
    std::string userDataDir() const override { return MUNYARI_TEST_OUTPUT_DIR; }

private:
    ManualClock clock_{0};
    std::vector<InputEvent> input_;
};

// Through the runtime's frame: positions and end notices follow the manual clock exactly as
// they would the sound card, and the notice comes after the frame's input.
class AudioInTheFrame : public ::testing::Test {
protected:
    // The clock moves first, so the frame that follows already sees its time as passed: after n
    // calls, n frames of sound are due.
    void runFrame() {
        platform.waitForNextFrame(30, -1);
        runtime.runFrame();
    }

    // Declared before the runtime, which takes it by reference: members are built in this order
    // and destroyed in reverse, so the platform outlives the runtime.
    FramePlatform platform;
    Runtime runtime{platform, 480, 854, 30};
    std::vector<std::string> log;
};

TEST_F(AudioInTheFrame, SoundPlaysOnTheRunningRuntimeAndEndsOnTheFrameThatPassesItsEnd) {
    const auto sound = constant(0.5f, 500);
    // Starts at 100 ms and asks for one repeat, which goes back to 100 ms and not to 0. After 23
    // frames, 766.7 ms have passed: 400 used up the first pass, and the rest puts the channel at
    // 466.7 ms.
    auto channel = sound->play(100, 1);
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, Listener([&](Event&) {
        log.push_back("complete@" + std::to_string(runtime.frameCount()));
    }));
    EXPECT_EQ(runtime.audio().mixer().playingCount(), 1u);
    runFrame();
    EXPECT_NEAR(channel->position(), 100 + frameMs, 0.5 / 44.1);
    // 400 ms to the end, back to 100 ms, 400 ms again: 800 ms = frame 24.
    while (runtime.frameCount() < 23) runFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(channel->position(), 100 + 23 * frameMs - 400, 0.5 / 44.1) << "on the second pass";
    runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"complete@24"}));
    EXPECT_DOUBLE_EQ(channel->position(), 500);
}

TEST_F(AudioInTheFrame, EndNoticeComesAfterTheFramesInput) {
    // Half a frame long, so the sound ends inside the first frame, the same one that delivers the
    // key. Only then does the log show the order within a frame.
    auto channel = constant(0.5f, frameMs / 2)->play();
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, Listener([&](Event&) { log.push_back("complete"); }));
    runtime.stage().addEventListener(KeyboardEvent::KEY_DOWN, Listener([&](Event&) { log.push_back("key"); }));
    platform.injectInput({InputEvent::Kind::KeyDown, {}, 65});
    runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"key", "complete"}));
}

TEST_F(AudioInTheFrame, AmbientModeSucceedsOnADesktop) { EXPECT_TRUE(runtime.audio().setAmbientMode()); }

// The game's music fade before a scene change: the tween moves the channel's volume and the
// mix follows it.
TEST(SoundVolumeTween, FadesTheMixedOutput) {
    ManualClock clock(0);
    TweenEngine tweens(clock);
    tweens.registerSoundProperties();
    Mixer mixer;
    auto channel = mixer.play(constant(0.5f, 5000));
    // Mixes a single stereo frame and returns its first value. This also moves the channel on by
    // one sample, which is of no matter with a constant sound.
    auto sampleNow = [&mixer] {
        float out[2];
        mixer.mix(out, 1);
        return out[0];
    };
    EXPECT_FLOAT_EQ(sampleNow(), 0.5f);
    // A linear fade from 1 to 0 over a second: at 500 ms the volume is 0.5, so the 0.5 samples
    // come out as 0.25.
    tweens.addTween(channel, {{"_sound_volume", 0}}, {.time = 1, .transition = "linear"});
    clock.advance(500);
    tweens.update(clock.nowMs());
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
    EXPECT_FLOAT_EQ(sampleNow(), 0.25f);
    clock.advance(500);
    tweens.update(clock.nowMs());
    EXPECT_FALSE(tweens.isTweening(channel.get()));
    EXPECT_EQ(sampleNow(), 0.0f);
    EXPECT_TRUE(channel->isPlaying()) << "a fade to 0 silences, it does not stop";
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may make the pointer from getenv invalid. An
    // empty optional means the variable was not set, so the destructor removes it instead of
    // leaving it empty. The name is kept as a bare pointer and must outlive the object; string
    // literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // The sink is in place before a test builds its device, so a line logged during construction
    // would be caught too.
    void SetUp() override {
        Log::toSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { Log::toSink({}); }

    std::vector<std::string> logged;
    Mixer mixer;
};

TEST_F(SdlAudioDeviceTest, NoSoundCardMeansLoggedSilenceWithPositionsStillMoving) {
    // Set before the device is built, as SDL picks its driver from this variable when audio is
    // initialised. A name no driver has makes opening fail on any machine.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudioDevice device(mixer);
    EXPECT_FALSE(device.isOutputting());
    EXPECT_TRUE(logged.empty()) << "opening may be on a thread: the log waits for the start";
    device.start();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("playing silence"), std::string::npos) << logged[0];
    auto channel = mixer.play(constant(0.5f, 1000));
    device.advance(250);
    EXPECT_DOUBLE_EQ(channel->position(), 250);
}

TEST_F(SdlAudioDeviceTest, OpensAtTheOneRateOnARealDriver) {
    // SDL's dummy driver opens without a sound card and discards what it is given.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioDevice device(mixer);
    device.start();
    EXPECT_TRUE(device.isOutputting());
    EXPECT_TRUE(logged.empty());
    auto channel = mixer.play(constant(0.5f, 120'000));
    // Were the clock in charge, the channel would stand at 100 s of its 120. The callback runs in
    // real time, so only a little has been played by now.
    device.advance(100'000);
    EXPECT_LT(channel->position(), 100'000) << "the card's callback keeps time, not the clock";
}

TEST(AudioEngine, SwitchesToTheSdlDeviceKeepingItsChannels) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Log::toSink([](const std::string&) {});
    ManualClock clock(0);
    AudioEngine engine(clock);
    auto channel = engine.mixer().play(constant(0.5f, 1000));
    // 100 ms pass before the switch and 100 after it. A final 200 means that the channel neither
    // started again nor lost time when the device changed.
    clock.advance(100);
    engine.update();
    engine.openSdlDevice();
    clock.advance(100);
    engine.update();
    Log::toSink({});
    EXPECT_FALSE(engine.device().isOutputting());
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 200);
}

// A device that opens only when the test lets it, as a sound server may take its time.
class SlowDevice : public AudioDevice {
public:
    // Atomic because a device may be made on the opener's thread while the test's thread reads the
    // counts.
    struct Counts {
        std::atomic<int> made{0}, started{0}, gone{0};
    };
    explicit SlowDevice(Counts& counts) : counts_(counts) { ++counts_.made; }
    ~SlowDevice() override { ++counts_.gone; }
    bool isOutputting() const override { return true; }
    // Leaves positions alone, so a channel that stops moving with the clock shows that this device
    // has taken over.
    void advance(double) override {}
    void start() override { ++counts_.started; }

    // An opener that waits for `allowed`.
    static std::function<std::unique_ptr<AudioDevice>()> opener(Counts& counts, std::shared_future<void> allowed) {
        // The future is shared because std::function needs a callable it can copy, and a plain
        // std::future can only be moved.
        return [&counts, allowed] {
            allowed.wait();
            return std::make_unique<SlowDevice>(counts);
        };
    }

private:
    Counts& counts_;
};

TEST(AudioEngine, KeepsTimeWhileADeviceOpensThenStartsItOnceAtAnUpdate) {
    ManualClock clock(0);
    AudioEngine engine(clock);
    auto channel = engine.mixer().play(constant(0.5f, 10'000));
    SlowDevice::Counts counts;
    std::promise<void> letOpen;
    // The promise is not yet fulfilled, so the opener blocks. The loop below can run only because
    // openDevice returns without waiting for it.
    engine.openDevice(SlowDevice::opener(counts, letOpen.get_future().share()));
    for (int frame = 1; frame <= 3; ++frame) {
        clock.advance(100);
        engine.update();
        EXPECT_FALSE(engine.device().isOutputting()) << "frame " << frame;
        EXPECT_DOUBLE_EQ(channel->position(), 100.0 * frame) << "the null device keeps time meanwhile";
        auto played = engine.mixer().play(constant(0.5f, 10'000));
        EXPECT_TRUE(played->isPlaying()) << "a sound asked for meanwhile plays";
    }
    EXPECT_EQ(counts.started, 0);

    letOpen.set_value();
    // Taken at the first update after it opened: updates until then (at an unmoving clock).
    for (int i = 0; i < 10'000 && !engine.device().isOutputting(); ++i) {
        // The opener finishes on its own schedule, so this polls, with a bound that turns a device
        // that never arrives into a failure and not a hang. The clock stands still, so the channel
        // stays at 300 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.update();
    }
    ASSERT_TRUE(engine.device().isOutputting());
    EXPECT_EQ(counts.started, 1);
    clock.advance(100);
    engine.update();
    EXPECT_EQ(counts.started, 1) << "started once";
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 300) << "the new device keeps time now, not the clock";
}

TEST(AudioEngine, GoingWhileADeviceOpensWaitsForItAndLetsItGo) {
    SlowDevice::Counts counts;
    std::promise<void> letOpen;
    // Declared outside the block so that it outlives the engine. The engine's destructor runs at
    // the closing brace, about 20 ms before the promise is fulfilled, and has to wait there for
    // the opener. No update comes after the device opens, so it is made and destroyed once but not
    // started.
    std::thread releaser;
    {
        ManualClock clock(0);
        AudioEngine engine(clock);
        engine.openDevice(SlowDevice::opener(counts, letOpen.get_future().share()));
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            letOpen.set_value();
        });
    }
    releaser.join();
    EXPECT_EQ(counts.made, 1);
    EXPECT_EQ(counts.gone, 1) << "the device opened too late is closed, not left running";
    EXPECT_EQ(counts.started, 0);
}

}  // namespace
}  // namespace rt
