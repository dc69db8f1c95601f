/*
 * Drives the shopkeeper and her speech bubble on a headless stage and checks their timing, faces
 * and messages. Two kinds of time are in play: advanceTo hands a moment to timers and tweens for
 * blinks, drops and fades, while runFrames steps the timelines for the mouth and the body. A
 * message ties the pair together, since it opens the bubble, makes her talk and closes her mouth
 * when the drop ends. Her death overrides the rest, and the bubble then refuses to open. The last
 * tests check the artwork itself and the errors for faulty artwork.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "Config.h"
#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/TweenEngine.h"
#include "wq/game/Baba.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/MouthAnimation.h"

using namespace wq;

namespace {

// The bubble's resting height before a message. The drop is measured from kBubbleY, so the
// expected heights below are kBubbleY plus a share of BabaMessage::DROP.
constexpr double kBubbleX = 60, kBubbleY = 280;
constexpr double kBabaX = 330, kBabaY = 760;

// The shopkeeper and her bubble from the real asset library, on the stage of a headless run.
// Time moves only by hand: advanceMs fires the timers and moves the tweens; runFrames steps the
// timelines one frame at a time.
class BabaTest : public ::testing::Test {
protected:
    // The lambda runs on the first call only, so the tests share one loaded library. The symbols
    // are bound before anything is created from it; otherwise the library could not hand out a
    // Baba or a BabaMessage.
    static std::shared_ptr<rt::Library> library() {
        static const auto lib = [] {
            auto l = rt::Library::load(std::string(MUNYARI_ASSET_DIR) + "/library.json");
            bindBabaSymbols(*l);
            return l;
        }();
        return lib;
    }

    void SetUp() override {
        runtime.setLibrary(library());
        runtime.tweens().registerColorProperties();
        baba = library()->createAs<Baba>(Baba::SYMBOL);
        // Placed as a layout places it: before it is built, so it takes its base there.
        bubble = std::dynamic_pointer_cast<BabaMessage>(
            library()->create(BabaMessage::SYMBOL, rt::DisplayPlacement{kBubbleX, kBubbleY}));
        // A symbol that yields another class makes the cast give null, which stops the set-up here
        // rather than at a later use.
        ASSERT_TRUE(baba && bubble);
        baba->setPosition(kBabaX, kBabaY);
        runtime.stage().addChild(baba);
        runtime.stage().addChild(bubble);
        // Taken last, so that the milliseconds in the tests count from the moment both are on the
        // stage.
        start = runtime.clock().nowMs();
    }
    // Some tests call this and SetUp by hand to start a case afresh, so the old pair has to leave
    // the stage before a new one is added.
    void TearDown() override { runtime.stage().removeChildren(); }

    // To `ms` after the set-up.
    void advanceTo(double ms) {
        // Both get the same absolute time, and no timeline moves. A jump over several due times is
        // one call, so timers set by other timers must fire within it.
        runtime.timers().fireDue(start + ms);
        runtime.tweens().update(start + ms);
    }
    double now() { return runtime.clock().nowMs() - start; }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.waitForNextFrame(runtime.stage().frameRate(), -1);
            runtime.runFrame();
        }
    }
    void tapBaba() {
        // A point 200 above her own position, so that it lands on her figure. Press and release at
        // the same spot within one frame make the tap.
        const rt::Point at{kBabaX, kBabaY - 200};
        platform.injectInput({rt::InputEvent::Kind::PointerPress, at});
        platform.injectInput({rt::InputEvent::Kind::PointerRelease, at});
        runFrames(1);
    }

    // Declared before the runtime, which is built on it, and so destroyed after it. The two
    // display objects come later and let go of their parts first.
    rt::HeadlessPlatform platform;
    rt::Runtime runtime{platform, 480, 854, 30};
    std::shared_ptr<Baba> baba;
    std::shared_ptr<BabaMessage> bubble;
    double start = 0;
};

// Takes the share of the tween that has passed, from 0 to 1. As the drop lasts one second, the
// same number is also the time in seconds.
double elastic(double t) { return (*rt::easingByName("easeOutElastic"))(t); }

}  // namespace

TEST_F(BabaTest, BlinksEveryTwoSecondsForTenMillisecondsAndABlinkEndsAnExpression) {
    struct Case {
        int expression;  // set at 500 ms; 0: none
        double atMs;
        int eye;
        const char* why;
    };
    const Case cases[] = {
        {0, 1999, Baba::EYE_OPEN, "open until the first blink"},
        {0, 2000, Baba::EYE_CLOSED, "the blink starts at 2000 ms"},
        {0, 2009, Baba::EYE_CLOSED, "still closed 9 ms in"},
        {0, 2010, Baba::EYE_OPEN, "open again 10 ms later"},
        {0, 4000, Baba::EYE_CLOSED, "the timer repeats"},
        {0, 4010, Baba::EYE_OPEN, "and so does the end of the blink"},
        {3, 1999, 3, "an expression holds until the next blink"},
        {6, 2010, Baba::EYE_OPEN, "the blink leaves the eyes open, not on the expression"},
    };
    // Each case needs a new shopkeeper, because eyes and timers carry over. In the last case the
    // face 6 is set at 500 ms, the blink closes the eyes at 2000, and at 2010 they are on
    // EYE_OPEN, not back on 6.
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (c.expression) {
            advanceTo(500);
            baba->eyeChange(c.expression);
        }
        advanceTo(c.atMs);
        EXPECT_EQ(baba->eye().currentFrame(), c.eye) << c.why;
    }
}

TEST_F(BabaTest, TalkingPlaysPakuAndStoppingClosesTheMouth) {
    baba->startTalk();
    ASSERT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_TALK);
    auto paku = baba->mouth().child<MouthAnimation>("paku");
    ASSERT_TRUE(paku);
    EXPECT_EQ(paku->currentFrame(), 1);
    EXPECT_TRUE(paku->isPlaying());
    // One step per frame: from frame 1, five steps lead to frame 6.
    runFrames(5);
    EXPECT_EQ(paku->currentFrame(), 6);
    baba->stopTalk();
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED);
}

// Both self-ending mouth states close the mouth on their 25th frame, also on a second visit
// (the timeline keeps the instance, which must not still sit at its end).
TEST_F(BabaTest, AnAnimatedMouthClosesItselfOnItsTwentyFifthFrame) {
    for (int state : {Baba::MOUTH_TALK, Baba::MOUTH_GRIN}) {
        for (int visit = 1; visit <= 2; ++visit) {
            baba->mouthChange(state);
            // The clip starts on frame 1, so 23 steps reach frame 24, where the state still holds.
            // The single step after that reaches 25 and closes the mouth.
            runFrames(MouthAnimation::LAST_FRAME - 2);
            EXPECT_EQ(baba->mouth().currentFrame(), state) << "state " << state << ", visit " << visit;
            runFrames(1);
            EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED) << "state " << state << ", visit " << visit;
        }
    }
}

// A spoken line lasts as long as it types: the talking mouth goes round until stopTalk, and
// only until then: the next visit to the talking frame by mouthChange ends by itself again.
TEST_F(BabaTest, TalkingGoesOnPastTheTwentyFifthFrameUntilStopTalk) {
    baba->startTalk();
    auto paku = baba->mouth().child<MouthAnimation>(Baba::PAKU);
    ASSERT_TRUE(paku);
    int last = paku->currentFrame();
    // Three full rounds of 25 frames. Comparing with the frame before shows that the clip keeps
    // moving and is not merely held open at its end.
    for (int frame = 1; frame <= 3 * MouthAnimation::LAST_FRAME; ++frame) {
        runFrames(1);
        ASSERT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_TALK) << "frame " << frame;
        ASSERT_NE(paku->currentFrame(), last) << "frame " << frame;
        last = paku->currentFrame();
    }
    baba->stopTalk();
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED);

    baba->mouthChange(Baba::MOUTH_TALK);
    // From frame 1, 24 steps reach the 25th. The mouth closes only if the endless talking of
    // startTalk did not stay switched on.
    runFrames(MouthAnimation::LAST_FRAME - 1);
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED) << "a plain mouth change still ends by itself";
}

// On the counter she stands on a layer of the zoom timeline, which puts its keyframes' alpha
// back whenever it moves: dead, she stays as faded as she was, mid-fade and once gone. Time
// moves by whole frames here, as in the game: tweens first, then the timelines.
TEST_F(BabaTest, DeadSheStaysFadedWhenTheTimelineSheStandsOnMoves) {
    constexpr int Title_ZOOMED = 15;  // the counter's zoom stops on this frame
    auto counter = library()->createAs<rt::Clip>("Title");
    ASSERT_TRUE(counter);
    auto onCounter = counter->child<Baba>("baba");
    ASSERT_TRUE(onCounter);
    // Held still, so that the zoom moves only when the test sends it off.
    counter->stop();
    runtime.stage().addChild(counter);
    onCounter->death();
    runFrames(75);  // 2.5 s: half a second into the fade
    const double midFade = onCounter->alpha();
    ASSERT_GT(midFade, 0);
    ASSERT_LT(midFade, 1);
    counter->gotoAndPlay(2);
    runFrames(1);
    // Lower or equal, not equal, since the fade itself goes on during that frame.
    EXPECT_LE(onCounter->alpha(), midFade) << "mid-fade, the zoom does not bring her back";
    EXPECT_GT(onCounter->alpha(), 0);

    // A zoom from 5.7 s on hides the fade's last steps, which end at 6 s.
    counter->gotoAndStop(1);
    // Brings the count to 171 frames, or 5.7 s. The 14 frames of the zoom then last until about
    // 6.17 s, past the end of the fade at 6 s.
    runFrames(95);
    counter->gotoAndPlay(2);
    runFrames(14);
    ASSERT_EQ(counter->currentFrame(), Title_ZOOMED);
    EXPECT_EQ(onCounter->alpha(), 0) << "the fade ended during the zoom";

    counter->gotoAndStop(1);
    runFrames(1);
    EXPECT_EQ(onCounter->alpha(), 0) << "back at rest";
    counter->gotoAndPlay(2);
    // Looks at each frame of the zoom, as a keyframe anywhere on the way could put the alpha back.
    for (int frame = 2; frame <= Title_ZOOMED; ++frame) {
        runFrames(1);
        ASSERT_EQ(onCounter->alpha(), 0) << "zoom frame " << counter->currentFrame();
    }
}

TEST_F(BabaTest, TheIdleLoopReturnsToNormalFromFrames52And62) {
    const int normal = baba->frameOfLabel(Baba::LABEL_NORMAL);
    ASSERT_GT(normal, 0);
    // Starts one frame early, so the single step enters frame 52 or 62 and its jump to the label
    // happens within that same step.
    for (int from : {51, 61}) {
        baba->gotoAndPlay(from);
        runFrames(1);
        EXPECT_EQ(baba->currentFrame(), normal) << "from frame " << from;
        EXPECT_TRUE(baba->isPlaying());
    }
}

TEST_F(BabaTest, StopAllFreezesHerAndStartAllRestartsBodyAndBlinking) {
    // Moves her off her first frame, so that being frozen differs from being reset.
    runFrames(3);
    baba->startTalk();
    baba->stopAll();
    const int frozenAt = baba->currentFrame();
    advanceTo(5000);
    runFrames(3);
    EXPECT_EQ(baba->currentFrame(), frozenAt);
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED);
    EXPECT_EQ(baba->eye().currentFrame(), Baba::EYE_OPEN) << "no blink while frozen";

    // Gives startAll something to undo: without another face the open eyes below would prove
    // nothing.
    baba->eyeChange(4);
    baba->startAll();
    EXPECT_EQ(baba->eye().currentFrame(), Baba::EYE_OPEN);
    // The blink interval begins anew with startAll, so the next blink is reckoned from here and
    // not from the set-up.
    const double restarted = now();
    runFrames(1);
    EXPECT_EQ(baba->currentFrame(), frozenAt + 1);
    advanceTo(restarted + Baba::BLINK_INTERVAL_MS);
    EXPECT_EQ(baba->eye().currentFrame(), Baba::EYE_CLOSED);
}

TEST_F(BabaTest, BeingShownAgainMakesHerTheInstanceAndRestartsHer) {
    // Building a second one takes over the instance. It is held in a variable so that it is still
    // alive when the first one takes the place back.
    auto other = library()->createAs<Baba>(Baba::SYMBOL);
    EXPECT_EQ(Baba::instance(), other.get()) << "the last one built";
    baba->stopAll();
    runtime.stage().removeChild(baba.get());
    runtime.stage().addChild(baba);
    EXPECT_EQ(Baba::instance(), baba.get());
    EXPECT_TRUE(baba->isPlaying());
    // No frame has run since the set-up, so the restarted interval still counts from 0 ms.
    advanceTo(Baba::BLINK_INTERVAL_MS);
    EXPECT_EQ(baba->eye().currentFrame(), Baba::EYE_CLOSED);
}

TEST_F(BabaTest, DeathTurnsHerWhiteThenFadesHerAndSheIgnoresEverythingAfter) {
    baba->stopAll();
    baba->death();
    EXPECT_TRUE(baba->deathFlag()) << "at once, before the tweens end";
    EXPECT_FALSE(baba->eye().visible());

    advanceTo(1000);
    // The tint at full strength is the end of the first tween, and both its offset and its
    // multiplier must be reached.
    const rt::ColorTransform white = rt::ColorTransform::tint(Baba::WHITE, 1);
    EXPECT_NEAR(baba->colorTransform().redOffset, white.redOffset, 1e-6);
    EXPECT_NEAR(baba->colorTransform().redMultiplier, white.redMultiplier, 1e-6);
    EXPECT_DOUBLE_EQ(baba->alpha(), 1) << "the fade waits 1 s";
    // The fade runs from 2 s to 6 s, so 3.5 s lies well inside it.
    advanceTo(3500);
    EXPECT_GT(baba->alpha(), 0);
    EXPECT_LT(baba->alpha(), 1);
    advanceTo(6000);
    EXPECT_DOUBLE_EQ(baba->alpha(), 0);

    const int frame = baba->currentFrame();
    baba->startAll();
    baba->startTalk();
    baba->mouthChange(Baba::MOUTH_GRIN);
    runFrames(2);
    EXPECT_EQ(baba->currentFrame(), frame) << "startAll no longer brings her back";
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED);
    // A tap and a direct start are two ways to a message. The one check after them covers both.
    tapBaba();
    bubble->start(std::string(Config::MES_BUY));
    EXPECT_FALSE(bubble->visible()) << "the bubble refuses to open";
}

TEST_F(BabaTest, AMessageDropsWithABounceForASecondThenFadesForASecondAndHides) {
    const std::string line(Config::MES_BUY);
    bubble->start(line);
    // No frame runs in this test, so the grin cannot reach its 25th frame and close by itself. The
    // closed mouth at 1000 ms can therefore only come from the end of the drop.
    baba->mouthChange(Baba::MOUTH_GRIN);
    EXPECT_TRUE(bubble->visible());
    EXPECT_DOUBLE_EQ(bubble->alpha(), 1);
    EXPECT_DOUBLE_EQ(bubble->y(), kBubbleY);
    EXPECT_EQ(bubble->txt().text(), line);
    // The middle is cut to a whole number: a base of 10 and a box 45 high give 32.5, and the text
    // is centred on 32.
    EXPECT_DOUBLE_EQ(bubble->txt().y() + bubble->txt().textHeight() / 2,
                     std::trunc(bubble->baseTextY() + bubble->txt().boxHeight() / 2))
        << "the text is centred on its box";

    // Several moments are compared, because this easing swings past its end value and back; the
    // end alone would not tell it from a straight move.
    for (double t : {0.1, 0.3, 0.5, 0.9}) {
        advanceTo(t * 1000);
        EXPECT_NEAR(bubble->y(), kBubbleY + BabaMessage::DROP * elastic(t), 1e-6) << "at " << t << " s";
    }
    advanceTo(1000);
    EXPECT_DOUBLE_EQ(bubble->y(), kBubbleY + BabaMessage::DROP);
    EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_CLOSED) << "the drop's end stops her talking";
    EXPECT_DOUBLE_EQ(bubble->alpha(), 1);
    advanceTo(1500);
    EXPECT_GT(bubble->alpha(), 0);
    EXPECT_LT(bubble->alpha(), 1);
    EXPECT_TRUE(bubble->visible());
    advanceTo(2000);
    EXPECT_DOUBLE_EQ(bubble->alpha(), 0);
    EXPECT_FALSE(bubble->visible());
}

TEST_F(BabaTest, ANewMessageRestartsTheBubbleAtOnceInEitherPhase) {
    struct Case {
        double secondAtMs;
        const char* phase;
    };
    // At 600 ms the first drop is cut short, at 1500 ms the first fade. If that first message
    // lived on, its fade from 1000 to 2000 ms would show at 1600 in one case, and its hiding at
    // 2000 would show at 2500 in the other.
    for (const Case c : {Case{600, "dropping"}, Case{1500, "fading"}}) {
        TearDown();
        SetUp();
        bubble->start("一つめ");
        advanceTo(c.secondAtMs);
        bubble->start("二つめ");
        EXPECT_DOUBLE_EQ(bubble->y(), kBubbleY) << c.phase;
        EXPECT_DOUBLE_EQ(bubble->alpha(), 1) << c.phase;
        EXPECT_EQ(bubble->txt().text(), "二つめ") << c.phase;
        EXPECT_EQ(baba->mouth().currentFrame(), Baba::MOUTH_TALK) << c.phase;
        advanceTo(c.secondAtMs + 500);
        EXPECT_NEAR(bubble->y(), kBubbleY + BabaMessage::DROP * elastic(0.5), 1e-6) << c.phase;
        advanceTo(c.secondAtMs + 1000);
        EXPECT_DOUBLE_EQ(bubble->alpha(), 1) << c.phase << ": the first message's fade is gone";
        EXPECT_TRUE(bubble->visible()) << c.phase;
        advanceTo(c.secondAtMs + 2000);
        EXPECT_FALSE(bubble->visible()) << c.phase;
    }
}

TEST_F(BabaTest, ATapShowsOneOfTheThreeLinesAndEachLineComes) {
    std::set<std::string> seen;
    // If the three lines come equally often, 40 taps miss one of them about three times in ten
    // million runs.
    for (int i = 0; i < 40; ++i) {
        tapBaba();
        ASSERT_TRUE(bubble->visible());
        const std::string shown = bubble->txt().text();
        EXPECT_TRUE(std::find(Config::MES_RANDOM.begin(), Config::MES_RANDOM.end(), shown) != Config::MES_RANDOM.end())
            << shown;
        seen.insert(shown);
    }
    // Each line seen is known to be from the list, so equal sizes mean that none is missing.
    EXPECT_EQ(seen.size(), Config::MES_RANDOM.size());
}

// What the classes bind to is checked with their declarations (ArtDeclarationsTest); beyond
// them, the stories' eye faces 1 to 6 and the grin on its mouth frame are drawn, and the sway
// loops back to its label.
TEST_F(BabaTest, TheArtworkHasTheStoriesFacesTheGrinAndTheSwayLoop) {
    const rt::ArtChild eye{"face.eye", rt::ArtKind::Clip, {.frames = {6}}};
    const rt::ArtChild grin{"face.mouth.grin", rt::ArtKind::Clip, {.onFrame = Baba::MOUTH_GRIN}};
    // The check returns a list of faults, and comparing it with an empty one prints them when it
    // fails.
    EXPECT_EQ(library()->check({Baba::SYMBOL, {eye, grin}}), std::vector<std::string>{});

    for (int frame : {52, 62}) {
        // Reads the jump from the library's data, where the idle loop test watches it being
        // played. Exactly one action is allowed, so nothing else can run on these frames.
        const auto& actions = library()->findClip(Baba::SYMBOL)->actions;
        ASSERT_TRUE(actions.count(frame)) << frame;
        ASSERT_EQ(actions.at(frame).size(), 1u) << frame;
        EXPECT_EQ(actions.at(frame)[0].kind, rt::FrameAction::Kind::GotoAndPlay) << frame;
        EXPECT_EQ(actions.at(frame)[0].frame, baba->frameOfLabel(Baba::LABEL_NORMAL)) << frame;
    }
}

TEST(BabaArtwork, FaultsInTheArtworkAreNamed) {
    rt::HeadlessPlatform platform;
    rt::Runtime runtime(platform, 480, 854, 30);
    // A tiny library with one fault per symbol: a mouth too short to have a 25th frame, and a
    // shopkeeper without children.
    const auto lib = rt::Library::loadFromText(
        R"({"symbols": {"Short": {"type": "clip", "frames": 10}, "Faceless": {"type": "clip"}}})", MUNYARI_TEST_DIR,
        "faults.json");
    // Caught by hand because the text matters: it must name the symbol and its frame count. An
    // exception of another type is not caught here and fails the test.
    try {
        MouthAnimation mouth(*lib, "Short");
        ADD_FAILURE() << "a 10-frame mouth was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'Short' has 10 frames"), std::string::npos) << e.what();
    }
    try {
        Baba baba(*lib, "Faceless");
        ADD_FAILURE() << "a shopkeeper without a face was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'face'"), std::string::npos) << e.what();
    }
}

// Writes the picture of the counter's corner for a look; checks that the bubble is drawn.
TEST_F(BabaTest, SnapshotOfTheShopkeeperWithHerBubble) {
    baba->eyeChange(2);
    bubble->start(std::string(Config::MES_RANDOM[1]));
    // At this moment the drop has ended and the fade has not begun, so the bubble is at its lowest
    // resting place and fully opaque.
    advanceTo(1000);
    const auto image = rt::Renderer::snapshot(runtime.stage(), 480, 854, rt::Matrix{}, 0xFFF6EEDC);
    std::filesystem::create_directories(MUNYARI_TEST_OUTPUT_DIR);
    image->writePng(std::string(MUNYARI_TEST_OUTPUT_DIR) + "/baba_with_bubble.png");
    // Looks at the pixel (210, 338). Any colour other than the background that was passed to the
    // snapshot means something was drawn there.
    EXPECT_NE(image->getPixel32(static_cast<int>(kBubbleX + 150), static_cast<int>(kBubbleY + 50 + 8)), 0xFFF6EEDCu)
        << "the bubble's outline";
}
