/*
 * Drives SceneManager through start, pop and baseChange and checks the stack, the scene layer's
 * children, the pause flags, the blinds and the blur. The scenes under test write their lifecycle
 * calls into one shared journal, so their order across scenes can be compared. A start request is
 * only queued and takes effect when a frame runs, which is why the tests call app.runFrames before
 * they look; pop and baseChange act at once. The later tests add input, a flash and a rendered
 * picture to the same setup.
 */
#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include <filesystem>

#include "runtime/platform/Log.h"
#include "runtime/render/Renderer.h"
#include "runtime/display/Bitmap.h"
#include "veskapplib/process/FlashProcess.h"
#include "veskapplib/scene/PopupScene.h"
#include "veskapplib/scene/SceneEvent.h"
#include "veskapplib/scene/SceneManager.h"

using namespace vesk;
using testsupport::AppFixture;

namespace {

// Outlives the single test, so SetUp has to clear it before the scenes are used.
std::vector<std::string> journal;

// Scenes that write their lifecycle into the journal.
template <class Base>
class Logged : public Base {
public:
    // Base scenes fill the stage; popups are a 200 x 200 panel around their origin.
    template <class... A>
    explicit Logged(std::string name, A... a) : Base(a...), name_(std::move(name)) {
        // The fill gives a scene an area that can be tapped and seen. A popup's panel is centred
        // on its origin, so a test places it by setPosition with the panel's middle.
        auto fill = std::make_shared<rt::Shape>();
        if (this->type() == GameScene::TYPE_POPUP)
            fill->fillRect({-100, -100, 200, 200}, 0xFFFFFF);
        else
            fill->fillRect({0, 0, 480, 854}, 0x88AACC);
        this->addChild(fill);
    }
    // The parameter has to be empty or a std::string, as any_cast throws for another type. With
    // "cards" the entry reads "library.start(cards)", without a parameter just "library.start".
    void start(const std::any& param) override {
        Base::start(param);
        std::string entry = name_ + ".start";
        if (param.has_value()) entry.append("(").append(std::any_cast<std::string>(param)).append(")");
        journal.push_back(entry);
    }
    void end() override {
        Base::end();
        journal.push_back(name_ + ".end");
    }
    void popupResume(const std::shared_ptr<GameScene>& popped) override {
        Base::popupResume(popped);
        // Tells whether the scene was handed itself or the popup that closed above it.
        journal.push_back(name_ + ".popupResume(" + (popped.get() == this ? "self" : "popup") + ")");
    }

private:
    std::string name_;
};

// Each scene needs a class of its own, even one that adds nothing, because the registry tells
// scenes apart by their exact class.
struct Counter : Logged<GameScene> {
    Counter() : Logged("counter") {}
};
struct Street : Logged<GameScene> {
    Street() : Logged("street") {}
};
struct Library : Logged<PopupScene> {
    Library() : Logged("library", true, 0.5, true) {}
};
struct Detail : Logged<PopupScene> {
    Detail() : Logged("detail", true, 0.5, false) {}
};

class SceneStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // The element type is written out because the four pointers have different types.
        // Registration refuses a class it already holds, so each test must begin with no such
        // scenes registered.
        for (auto s : std::initializer_list<std::shared_ptr<GameScene>>{counter, street, library, detail})
            ASSERT_TRUE(SceneManager::registerScene(s));
    }

    AppFixture app;
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    std::shared_ptr<Street> street = std::make_shared<Street>();
    std::shared_ptr<Library> library = std::make_shared<Library>();
    std::shared_ptr<Detail> detail = std::make_shared<Detail>();

    // Bottom scene first, as raw pointers, so that a test compares the identity of the scenes with
    // a plain list.
    std::vector<GameScene*> stack() {
        std::vector<GameScene*> out;
        for (auto& s : SceneManager::stack()) out.push_back(s.get());
        return out;
    }
};

}  // namespace

TEST_F(SceneStackTest, RegistryTakesOneSceneOfEachExactClass) {
    EXPECT_FALSE(SceneManager::registerScene(std::make_shared<Counter>()));
    EXPECT_EQ(SceneManager::getScene<Counter>(), counter);
    // All registered scenes derive from GameScene, yet none is found: the lookup does not match by
    // base class.
    EXPECT_EQ(SceneManager::getScene(typeid(GameScene)), nullptr);
}

TEST_F(SceneStackTest, BaseThenPopupInOneFrameEndWithThePopupOnTop) {
    SceneManager::start<Counter>();
    SceneManager::start<Library>();
    EXPECT_TRUE(stack().empty()) << "requests wait for the next frame's delivery pass";
    app.runFrames(1);
    EXPECT_EQ(stack(), (std::vector<GameScene*>{counter.get(), library.get()}));
    EXPECT_EQ(SceneManager::currentScene(), library);
    EXPECT_TRUE(counter->paused());
    EXPECT_FALSE(library->paused());
    auto& layer = app.root->sceneLayer();
    ASSERT_EQ(layer.numChildren(), 3);
    // Later children are drawn over earlier ones, so the blind has to sit between the two: it dims
    // the counter and leaves the popup as it is.
    EXPECT_EQ(layer.getChildAt(0), counter);
    EXPECT_EQ(layer.getChildAt(1), library->blind());
    EXPECT_EQ(layer.getChildAt(2), library);
    EXPECT_EQ(journal, (std::vector<std::string>{"counter.start", "library.start"}));
}

TEST_F(SceneStackTest, PushWithBlurFadesTheBlindInAndPopFadesItOutAndResumes) {
    SceneManager::start<Counter>();
    app.runFrames(1);
    SceneManager::start<Library>(std::string("cards"), true, true);
    app.runFrames(1);
    ASSERT_EQ(counter->filters().size(), 1u);
    EXPECT_EQ(counter->filters()[0], (rt::BlurFilter{10, 10, rt::BlurFilter::MEDIUM}));
    auto blind = library->blind();
    EXPECT_LT(blind->alpha(), 0.2) << "the blind starts transparent";
    // At 30 frames a second, 31 frames are about 1033 ms, just past the fade-in of 1 s.
    app.runFrames(31);
    EXPECT_DOUBLE_EQ(blind->alpha(), 1.0) << "and is opaque (at its fill alpha) after 1 s";
    EXPECT_TRUE(counter->mouseChildren() == false) << "the covered scene takes no taps";

    library->pop();
    EXPECT_EQ(stack(), (std::vector<GameScene*>{counter.get()})) << "pop is immediate";
    // The pop undoes the blur and the pause at once, without a frame in between; only the blind
    // stays behind for its fade-out.
    EXPECT_TRUE(counter->filters().empty());
    EXPECT_FALSE(counter->paused());
    EXPECT_TRUE(app.root->sceneLayer().contains(blind.get())) << "the blind fades out first";
    // About 533 ms, enough for the fade-out to finish and take the blind off the layer.
    app.runFrames(16);
    EXPECT_FALSE(app.root->sceneLayer().contains(blind.get()));
    // The popup ends before the scene below hears of it, so popupResume can count on a popup that
    // is already closed.
    EXPECT_EQ(journal, (std::vector<std::string>{"counter.start", "library.start(cards)", "library.end",
                                                 "counter.popupResume(popup)"}));
}

TEST_F(SceneStackTest, PopWithoutBlurKeepsTheBlurOfALowerPopup) {
    SceneManager::start<Counter>();
    app.runFrames(1);
    SceneManager::start<Library>({}, true, true);
    app.runFrames(1);
    // Pushed without the blur flags, so neither this push nor its pop may touch filters: library
    // gets none, and counter keeps the one it got from library's push.
    SceneManager::start<Detail>();
    app.runFrames(1);
    EXPECT_TRUE(library->paused()) << "a popup over a popup pauses the lower popup";
    EXPECT_EQ(library->filters().size(), 0u);
    detail->pop();
    EXPECT_EQ(counter->filters().size(), 1u) << "the blur set by the lower popup stays";
    EXPECT_FALSE(library->paused());
    // The pop resumes just the scene directly below. The counter is still covered by library and
    // has to wait for that popup's own pop.
    EXPECT_TRUE(counter->paused());
}

TEST_F(SceneStackTest, PushingAgainDuringTheBlindsFadeOutReplacesIt) {
    SceneManager::start<Counter>();
    SceneManager::start<Library>();
    // 40 frames are about 1.3 s, so the fade-in is over before the pop starts the fade-out.
    app.runFrames(40);
    library->pop();
    // Only about 100 ms, so the second push comes while the blind is still fading out.
    app.runFrames(3);
    SceneManager::start<Library>();
    // Long enough for the new fade-in and for the rest of the old fade-out. Had the old one
    // survived, its completion would have taken the blind off the layer by now.
    app.runFrames(40);
    EXPECT_TRUE(app.root->sceneLayer().contains(library->blind().get())) << "the old fade-out's completion never ran";
    EXPECT_DOUBLE_EQ(library->blind()->alpha(), 1.0);
}

TEST_F(SceneStackTest, ThePopupPushedTwiceInOneFrameIsListedOnce) {
    SceneManager::start<Counter>();
    app.runFrames(1);
    SceneManager::start<Library>();
    // Both requests are queued before either is carried out, so the stack does not yet hold
    // library at the second call; the repeat has to be caught on delivery.
    SceneManager::start<Library>();
    app.runFrames(1);
    EXPECT_EQ(stack(), (std::vector<GameScene*>{counter.get(), library.get()}));
}

TEST_F(SceneStackTest, ChangeEndsEverySceneAndBaseChangeSwapsUnderThePopup) {
    SceneManager::start<Street>();
    SceneManager::start<Library>();
    app.runFrames(1);
    // The street at the bottom is replaced without a frame being run, and library keeps its place
    // above.
    SceneManager::baseChange(typeid(Counter), std::string("after-stage"));
    EXPECT_EQ(stack(), (std::vector<GameScene*>{counter.get(), library.get()}));
    EXPECT_TRUE(counter->paused()) << "started, then paused until the popup above pops";
    EXPECT_EQ(app.root->sceneLayer().getChildAt(0), counter) << "the new base sits at the bottom";
    // Leaves just the calls made by the full change that follows.
    journal.clear();
    SceneManager::start<Street>();
    app.runFrames(1);
    // The scenes end from the top down, and the new one starts only after the last of them has
    // ended. The street ended by the base change is started again as the same registered object.
    EXPECT_EQ(journal, (std::vector<std::string>{"library.end", "counter.end", "street.start"}));
    EXPECT_EQ(app.root->sceneLayer().numChildren(), 1) << "a change leaves no blind behind";
}

TEST_F(SceneStackTest, BaseChangeOnAnEmptyStackWritesItsTraceAndChangesNothing) {
    std::vector<std::string> lines;
    rt::Log::toSink([&](const std::string& l) { lines.push_back(l); });
    SceneManager::baseChange(typeid(Counter));
    // The sink refers to the local list, so it has to be removed before the test returns; a later
    // log line would otherwise write into a dead vector.
    rt::Log::toSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"ベースのシーンが存在しないため削除できません"}));
    EXPECT_TRUE(stack().empty());
}

TEST_F(SceneStackTest, TapBesideAPopupHitsItsBackWindowAndPopsIt) {
    SceneManager::start<Counter>();
    SceneManager::start<Library>();
    app.runFrames(1);
    // Puts the panel at x 140 to 340 and y 327 to 527, so the tap at (10, 10) falls clearly beside
    // it.
    library->setPosition(240, 427);
    app.tap(10, 10);
    app.runFrames(1);
    EXPECT_EQ(stack(), (std::vector<GameScene*>{counter.get()}));
}

// The story of a reveal: a popup over the counter, closed; then a white flash at whose peak the
// base scene changes, queued to the next frame and revealed by the fade-out.
TEST_F(SceneStackTest, FlashPeakChangesTheBaseSceneUnderTheCover) {
    SceneManager::start<Counter>();
    app.runFrames(1);
    auto& top = app.root->onTheSceneLayer();
    double peakAt = -1;
    bool counterHeardTap = false;
    rt::Listener onCounterTap([&](rt::Event&) { counterHeardTap = true; });
    // Half a second up to the full cover, then the callback, then half a second back down. The
    // callback only queues the street, so the change itself comes with the delivery pass.
    auto flash = std::make_shared<FlashProcess>("", 0xFFFFFF, 0.5, 0.5, [&] {
        peakAt = app.nowMs();
        SceneManager::start<Street>();
    });
    app.root->mainProcessManager().attach(flash);
    EXPECT_EQ(top.numChildren(), 1) << "the cover is on the layer from construction";
    counter->addEventListener(rt::PointerEvent::CLICK, onCounterTap);
    // Made before the flash has had an update, so the cover must catch taps from its construction
    // on and not just once it is visible.
    app.tap(100, 100);
    // The flash's first update is the next frame.
    const double started = app.nowMs() + 1000.0 / app.runtime.stage().frameRate();
    app.runUntil([&] { return peakAt >= 0; }, 1);
    EXPECT_FALSE(counterHeardTap) << "a tap during the flash reaches no scene";
    EXPECT_NEAR(peakAt - started, 500, 1e-6) << "0.5 s after the flash's first update";
    // Tweens run before the frame loop's delivery pass, so the queued change is carried out in
    // the same frame, under the full cover.
    EXPECT_EQ(SceneManager::currentScene(), street);
    EXPECT_DOUBLE_EQ(flash->shape()->alpha(), 1.0);
    // About 533 ms, past the 0.5 s fade-out, after which the flash has removed its cover and left
    // the process manager.
    app.runFrames(16);
    EXPECT_EQ(top.numChildren(), 0) << "the effect leaves the layer as it found it";
    EXPECT_FALSE(app.root->mainProcessManager().getList().back() == flash);
}

// What the player sees with a popup open over a blurred counter: the counter dimmed by the
// half-black blind and soft-edged, the popup sharp on top. The picture is written to the test
// output folder so it can be looked at.
TEST_F(SceneStackTest, PopupOverABlurredDimmedSceneLooksSo) {
    auto stripe = std::make_shared<rt::Shape>();
    stripe->fillRect({0, 400, 480, 60}, 0xD04030);
    counter->addChild(stripe);
    SceneManager::start<Counter>();
    app.runFrames(1);
    // The panel spans x 140 to 340 and y 100 to 300, clear of the stripe at y 400 to 460 and of
    // the other points read below.
    library->setPosition(240, 200);
    SceneManager::start<Library>({}, true, true);
    // Past the 1 s fade-in, as the expected colours hold only under the blind's final half black.
    app.runFrames(35);
    auto shot = rt::Renderer::snapshot(app.runtime.stage(), 480, 854, {}, 0xFF000000 | 0xF0E8D8);
    std::filesystem::create_directories(MUNYARI_TEST_OUTPUT_DIR);
    shot->writePng(std::string(MUNYARI_TEST_OUTPUT_DIR) + "/scene_popup_over_blur.png");

    auto rgb = [&](int x, int y) { return shot->getPixel32(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(240, 200), 0xFFFFFFu) << "the popup is drawn undimmed";
    // Half of each channel: 0x88 gives 0x44, 0xAA gives 0x55 and 0xCC gives 0x66.
    EXPECT_EQ(rgb(50, 700), 0x445566u) << "the counter's blue (0x88AACC) at half under the black blind";
    const uint32_t edge = rgb(240, 401);  // just inside the stripe's top edge
    // 0x682018 is the stripe's 0xD04030 halved in the same way. One pixel from the edge the blur
    // mixes in the blue, so the plain halved colour must not appear.
    EXPECT_NE(edge, 0x682018u) << "the stripe's edge is softened by the blur";
    // 30 pixels from either edge of the stripe, beyond the reach of a blur of 10.
    EXPECT_EQ(rgb(240, 430), 0x682018u) << "the middle of the stripe keeps its colour, dimmed";
}
