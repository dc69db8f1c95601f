#pragma once

#include <memory>
#include <string>

#include "HeadlessRun.h"

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "veskapplib/app/Document.h"
#include "vesktoolbox/events/EventManager.h"

namespace testsupport {

// A headless run of the framework: a runtime on a manual clock, a small asset library whose
// root clip holds the three layers, and the root object on the stage. Frames run by hand.
class AppFixture : public HeadlessRun {
public:
    explicit AppFixture(const std::string& extraSymbols = "", double frameRate = 30)
        : HeadlessRun("", frameRate) {
        const std::string json = R"({"frameRate": 30, "stage": {"color": "#F0E8D8"}, "root": "Root", "symbols": {
            "Layer": {"type": "clip"},
            "Root": {"type": "clip", "children": [
              {"symbol": "Layer", "name": "sceneLayer"},
              {"symbol": "Layer", "name": "onTheSceneLayer"},
              {"symbol": "Layer", "name": "debugLayer"}]})" +
                                 (extraSymbols.empty() ? "" : ", " + extraSymbols) + "}}";
        runtime.setLibrary(rt::Library::loadFromText(json, MUNYARI_TEST_DIR, "fixture.json"));
        root = std::make_shared<vesk::Document>("Root");
        runtime.stage().addChild(root);
    }
    ~AppFixture() {
        runtime.stage().removeChildren();
        root.reset();
    }

    void tap(double x, double y) { queueTap(x, y); }

    std::shared_ptr<vesk::Document> root;
};

}  // namespace testsupport
