/*
 * Steps the tween engine along a hand-set clock and checks the values it writes to targets, the
 * callbacks it runs and the tweens it still counts. A test adds tweens, which take their start
 * from the clock, then moves time with the fixture's at(), which also updates the engine. Clock,
 * engine and display object are built anew for each test, so elapsed time and registered
 * properties don't carry over. Values partway through a move are worked out by hand from the
 * curve.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/TextField.h"
#include "runtime/time/Clock.h"
#include "runtime/tween/TweenEngine.h"

// Sections: moving and ending; delay; removal; overwriting; optional properties; lifetime and
// re-entrancy; bad input.

namespace rt {
namespace {

// A sound channel as the tween engine sees one.
class FakeChannel : public EventDispatcher, public VolumeTarget {
public:
    double volume() const override { return volume_; }
    void setVolume(double v) override { volume_ = v; }

private:
    double volume_ = 1;
};

class TweenEngineTest : public ::testing::Test {
protected:
    // Moves time and runs the engine, and nothing else: no process or frame loop exists here.
    void at(double ms) {
        // The clock moves first because addTween reads it: a callback that adds a tween during
        // update() must see the time that update was given.
        clock.setNow(ms);
        tweens.update(ms);
    }
    // Names the transition outright, since leaving it out gives easeOutExpo. On a straight line
    // the expected value is start + (end - start) * elapsed / time.
    static TweenOptions linear(double seconds, std::function<void()> onComplete = {}) {
        return {.time = seconds, .delay = 0, .transition = "linear", .onComplete = std::move(onComplete)};
    }

    ManualClock clock{0};
    TweenEngine tweens{clock};
    std::shared_ptr<DisplayObject> object = std::make_shared<DisplayObject>();
};

// ---- moving and ending -------------------------------------------------------------------

TEST_F(TweenEngineTest, EveryBuiltInPropertyMovesAlongTheCurveAndEndsOnItsValue) {
    struct Case { const char* name; double (DisplayObject::*get)() const; double end; };
    const Case cases[] = {
        {"x", &DisplayObject::x, 0.7},          {"y", &DisplayObject::y, -0.7},
        {"scaleX", &DisplayObject::scaleX, 0.3}, {"scaleY", &DisplayObject::scaleY, 2.1},
        {"rotation", &DisplayObject::rotation, 90.1}, {"alpha", &DisplayObject::alpha, 0.1},
    };
    for (const Case& c : cases) {
        auto target = std::make_shared<DisplayObject>();
        const double from = (target.get()->*c.get)();
        tweens.addTween(target, {{c.name, c.end}}, linear(1));
        // Time is added to the current clock because it runs on across the cases: the second
        // starts at 1000 ms and is checked at 1250 and 2000.
        at(clock.nowMs() + 250);
        EXPECT_DOUBLE_EQ((target.get()->*c.get)(), from + (c.end - from) * 0.25) << c.name;
        at(clock.nowMs() + 750);
        // Exact on purpose: in doubles 1 + (0.1 - 1) is 0.09999999999999998, so the last step has
        // to write the end value itself, not the result of interpolating.
        EXPECT_EQ((target.get()->*c.get)(), c.end) << c.name << " must end exactly";
        EXPECT_FALSE(tweens.isTweening(target.get())) << c.name;
    }
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenEngineTest, ScaleMovesBothAxesFromTheirOwnStarts) {
    object->setScaleX(2);
    object->setScaleY(0);
    tweens.addTween(object, {{"scale", 1}}, linear(1));
    at(500);
    EXPECT_DOUBLE_EQ(object->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(object->scaleY(), 0.5);
    at(1000);
    EXPECT_EQ(object->scaleX(), 1);
    EXPECT_EQ(object->scaleY(), 1);
}

TEST_F(TweenEngineTest, DefaultTransitionIsEaseOutExpo) {
    tweens.addTween(object, {{"x", 100}}, {.time = 1});
    // Halfway through, the curve is at 1 - 2^(-10 * 0.5) = 0.96875; linear would give 50.
    at(500);
    EXPECT_DOUBLE_EQ(object->x(), 96.875);
}

// Progress is a function of the clock alone: one engine updated every frame and one updated
// twice agree, so a fade keeps going however the game's own per-frame work is paused.
TEST_F(TweenEngineTest, ProgressDependsOnTheClockNotOnHowOftenItIsUpdated) {
    TweenEngine rarely(clock);
    auto other = std::make_shared<DisplayObject>();
    tweens.addTween(object, {{"alpha", 0}}, {.time = 1, .transition = "easeOutCubic"});
    rarely.addTween(other, {{"alpha", 0}}, {.time = 1, .transition = "easeOutCubic"});
    // Twelve frames of 1000/30 ms land on 400 ms, which the other engine reaches in a single step.
    // At 0.4 the curve gives 1 - 0.6^3 = 0.784, leaving alpha at 0.216.
    for (int frame = 1; frame <= 12; ++frame) at(frame * 1000.0 / 30);
    rarely.update(400);
    EXPECT_DOUBLE_EQ(object->alpha(), other->alpha());
    EXPECT_DOUBLE_EQ(object->alpha(), 0.216);
    rarely.update(5000);
    EXPECT_EQ(other->alpha(), 0);
}

TEST_F(TweenEngineTest, CompletionRunsOnceExactlyAtTheEndWithTheEndValueSet) {
    std::vector<double> seenAlpha;
    tweens.addTween(object, {{"alpha", 0.3}}, linear(1, [&] { seenAlpha.push_back(object->alpha()); }));
    at(999);
    EXPECT_TRUE(seenAlpha.empty());
    EXPECT_TRUE(tweens.isTweening(object.get()));
    at(1000);
    at(1033);
    at(5000);
    EXPECT_EQ(seenAlpha, std::vector<double>{0.3});
    EXPECT_FALSE(tweens.isTweening(object.get()));
}

TEST_F(TweenEngineTest, ZeroTimeAppliesTheEndAtTheNextUpdate) {
    int completed = 0;
    tweens.addTween(object, {{"x", 40}}, linear(0, [&] { ++completed; }));
    // Adding the tween neither writes the value nor calls back, even with no duration. The update
    // at the very same time, 0 ms, does both.
    EXPECT_EQ(object->x(), 0);
    EXPECT_EQ(completed, 0);
    at(0);
    EXPECT_EQ(object->x(), 40);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

// ---- delay -------------------------------------------------------------------------------

// The tween starts from the value the property has when the delay runs out, not when it was
// added.
TEST_F(TweenEngineTest, DelayedTweenLeavesTheValueAloneThenStartsFromItsValueThen) {
    // The span is 500 to 1500 ms. Alpha is changed during the wait, so the start value is 0.5 and
    // halfway, at 1000 ms, it is 0.25; a start taken on adding would give 0.5 there.
    tweens.addTween(object, {{"alpha", 0}}, {.time = 1, .delay = 0.5, .transition = "linear"});
    at(400);
    EXPECT_EQ(object->alpha(), 1);
    EXPECT_TRUE(tweens.isTweening(object.get()));
    object->setAlpha(0.5);
    at(499);
    EXPECT_EQ(object->alpha(), 0.5);
    at(500);
    EXPECT_EQ(object->alpha(), 0.5);
    at(1000);
    EXPECT_DOUBLE_EQ(object->alpha(), 0.25);
    at(1500);
    EXPECT_EQ(object->alpha(), 0);
}

TEST_F(TweenEngineTest, FirstUpdateLateAfterTheDelayStillCountsFromTheStartTime) {
    // No update falls on the start at 1000 ms. At 1250 ms a quarter of the time has passed, so x
    // is 25; counting from the first update would leave it at 0.
    tweens.addTween(object, {{"x", 100}}, {.time = 1, .delay = 1, .transition = "linear"});
    at(1250);
    EXPECT_DOUBLE_EQ(object->x(), 25);
}

// ---- removal -----------------------------------------------------------------------------

TEST_F(TweenEngineTest, RemoveTweensEndsThemWhereTheyAreWithoutCallbacks) {
    int completed = 0;
    tweens.addTween(object, {{"x", 100}}, linear(1, [&] { ++completed; }));
    // Still waiting when the removal comes, while the x tween is halfway: both have to go, so x
    // stays at 50 and y at 0.
    tweens.addTween(object, {{"y", 100}}, {.time = 1, .delay = 2, .onComplete = [&] { ++completed; }});
    at(500);
    tweens.removeTweens(object.get());
    EXPECT_FALSE(tweens.isTweening(object.get()));
    EXPECT_EQ(tweens.count(), 0u);
    at(5000);
    EXPECT_DOUBLE_EQ(object->x(), 50);
    EXPECT_EQ(object->y(), 0);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenEngineTest, RemovingNamedPropertiesKeepsTheRestRunning) {
    int completed = 0;
    auto other = std::make_shared<DisplayObject>();
    tweens.addTween(object, {{"x", 100}, {"y", 100}}, linear(1, [&] { ++completed; }));
    tweens.addTween(other, {{"x", 100}}, linear(1));
    at(500);
    tweens.removeTweens(object.get(), {"x"});
    at(1000);
    EXPECT_DOUBLE_EQ(object->x(), 50);
    EXPECT_EQ(object->y(), 100);
    EXPECT_EQ(other->x(), 100);
    EXPECT_EQ(completed, 1) << "the tween kept y, so it completes";
}

TEST_F(TweenEngineTest, RemovingEveryPropertyOfATweenEndsItWithoutItsCallback) {
    int completed = 0;
    tweens.addTween(object, {{"x", 100}, {"y", 100}}, linear(1, [&] { ++completed; }));
    // Naming alpha, which this tween doesn't move, does no harm. With x and y gone nothing is left
    // to move, so the tween ends as if removed whole; in the test above one remaining property
    // kept the callback alive.
    tweens.removeTweens(object.get(), {"x", "y", "alpha"});
    EXPECT_FALSE(tweens.isTweening(object.get()));
    at(1000);
    EXPECT_EQ(completed, 0);
}

// ---- overwriting -------------------------------------------------------------------------

// The blind: it fades out and is hidden when the fade ends; tapped again halfway, it fades back
// in. The fade-out must not finish later and hide the blind that is now fading in.
TEST_F(TweenEngineTest, NewFadeReplacesTheUnfinishedOneAndItsCompletionNeverRuns) {
    auto blind = object;
    bool fadeOutDone = false, fadeInDone = false;
    tweens.addTween(blind, {{"alpha", 0}}, {.time = 0.5, .onComplete = [&] {
        fadeOutDone = true;
        blind->setVisible(false);
    }});
    at(200);
    tweens.addTween(blind, {{"alpha", 1}}, {.time = 0.5, .onComplete = [&] { fadeInDone = true; }});
    EXPECT_EQ(tweens.count(), 1u);
    // Runs from 233 to 2000 ms, past 500, where the fade-out would have ended, and 700, where the
    // fade-in does.
    for (int frame = 7; frame <= 60; ++frame) at(frame * 1000.0 / 30);
    EXPECT_FALSE(fadeOutDone);
    EXPECT_TRUE(fadeInDone);
    EXPECT_TRUE(blind->visible());
    EXPECT_EQ(blind->alpha(), 1);
}

TEST_F(TweenEngineTest, OverwriteDependsOnWhetherTheTimeSpansOverlap) {
    // Delays and times are in seconds from the same moment. Spans that merely touch don't overlap:
    // an old one over 0 to 0.5 survives a new one starting at 0.5. A span of zero length does
    // overlap when it sits on the other's end, or two end values would compete for the same
    // moment.
    struct Case { double oldDelay, oldTime, newDelay, newTime; bool overwritten; const char* why; };
    const Case cases[] = {
        {0, 0.5, 0.2, 0.5, true, "the new span starts inside the old one"},
        {0.3, 0.5, 0, 0.5, true, "the old one is still waiting for its delay"},
        {0, 0.5, 0.5, 0.5, false, "queued by its delay to start where the old one ends"},
        {0, 0.5, 0.6, 0.5, false, "apart"},
        {1, 0.5, 0, 0.5, false, "the old one starts after the new one ends"},
        {0.5, 0, 0, 0.5, true, "an instant at the new span's end"},
        {0, 0.5, 0.5, 0, true, "an instant at the old span's end"},
        {0, 0, 0, 0, true, "two instants at the same time"},
        {0, 0, 0.1, 0, false, "two instants apart"},
    };
    for (const Case& c : cases) {
        TweenEngine engine(clock);
        auto target = std::make_shared<DisplayObject>();
        bool oldDone = false;
        engine.addTween(target, {{"alpha", 0}},
                        {.time = c.oldTime, .delay = c.oldDelay, .onComplete = [&] { oldDone = true; }});
        engine.addTween(target, {{"alpha", 1}}, {.time = c.newTime, .delay = c.newDelay});
        // Times go straight to the engine while the fixture's clock stays at 0, so each case
        // starts from 0. Running until nothing is left gives a surviving old tween its chance to
        // complete; the latest end is 1500 ms.
        for (double ms = clock.nowMs(); engine.count() > 0; ms += 50) engine.update(ms);
        EXPECT_EQ(oldDone, !c.overwritten) << c.why;
    }
}

TEST_F(TweenEngineTest, OverwriteTakesOnlyTheSharedPropertyOfTheSameTarget) {
    auto other = std::make_shared<DisplayObject>();
    int olderDone = 0, otherDone = 0, alphaDone = 0;
    tweens.addTween(object, {{"x", 100}, {"y", 100}}, linear(1, [&] { ++olderDone; }));
    tweens.addTween(other, {{"x", 100}}, linear(1, [&] { ++otherDone; }));
    at(500);
    // Meets the older tween's span, 0 to 1000 ms, at 500 and takes x from it, moving from 50 to
    // -100 by 1500 ms. The older tween goes on with y.
    tweens.addTween(object, {{"x", -100}}, linear(1));
    tweens.addTween(object, {{"alpha", 0}}, linear(0.1, [&] { ++alphaDone; }));
    at(1000);
    EXPECT_EQ(object->y(), 100);
    EXPECT_EQ(olderDone, 1) << "kept y, so it still completes";
    EXPECT_EQ(other->x(), 100);
    EXPECT_EQ(otherDone, 1);
    EXPECT_EQ(alphaDone, 1);
    at(1500);
    EXPECT_EQ(object->x(), -100);
}

// ---- optional properties -----------------------------------------------------------------

TEST_F(TweenEngineTest, TextLengthTypesAJapaneseStringCharacterByCharacter) {
    tweens.registerTextProperties();
    auto field = std::make_shared<TextField>();
    field->setText("こんにちは、世界");  // 8 characters, 24 bytes
    field->setVisibleLength(0);
    // length() counts characters, so the end value is 8 and each character gets 100 ms; a byte
    // count would run three times as fast.
    tweens.addTween(field, {{"_text_length", field->length()}}, linear(0.8));
    std::vector<int> shown;
    for (int ms = 50; ms <= 800; ms += 100) {
        at(ms);
        shown.push_back(field->visibleLength());
    }
    // 0.5 rounds away from zero: 50 ms is half a character.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    at(800);
    EXPECT_EQ(field->visibleLength(), 8);
}

TEST_F(TweenEngineTest, TextLengthShowingAllStartsFromTheWholeText) {
    tweens.registerTextProperties();
    auto field = std::make_shared<TextField>();
    field->setText("あいうえお");
    // Here -1 stands for the whole text and isn't a number to count from. The tween has to start
    // at 5, giving 5 * 0.6 = 3 at 400 ms.
    ASSERT_EQ(field->visibleLength(), -1);
    tweens.addTween(field, {{"_text_length", 0}}, linear(1));
    at(400);
    EXPECT_EQ(field->visibleLength(), 3);
    at(1000);
    EXPECT_EQ(field->visibleLength(), 0);
}

TEST_F(TweenEngineTest, ColorTintsFromTheTransformAtStartToTheFullColour) {
    tweens.registerColorProperties();
    ColorTransform start;
    start.redMultiplier = 0.5;
    object->setColorTransform(start);
    tweens.addTween(object, {{"_color", 0xFF8000}}, linear(1));
    // A full tint has colour multipliers of 0 and the colour itself as offsets. Halfway, red's
    // multiplier goes from 0.5 to 0.25 and green's from 1 to 0.5, while the offsets reach 255 / 2
    // = 127.5 and 128 / 2 = 64. Alpha's multiplier stays at 1, so a tint leaves transparency
    // alone.
    const ColorTransform full = ColorTransform::tint(0xFF8000, 1);
    at(500);
    const ColorTransform& half = object->colorTransform();
    EXPECT_DOUBLE_EQ(half.redMultiplier, 0.25);
    EXPECT_DOUBLE_EQ(half.greenMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(half.redOffset, 127.5);
    EXPECT_DOUBLE_EQ(half.greenOffset, 64);
    EXPECT_DOUBLE_EQ(half.blueOffset, 0);
    EXPECT_DOUBLE_EQ(half.alphaMultiplier, 1);
    at(1000);
    EXPECT_EQ(object->colorTransform(), full);
}

TEST_F(TweenEngineTest, SoundVolumeMovesAVolumeTarget) {
    tweens.registerSoundProperties();
    auto channel = std::make_shared<FakeChannel>();
    tweens.addTween(channel, {{"_sound_volume", 0}}, linear(2));
    at(500);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.75);
    at(2000);
    EXPECT_EQ(channel->volume(), 0);
}

// A property the target does not have is skipped; the tween still keeps time and completes.
TEST_F(TweenEngineTest, PropertyOfAnotherKindOfTargetIsSkipped) {
    tweens.registerSoundProperties();
    tweens.registerTextProperties();
    auto channel = std::make_shared<FakeChannel>();
    int completed = 0;
    // Both names are known to the engine, so nothing is thrown: an unknown name is an error, a
    // known one that doesn't fit the target is not.
    tweens.addTween(channel, {{"x", 10}, {"_sound_volume", 0.5}}, linear(1, [&] { ++completed; }));
    tweens.addTween(object, {{"_text_length", 3}, {"alpha", 0}}, linear(1, [&] { ++completed; }));
    at(1000);
    EXPECT_EQ(channel->volume(), 0.5);
    EXPECT_EQ(object->alpha(), 0);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenEngineTest, OptionalPropertiesExistOnlyOnceRegistered) {
    for (const char* name : {"_color", "_text_length", "_sound_volume"}) EXPECT_FALSE(tweens.hasProperty(name));
    EXPECT_THROW(tweens.addTween(object, {{"_color", 0}}, {}), std::invalid_argument);
    tweens.registerColorProperties();
    tweens.registerTextProperties();
    tweens.registerSoundProperties();
    for (const char* name : {"_color", "_text_length", "_sound_volume"}) EXPECT_TRUE(tweens.hasProperty(name));
}

// ---- lifetime and re-entrancy ------------------------------------------------------------

TEST_F(TweenEngineTest, DestroyedTargetDropsItsTweensSilently) {
    int completed = 0;
    auto running = std::make_shared<DisplayObject>();
    auto waiting = std::make_shared<DisplayObject>();
    tweens.addTween(running, {{"x", 100}}, linear(1, [&] { ++completed; }));
    tweens.addTween(waiting, {{"x", 100}}, {.time = 1, .delay = 3, .onComplete = [&] { ++completed; }});
    at(300);
    // Kept as a bare address, since the object is gone after reset(): isTweening has to answer
    // from the address without reading the object.
    const EventDispatcher* gone = running.get();
    running.reset();
    waiting.reset();
    EXPECT_FALSE(tweens.isTweening(gone));
    // Zero without an update in between: the engine doesn't keep its targets alive, and the count
    // leaves out tweens whose target has gone, running or waiting.
    EXPECT_EQ(tweens.count(), 0u);
    at(600);
    at(5000);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenEngineTest, CallbacksOfTweensEndingTogetherRunInTheOrderAdded) {
    std::vector<std::string> order;
    std::vector<std::shared_ptr<DisplayObject>> targets;
    for (auto [name, seconds] : {std::pair{"long", 0.9}, {"short", 0.1}, {"zero", 0.0}, {"mid", 0.5}}) {
        // The vector owns the targets. Without it each would be destroyed at the end of its turn
        // of the loop, and its tween would go with it.
        targets.push_back(std::make_shared<DisplayObject>());
        tweens.addTween(targets.back(), {{"x", 1}},
                        linear(seconds, [&order, name = std::string(name)] { order.push_back(name); }));
    }
    // One late update ends four tweens that were due at 900, 100, 0 and 500 ms.
    at(1000);
    EXPECT_EQ(order, (std::vector<std::string>{"long", "short", "zero", "mid"}));
}

// The fade-in added when the fade-out ends starts from now: it is not moved in the update that
// ran the callback, and reaches its end one duration later.
TEST_F(TweenEngineTest, CallbackCanChainATweenOnTheSameProperty) {
    bool fadedIn = false;
    tweens.addTween(object, {{"alpha", 0}}, linear(0.5, [&] {
        tweens.addTween(object, {{"alpha", 1}}, linear(0.5, [&] { fadedIn = true; }));
    }));
    // The fade-out was due to end at 500 ms but is completed at 600, so the new tween runs from
    // 600 to 1100. At 850 ms it is halfway; counted from 500 it would be at 0.7.
    at(600);
    EXPECT_EQ(object->alpha(), 0);
    EXPECT_TRUE(tweens.isTweening(object.get()));
    at(850);
    EXPECT_DOUBLE_EQ(object->alpha(), 0.5);
    at(1099);
    EXPECT_FALSE(fadedIn);
    at(1100);
    EXPECT_TRUE(fadedIn);
    EXPECT_EQ(object->alpha(), 1);
}

// A callback ends or destroys what later tweens of the same update move: those stay where the
// previous update left them and their callbacks stay silent.
TEST_F(TweenEngineTest, CallbackCanRemoveTweensAndDestroyTargetsOfTheSameUpdate) {
    auto removed = std::make_shared<DisplayObject>();
    auto destroyed = std::make_shared<DisplayObject>();
    std::vector<std::string> done;
    tweens.addTween(object, {{"x", 1}}, linear(0.1, [&] {
        done.push_back("first");
        tweens.removeTweens(removed.get());
        destroyed.reset();
        // Names the target whose callback is running, so the engine has to cope with losing tweens
        // of that target while it is still inside the call.
        tweens.removeTweens(object.get());
    }));
    tweens.addTween(removed, {{"x", 1}}, linear(0.2, [&] { done.push_back("removed"); }));
    tweens.addTween(destroyed, {{"x", 1}}, linear(0.2, [&] { done.push_back("destroyed"); }));
    // 50 ms of 200 puts removed at x 0.25. At 100 ms the first tween's callback runs before the
    // later ones are moved; were everything moved first, x would be 0.5.
    at(50);
    at(100);
    at(1000);
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_DOUBLE_EQ(removed->x(), 0.25) << "ended before this update moved it";
    EXPECT_EQ(tweens.count(), 0u);
}

// ---- bad input ---------------------------------------------------------------------------

TEST_F(TweenEngineTest, BadTweenIsRefusedWithItsFaultNamed) {
    // named is a word the message must contain, so a caller can tell which argument was wrong. The
    // "colour" case puts a valid alpha beside the bad name: a tween is refused whole, not added
    // with the part that was usable.
    struct Case { std::shared_ptr<EventDispatcher> target; TweenProps props; TweenOptions options; const char* named; };
    const Case cases[] = {
        {object, {{"alpha", 0}}, {.time = 1, .transition = "easeInOutSine"}, "easeInOutSine"},
        {object, {{"alpha", 0}, {"colour", 0}}, {.time = 1}, "colour"},
        {object, {{"alpha", 0}}, {.time = -1}, "time"},
        {object, {{"alpha", 0}}, {.time = 1, .delay = -0.5}, "delay"},
        {nullptr, {{"alpha", 0}}, {.time = 1}, "target"},
    };
    for (const Case& c : cases) {
        try {
            tweens.addTween(c.target, c.props, c.options);
            ADD_FAILURE() << "accepted a tween with a bad " << c.named;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(tweens.count(), 0u);
    at(1000);
    EXPECT_EQ(object->alpha(), 1);
}

}  // namespace
}  // namespace rt
