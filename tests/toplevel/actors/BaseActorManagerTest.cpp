/*
 * Checks how a crowd of actors is counted, placed, layered and refilled, on a clock moved by hand
 * and a seeded random engine. Most tests build an ActorFixture first and then a Walk on its stage,
 * add actors through the timer, a return from the background, recovery or direct calls, and
 * compare the manager's count with the layer's children. The two numbers are checked apart because
 * an actor can leave the count while it is still shown. Placement tests draw the expected spots
 * themselves, reseed, and let the manager repeat the same draws.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/ActorFixture.h"
#include "BaseActorManager.h"
#include "runtime/assets/Library.h"
#include "runtime/platform/Random.h"
#include "vesktoolbox/utils/RandomUtils.h"
#include "wq/sampo/Actor.h"

using testsupport::ActorFixture;

namespace {

// The walk's settings: 20 at most, one every 5 s in the game, one owed per 30 s away.
constexpr int MAX = 20;
constexpr int GAME_S = 5;
constexpr int AWAY_S = 30;

// An empty layer on the stage with a manager filling it. The layer is declared before the manager,
// so it is destroyed after the manager that was given it by reference.
struct Walk {
    explicit Walk(ActorFixture& app, const std::string& symbol = ActorFixture::WALKER)
        : layer(std::make_shared<rt::Container>()) {
        app.runtime.stage().addChild(layer);
        manager = std::make_unique<BaseActorManager>(*layer, ActorFixture::actorsOf(symbol), MAX, GAME_S, AWAY_S);
    }
    // Asking for more than fits is allowed: setActor adds nothing once the count is at the
    // maximum.
    void fill(int n) {
        for (int i = 0; i < n; ++i) manager->setActor();
    }
    std::shared_ptr<rt::Container> layer;
    std::unique_ptr<BaseActorManager> manager;
};

// What one attempt of a placement draws from the engine: x, then y.
struct Spot {
    int x, y;
};
// Repeats the manager's own draws, so it must take them in the same order and from the same
// ranges. With draws from 0 up to one below the argument, x runs from 50 to 429 and y from 205 to
// 654.
Spot drawSpot() {
    const int x = 50 + vesk::random(380);
    const int y = 654 - vesk::random(450);
    return {x, y};
}

}  // namespace

TEST(BaseActorManager, TheTimerAddsOneActorPerPeriodFromConstructionAndNoneOnceFull) {
    ActorFixture app;
    Walk walk(app);
    EXPECT_DOUBLE_EQ(walk.manager->timer().delay(), 5000);
    // Stops one frame short of the 5 s period, so the single frame run next must be the one that
    // brings the first actor.
    app.runFrames(app.framesIn(5) - 1);
    EXPECT_TRUE(walk.manager->isEmpty()) << "not before the first full period";
    app.runFrames(1);
    EXPECT_EQ(walk.manager->remainingActor(), 1);
    // Ten seconds hold two more periods: 1 + 2 = 3.
    app.runSeconds(10);
    EXPECT_EQ(walk.manager->remainingActor(), 3);
    EXPECT_EQ(walk.layer->numChildren(), 3) << "each arrival is shown";

    walk.fill(MAX - 3);
    ASSERT_TRUE(walk.manager->checkMax());
    // Four periods pass on a full walk, and neither the count nor the layer may grow.
    app.runSeconds(20);
    EXPECT_EQ(walk.manager->remainingActor(), MAX);
    EXPECT_EQ(walk.layer->numChildren(), MAX);
    EXPECT_TRUE(walk.manager->timer().running()) << "a full walk keeps the timer firing";
}

// A tapped person stops counting at once, while still fading out on the layer.
TEST(BaseActorManager, AnActorLeavingTheCountFreesItsSlotAtOnceAndStaysShownUntilRemoved) {
    ActorFixture app;
    Walk walk(app);
    walk.fill(MAX);
    // A shared pointer copy keeps the actor alive after the manager drops it from its list.
    const auto leaving = walk.manager->actors()[3];
    walk.manager->removeExistActor(*leaving);
    EXPECT_EQ(walk.manager->remainingActor(), MAX - 1);
    EXPECT_FALSE(walk.manager->checkMax());
    EXPECT_TRUE(walk.layer->isChild(leaving.get())) << "still shown";
    EXPECT_EQ(std::count(walk.manager->actors().begin(), walk.manager->actors().end(), leaving), 0);

    // One period refills the count to 20 while the layer holds 21, the leaving actor being still
    // among its children.
    app.runSeconds(GAME_S);
    EXPECT_EQ(walk.manager->remainingActor(), MAX) << "the freed slot is taken at the next tick";
    EXPECT_EQ(walk.layer->numChildren(), MAX + 1);

    // Neither a second removal of the same actor nor one of an actor the manager did not count may
    // take a slot from somebody else.
    walk.manager->removeExistActor(*leaving);
    wq::Actor stranger(ActorFixture::WALKER, nullptr);
    walk.manager->removeExistActor(stranger);
    EXPECT_EQ(walk.manager->remainingActor(), MAX) << "an actor not counted changes nothing";

    walk.manager->removeActor(*leaving);
    EXPECT_EQ(leaving->parent(), nullptr);
    EXPECT_EQ(walk.layer->numChildren(), MAX);
    EXPECT_EQ(walk.manager->remainingActor(), MAX) << "leaving the layer does not touch the count";
}

TEST(BaseActorManager, OnReturnOneActorArrivesPerFullThirtySecondsAwayUpToTheMax) {
    struct Case {
        double secondsAway;
        int arrived;
    };
    // Only whole periods count: 59 s away still owes one actor and 599 s owes 19. An hour would
    // owe 120 and is cut to the maximum of 20.
    const Case cases[] = {{29, 0}, {30, 1}, {59, 1}, {60, 2}, {599, 19}, {600, 20}, {3600, 20}};
    for (const auto& c : cases) {
        ActorFixture app;
        Walk walk(app);
        app.away(c.secondsAway);
        EXPECT_EQ(walk.manager->remainingActor(), c.arrived) << c.secondsAway << " s away";
        EXPECT_EQ(walk.layer->numChildren(), c.arrived) << c.secondsAway << " s away";
    }
}

TEST(BaseActorManager, RecoveryOwesNobodyWhenTheQuitTimeLiesAhead) {
    ActorFixture app;
    Walk walk(app);
    // The quit time is 90 s in the future, as after the clock was set back. Taken without its
    // sign, that gap would owe three actors.
    app.save.setQuitDate(app.runtime.clock().epochMs() + 90000);
    walk.manager->recovery();
    EXPECT_TRUE(walk.manager->isEmpty());
}

// The start-up: the people owed for the time away first, then the ones saved at departure.
TEST(BaseActorManager, TheSavedActorsAreRefusedOnceTheCatchUpHasFilledTheLayer) {
    ActorFixture app;
    Walk walk(app);
    // Ten minutes are 600 s, which at 30 s each owe exactly the 20 actors that fill the walk.
    app.save.setQuitDate(app.runtime.clock().epochMs() - 10 * 60 * 1000);
    walk.manager->recovery();
    EXPECT_EQ(walk.manager->remainingActor(), MAX);
    walk.fill(5);
    EXPECT_EQ(walk.manager->remainingActor(), MAX);
    EXPECT_EQ(walk.layer->numChildren(), MAX);
}

TEST(BaseActorManager, TimeToMaxIsTheMissingActorsTimesTheTimeOwedForEach) {
    struct Case {
        int active;
        double timeToMax;
        bool empty, max;
    };
    // With 17 active, 3 are missing and 3 times 30 s gives 90. The away period is used here, not
    // the 5 s of the running game.
    const Case cases[] = {{0, 600, true, false}, {1, 570, false, false}, {17, 90, false, false}, {20, 0, false, true}};
    for (const auto& c : cases) {
        ActorFixture app;
        Walk walk(app);
        walk.fill(c.active);
        EXPECT_EQ(walk.manager->remainingActor(), c.active);
        EXPECT_DOUBLE_EQ(walk.manager->timeToMax(), c.timeToMax) << c.active << " active";
        EXPECT_EQ(walk.manager->isEmpty(), c.empty) << c.active << " active";
        EXPECT_EQ(walk.manager->checkMax(), c.max) << c.active << " active";
    }
}

// The layer's children are not kept sorted (a child may have moved): the new actor goes just
// behind the first one, from the back, that stands lower than it.
TEST(BaseActorManager, ANewActorGoesJustBehindTheFirstChildLowerOnTheScreen) {
    struct Case {
        std::vector<int> dy;  // the children's y from the back, relative to the new actor's
        int index;
        const char* why;
    };
    // Trace of the sixth case: the child at -5 is passed, the child at 5 is lower and stops the
    // search at index 1, and the one at -3 is not reached.
    const Case cases[] = {
        {{}, 0, "an empty layer"},
        {{-1}, 1, "in front of one higher up"},
        {{1}, 0, "behind one lower down"},
        {{0}, 1, "of two at one height the later is in front"},
        {{0, 0, 1}, 2, "after every one at its height"},
        {{-5, 5, -3}, 1, "the first lower one decides, not the order of the rest"},
        {{-2, -1, -4}, 3, "in front of all when none is lower"},
    };
    for (const auto& c : cases) {
        ActorFixture app;
        Walk walk(app);
        // The first seeding lets the test learn the spot, the second rewinds the engine so that
        // setActor draws the same one. The children added in between are not counted, so they
        // cannot cause a collision and a further draw.
        rt::Random::seed(7);
        const Spot spot = drawSpot();
        rt::Random::seed(7);
        std::vector<std::shared_ptr<wq::Actor>> others;
        for (int dy : c.dy) {
            // Shown but no longer counted, like a helped person fading out.
            others.push_back(std::make_shared<wq::Actor>(ActorFixture::WALKER, nullptr));
            others.back()->setY(spot.y + dy);
            walk.layer->addChild(others.back());
        }
        walk.manager->setActor();
        const auto& actor = walk.manager->actors().at(0);
        // An assertion, since the expected indexes mean nothing if the actor landed at another
        // height.
        ASSERT_EQ(actor->y(), spot.y) << c.why;
        EXPECT_EQ(walk.layer->getChildIndex(actor.get()), c.index) << c.why;
        EXPECT_EQ(walk.layer->numChildren(), static_cast<int>(c.dy.size()) + 1) << c.why;
    }
}

TEST(BaseActorManager, OfTwoCountedActorsAtOneHeightTheLaterIsDrawnInFront) {
    ActorFixture app;
    // This symbol's actors collide wherever they are placed, which forces each one after the first
    // through all its attempts.
    Walk walk(app, ActorFixture::CROWD);
    // From one seed every attempt repeats: the second and third both end on the eleventh spot.
    for (int i = 0; i < 3; ++i) {
        rt::Random::seed(11);
        walk.manager->setActor();
    }
    const auto& actors = walk.manager->actors();
    ASSERT_EQ(actors[1]->y(), actors[2]->y());
    // Neighbouring indexes show that the later actor went directly in front of its equal, with
    // nothing between them.
    EXPECT_EQ(walk.layer->getChildIndex(actors[2].get()), walk.layer->getChildIndex(actors[1].get()) + 1);
}

TEST(BaseActorManager, EveryPlacementLiesInTheBandScaledByItsHeight) {
    for (uint64_t seed : {1, 2, 3, 4, 5}) {
        ActorFixture app;
        Walk walk(app);
        // Only the first actor's spot can be predicted by a single draw; later ones may need
        // several attempts, so they are held to the ranges alone.
        rt::Random::seed(seed);
        const Spot first = drawSpot();
        rt::Random::seed(seed);
        walk.fill(MAX);
        ASSERT_EQ(walk.manager->remainingActor(), MAX);
        EXPECT_EQ(walk.manager->actors()[0]->x(), first.x) << "x then y, from one draw each";
        EXPECT_EQ(walk.manager->actors()[0]->y(), first.y);
        for (const auto& a : walk.manager->actors()) {
            EXPECT_GE(a->x(), 50);
            EXPECT_LE(a->x(), 429);
            EXPECT_GE(a->y(), 205);
            EXPECT_LE(a->y(), 654);
            EXPECT_EQ(a->x(), static_cast<int>(a->x())) << "whole units";
            EXPECT_EQ(a->y(), static_cast<int>(a->y())) << "whole units";
            // The scale grows down the screen: y = 427 gives 1.0, and the band's ends at 205 and
            // 654 give about 0.74 and 1.27.
            EXPECT_DOUBLE_EQ(a->scaleX(), a->y() / 854 + 0.5);
            EXPECT_DOUBLE_EQ(a->scaleY(), a->y() / 854 + 0.5);
        }
    }
}

TEST(BaseActorManager, NewActorsAvoidTheCountedOnesWhileThereIsRoom) {
    ActorFixture app;
    Walk walk(app);
    // A fixed seed keeps the outcome repeatable. Avoidance gives up after eleven attempts, so
    // another seed could leave a pair overlapping.
    rt::Random::seed(3);
    walk.fill(MAX);
    const auto& actors = walk.manager->actors();
    for (size_t i = 0; i < actors.size(); ++i)
        for (size_t j = i + 1; j < actors.size(); ++j)
            EXPECT_FALSE(actors[i]->hit().hitTestObject(actors[j]->hit())) << i << " and " << j;
}

TEST(BaseActorManager, TheEleventhPlacementStandsWhenEveryAttemptCollides) {
    ActorFixture app;
    Walk walk(app, ActorFixture::CROWD);
    walk.manager->setActor();
    rt::Random::seed(5);
    std::vector<Spot> attempts;
    // Eleven spots for the attempts the manager makes and a twelfth to find out where it left the
    // engine.
    for (int i = 0; i < 12; ++i) attempts.push_back(drawSpot());
    rt::Random::seed(5);
    walk.manager->setActor();
    const auto& placed = *walk.manager->actors().at(1);
    EXPECT_EQ(placed.x(), attempts[10].x);
    EXPECT_EQ(placed.y(), attempts[10].y);
    // Draws from the engine as setActor left it. Getting the twelfth spot proves that exactly
    // eleven were used.
    EXPECT_EQ(drawSpot().x, attempts[11].x) << "no draw beyond the eleventh attempt";

    // One still shown but no longer counted blocks nobody: the first attempt stands.
    for (const auto& a : std::vector(walk.manager->actors())) walk.manager->removeExistActor(*a);
    // The count is empty now but both actors are still on the layer, so a collision test against
    // the layer's children would reject this first spot.
    rt::Random::seed(5);
    walk.manager->setActor();
    EXPECT_EQ(walk.manager->actors().at(0)->x(), attempts[0].x);
    EXPECT_EQ(walk.manager->actors().at(0)->y(), attempts[0].y);
}

// On the layer (and the stage) while it is placed, so its area is measured where the others' are.
TEST(BaseActorManager, AnActorIsShownOnlyWhileItIsPlacedAndComesBackUncounted) {
    ActorFixture app;
    auto layer = std::make_shared<rt::Container>();
    app.runtime.stage().addChild(layer);
    std::vector<std::string> seen;
    rt::Listener note([&](rt::Event& e) { seen.push_back(e.type()); });
    // The factory hooks the listener up before handing the actor over, so the manager's own adding
    // and removing are both recorded.
    BaseActorManager manager(*layer, [&](BaseActorManager& m) {
        auto actor = std::make_shared<wq::Actor>(ActorFixture::WALKER, &m);
        actor->addEventListener(rt::Event::ADDED_TO_STAGE, note);
        actor->addEventListener(rt::Event::REMOVED_FROM_STAGE, note);
        return actor;
    }, MAX, GAME_S, AWAY_S);
    // Unlike setActor, getActor only prepares an actor: it is placed and given back, with no
    // parent and no slot taken.
    const auto actor = manager.getActor();
    EXPECT_EQ(seen, (std::vector<std::string>{rt::Event::ADDED_TO_STAGE, rt::Event::REMOVED_FROM_STAGE}));
    EXPECT_EQ(actor->parent(), nullptr);
    EXPECT_EQ(actor->actorManager(), &manager);
    EXPECT_TRUE(manager.isEmpty());
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST(BaseActorManager, TheTimerRestsInTheBackgroundAndRestartsWithAFullPeriodOnReturn) {
    ActorFixture app;
    Walk walk(app);
    // Three seconds into a period, so a timer that merely paused would fire 2 s after the return.
    app.runSeconds(3);
    app.away(20);  // a frame 20 s into the background: a running timer would add four there
    EXPECT_TRUE(walk.manager->isEmpty());
    // One frame short of a full period since the return. The 20 s away are also under the 30 s
    // that would owe an actor, so the walk must still be empty.
    app.runFrames(app.framesIn(5) - 1);
    EXPECT_TRUE(walk.manager->isEmpty()) << "not where the period cut off by leaving would have ended";
    app.runFrames(1);
    EXPECT_EQ(walk.manager->remainingActor(), 1) << "a full period after the return";
    app.runSeconds(GAME_S);
    EXPECT_EQ(walk.manager->remainingActor(), 2);
}

TEST(BaseActorManager, InstanceIsTheManagerLastBuiltAndNoneOnceItIsGone) {
    ActorFixture app;
    rt::Container layer;
    // Both managers share one layer and one factory, so which was built last is all that tells
    // them apart.
    const auto walkers = ActorFixture::actorsOf(ActorFixture::WALKER);
    auto first = std::make_unique<BaseActorManager>(layer, walkers, MAX, GAME_S, AWAY_S);
    EXPECT_EQ(BaseActorManager::instance(), first.get());
    auto second = std::make_unique<BaseActorManager>(layer, walkers, MAX, GAME_S, AWAY_S);
    EXPECT_EQ(BaseActorManager::instance(), second.get());
    // The first manager is still alive here, yet it does not become the instance again.
    second.reset();
    EXPECT_EQ(BaseActorManager::instance(), nullptr);
}

TEST(BaseActorManager, SettingsThatCannotWorkAreRefusedByName) {
    struct Case {
        bool withClass;
        int max, game, away;
        std::string message;
    };
    // Each case spoils one setting and leaves the rest valid, so the message can only come from
    // that one. A maximum of 0 is within the accepted range, while both periods start at 1.
    const Case cases[] = {
        {false, MAX, GAME_S, AWAY_S, "BaseActorManager: no actor class"},
        {true, -1, GAME_S, AWAY_S, "BaseActorManager: max is -1, not 0 or more"},
        {true, MAX, 0, AWAY_S, "BaseActorManager: gameRecoveryTime is 0, not 1 or more"},
        {true, MAX, GAME_S, -30, "BaseActorManager: leavingRecoverTime is -30, not 1 or more"},
    };
    ActorFixture app;
    rt::Container layer;
    for (const auto& c : cases) {
        try {
            BaseActorManager m(layer, c.withClass ? ActorFixture::actorsOf(ActorFixture::WALKER) : nullptr, c.max,
                               c.game, c.away);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // A refused construction must not leave a pointer to an object that was never finished.
        EXPECT_EQ(BaseActorManager::instance(), nullptr) << c.message;
    }
}

// The same artwork is judged twice: by the library's check, which returns a list of problems, and
// by the constructor, which throws.
TEST(Actor, TheArtMustGiveItAHitClip) {
    struct Case {
        const char* symbol;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {ActorFixture::WALKER, {}},
        {"Hitless", {"Hitless.hit: missing"}},
        {"ShapeHit", {"ShapeHit.hit: a shape, not a clip"}},
    };
    ActorFixture app;
    for (const auto& c : cases) {
        EXPECT_EQ(app.runtime.library().check({c.symbol, {wq::Actor::hitPart()}}), c.problems) << c.symbol;
        if (c.problems.empty()) {
            // An actor can be built without a manager, and then reports a null one.
            wq::Actor byHand(c.symbol, nullptr);
            EXPECT_EQ(byHand.actorManager(), nullptr);
            EXPECT_EQ(byHand.hit().name(), "hit");
        } else {
            try {
                wq::Actor broken(c.symbol, nullptr);
                ADD_FAILURE() << "built from " << c.symbol;
            } catch (const std::invalid_argument& e) {
                // The constructor gives one message for both faults, whereas the check tells a
                // missing part from one of the wrong kind.
                EXPECT_EQ(e.what(), std::string(c.symbol) + ": the artwork has no 'hit' of the expected kind");
            }
        }
    }
}
