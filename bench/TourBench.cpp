// The game's frames over a fixed, seeded tour on the real start-up, each drawn as the window draws
// it: the same canvas (bars, the stage at the window's scale) at 1x or 2x, then one copy of its
// pixels as the window's texture upload. The tour: the opening story tapped through, the shop page
// and a purchase, the pulls (tap the machine, wait, close the card or item popup), rest at the
// counter between some of them, and the walk with a full street. Every frame is tagged with
// what the player is doing and reported per phase and overall: p50, p95, p99 and max, in ms and as
// ratios to one memcpy of a 480 x 854 ARGB frame timed in the same run, frames over 33 ms, and the
// resident memory along the way. Plain text, one table per run. Run on one core, for example:
//   taskset -c 0 ./bench/tour_bench --scale 1
//   taskset -c 0 ./bench/tour_bench --scale 2 --frames-out tour-2x.txt
// --check compares every frame drawn as its changes with the same frame drawn whole (slower).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "GameLibrary.h"
#include "LaunchFixture.h"
#include "Config.h"
#include "Gacha.h"
#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Random.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/CacheBudget.h"
#include "runtime/render/WindowCanvas.h"
#include "runtime/services/Services.h"
#include "runtime/services/desktop/HouseAdService.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/data/ContentFile.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/DataManager.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/sampo/People.h"
#include "wq/sampo/SampoScene.h"
#include "wq/scroll/ItemPage.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/story/IntroScene.h"

namespace {

constexpr int STAGE_WIDTH = 480;
constexpr int STAGE_HEIGHT = 854;
constexpr size_t FRAME_BYTES = size_t(STAGE_WIDTH) * STAGE_HEIGHT * 4;
// The goal every frame is held to: one frame late at 30 fps.
constexpr double LATE_MS = 33;
// A point on the capsule machine, the opening story's text, and a place beside the item window.
constexpr double MACHINE_X = 165, MACHINE_Y = 450;
constexpr double STORY_X = 240, STORY_Y = 300;
constexpr double BESIDE_ITEM_X = 240, BESIDE_ITEM_Y = 20;
// Each this many pulls, a rest at the counter.
constexpr int REST_EVERY = 10;
constexpr double REST_SECONDS = 2;
constexpr int WALK_PEOPLE = 20;
constexpr int WALK_HELPS = 3;
constexpr const char* FAILURE_SHOT = "tour-failure.png";
// Resident memory is taken after these many pulls.
const std::vector<int> RSS_AT = {100, 250, 500};

struct Options {
    int scale = 1;
    int pulls = 500;
    uint64_t seed = 20240607;
    std::string framesOut;
    // Every frame drawn as changes is compared with the same frame drawn whole.
    bool check = false;
};

class TourError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The headless platform's manual clock and input, with the window's drawing as its present.
class DrawingPlatform : public rt::HeadlessPlatform {
public:
    DrawingPlatform(const std::string& dataDir, int scale, uint32_t stageColor, bool check)
        : rt::HeadlessPlatform(dataDir),
          check_(check),
          width_(STAGE_WIDTH * scale),
          height_(STAGE_HEIGHT * scale),
          canvas_(STAGE_WIDTH, STAGE_HEIGHT, stageColor),
          texture_(size_t(width_) * height_ * 4) {}

    rt::Redrawn present(rt::Stage& stage) override {
        rt::Redrawn redrawn = canvas_.draw(stage, width_, height_);
        // The window hands the changed pixels to its texture.
        const auto* pixels = cairo_image_surface_get_data(canvas_.surface());
        const size_t stride = size_t(width_) * 4;
        if (redrawn.extent == rt::Redrawn::Extent::Whole) std::memcpy(texture_.data(), pixels, texture_.size());
        for (const rt::PixelRect& r : redrawn.rects)
            for (int y = r.y0; y < r.y1; ++y)
                std::memcpy(texture_.data() + y * stride + size_t(r.x0) * 4, pixels + y * stride + size_t(r.x0) * 4,
                            size_t(r.width()) * 4);
        ++presents_;
        if (check_ && redrawn.extent == rt::Redrawn::Extent::Part)
            if (const auto at = canvas_.differsFromWhole(stage))
                throw TourError("at present " + std::to_string(presents_) + ": the changes drawn (" + redrawn.regionText() +
                                ") differ from the whole frame at pixel " + std::to_string(at->first) + "," +
                                std::to_string(at->second));
        return redrawn;
    }

private:
    bool check_;
    long presents_ = 0;
    int width_, height_;
    rt::WindowCanvas canvas_;
    std::vector<unsigned char> texture_;
};

// What the player is doing in a frame.
enum class Phase { Start, Story, Shop, Pull, PopupOpen, PopupClose, Advert, Rest, Walk };

const char* nameOf(Phase p) {
    switch (p) {
        case Phase::Start: return "start";
        case Phase::Story: return "story";
        case Phase::Shop: return "shop";
        case Phase::Pull: return "pull";
        case Phase::PopupOpen: return "popup-open";
        case Phase::PopupClose: return "popup-close";
        case Phase::Advert: return "advert";
        case Phase::Rest: return "rest";
        case Phase::Walk: return "walk";
    }
    return "?";
}

struct Frame {
    Phase phase;
    int pullsDone;
    float updateMs, drawMs;
    rt::Redrawn::Extent redrawn;
    long long redrawnPixels;
    double ms() const { return double(updateMs) + drawMs; }
};

double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double peakResidentMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median of many copies of one 480 x 854 ARGB frame, in ms.
double copyMs() {
    std::vector<unsigned char> from(FRAME_BYTES, 7), to(FRAME_BYTES);
    std::vector<double> times;
    for (int i = 0; i < 2000; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), FRAME_BYTES);
        asm volatile("" : : "r"(to.data()) : "memory");
        times.push_back(msSince(start));
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// One launch of the whole game as the binary runs it in a window (the real library and start-up
// class, the desktop services with their house adverts), drawing every frame that presents.
class TourGame {
public:
    TourGame(const std::string& dataDir, const Options& options)
        : library_(testsupport::gameLibrary()),
          platform_(dataDir, options.scale, library_->stageColor(), options.check),
          runtime_(platform_, STAGE_WIDTH, STAGE_HEIGHT, library_->frameRate()) {
        frames_.reserve(1 << 20);
        // The game's trace lines: only the last few are kept, to name what went wrong.
        rt::Log::toSink([this](const std::string& line) {
            log_.push_back(line);
            if (log_.size() > 40) log_.pop_front();
        });
        rt::Random::seed(options.seed);
        wq::ContentFile::setDataDirectory(std::string(MUNYARI_ASSET_DIR) + "/data");
        runtime_.setLibrary(library_);
        runtime_.services().installDesktop(runtime_);
        const auto start = std::chrono::steady_clock::now();
        root_ = library_->create(Gacha::SYMBOL);
        runtime_.stage().addChild(root_);
        frame(Phase::Start);
        startMs_ = msSince(start);
    }
    ~TourGame() {
        runtime_.stage().removeChildren();
        root_.reset();
        rt::Log::toSink(nullptr);
    }

    void frame(Phase phase) {
        platform_.waitForNextFrame(runtime_.stage().frameRate(), -1);
        runtime_.runFrame();
        const rt::FrameCost& c = runtime_.lastFrameCost();
        long long pixels = 0;
        for (const rt::PixelRect& r : c.redrawn.rects) pixels += r.area();
        frames_.push_back({phase, pulls, float(c.updateMs), float(c.drawMs), c.redrawn.extent, pixels});
    }
    // The last frame belongs to `phase` after all (known only once it has run).
    void retagLast(Phase phase) { frames_.back().phase = phase; }
    void frames(Phase phase, double seconds) {
        for (int i = 0, n = framesIn(seconds); i < n; ++i) frame(phase);
    }
    // Frames until `done` holds; a TourError naming `what` after `seconds` without it.
    void until(Phase phase, const std::function<bool()>& done, double seconds, const std::string& what) {
        for (int i = 0, n = framesIn(seconds); !done(); ++i) {
            if (i == n) {
                char within[32];
                std::snprintf(within, sizeof within, " within %g s", seconds);
                throw TourError("after " + std::to_string(pulls) + " pulls: no " + what + within + lastLog());
            }
            frame(phase);
        }
    }
    void tap(Phase phase, double x, double y) {
        platform_.injectInput({rt::InputEvent::Kind::PointerPress, {x, y}});
        platform_.injectInput({rt::InputEvent::Kind::PointerRelease, {x, y}});
        frame(phase);
    }
    void tapOn(Phase phase, const rt::DisplayObject& o) {
        const rt::Rect b = o.getBounds(nullptr);
        tap(phase, b.x + b.width / 2, b.y + b.height / 2);
    }
    // A picture of the stage as it is now.
    void shot(const std::string& path) {
        rt::Renderer::snapshot(runtime_.stage(), STAGE_WIDTH, STAGE_HEIGHT, {}, 0xFF000000 | library_->stageColor())
            ->writePng(path);
    }
    std::string lastLog() const {
        std::string text = log_.empty() ? "" : "; the game's last lines:";
        for (const auto& line : log_) text += "\n  " + line;
        return text;
    }

    // The house advert over the game, or null.
    const std::shared_ptr<rt::DisplayObject>& fullScreenAdvert() {
        return static_cast<rt::HouseAdService&>(runtime_.services().ads()).fullScreen();
    }
    int framesIn(double seconds) { return int(seconds * runtime_.stage().frameRate() + 0.5); }
    const std::vector<Frame>& recorded() const { return frames_; }
    double startMs() const { return startMs_; }

    int pulls = 0;

private:
    std::shared_ptr<rt::Library> library_;
    DrawingPlatform platform_;
    rt::Runtime runtime_;
    std::shared_ptr<rt::DisplayObject> root_;
    std::vector<Frame> frames_;
    std::deque<std::string> log_;
    double startMs_ = 0;
};

template <class T>
std::shared_ptr<T> top() {
    return std::dynamic_pointer_cast<T>(vesk::SceneManager::currentScene());
}

std::shared_ptr<rt::DisplayObject> child(const rt::DisplayObject& parent, const std::string& name) {
    auto* c = dynamic_cast<const rt::Container*>(&parent);
    auto found = c ? c->getChildByName(name) : nullptr;
    if (!found) throw TourError("no child " + name);
    return found;
}

// The counter alone, its machine still: a closed popup's blind, which takes taps while it fades,
// has gone too.
bool atRest() {
    return vesk::SceneManager::stack().size() == 1 && top<wq::Title>() &&
           wq::Title::instance()->currentFrame() == wq::Title::REST_FRAME &&
           vesk::SceneManager::sprite()->numChildren() == 1;
}

// A story's lines: a tap completes one, the next moves on; taps during the fades do nothing.
void tellStory(TourGame& game) {
    for (int i = 0; top<wq::IntroScene>(); ++i) {
        if (i == 300) throw TourError("the story never ended");
        game.tap(Phase::Story, STORY_X, STORY_Y);
        game.frames(Phase::Story, 0.5);
    }
    game.until(Phase::Story, atRest, 5, "counter after the story");
}

void topUpCoins() {
    if (wq::DataManager::currentCoin() < Config::MINUS_COIN) wq::DataManager::plusCoin(30 * Config::MINUS_COIN);
}

// To the day's shop page, buy its item, and back to the machine.
void shop(TourGame& game) {
    auto pages = child(*child(*wq::Title::instance(), "gacha"), "container");
    auto table = std::dynamic_pointer_cast<wq::ScrollTable>(pages);
    if (!table || table->table().size() < 2) throw TourError("no shop page beside the machine");
    auto page = std::dynamic_pointer_cast<wq::ItemPage>(table->table()[1]);
    if (!page) throw TourError("the second page is no shop page");
    wq::DataManager::plusCoin(100000);
    game.tapOn(Phase::Shop, *table->rightBtn());
    game.frames(Phase::Shop, 1);
    game.tapOn(Phase::Shop, *child(*page, "item"));
    game.until(Phase::Shop, [] { return top<wq::ItemPurchaseScene>() != nullptr; }, 2, "purchase popup");
    game.frames(Phase::Shop, 0.5);
    game.tapOn(Phase::Shop, *child(*vesk::SceneManager::currentScene(), "yes"));
    game.until(Phase::Shop, [] { return top<wq::Title>() != nullptr; }, 3, "counter after the purchase");
    game.frames(Phase::Shop, 1);
    game.tapOn(Phase::Shop, *table->leftBtn());
    game.until(Phase::Shop, atRest, 3, "machine page after the shop");
    game.frames(Phase::Shop, 0.5);
}

// An interstitial advert looked at for a moment, then closed.
void closeAdvert(TourGame& game) {
    game.frames(Phase::Advert, 1);
    game.tapOn(Phase::Advert, *child(*game.fullScreenAdvert(), "closeBtn"));
    game.until(Phase::Advert, [&] { return game.fullScreenAdvert() == nullptr; }, 2, "closing of the advert");
}

// Tap the machine, wait for the prize, look at it, close it, and take any story that follows.
void pull(TourGame& game) {
    topUpCoins();
    game.tap(Phase::Pull, MACHINE_X, MACHINE_Y);
    game.until(Phase::Pull, [] { return vesk::SceneManager::stack().size() == 2; }, 10, "prize popup");
    // The frame that pushed the popup drew it first, the blur under it too: the costliest frame
    // of the opening.
    game.retagLast(Phase::PopupOpen);
    game.frames(Phase::PopupOpen, 1.5);
    if (auto card = top<wq::LibraryDetailScene>()) game.tapOn(Phase::PopupClose, card->hit());
    else if (top<wq::ItemDetailScene>()) game.tap(Phase::PopupClose, BESIDE_ITEM_X, BESIDE_ITEM_Y);
    else throw TourError("the prize popup is neither a card nor an item");
    game.until(Phase::PopupClose, [] { return !top<wq::LibraryDetailScene>() && !top<wq::ItemDetailScene>(); }, 3,
               "closing of the prize popup");
    ++game.pulls;
    if (top<wq::IntroScene>()) tellStory(game);
    game.until(Phase::PopupClose, atRest, 5, "counter at rest after the prize");
    game.frames(Phase::PopupClose, 0.3);
    if (game.fullScreenAdvert()) closeAdvert(game);
}

// A person on the walk whom an owned item helps; any person when none can be helped.
std::shared_ptr<wq::People> personToHelp(const rt::Container& layer) {
    std::shared_ptr<wq::People> any;
    for (int i = 0; i < layer.numChildren(); ++i) {
        auto person = std::dynamic_pointer_cast<wq::People>(layer.getChildAt(i));
        if (!person) continue;
        if (person->reaction() == wq::People::OK) return person;
        if (!any) any = person;
    }
    return any;
}

// To the walk, wait there for a full street, help a few, and back to the counter.
void walk(TourGame& game) {
    game.tapOn(Phase::Walk, wq::Title::instance()->ui().sampoBtn());
    game.until(Phase::Walk, [] { return top<wq::SampoScene>() != nullptr; }, 5, "walk");
    game.frames(Phase::Walk, 1);
    auto& layer = wq::SampoScene::instance()->peopleLayer();
    game.until(Phase::Walk, [&] { return layer.numChildren() >= WALK_PEOPLE; },
               (WALK_PEOPLE + 2) * Config::PEOPLE_TIME_GAME, std::to_string(WALK_PEOPLE) + " people on the walk");
    for (int i = 0; i < WALK_HELPS; ++i) {
        auto person = personToHelp(layer);
        if (!person) throw TourError("nobody on the walk to help");
        game.tapOn(Phase::Walk, *person);
        game.frames(Phase::Walk, 2.5);
        if (game.fullScreenAdvert()) closeAdvert(game);
    }
    game.tapOn(Phase::Walk, wq::SampoScene::instance()->backBtn());
    game.until(Phase::Walk, atRest, 5, "counter after the walk");
    game.frames(Phase::Walk, 1);
}

struct Memory {
    int pulls;
    double residentMb, peakMb, cachedMb;
};

// The percentile of sorted values, by the nearest rank.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t rank = size_t(std::max(0.0, std::ceil(p / 100 * sorted.size()) - 1));
    return sorted[std::min(rank, sorted.size() - 1)];
}

void reportRow(const std::string& name, std::vector<double> ms, double copy) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const double p50 = percentile(ms, 50), p95 = percentile(ms, 95), p99 = percentile(ms, 99), max = ms.back();
    const long late = std::count_if(ms.begin(), ms.end(), [](double v) { return v > LATE_MS; });
    std::printf("%-22s %7zu %8.3f %8.3f %8.3f %8.2f %7.1fx %7.1fx %7.1fx %7.1fx %6ld\n", name.c_str(), ms.size(), p50,
                p95, p99, max, p50 / copy, p95 / copy, p99 / copy, max / copy, late);
}

void report(const TourGame& game, const Options& options, double libraryMs, double copyBefore, double copyAfter,
            const std::vector<Memory>& memory) {
    const std::vector<Frame>& frames = game.recorded();
    const double copy = (copyBefore + copyAfter) / 2;
    std::printf("tour: %dx (%d x %d pixels), seed %llu, %d pulls, %zu frames\n", options.scale,
                STAGE_WIDTH * options.scale, STAGE_HEIGHT * options.scale, (unsigned long long)options.seed,
                game.pulls, frames.size());
    std::printf("copy of one 480 x 854 ARGB frame: %.1f us (median of 2000; %.1f before the tour, %.1f after)\n",
                copy * 1000, copyBefore * 1000, copyAfter * 1000);
    std::printf("start-up: root object built and its first frame drawn %.1f ms (%.1fx the copy), "
                "library load %.1f ms\n",
                game.startMs(), game.startMs() / copy, libraryMs);
    std::printf("frame = update + draw (the window's canvas and its texture copy), in ms; x = ratio to the copy\n");
    std::printf("%-22s %7s %8s %8s %8s %8s %8s %8s %8s %8s %6s\n", "phase", "frames", "p50", "p95", "p99", "max",
                "p50", "p95", "p99", "max", ">33ms");

    // Phases in the order the tour meets them, then rest by the pulls before it: its cost must not
    // grow with them.
    std::map<std::string, std::vector<double>> rows;
    std::vector<std::string> order;
    auto add = [&](const std::string& name, double ms) {
        if (!rows.count(name)) order.push_back(name);
        rows[name].push_back(ms);
    };
    const char* restAfter[] = {"rest (pulls 1-99)", "rest (pulls 100-249)", "rest (pulls 250+)"};
    std::map<std::string, std::vector<double>> rest;
    std::vector<double> all, unchanged, updates, draws;
    for (const Frame& f : frames) {
        add(nameOf(f.phase), f.ms());
        const int after = f.pullsDone < 100 ? 0 : f.pullsDone < 250 ? 1 : 2;
        if (f.phase == Phase::Rest) rest[restAfter[after]].push_back(f.ms());
        all.push_back(f.ms());
        updates.push_back(f.updateMs);
        if (f.redrawn != rt::Redrawn::Extent::Nothing) draws.push_back(f.drawMs);
        else unchanged.push_back(f.ms());
    }
    for (const auto& name : order) reportRow(name, rows[name], copy);
    for (const char* name : restAfter) reportRow(name, rest[name], copy);
    reportRow("nothing changed", unchanged, copy);
    reportRow("all", all, copy);
    reportRow("  update part", updates, copy);
    reportRow("  draw part (drawn)", draws, copy);

    std::printf("memory: peak resident %.1f MB", peakResidentMb());
    for (const Memory& m : memory)
        std::printf("; after %d pulls %.1f MB (peak %.1f, cached bitmaps %.1f)", m.pulls, m.residentMb, m.peakMb, m.cachedMb);
    std::printf("\n(cached bitmaps are held to %.1f MB)\n", rt::CacheBudget::instance().limit() / 1048576.0);
}

void writeFrames(const TourGame& game, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out) throw TourError("cannot write " + path);
    std::fprintf(out, "# frame phase pulls update_ms draw_ms redrawn pixels_redrawn\n");
    long n = 0;
    for (const Frame& f : game.recorded())
        std::fprintf(out, "%ld %s %d %.3f %.3f %s %lld\n", ++n, nameOf(f.phase), f.pullsDone, f.updateMs, f.drawMs,
                     rt::Redrawn{f.redrawn, {}}.extentName(), f.redrawnPixels);
    std::fclose(out);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            o.check = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(a + ": missing value (or unknown option)");
        const std::string v = argv[++i];
        if (a == "--scale") o.scale = std::stoi(v);
        else if (a == "--pulls") o.pulls = std::stoi(v);
        else if (a == "--seed") o.seed = std::stoull(v);
        else if (a == "--frames-out") o.framesOut = v;
        else throw std::invalid_argument("unknown option " + a);
    }
    if (o.scale != 1 && o.scale != 2) throw std::invalid_argument("--scale: 1 or 2");
    if (o.pulls < 0) throw std::invalid_argument("--pulls: a whole number from 0");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "tour_bench: " << e.what()
                  << "\nusage: tour_bench [--scale 1|2] [--pulls N] [--seed N] [--frames-out FILE] [--check]\n";
        return 2;
    }
    const double copyBefore = copyMs();
    const auto libraryStart = std::chrono::steady_clock::now();
    testsupport::gameLibrary();
    const double libraryMs = msSince(libraryStart);

    testsupport::DataFolder folder;
    TourGame game(folder.path, options);
    std::vector<Memory> memory;
    try {
        if (!top<wq::IntroScene>()) throw TourError("a first launch opens with the opening story");
        tellStory(game);
        shop(game);
        for (int i = 0; i < options.pulls; ++i) {
            pull(game);
            if (game.pulls % REST_EVERY == 0) game.frames(Phase::Rest, REST_SECONDS);
            if (std::find(RSS_AT.begin(), RSS_AT.end(), game.pulls) != RSS_AT.end())
                memory.push_back({game.pulls, residentMb(), peakResidentMb(), rt::CacheBudget::instance().bytes() / 1048576.0});
        }
        walk(game);
    } catch (const TourError& e) {
        game.shot(FAILURE_SHOT);
        std::cerr << "tour_bench: the tour went wrong " << e.what() << "\n(the stage then: " << FAILURE_SHOT << ")\n";
        if (!options.framesOut.empty()) writeFrames(game, options.framesOut);
        return 1;
    }
    const double copyAfter = copyMs();
    report(game, options, libraryMs, copyBefore, copyAfter, memory);
    if (!options.framesOut.empty()) writeFrames(game, options.framesOut);
    return 0;
}
