/*
 * Checks scripts in two stages: the text is parsed into commands with line numbers, or refused
 * with an exact message, and then parsed scripts are played against a headless runtime. Game
 * bundles the platform, the runtime and a text stream, and its run method parses a script, wraps
 * it in a ScriptRunner and gives that to runGame. Tests put objects and listeners on the stage
 * before calling run, then look at the frame count, the clock, the events logged, the images
 * written or the text printed. Time is the platform's own, so a script spanning minutes plays
 * without waiting for them.
 */
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/run/GameLoop.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/run/ScriptRunner.h"
#include "runtime/run/SessionRecorder.h"

namespace rt {
namespace {

using ::testing::ElementsAre;

// Red, green and blue only, without alpha; the image test adds the opaque alpha byte before
// comparing.
constexpr uint32_t kStageColor = 0xF6EEDC;

// Returns the message, or "(parsed)" when the text is accepted, so a table row fails with a
// readable difference.
std::string parseError(const std::string& text) {
    try {
        Script::parse(text, "s.txt");
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(parsed)";
}

// The rectangle is painted at x, y inside the shape while the shape's own position is left alone,
// so its place on the stage comes from its painting and its parents.
std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h, uint32_t color = 0x336699) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->fillRect({x, y, w, h}, color);
    return s;
}

// A headless game with nothing but what a test puts on its stage.
struct Game {
    // Must stay above runtime: members are built in the order they are declared, and runtime is
    // built from this one.
    HeadlessPlatform platform;
    Runtime runtime{platform, 480, 854, 30};
    std::ostringstream out;

    // A ScriptError can come from parsing or from playing, so tests that expect a failure wrap
    // this whole call. Without a frame count the script alone decides the length; with one, those
    // frames are added after it.
    void run(const std::string& script, std::optional<long long> frames = {}) {
        ScriptRunner runner(Script::parse(script, "s.txt"), kStageColor, out);
        runGame(platform, runtime, &runner, frames);
    }
};

// Only joins the path and creates nothing. Tests that write directly make the folder first with
// outputPath(""), which names the folder itself.
std::string outputPath(const std::string& name) {
    return std::string(MUNYARI_TEST_OUTPUT_DIR) + "/platform/" + name;
}

// ---- parsing ------------------------------------------------------------------------------

TEST(ScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const Script s = Script::parse(
        "# a session\n"
        "\n"
        "tap 10 20.5   # the start button\n"
        "press 1 2\nmove 3 4\nrelease 5 6\n"
        "tap-on backBtn\nframes 12\nwait 250\nbackground 60000\nkey back\n"
        "shot out/a.png\ntree\nquit\n",
        "s.txt");
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (const auto& c : s.commands()) kinds.push_back(c.kind);
    EXPECT_THAT(kinds, ElementsAre(K::Tap, K::Press, K::Move, K::Release, K::TapOn, K::Frames, K::Wait, K::Background,
                                   K::KeyBack, K::Shot, K::Tree, K::Quit));
    const auto& c = s.commands();
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].point, (Point{10, 20.5}));
    EXPECT_EQ(c[4].text, "backBtn");
    EXPECT_EQ(c[5].frames, 12);
    EXPECT_EQ(c[7].ms, 60000);
    EXPECT_EQ(c[9].text, "out/a.png");
}

TEST(ScriptParse, NamesTheLineAndWhatIsWrong) {
    struct Case { std::string text; std::string expected; };
    // Numbers are refused for different reasons: 1e999 is too large for a double and is called no
    // number, while 1e300 is a number and is refused by the limit of 86400000, which is 24 * 60 *
    // 60 * 1000 ms. Half a unit past a limit is already too much, as 100000.5 shows. Command names
    // are case-sensitive. Strings with a zero byte are given their length, 8 or 15, because a
    // plain literal would end at that byte.
    const Case cases[] = {
        {"jump 1 2", "s.txt:1: unknown command \"jump\""},
        {"frames 1\n\nTap 1 2", "s.txt:3: unknown command \"Tap\""},
        {"tap 10", "s.txt:1: tap X Y needs 2 arguments, got 1"},
        {"tap 1 2 3", "s.txt:1: tap X Y needs 2 arguments, got 3"},
        {"frames", "s.txt:1: frames N needs 1 argument, got 0"},
        {"tree now", "s.txt:1: tree takes no arguments, got 1"},
        {"move 1 y", "s.txt:1: move: Y must be a number, not \"y\""},
        {"press 1e999 0", "s.txt:1: press: X must be a number, not \"1e999\""},
        {"frames 1.5", "s.txt:1: frames: N must be a whole number from 0, not \"1.5\""},
        {"frames -2", "s.txt:1: frames: N must be a whole number from 0, not \"-2\""},
        {"wait 10ms", "s.txt:1: wait: MS must be a number, not \"10ms\""},
        {"background -1", "s.txt:1: background: MS must not be negative, not \"-1\""},
        {"key enter", "s.txt:1: key: unknown key \"enter\" (the only key is back)"},
        {"shot", "s.txt:1: shot PATH needs 1 argument, got 0"},
        {"tap 100000.5 0", "s.txt:1: tap: X must be from -100000 to 100000, not \"100000.5\""},
        {"release 0 -1e6", "s.txt:1: release: Y must be from -100000 to 100000, not \"-1e6\""},
        {"frames 5000001", "s.txt:1: frames: N must be at most 5000000, not \"5000001\""},
        {"wait 1e300", "s.txt:1: wait: MS must be at most 86400000 (one day), not \"1e300\""},
        {"background 86400000.5", "s.txt:1: background: MS must be at most 86400000 (one day), not \"86400000.5\""},
        {std::string("tap\0 1 2", 8), "s.txt:1: unknown command \"tap\\x00\""},
        {"frames 1\x7f", "s.txt:1: frames: N must be a whole number from 0, not \"1\\x7f\""},
        {"key back\x1b[2J", "s.txt:1: key: unknown key \"back\\x1b[2J\" (the only key is back)"},
        {std::string("shot a.png\0.txt", 15), "s.txt:1: shot: PATH must not hold control characters, not \"a.png\\x00.txt\""},
        {"tap-on btn\x01", "s.txt:1: tap-on: NAME must not hold control characters, not \"btn\\x01\""},
        {"at -1", "s.txt:1: at: MS must not be negative, not \"-1\""},
        {"at 50\nat 40", "s.txt:2: at: MS must not be before the time of the previous at, not \"40\""},
        {"frames 1\nseed 3", "s.txt:2: seed: must come before the first command that plays"},
        {"seed -3", "s.txt:1: seed: N must be a whole number from 0, not \"-3\""},
        {"epoch 1\nepoch 2", "s.txt:2: epoch: given twice"},
        {"epoch", "s.txt:1: epoch MS needs 1 argument, got 0"},
        {"key-down enter", "s.txt:1: key-down: unknown key \"enter\" (the only key is back)"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseError(c.text), c.expected) << printable(c.text);
    try {
        // The script's name is escaped like its text, so a line break in it cannot split the
        // message over two lines.
        Script::parse("jump", "bad\nname.txt");
        ADD_FAILURE() << "parsed";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "bad\\x0aname.txt:1: unknown command \"jump\"");
    }
}

// Both ends of each range are inclusive, and a background of 0 ms is allowed; the table above
// holds values just outside.
TEST(ScriptParse, NumbersUpToTheLimitsAreTaken) {
    const Script s = Script::parse("tap -100000 100000\nframes 5000000\nwait 86400000\nbackground 0\n", "s.txt");
    const auto& c = s.commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].point, (Point{-100000, 100000}));
    EXPECT_EQ(c[1].frames, Script::MAX_FRAMES);
    EXPECT_EQ(c[2].ms, Script::MAX_MS);
}

// Each fails at once, before reading more than the limit: /dev/zero and a FIFO nobody writes
// to would otherwise be read for ever.
TEST(ScriptParse, UnreadableFileIsNamed) {
    const std::string fifo = outputPath("idle-fifo");
    std::filesystem::create_directories(outputPath(""));
    // A FIFO from an earlier run would make mkfifo fail.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string tooLong = outputPath("too-long.txt");
    // MAX_BYTES - 4 newlines plus the 5 bytes of "quit" and its line break come to MAX_BYTES + 1,
    // one too many.
    std::ofstream(tooLong) << std::string(Script::MAX_BYTES - 4, '\n') << "quit\n";
    struct Case { std::string path; std::string expected; };
    const Case cases[] = {
        {"/nonexistent/script.txt", "/nonexistent/script.txt: cannot read the script"},
        {"/dev/zero", "/dev/zero: not a plain file, so not a script"},
        {fifo, fifo + ": not a plain file, so not a script"},
        {outputPath(""), outputPath("") + ": not a plain file, so not a script"},
        {tooLong, tooLong + ": larger than 16 MiB, the most a script may hold"},
    };
    for (const auto& c : cases) {
        try {
            Script::load(c.path);
            // ADD_FAILURE and not FAIL, so the remaining paths are still tried.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.what(), c.expected);
        }
    }
}

TEST(ScriptParse, AScriptOfTheLimitLoads) {
    const std::string path = outputPath("longest.txt");
    std::filesystem::create_directories(outputPath(""));
    // One newline fewer than in the refused file: MAX_BYTES - 5 plus 5 is exactly the limit.
    std::ofstream(path) << std::string(Script::MAX_BYTES - 5, '\n') << "quit\n";
    const Script s = Script::load(path);
    ASSERT_EQ(s.commands().size(), 1u);
    // The MAX_BYTES - 5 blank lines come first, so quit stands on the next one, MAX_BYTES - 4.
    EXPECT_EQ(s.commands()[0].line, int(Script::MAX_BYTES - 4));
}

// ---- running ------------------------------------------------------------------------------

TEST(ScriptRun, TimePassesAsTheCommandsSayThenALastFrameEndsTheGame) {
    struct Case { std::string script; std::optional<long long> frames; long long expectedFrames; double expectedMs; };
    const double f = 1000.0 / 30;
    // Every row includes one closing frame. A wait of 100 ms takes 3 frames of 33.3 ms, so 4 in
    // all; two taps and a key take one frame each, again 4. Nothing after quit plays. In the last
    // row the 2 scripted frames, the 3 asked for beside the script and the closing one make 6.
    const Case cases[] = {
        {"", {}, 1, f},
        {"frames 3", {}, 4, 4 * f},
        {"wait 100", {}, 4, 100 + f},
        {"wait 500", {}, 16, 500 + f},  // the sum of 15 frame times falls a hair short of 500
        {"tap 1 1\ntap 2 2\nkey back", {}, 4, 4 * f},
        {"quit\nframes 100", {}, 1, f},
        {"frames 2", 3, 6, 6 * f},
    };
    for (const auto& c : cases) {
        // A fresh game per row, since frame count and clock carry on from run to run.
        Game g;
        g.run(c.script, c.frames);
        EXPECT_EQ(g.runtime.frameCount(), c.expectedFrames) << c.script;
        // Frame times are thirds of a millisecond added up in floating point, so an exact
        // comparison would be too strict.
        EXPECT_NEAR(g.runtime.clock().nowMs(), c.expectedMs, 1e-6) << c.script;
    }
}

TEST(ScriptRun, EndingDeliversADeactivationInTheLastFrame) {
    struct Case { std::string script; std::optional<long long> frames; };
    const Case cases[] = {{"frames 2", {}}, {"quit\nframes 9", {}}, {"frames 1", 4}};
    for (const auto& c : cases) {
        Game g;
        std::vector<long long> deactivatedInFrame;
        Listener onDeactivate([&](Event&) { deactivatedInFrame.push_back(g.runtime.frameCount()); });
        g.runtime.stage().addEventListener(Event::DEACTIVATE, onDeactivate);
        g.run(c.script, c.frames);
        // ElementsAre with one value demands exactly one deactivation, and in the frame that
        // turned out to be the last.
        EXPECT_THAT(deactivatedInFrame, ElementsAre(g.runtime.frameCount())) << c.script;
    }
}

TEST(ScriptRun, FramesAloneRunWithoutAScript) {
    HeadlessPlatform platform;
    Runtime runtime(platform, 480, 854, 30);
    // A null runner leaves the count alone in charge: 5 frames and the closing one.
    runGame(platform, runtime, nullptr, 5);
    EXPECT_EQ(runtime.frameCount(), 6);
}

// The game drops to 0.01 fps in the background; the wake time still brings it back on time.
TEST(ScriptRun, BackgroundDeactivatesLetsTheTimePassAndActivatesAgain) {
    Game g;
    Stage& stage = g.runtime.stage();
    std::vector<std::string> log;
    std::vector<double> at;
    Listener onDeactivate([&](Event&) {
        log.push_back("deactivate");
        at.push_back(g.runtime.clock().nowMs());
        // At 0.01 fps a frame lasts 100 s, so frames fall 100 to 500 s after leaving. The wake at
        // 600 s must restore the frame rate, or the frames after it would stay 100 s apart.
        stage.setFrameRate(0.01);
    });
    Listener onActivate([&](Event&) {
        log.push_back("activate");
        at.push_back(g.runtime.clock().nowMs());
        stage.setFrameRate(30);
    });
    stage.addEventListener(Event::DEACTIVATE, onDeactivate);
    stage.addEventListener(Event::ACTIVATE, onActivate);

    g.run("frames 2\nbackground 600000\nframes 1");

    // The second deactivation comes from the end of the game, not from the background command.
    EXPECT_THAT(log, ElementsAre("deactivate", "activate", "deactivate"));
    ASSERT_EQ(at.size(), 3u);
    // The return is set by the wake time and not by adding up frames, so the gap must match to
    // within a double's rounding.
    EXPECT_DOUBLE_EQ(at[1] - at[0], 600000);
    // 2 frames, the one going to the background, 5 more in it 100 s apart, the one coming back
    // (600 s after leaving), 1, the last.
    EXPECT_EQ(g.runtime.frameCount(), 2 + 1 + 5 + 1 + 1 + 1);
}

// A recorded session: every frame at its own clock time, its input in that frame, a background
// span that comes back in the frame recorded for it.
TEST(ScriptRun, RecordedFramesRunAtTheirTimesWithTheirInput) {
    Game g;
    Stage& stage = g.runtime.stage();
    std::vector<std::string> log;
    // Each entry holds the event, the number of the frame it arrived in and the clock, for example
    // "press 1 @33.3335", so one list checks order, frame and time together.
    auto note = [&](const std::string& what) {
        log.push_back(what + " " + std::to_string(g.runtime.frameCount()) + " @" +
                      SessionRecorder::number(g.runtime.clock().nowMs()));
    };
    Listener onDeactivate([&](Event&) { note("deactivate"); stage.setFrameRate(0.01); });
    Listener onActivate([&](Event&) { note("activate"); stage.setFrameRate(30); });
    Listener onPress([&](Event&) { note("press"); });
    Listener onMove([&](Event&) { note("move"); });
    stage.addEventListener(Event::DEACTIVATE, onDeactivate);
    stage.addEventListener(Event::ACTIVATE, onActivate);
    stage.addEventListener(PointerEvent::PRESS, onPress);
    stage.addEventListener(PointerEvent::MOVE, onMove);
    std::vector<double> frameTimes;
    Listener onFrame([&](Event&) { frameTimes.push_back(g.runtime.clock().nowMs()); });
    stage.addEventListener(Event::ENTER_FRAME, onFrame);

    // Times a hair either side of the headless 30 fps steps, which must not be rounded to them.
    g.run("seed 5\nepoch 1000\nat 33.3335\npress 1 1\nmove 2 2\nat 34\nat 66.6665\nbackground 150000.5\n"
          "shot " + outputPath("recorded.png") + "\nat 100066.6665\nat 150067.167\nmove 3 3\nat 150067.2\nquit");
    // One frame for each of the six at commands and none in between, so here no closing frame is
    // added after quit.
    EXPECT_THAT(frameTimes, ElementsAre(33.3335, 34, 66.6665, 100066.6665, 150067.167, 150067.2));
    // Press and move share frame 1 because both follow the same at. The background span starts at
    // 66.6665 and lasts 150000.5, which ends at 150067.1665; the activation therefore belongs to
    // the frame recorded at 150067.167, and the move after it is delivered in that same frame. The
    // last recorded frame carries the closing deactivation.
    EXPECT_THAT(log, ElementsAre("press 1 @33.3335", "move 1 @33.3335", "deactivate 3 @66.6665",
                                 "activate 5 @150067.167", "move 5 @150067.167", "deactivate 6 @150067.2"));
    EXPECT_TRUE(std::filesystem::exists(outputPath("recorded.png")));
}

TEST(ScriptRun, TapIsAClickInOneFrame) {
    Game g;
    auto holder = std::make_shared<Container>();
    holder->addChild(box("button", 100, 100, 80, 40));
    g.runtime.stage().addChild(holder);
    std::vector<long long> clicks;
    Listener onClick([&](Event&) { clicks.push_back(g.runtime.frameCount()); });
    // Listening on the container means a click on the button has to travel up to its parent to be
    // counted.
    holder->addEventListener(PointerEvent::CLICK, onClick);
    g.run("frames 1\ntap 120 110\ntap 5 5");
    // The button covers 100 to 180 by 100 to 140, so the tap at 120, 110 hits it in frame 2, after
    // the one plain frame. The tap at 5, 5 misses it and adds nothing.
    EXPECT_THAT(clicks, ElementsAre(2));
}

// Children are added in the order given, and a later child lies in front of an earlier one.
std::shared_ptr<Container> holding(const std::string& name, std::vector<std::shared_ptr<DisplayObject>> kids) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    for (auto& k : kids) c->addChild(std::move(k));
    return c;
}

// The tap lands on the centre of the chosen object's stage bounds.
TEST(ScriptRun, TapOnTapsTheFrontMostVisibleMatch) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> build;
        const char* name;
        Point expected;
    };
    // The expected point tells which object was chosen. Of two equal names the later one wins: 200
    // to 300 has its centre at 250. A container named btn would be tapped at 50, 50, its child at
    // 5, 5. The machine is 50 wide inside a layer moved by 300, so its centre is 300 + 25 = 325.
    // Hidden parents and empty containers must not stop the search, which goes on to the object
    // behind.
    const Case cases[] = {
        {"the front one of two",
         [](Stage& st) {
             st.addChild(box("btn", 0, 0, 100, 100));
             st.addChild(box("btn", 200, 200, 100, 100));
         },
         "btn", {250, 250}},
        {"a front one in a hidden container is passed over",
         [](Stage& st) {
             st.addChild(box("btn", 0, 0, 100, 100));
             st.addChild(holding("layer", {box("btn", 200, 200, 100, 100)}))->setVisible(false);
         },
         "btn", {50, 50}},
        {"a child is in front of its container",
         [](Stage& st) { st.addChild(holding("btn", {box("btn", 0, 0, 10, 10), box("x", 90, 90, 10, 10)})); },
         "btn", {5, 5}},
        {"by symbol name, through a moved container",
         [](Stage& st) {
             auto machine = box("", 0, 0, 50, 50);
             machine->setSymbolName("CapsuleMachine");
             st.addChild(holding("layer", {machine}))->setPosition(300, 300);
         },
         "CapsuleMachine", {325, 325}},
        {"an object that paints nothing is passed over",
         [](Stage& st) {
             st.addChild(box("btn", 0, 0, 100, 100));
             st.addChild(holding("btn", {}));
         },
         "btn", {50, 50}},
    };
    for (const auto& c : cases) {
        Game g;
        c.build(g.runtime.stage());
        std::vector<Point> clicks;
        Listener onClick([&](Event& e) {
            const auto& p = static_cast<PointerEvent&>(e);
            clicks.push_back({p.stageX(), p.stageY()});
        });
        // Set on the stage, so a click is caught wherever it lands and a wrong choice shows up as
        // a wrong point.
        g.runtime.stage().addEventListener(PointerEvent::CLICK, onClick);
        g.run(std::string("tap-on ") + c.name);
        EXPECT_THAT(clicks, ElementsAre(c.expected)) << c.what;
    }
}

TEST(ScriptRun, TapOnWithNoVisibleMatchFailsNamingTheLine) {
    Game g;
    // addChild returns the child, so it is the box that gets hidden and not the stage.
    g.runtime.stage().addChild(box("btn", 0, 0, 10, 10))->setVisible(false);
    try {
        g.run("frames 1\ntap-on btn");
        FAIL() << "ran";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "s.txt:2: tap-on: no visible object named \"btn\"");
    }
}

TEST(ScriptRun, ShotWritesTheWholeStageOnItsColourMakingFolders) {
    const std::string path = outputPath("shot/nested/stage.png");
    // Both folders are removed so that the shot has to create them itself.
    std::filesystem::remove_all(outputPath("shot"));
    Game g;
    g.runtime.stage().addChild(box("red", 10, 10, 100, 100, 0xFF0000));
    g.run("shot " + path);
    const auto image = BitmapData::fromPng(path);
    EXPECT_EQ(image->width(), 480);
    EXPECT_EQ(image->height(), 854);
    // The red box covers 10 to 110 both ways, so 50, 50 lies inside it and must be opaque red.
    EXPECT_EQ(image->getPixel32(50, 50), 0xFFFF0000u);
    // Nothing is painted at 300, 800, so the stage colour given to the runner shows, with full
    // alpha.
    EXPECT_EQ(image->getPixel32(300, 800), 0xFF000000u | kStageColor);
}

TEST(ScriptRun, ShotThatCannotBeWrittenFailsNamingTheLine) {
    const std::string blocker = outputPath("not-a-folder");
    std::filesystem::create_directories(outputPath(""));
    // A plain file stands where the shot needs a folder, so neither the folder nor the image can
    // be made.
    std::ofstream(blocker) << "a file";
    Game g;
    try {
        g.run("\nshot " + blocker + "/a.png");
        FAIL() << "ran";
    } catch (const ScriptError& e) {
        // Only the start of the message is compared; the reason that follows is left open and
        // printed on failure.
        EXPECT_EQ(std::string(e.what()).rfind("s.txt:2: shot: ", 0), 0u) << e.what();
    }
}

TEST(ScriptRun, TreePrintsOneObjectALineIndentedByDepth) {
    Game g;
    auto holder = std::make_shared<Container>();
    holder->setName("holder");
    // The offset must show in the children's bounds, which are printed in stage coordinates: art
    // painted at 0, 0 appears at 10, 20.
    holder->setPosition(10, 20);
    auto art = box("art", 0, 0, 100, 50);
    art->setSymbolName("Art");
    holder->addChild(art);
    holder->addChild(box("ghost", 0, 0, 5, 5))->setVisible(false);
    g.runtime.stage().addChild(holder);
    g.run("tree");
    // The stage's bounds are those of its content, not 480 by 854. A hidden object is still
    // listed, with its own bounds and the word hidden, and each level of depth adds two spaces.
    EXPECT_EQ(g.out.str(),
              "Stage name=\"stage\" symbol=\"\" bounds=(10, 20, 100, 50) visible\n"
              "  Container name=\"holder\" symbol=\"\" bounds=(10, 20, 100, 50) visible\n"
              "    Shape name=\"art\" symbol=\"Art\" bounds=(10, 20, 100, 50) visible\n"
              "    Shape name=\"ghost\" symbol=\"\" bounds=(10, 20, 5, 5) hidden\n");
}

}  // namespace
}  // namespace rt
