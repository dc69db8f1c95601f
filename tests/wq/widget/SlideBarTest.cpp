/*
 * Drives a slide bar with injected pointer input and checks the knob's place, the value, the
 * change events and the press and release callbacks. The bar is scaled by 2 at stage x 40 and its
 * track is 200 units long, so a stage x becomes (x - 40) / 2 on the track, and that over 200 is
 * the value. The stage's own move listener is watched too: it must be there during a drag and gone
 * after it.
 */
#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "wq/widget/SlideBar.h"

using testsupport::AppFixture;
using wq::SlideBar;
using K = rt::InputEvent::Kind;

namespace {

// A track 200 units long from the bar's origin, a knob authored off the track's line, and a
// transparent hit area reaching 40 units past either end.
const char* kBars = R"(
    "VolumeBar": {"type": "clip", "children": [
        {"symbol": "BarHit", "name": "hit"},
        {"symbol": "Gauge", "name": "gauge"},
        {"symbol": "Thumb", "name": "thumb", "x": 50, "y": 3}]},
    "BarHit": {"type": "shape", "parts": [{"rect": [-40, -20, 280, 40], "color": "#000000", "alpha": 0}]},
    "Gauge": {"type": "clip", "children": [{"symbol": "GaugeArt"}]},
    "GaugeArt": {"type": "shape", "parts": [{"rect": [0, -4, 200, 8], "color": "#886644"}]},
    "Thumb": {"type": "clip", "children": [{"symbol": "ThumbArt"}]},
    "ThumbArt": {"type": "shape", "parts": [{"rect": [-12, -12, 24, 24], "color": "#FFFFFF"}]},
    "BarWithoutKnob": {"type": "clip", "children": [{"symbol": "Gauge", "name": "gauge"}]},
    "BarWithFlatTrack": {"type": "clip", "children": [
        {"symbol": "Gauge", "name": "gauge", "scaleX": 0},
        {"symbol": "Thumb", "name": "thumb"}]})";

// The bar at (40, 400), drawn twice its size: stage x = 40 + 2 * the bar's own x.
class SlideBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar->setPosition(40, 400);
        bar->setScale(2);
        app.root->sceneLayer().addChild(bar);
        bar->addEventListener(SlideBar::CHANGE_VOLUE, onChange);
        bar->downFunction = [this] { ++downs; };
        bar->upFunction = [this] { ++ups; };
    }
    void TearDown() override { app.root->sceneLayer().removeChild(bar.get()); }

    void input(K kind, double x, double y) {
        app.platform.injectInput({kind, {x, y}});
        app.runFrames(1);
    }
    double knobX() const { return bar->thumb()->x(); }
    bool stageListens() { return app.runtime.stage().hasEventListener(rt::PointerEvent::MOVE); }

    // Declared before the bar, which needs this artwork to be built; destruction runs the other
    // way round, so the bar goes first.
    AppFixture app{kBars};
    std::shared_ptr<SlideBar> bar = std::make_shared<SlideBar>("VolumeBar");
    int changes = 0, downs = 0, ups = 0;
    rt::Listener onChange{[this](rt::Event&) { ++changes; }};
};

}  // namespace

TEST_F(SlideBarTest, APressJumpsTheKnobAndDragsItUntilTheReleaseAnywhere) {
    EXPECT_FALSE(stageListens());
    input(K::PointerPress, 240, 410);
    EXPECT_TRUE(bar->dragging);
    // (240 - 40) / 2 = 100, half of the 200 unit track, hence the value 0.5.
    EXPECT_DOUBLE_EQ(knobX(), 100);
    EXPECT_DOUBLE_EQ(bar->thumb()->y(), 0) << "the knob is put on the track's line";
    EXPECT_DOUBLE_EQ(bar->getValue(), 0.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(stageListens());

    input(K::PointerMove, 340, 20);
    EXPECT_DOUBLE_EQ(knobX(), 150) << "the knob follows the finger far off the bar";
    EXPECT_EQ(changes, 2);

    input(K::PointerRelease, 470, 800);
    EXPECT_FALSE(bar->dragging);
    EXPECT_EQ(ups, 1) << "a release outside the bar still ends the drag";
    EXPECT_FALSE(stageListens());
    // A drag still running would take the knob to (100 - 40) / 2 = 30. The release at 470 must not
    // move it either, so 150 is from the last move.
    input(K::PointerMove, 100, 410);
    EXPECT_DOUBLE_EQ(knobX(), 150);
    EXPECT_EQ(changes, 2);
}

TEST_F(SlideBarTest, TheKnobStaysOnTheTrackWhileEveryMoveIsStillReported) {
    struct Case { double pressX, knobAfterPress, dragX, knobAfterDrag; const char* why; };
    // On the track the presses are at -10, 215 and 0 and the drags at -70, 430 and 200, before
    // limiting to 0 to 200. The hit area covers stage x -40 to 520, so presses beyond the track
    // still land.
    const Case cases[] = {
        {20, 0, -100, 0, "left of the track's start, then further left"},
        {470, 200, 900, 200, "right of the track's end, then further right"},
        {40, 0, 440, 200, "from one end to the other"},
    };
    for (const auto& c : cases) {
        changes = 0;
        input(K::PointerPress, c.pressX, 400);
        EXPECT_DOUBLE_EQ(knobX(), c.knobAfterPress) << c.why;
        input(K::PointerMove, c.dragX, 400);
        input(K::PointerMove, c.dragX, 300);
        EXPECT_DOUBLE_EQ(knobX(), c.knobAfterDrag) << c.why;
        // One for the press and one for each move, even the second, which changes y alone and
        // leaves the knob where it was.
        EXPECT_EQ(changes, 3) << c.why;
        input(K::PointerRelease, c.dragX, 300);
    }
}

TEST_F(SlideBarTest, SetValuePlacesTheKnobUnclampedAndReportsOnce) {
    bar->setValue(0.5);
    EXPECT_DOUBLE_EQ(knobX(), 100);
    EXPECT_EQ(changes, 1);
    // The limits belong to dragging: 1.5 * 200 = 300 puts the knob past the end of the track.
    bar->setValue(1.5);
    EXPECT_DOUBLE_EQ(knobX(), 300);
    EXPECT_DOUBLE_EQ(bar->getValue(), 1.5);
    EXPECT_EQ(changes, 2);
}

TEST_F(SlideBarTest, ABarDestroyedMidDragLeavesNoListenerOnTheStage) {
    input(K::PointerPress, 240, 410);
    app.root->sceneLayer().removeChild(bar.get());
    // The layer and this pointer both own the bar, so both must let go before it is destroyed. The
    // later inputs would reach a dead bar if a listener had stayed.
    bar.reset();
    EXPECT_FALSE(stageListens());
    input(K::PointerMove, 300, 410);
    input(K::PointerRelease, 300, 410);
}

TEST(SlideBarArtwork, AMissingPartOrAFlatTrackIsNamed) {
    AppFixture app(kBars);
    EXPECT_THROW(
        {
            try {
                SlideBar bar("BarWithoutKnob");
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "slide bar 'BarWithoutKnob' has no child 'thumb'");
                // Thrown on so that the outer EXPECT_THROW still sees the exception after its
                // message has been read.
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(SlideBar("BarWithFlatTrack"), std::invalid_argument);
}
