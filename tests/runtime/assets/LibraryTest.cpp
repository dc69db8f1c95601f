/*
 * Builds small symbol libraries from JSON and compares what the library answers with literal
 * values. Text or temporary files go through loadFromText or load; the result is then asked to
 * create objects, to check its art files, or to compare a class's declared needs with its symbols.
 * Failed loads arrive as AssetError and are compared by message, so the wording and the field
 * paths are part of what is fixed here. The later tests follow a created clip through its
 * timeline, where order matters: a class has to be bound to a symbol before a clip that places
 * that symbol is created.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "runtime/assets/Library.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Log.h"

using namespace rt;

namespace {

// Turns the outcome of a load into a string, so that tables of cases can be compared with
// EXPECT_EQ. A load that unexpectedly succeeds gives "(loaded)" and shows up as an ordinary
// mismatch; an exception other than AssetError is not caught and fails the test.
std::string loadError(const std::string& json) {
    try {
        Library::loadFromText(json, ".", "lib.json");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "(loaded)";
}

// The pointer leads into a static string that the next call overwrites, so the result has to be
// used or copied first. Passing it straight to loadError does that, as the parameter there is a
// std::string. For example, "A": {} becomes {"symbols": {"A": {}}}.
const char* kWithSymbols(const std::string& symbols) {
    static std::string s;
    s = R"({"symbols": {)" + symbols + "}}";
    return s.c_str();
}

}  // namespace

// Each row holds the inside of a "symbols" object and the whole message expected for it. Parts,
// layers, keyframes and actions are counted from 0 in a path, but timeline frames from 1:
// keyframes[1] is the second keyframe, and "frame 4" is the timeline's own number.
TEST(LibraryLoad, ErrorsNameTheFileTheSymbolAndTheField) {
    struct Case { std::string symbols; std::string expected; };
    const Case cases[] = {
        {R"("A": {"type": "blob"})", "lib.json: symbol 'A': type: must be clip, shape, text, bitmap or button, not \"blob\""},
        {R"("A": {"type": "shape", "parts": [{"rect": [0, 0, 1]}]})", "lib.json: symbol 'A': parts[0].rect: must be [x, y, width, height]"},
        {R"("A": {"type": "shape", "parts": [{"rect": [0, 0, 1, 1], "colour": "#000000"}]})", "lib.json: symbol 'A': parts[0].colour: unknown field"},
        {R"("A": {"type": "shape", "parts": [{"rect": [0, 0, 1, 1], "color": "red"}]})", "lib.json: symbol 'A': parts[0].color: must be a colour \"#RRGGBB\", not \"red\""},
        {R"("A": {"type": "shape", "parts": [{"svg": "missing.svg"}]})", "lib.json: symbol 'A': parts[0].svg: no such file \"missing.svg\""},
        {R"("A": {"type": "clip", "layers": [{"keyframes": [{"frame": 1, "symbol": "Nope"}]}]})", "lib.json: symbol 'A': layers[0] (\"\"): no symbol \"Nope\" in the library"},
        {R"("A": {"type": "clip", "frames": 3, "labels": {"end": 5}})", "lib.json: symbol 'A': frames: is 3 but frame 5 is used"},
        {R"("A": {"type": "clip", "actions": {"2": [{"gotoAndPlay": "nowhere"}]}})", "lib.json: symbol 'A': actions.2[0]: no label \"nowhere\""},
        {R"("A": {"type": "clip", "actions": {"two": ["stop"]}})", "lib.json: symbol 'A': actions.two: the key must be a frame number"},
        {R"("A": {"type": "clip", "layers": [{"keyframes": [{"frame": 1, "empty": true}, {"frame": 2, "x": 3}]}]})", "lib.json: symbol 'A': layers[0].keyframes[1].symbol: missing (the layer shows nothing before this keyframe)"},
        {R"("A": {"type": "clip", "layers": [{"keyframes": [{"frame": 4, "empty": true}, {"frame": 2, "empty": true}]}]})", "lib.json: symbol 'A': layers[0].keyframes[1].frame: must come after the keyframe before it (frame 4)"},
        {R"("A": {"type": "clip", "layers": [{"keyframes": [{"frame": 0, "empty": true}]}]})", "lib.json: symbol 'A': layers[0].keyframes[0].frame: must be a frame number (a whole number from 1)"},
        {R"("A": {"type": "clip", "children": [{"symbol": "A"}]})", "lib.json: symbol 'A': contains itself through \"A\""},
        {R"("A": {"type": "clip", "layers": [{"keyframes": [{"frame": 1, "symbol": "A", "ease": "bouncy"}]}]})", "lib.json: symbol 'A': layers[0].keyframes[0].ease: unknown curve \"bouncy\""},
        {R"("A": {"type": "text", "align": "middle"})", "lib.json: symbol 'A': align: must be left, center or right, not \"middle\""},
        {R"("A": {"type": "button"})", "lib.json: symbol 'A': up: missing"},
        {R"("A\n\u0000": {"type": "button"})", "lib.json: symbol 'A\\x0a\\x00': up: missing"},
    };
    for (const auto& c : cases) EXPECT_EQ(loadError(kWithSymbols(c.symbols)), c.expected) << c.symbols;
    // What follows the prefix is the JSON parser's own wording, so only the start is compared.
    // rfind with position 0 can match nowhere but at the beginning, which makes a result of 0 mean
    // "starts with".
    EXPECT_EQ(loadError("{").rfind("lib.json: not valid JSON: ", 0), 0u);
    EXPECT_EQ(loadError(R"({"root": "Missing"})"), "lib.json: root: no clip \"Missing\" in the library");
    EXPECT_EQ(loadError(R"({"frameRate": 0})"), "lib.json: frameRate: must be greater than 0");
    EXPECT_EQ(loadError(R"({"sybmols": {}})"), "lib.json: sybmols: unknown field");
}

// Art is parsed when a shape first shows it, once: every shape gets its own picture, and a broken
// file among many still loads, is named by the asset check and, when shown, in one warning, its
// shape drawn without it.
TEST(LibraryLoad, ArtIsParsedAtItsFirstUseAndABrokenFileIsNamedByTheCheckAndInPlay) {
    // The process id keeps test processes running side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("munyari-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Opening an ofstream truncates the file, so a second call for the same number replaces the
    // picture. The stream is a temporary that closes at the end of the statement, which puts the
    // content in place before the next line runs. The width is what identifies a picture later.
    const auto writeArt = [&](int i, int width) {
        std::ofstream(dir / ("a" + std::to_string(i) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"7\"><rect width=\""
            << width << "\" height=\"7\"/></svg>";
    };
    std::string symbols;
    // File i is i units wide, so the bounds of a created shape tell which file it shows: S9 must
    // be 9 wide, and a mix-up between two files would give another number.
    for (int i = 1; i <= 24; ++i) {
        writeArt(i, i);
        symbols += std::string(i > 1 ? "," : "") + "\"S" + std::to_string(i) +
                   "\": {\"type\": \"shape\", \"parts\": [{\"svg\": \"a" + std::to_string(i) + ".svg\"}]}";
    }
    // Reuses two of the files, so the count stays at 24. The boxes start at x 10 for the good file
    // and x 0 for the broken one, which later tells the two parts apart.
    symbols += R"(, "Twice": {"type": "shape", "parts": [{"svg": "a3.svg", "box": [10, 0, 5, 5]}, {"svg": "a17.svg", "box": [0, 0, 5, 5]}]})";
    // Replaces a valid picture before the load. The file exists, so the load has no missing file
    // to report, and the fault comes out only when the content is parsed.
    std::ofstream(dir / "a17.svg") << "not a picture";
    std::vector<std::string> warnings;
    // Collecting starts before the load, so the empty list expected further down covers the load
    // as well as the showing of the good shapes.
    Log::toSink([&](const std::string& line) { warnings.push_back(line); });
    auto lib = Library::loadFromText(std::string(R"({"symbols": {)") + symbols + "}}", dir.string(), "lib.json");
    EXPECT_EQ(lib->artFileCount(), 24u) << "a file two shapes show is one file";

    // The file was 5 wide when the library was loaded and is 50 wide at its first use. The later
    // change to 60 must have no effect, even though a second S5 is created after it.
    writeArt(5, 50);
    EXPECT_DOUBLE_EQ(lib->create("S5")->getBounds(nullptr).width, 50) << "read at its first use, not at the load";
    writeArt(5, 60);
    EXPECT_DOUBLE_EQ(lib->create("S5")->getBounds(nullptr).width, 50) << "and kept from then on";
    // S5 is 50 wide by now and has been checked. S17 would log a warning, which the check after
    // the loop rules out, so its first showing is left for later.
    for (int i = 1; i <= 24; ++i) {
        if (i == 5 || i == 17) continue;
        EXPECT_DOUBLE_EQ(lib->create("S" + std::to_string(i))->getBounds(nullptr).width, i) << "S" << i;
    }
    EXPECT_EQ(warnings, std::vector<std::string>{});

    // The part of the message known in advance, up to the parser's own words. The warning carries
    // it after "art: " and the asset check carries it as it is.
    const std::string named = "lib.json: symbol 'S17': parts[0].svg: " + (dir / "a17.svg").string() + ": not a readable SVG document: ";
    // A shape whose only picture cannot be read is still created, without parts and without an
    // exception.
    EXPECT_TRUE(lib->createAs<Shape>("S17")->parts().empty());
    // This is the second showing of the broken file. The one part left has its box at x 10, so it
    // is the a3.svg part: the broken one is dropped from the list, not kept as an empty entry.
    const auto twice = lib->createAs<Shape>("Twice");
    ASSERT_EQ(twice->parts().size(), 1u) << "the good part of a shape is drawn";
    EXPECT_DOUBLE_EQ(twice->parts()[0].box.x, 10);
    ASSERT_EQ(warnings.size(), 1u) << "one warning for the file, however often it is shown";
    EXPECT_EQ(warnings[0].rfind("art: " + named, 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("(drawn empty)"), std::string::npos) << warnings[0];
    Log::toSink(nullptr);

    // Two symbols show the broken file, S17 and Twice, yet one problem is expected, under the name
    // of S17.
    const auto problems = lib->checkArt();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(named, 0), 0u) << problems[0];
    std::filesystem::remove_all(dir);
}

// The parser's own message (which ends in a line break) joins ours in one line in the asset
// check; a FIFO, a device or a folder is refused at the load, before anything waits on reading it.
TEST(LibraryLoad, BadArtIsOneLineNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("munyari-bad-art-" + std::to_string(::getpid()));
    // One call makes both the test directory and a folder inside it whose name ends like a
    // picture's.
    std::filesystem::create_directories(dir / "folder.svg");
    std::ofstream(dir / "text.svg") << "not a picture";
    // Begins as proper SVG and breaks off inside a tag on its second line, a different way to fail
    // from text that has no markup at all.
    std::ofstream(dir / "cut.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\">\n<rect";
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. A load that opened one would therefore hang the test instead of failing it. The
    // three names reach the load through a shape part, a bitmap and an include.
    ASSERT_EQ(::mkfifo((dir / "fifo.svg").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    // Does the work of loadError, but with file names looked up in the temporary directory.
    auto error = [&](const std::string& json) {
        try {
            Library::loadFromText(json, dir.string(), "lib.json");
        } catch (const AssetError& e) {
            return std::string(e.what());
        }
        return std::string("(loaded)");
    };
    // Wraps a file name in the smallest library that shows it: one shape, A, with one part.
    auto svg = [](const std::string& file) {
        return std::string(R"({"symbols": {"A": {"type": "shape", "parts": [{"svg": ")") + file + R"("}]}}})";
    };
    struct Case { std::string json; std::string expected; };
    // Messages quote the name as the JSON gives it, without the directory. /dev/zero has no end,
    // so reading it whole would never finish. An included file is named first, with the file that
    // includes it in brackets.
    const Case exact[] = {
        {svg("fifo.svg"), "lib.json: symbol 'A': parts[0].svg: \"fifo.svg\" is not a plain file"},
        {svg("/dev/zero"), "lib.json: symbol 'A': parts[0].svg: \"/dev/zero\" is not a plain file"},
        {svg("folder.svg"), "lib.json: symbol 'A': parts[0].svg: \"folder.svg\" is not a plain file"},
        {R"({"symbols": {"A": {"type": "bitmap", "file": "fifo.png"}}})",
         "lib.json: symbol 'A': file: \"fifo.png\" is not a plain file"},
        {R"({"include": ["fifo.json"]})", "fifo.json: not a plain file (included from lib.json)"},
    };
    for (const auto& c : exact) EXPECT_EQ(error(c.json), c.expected) << c.json;
    // Both are plain files and pass the load; only checkArt parses them and returns the problem.
    for (const std::string file : {"text.svg", "cut.svg"}) {
        const auto problems = Library::loadFromText(svg(file), dir.string(), "lib.json")->checkArt();
        ASSERT_EQ(problems.size(), 1u) << file;
        const std::string& e = problems[0];
        const std::string start = "lib.json: symbol 'A': parts[0].svg: " + (dir / file).string() + ": not a readable SVG document: ";
        EXPECT_EQ(e.rfind(start, 0), 0u) << e;
        // The parser must add something of its own after the prefix. The next two checks keep that
        // addition on one line and rule out a space at its end, such as a line break turned into a
        // space would leave.
        EXPECT_GT(e.size(), start.size()) << e;
        EXPECT_EQ(e.find_first_of("\r\n"), std::string::npos) << e;
        EXPECT_NE(e.back(), ' ') << e;
    }
    std::filesystem::remove_all(dir);
}

// Loads from real files, since includes are found relative to the main one. An error is expected
// to name the included file by the path written in "include", not by its full path on disk.
TEST(LibraryLoad, IncludedFilesAreNamedInTheirOwnErrors) {
    const auto dir = std::filesystem::temp_directory_path() / "munyari-library-test";
    std::filesystem::create_directories(dir / "symbols");
    std::ofstream(dir / "library.json") << R"({"include": ["symbols/a.json", "symbols/b.json"], "root": "Main"})";
    // Main uses Dot, which the other file defines. The expected error is about Dot's alpha, so a
    // reference across files is not itself a fault.
    std::ofstream(dir / "symbols/a.json") << R"({"symbols": {"Main": {"type": "clip", "children": [{"symbol": "Dot"}]}}})";
    std::ofstream(dir / "symbols/b.json") << R"({"symbols": {"Dot": {"type": "shape", "parts": [{"rect": [0, 0, 1, 1], "alpha": "x"}]}}})";
    try {
        Library::load((dir / "library.json").string());
        FAIL() << "loaded a bad library";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "symbols/b.json: symbol 'Dot': parts[0].alpha: must be a number");
    }
    // Now both files define Main. The includes are listed a.json before b.json, so the second
    // definition is blamed and the first is cited. Dot no longer exists, but the duplicate is what
    // gets reported.
    std::ofstream(dir / "symbols/b.json") << R"({"symbols": {"Main": {"type": "clip"}}})";
    try {
        Library::load((dir / "library.json").string());
        FAIL() << "loaded a library defining a symbol twice";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "symbols/b.json: symbol 'Main': defined twice (first in symbols/a.json)");
    }
    std::filesystem::remove_all(dir);
}

TEST(LibraryCreate, MakesEachKindAndBoundClasses) {
    auto lib = Library::loadFromText(R"({"symbols": {
      "Dot": {"type": "shape", "parts": [{"rect": [0, 0, 10, 10], "color": "#00FF00", "alpha": 0}]},
      "Label": {"type": "text", "width": 200, "height": 40, "font": "Klee One", "size": 20, "color": "#333333",
                "align": "center", "multiline": true, "text": "こんにちは"},
      "Btn": {"type": "button", "up": "Dot", "hit": "Dot"},
      "Machine": {"type": "clip", "children": [{"symbol": "Label", "name": "label", "x": 5}]},
      "Counter": {"type": "clip", "children": [{"symbol": "Machine", "name": "machine"}]}
    }})",
                                     ".", "lib.json");
    auto label = lib->createAs<TextField>("Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "こんにちは");
    EXPECT_EQ(label->align(), TextField::Align::Center);
    // The exact height depends on the font, so the test asks only that the text takes up some.
    EXPECT_GT(label->textHeight(), 0);
    EXPECT_TRUE(lib->createAs<Button>("Btn"));
    EXPECT_EQ(lib->create("Dot")->symbolName(), "Dot");
    EXPECT_THROW(lib->create("Nothing"), std::invalid_argument);

    // Names its symbol to the base constructor, which is how an object made by a factory still
    // gets the artwork's children; the label at x 5 proves it below.
    struct Machine : Clip {
        explicit Machine(const Library& l) : Clip(l, "Machine") {}
    };
    // The binding comes after the load but before Counter is created, because the factory is
    // called when a timeline places the symbol. It captures the library by reference, so the
    // library must outlive every creation.
    lib->bindClass("Machine", [&] { return std::make_shared<Machine>(*lib); });
    auto counter = lib->createAs<Clip>("Counter");
    auto machine = counter->child<Machine>("machine");
    ASSERT_TRUE(machine) << "a timeline places the bound class";
    EXPECT_EQ(machine->symbolName(), "Machine");
    EXPECT_DOUBLE_EQ(machine->getChildByName("label")->x(), 5);
}

// A declaration lists a symbol, the children it needs, then its own frames and labels. check
// compares that with the library and returns one line for each mismatch, so an empty list means
// that the artwork fits.
TEST(LibraryCheck, ReportsEachMissingSymbolChildFrameLabelAndKind) {
    auto lib = Library::loadFromText(R"({"symbols": {
      "Dot": {"type": "shape", "parts": [{"rect": [0, 0, 1, 1]}]},
      "Ball": {"type": "clip", "frames": 5, "labels": {"open": 5},
               "layers": [{"keyframes": [{"frame": 1, "empty": true}, {"frame": 5, "symbol": "Dot", "name": "half"}]}]},
      "Machine": {"type": "clip", "frames": 18, "children": [{"symbol": "Ball", "name": "ball"}]}
    }})",
                                     ".", "lib.json");
    // The frames and labels here are asked of the child's own timeline, not of the parent's: Ball
    // must have a frame 5 and a label "open", while onEveryFrame asks that ball be present
    // throughout Machine.
    const ArtChild ball{"ball", ArtKind::Clip, {.onEveryFrame = true, .frames = {5}, .labels = {"open"}}};
    // Ball is empty on frame 1 and shows half from frame 5, so asking for half on frame 5 passes.
    // Machine names no frame for ball.half, and then being on some frame is enough. Dot asks for
    // nothing, so it passes although it is no clip.
    const std::vector<ArtDeclaration> good = {
        {"Machine", {ball, {"ball.half", ArtKind::Shape}}, {18}, {}},
        {"Ball", {{"half", ArtKind::Any, {.onFrame = 5}}}, {}, {"open"}},
        {"Dot", {}, {}, {}}};
    for (const auto& art : good) EXPECT_EQ(lib->check(art), std::vector<std::string>{}) << art.symbol;

    // The expected lines follow the declarations in order, but within one declaration its own
    // frames and labels come before its children: "no frame 19" precedes backBtn. A child wanted
    // on every frame is reported once, for the first frame without it: half is absent from frames
    // 1 to 4, and frame 1 is named.
    const std::vector<ArtDeclaration> bad = {
        {"Nope", {}, {}, {}},
        {"Machine",
         {{"backBtn"},
          {"ball.lid"},
          {"ball.half.x"},
          {"ball", ArtKind::Text},
          {"ball", ArtKind::Clip, {.frames = {6}, .labels = {"shut"}}}},
         {19},
         {}},
        {"Ball", {{"half", ArtKind::Any, {.onFrame = 4}}, {"half", ArtKind::Any, {.onEveryFrame = true}}}, {}, {"close"}},
        {"Dot", {{"x"}}, {}, {}}};
    std::vector<std::string> problems;
    for (const auto& art : bad)
        for (const auto& p : lib->check(art)) problems.push_back(p);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Nope: missing from the library",
                            "Machine: has 18 frames, no frame 19",
                            "Machine.backBtn: missing",
                            "Machine.ball.lid: missing",
                            "Machine.ball.half: not a clip, so it has no 'x'",
                            "Machine.ball: a clip, not a text field",
                            "Machine.ball (Ball): has 5 frames, no frame 6",
                            "Machine.ball (Ball): no label 'shut'",
                            "Ball: no label 'close'",
                            "Ball.half: not on frame 4",
                            "Ball.half: not on frame 1",
                            "Dot: not a clip",
                        }));
}

// A child is looked up once by its declared path, through nested clips, as the kind its class
// takes it as.
TEST(LibraryCheck, ADeclaredPartIsFoundByItsPath) {
    auto lib = Library::loadFromText(R"({"symbols": {
      "Dot": {"type": "shape", "parts": [{"rect": [0, 0, 1, 1]}]},
      "Ball": {"type": "clip", "children": [{"symbol": "Dot", "name": "half"}]},
      "Machine": {"type": "clip", "children": [{"symbol": "Ball", "name": "ball"}]}
    }})",
                                     ".", "lib.json");
    // The kind comes from the template argument, and DisplayObject stands for any kind. The same
    // two values go to check and to the lookup, so what is checked and what is used cannot drift
    // apart.
    const ArtPart<Shape> half{"ball.half"};
    const ArtPart<Clip> ball{"ball"};
    EXPECT_EQ(half.kind, ArtKind::Shape);
    EXPECT_EQ(ball.kind, ArtKind::Clip);
    EXPECT_EQ(ArtPart<DisplayObject>{"x"}.kind, ArtKind::Any);
    EXPECT_TRUE(lib->check({"Machine", {half, ball}, {}, {}}).empty());

    auto machine = lib->createAs<Clip>("Machine");
    // Compares pointers: the dotted path must end at the very object that is reached one step at a
    // time.
    EXPECT_EQ(machine->requiredChild(half), machine->requiredChild(ball)->getChildByName("half"));
    // child answers null when the path leads nowhere, even when it tries to go on below a shape.
    // requiredChild throws instead, and also does so when the part exists but is of another kind.
    EXPECT_EQ(machine->child(ArtPart<Shape>{"ball.lid"}), nullptr);
    EXPECT_EQ(machine->child(ArtPart<Shape>{"ball.half.x"}), nullptr) << "a shape has no children";
    try {
        machine->requiredChild(ArtPart<Clip>{"ball.half"});
        ADD_FAILURE() << "a shape was taken for a clip";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Machine: the artwork has no 'ball.half' of the expected kind");
    }
}

// A class bound to a symbol reads its layout place in its constructor, as laid out in the
// timeline that places it; the looks a button is made of keep their own.
TEST(LibraryCreate, APlacedInstanceHasItsPlaceBeforeItsClassIsBuilt) {
    auto lib = Library::loadFromText(R"({"symbols": {
      "Dot": {"type": "shape", "parts": [{"rect": [0, 0, 10, 10]}]},
      "Bubble": {"type": "clip", "children": [{"symbol": "Dot", "name": "dot"}]},
      "Btn": {"type": "button", "up": "Dot"},
      "Scene": {"type": "clip", "children": [
        {"symbol": "Bubble", "name": "mes", "x": 120, "y": 340, "alpha": 0.5},
        {"symbol": "Btn", "name": "btn", "x": 7, "y": 8}]}
    }})",
                                     ".", "lib.json");
    // Member initialisers run after the base constructor, so y() and alpha() are read while the
    // object is still being built. A place applied only after construction would leave the
    // defaults in baseY and baseAlpha instead of 340 and 0.5.
    struct Bubble : Clip {
        explicit Bubble(const Library& l) : Clip(l, "Bubble"), baseY(y()), baseAlpha(alpha()) {}
        double baseY, baseAlpha;
    };
    lib->bindClass("Bubble", [&] { return std::make_shared<Bubble>(*lib); });
    auto scene = lib->createAs<Clip>("Scene");
    auto mes = scene->child<Bubble>("mes");
    ASSERT_TRUE(mes);
    EXPECT_DOUBLE_EQ(mes->baseY, 340);
    EXPECT_DOUBLE_EQ(mes->baseAlpha, 0.5);
    EXPECT_DOUBLE_EQ(mes->getChildByName("dot")->y(), 0) << "its own children keep their places";
    auto btn = scene->child<Button>("btn");
    ASSERT_TRUE(btn);
    EXPECT_DOUBLE_EQ(btn->x(), 7);
    EXPECT_DOUBLE_EQ(btn->getChildAt(0)->x(), 0) << "a look is not placed where the button is";
    EXPECT_DOUBLE_EQ(lib->create("Dot")->x(), 0) << "nothing is left pending for the next object";
}

// What the constructor changes on itself holds until the timeline's own state changes: a bubble
// that hides itself until it has something to say stays hidden where a layout places it.
TEST(LibraryCreate, APlacedInstanceKeepsWhatItsConstructorChangedUntilTheTimelineMovesIt) {
    // The keyframe on frame 3 gives only x; symbol and name carry over from frame 1, so the same
    // instance stays on the layer.
    auto lib = Library::loadFromText(R"({"symbols": {
      "Dot": {"type": "shape", "parts": [{"rect": [0, 0, 10, 10]}]},
      "Bubble": {"type": "clip", "children": [{"symbol": "Dot", "name": "dot"}]},
      "Scene": {"type": "clip", "frames": 3, "layers": [{"name": "mes", "keyframes": [
        {"frame": 1, "symbol": "Bubble", "name": "mes", "x": 10},
        {"frame": 3, "x": 40}]}]}
    }})",
                                     ".", "lib.json");
    struct Bubble : Clip {
        explicit Bubble(const Library& l) : Clip(l, "Bubble") { setVisible(false); }
    };
    lib->bindClass("Bubble", [&] { return std::make_shared<Bubble>(*lib); });
    // Lays out frame 1, which builds the Bubble; the false set in its constructor must survive
    // that first placing.
    auto scene = lib->createAs<Clip>("Scene");
    auto mes = scene->child<Bubble>("mes");
    ASSERT_TRUE(mes);
    EXPECT_FALSE(mes->visible());
    scene->nextFrame();
    EXPECT_FALSE(mes->visible()) << "frame 2 keeps the state of frame 1";
    // Frame 3 says nothing about visibility, yet it comes back as true, because a keyframe stands
    // for a full state and not only for the fields it lists. The pointer taken on frame 1 sees the
    // move to 40, so the instance was moved, not replaced.
    scene->nextFrame();
    EXPECT_DOUBLE_EQ(mes->x(), 40);
    EXPECT_TRUE(mes->visible()) << "the timeline's next keyframe applies its whole state";
}
