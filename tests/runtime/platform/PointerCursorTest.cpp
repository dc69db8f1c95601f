// The pointer's look as the game hands it to the platform: the hand over what can be tapped,
// decided from the display tree alone.
#include <memory>

#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/platform/headless/HeadlessPlatform.h"

namespace rt {
namespace {

std::shared_ptr<Shape> rect(double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->fillRect({x, y, w, h}, 0x336699, alpha);
    return s;
}

// The area is 80 by 40 from (x, y), the same in each of the three pictures given; the second
// argument is left null.
std::shared_ptr<Button> button(double x, double y) {
    auto b = std::make_shared<Button>(rect(0, 0, 80, 40), nullptr, rect(0, 0, 80, 40), rect(0, 0, 80, 40));
    b->setPosition(x, y);
    return b;
}

// A clip with a picture in it, tappable or not.
std::shared_ptr<Clip> clipWithPicture(double x, double y, bool handCursor) {
    auto c = std::make_shared<Clip>();
    c->addChild(rect(0, 0, 80, 40));
    c->setPosition(x, y);
    c->setUseHandCursor(handCursor);
    return c;
}

// Holds three objects that do not overlap on an otherwise bare stage. Changes to the pointer or
// the tree are followed by a whole frame before the look is read back from the platform.
class PointerCursorTest : public ::testing::Test {
protected:
    // The display objects are declared after the runtime but already exist here, as member
    // initialisers run before the constructor's body.
    PointerCursorTest() : runtime(platform, 480, 854, 30) {
        runtime.stage().addChild(okButton);
        runtime.stage().addChild(flagged);
        runtime.stage().addChild(plain);
    }
    // Injected input waits until a frame takes it, so the move has no effect without the frame()
    // call.
    void moveTo(Point p) {
        platform.injectInput({InputEvent::Kind::PointerMove, p});
        frame();
    }
    void frame() {
        platform.waitForNextFrame(30, -1);
        runtime.runFrame();
    }

    // Must stay ahead of runtime, which is built on it and has to be destroyed first.
    HeadlessPlatform platform;
    Runtime runtime;
    std::shared_ptr<Button> okButton = button(100, 100);
    std::shared_ptr<Clip> flagged = clipWithPicture(300, 100, true);
    std::shared_ptr<Clip> plain = clipWithPicture(100, 300, false);
};

TEST_F(PointerCursorTest, TheHandShowsOverButtonsAndFlaggedObjectsOnly) {
    EXPECT_EQ(platform.cursor(), Cursor::Arrow);
    struct Case {
        Point at;
        Cursor look;
        const char* what;
    };
    // okButton covers 100 to 180 across and 100 to 140 down: its corner (100, 100) counts as
    // inside, 181 is one past the right edge. (340, 120) hits the picture, and its parent clip's
    // flag decides.
    for (const Case& c : {Case{{140, 120}, Cursor::Hand, "a button"},
                          Case{{240, 500}, Cursor::Arrow, "the bare stage"},
                          Case{{340, 120}, Cursor::Hand, "a picture inside a clip that uses the hand"},
                          Case{{140, 320}, Cursor::Arrow, "a clip that does not"},
                          Case{{181, 120}, Cursor::Arrow, "just beside the button"},
                          Case{{100, 100}, Cursor::Hand, "the button's corner"}}) {
        moveTo(c.at);
        EXPECT_EQ(platform.cursor(), c.look) << c.what;
    }
}

TEST_F(PointerCursorTest, PressAndReleaseMoveTheLookToo) {
    // No move comes first: the press alone has to bring the pointer's place along.
    platform.injectInput({InputEvent::Kind::PointerPress, {340, 120}});
    frame();
    EXPECT_EQ(platform.cursor(), Cursor::Hand);
    platform.injectInput({InputEvent::Kind::PointerRelease, {240, 500}});
    frame();
    EXPECT_EQ(platform.cursor(), Cursor::Arrow);
}

// With the pointer held still, the tree changes under it.
TEST_F(PointerCursorTest, TheLookFollowsTheTreeUnderAStillPointer) {
    moveTo({140, 120});
    ASSERT_EQ(platform.cursor(), Cursor::Hand);
    // A popup's cover: a clear rectangle that catches every tap, so the button beneath is out of reach.
    auto cover = std::make_shared<Clip>();
    cover->addChild(rect(0, 0, 480, 854, 0));
    runtime.stage().addChild(cover);
    // No input is injected from here on; each frame has to look again at the last known place.
    frame();
    EXPECT_EQ(platform.cursor(), Cursor::Arrow) << "covered";
    runtime.stage().removeChild(cover.get());
    frame();
    EXPECT_EQ(platform.cursor(), Cursor::Hand) << "uncovered";
    okButton->setVisible(false);
    frame();
    EXPECT_EQ(platform.cursor(), Cursor::Arrow) << "the button was hidden";
    // Shown again first, so that the disabled pointer is the only reason left for the arrow.
    okButton->setVisible(true);
    okButton->setMouseEnabled(false);
    frame();
    EXPECT_EQ(platform.cursor(), Cursor::Arrow) << "a button that takes no pointer is not tappable";
}

}  // namespace
}  // namespace rt
