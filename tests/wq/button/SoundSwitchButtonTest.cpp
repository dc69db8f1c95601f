/*
 * Checks the sound switch button, whose frame shows the saved volume flag and whose tap flips that
 * flag together with the main volume. Taps pass through the app fixture onto a shape defined
 * inline, and frames are run before the results are compared.
 */
#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "runtime/platform/Log.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/button/SoundSwitchButton.h"
#include "wq/save/SaveDataManager.h"

using namespace wq;

namespace {

// The mark spans 60 by 40 from the origin, so the tap at 10, 10 lands on it.
const char* kSwitch = R"("Mark": {"type": "shape", "parts": [{"rect": [0, 0, 60, 40], "color": "#33AA55"}]},
    "SoundSwitchButton": {"type": "clip", "frames": 2, "children": [{"symbol": "Mark", "name": "mark"}]})";

class SwitchTest : public ::testing::Test {
protected:
    // The sink is shared state, so teardown has to put it back.
    void SetUp() override { rt::Log::toSink([](const std::string&) {}); }
    void TearDown() override { rt::Log::toSink(nullptr); }
    testsupport::AppFixture app{kSwitch};
};

}  // namespace

TEST_F(SwitchTest, ANewRecordShowsOnAndEachTapFlipsTheMainVolumeAndTheFlag) {
    // Created before the button, which takes its first frame from this record.
    SaveDataManager record(1);
    auto sw = std::make_shared<SoundSwitchButton>();
    app.runtime.stage().addChild(sw);
    EXPECT_EQ(sw->currentFrame(), SoundSwitchButton::FRAME_ON);
    EXPECT_DOUBLE_EQ(vesk::SoundSystem::mainVolume(), 1);
    app.tap(10, 10);
    // Several frames are run, since a clip that kept playing would leave the off frame again.
    app.runFrames(3);
    EXPECT_EQ(sw->currentFrame(), SoundSwitchButton::FRAME_OFF) << "and it stays there";
    EXPECT_DOUBLE_EQ(vesk::SoundSystem::mainVolume(), 0);
    EXPECT_FALSE(record.volumeSwitch());
    EXPECT_DOUBLE_EQ(vesk::SoundSystem::seVolume(), 0.5) << "the slider levels are untouched";
    app.tap(10, 10);
    app.runFrames(1);
    EXPECT_EQ(sw->currentFrame(), SoundSwitchButton::FRAME_ON);
    EXPECT_DOUBLE_EQ(vesk::SoundSystem::mainVolume(), 1);
    EXPECT_TRUE(record.volumeSwitch());
}

TEST_F(SwitchTest, AMutedRecordShowsOff) {
    SaveDataManager record(1);
    record.setVolumeSwitch(false);
    SoundSwitchButton sw;
    EXPECT_EQ(sw.currentFrame(), SoundSwitchButton::FRAME_OFF);
}
