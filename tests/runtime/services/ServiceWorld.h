#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/render/Renderer.h"

namespace rt::test {

// A headless runtime on a manual clock with the house adverts' art (and nothing
// else of the asset library, so art in progress elsewhere cannot break these tests).
class ServiceWorld {
public:
    explicit ServiceWorld(bool withArt = true) : runtime(platform, 480, 854, 30) {
        const std::string include = withArt ? R"(, "include": ["symbols/ads.json"])" : "";
        runtime.setLibrary(Library::loadFromText(R"({"frameRate": 30)" + include + "}", MUNYARI_ASSET_DIR, "ads-test.json"));
    }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.waitForNextFrame(30, -1);
            runtime.runFrame();
        }
    }
    // Frames until `ms` more have passed on the clock (30 fps: 1000/30 ms a frame).
    void runFor(double ms) {
        const double end = runtime.clock().nowMs() + ms - 1e-6;
        while (runtime.clock().nowMs() < end) runFrames(1);
    }
    void tap(Point p) {
        platform.injectInput({InputEvent::Kind::PointerPress, p});
        platform.injectInput({InputEvent::Kind::PointerRelease, p});
        runFrames(1);
    }
    std::shared_ptr<BitmapData> shot(const std::string& name) {
        auto image = Renderer::snapshot(runtime.stage(), 480, 854, Matrix{}, 0xFFF6EEDC);
        const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/services";
        std::filesystem::create_directories(dir);
        image->writePng(dir + "/" + name + ".png");
        return image;
    }

    HeadlessPlatform platform;
    Runtime runtime;
};

}  // namespace rt::test
