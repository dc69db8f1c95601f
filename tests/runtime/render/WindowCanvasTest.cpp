#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/WindowCanvas.h"

namespace rt {
namespace {

constexpr double STAGE_WIDTH = 60, STAGE_HEIGHT = 80;

// A square sliding along the stage's bottom edge, half off it, over a backdrop or none: every
// frame drawn as its changes equals the frame drawn whole, at 1x, 2x and a window whose scale
// puts the stage's bottom edge inside a pixel (blended there with the bars).
TEST(WindowCanvas, ChangesOverABackdropEqualTheWholeFrameAtEveryWindowSize) {
    struct Backdrop {
        const char* what;
        bool present;
        double fillAlpha;
    };
    struct Window {
        int width, height;
    };
    for (const Backdrop& b : {Backdrop{"an opaque backdrop past the stage's edges", true, 1},
                              Backdrop{"a translucent backdrop", true, 0.6}, Backdrop{"no backdrop", false, 1}}) {
        for (const Window& w : {Window{60, 80}, Window{120, 160}, Window{70, 100}}) {
            const std::string where = std::string(b.what) + " at " + std::to_string(w.width) + " x " + std::to_string(w.height);
            Stage stage{STAGE_WIDTH, STAGE_HEIGHT, 30};
            if (b.present) {
                // Whole device pixels at every window size, so its bitmap is opaque.
                auto backdrop = std::make_shared<Shape>();
                backdrop->fillRect({-12, -12, 84, 102}, 0x3060A0, b.fillAlpha);
                backdrop->setCacheAsBitmap(true);
                stage.addChild(backdrop);
            }
            auto mover = std::make_shared<Shape>();
            mover->fillRect({0, 0, 10, 10}, 0xE0C020);
            mover->setPosition(10, STAGE_HEIGHT - 5);
            stage.addChild(mover);
            WindowCanvas canvas{STAGE_WIDTH, STAGE_HEIGHT, 0xF0E8D8};
            canvas.draw(stage, w.width, w.height);
            for (int step = 1; step <= 4; ++step) {
                mover->setX(10 + 7.5 * step);
                const Redrawn redrawn = canvas.draw(stage, w.width, w.height);
                EXPECT_EQ(redrawn.extent, Redrawn::Extent::Part) << where << ", step " << step;
                const auto differs = canvas.differsFromWhole(stage);
                EXPECT_FALSE(differs.has_value()) << where << ", step " << step << ": first at " << differs->first
                                                  << ", " << differs->second;
            }
        }
    }
}

}  // namespace
}  // namespace rt
