#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../../support/GameFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Event.h"
#include "runtime/render/Renderer.h"
#include "vesktoolbox/events/EventManager.h"
#include "vesktoolbox/process/ProcessManager.h"
#include "wq/game/DataManager.h"
#include "wq/scroll/ScrollPageContainer2.h"

namespace tabletest {

// The real artwork on a headless stage, with the table where the gacha scene puts it (stage
// y 97 to 657). The test plays the scene's process manager: each update() runs one frame
// (pointer input delivered, timelines on) and then one update of the attached processes.
class TableFixture : public ::testing::Test, protected testsupport::GameFixture {
protected:
    static constexpr double TOP = 97;
    // Stage points on the table, away from the arrows and the shop item.
    static constexpr double DRAG_Y = TOP + 500;
    // The middles of the arrows' touch areas.
    static constexpr double LEFT_ARROW_X = 30, RIGHT_ARROW_X = 450, ARROW_Y = TOP + 280;

    TableFixture() {
        countDrags_ = rt::Listener([this](rt::Event& e) {
            ++(e.type() == wq::ScrollPageContainer2::DRAG_START ? dragStarts : dragEnds);
        });
        auto& bus = vesk::EventManager::instance();
        bus.addEventListener(wq::ScrollPageContainer2::DRAG_START, countDrags_);
        bus.addEventListener(wq::ScrollPageContainer2::DRAG_END, countDrags_);
    }
    ~TableFixture() override {
        manager.clear();
        auto& bus = vesk::EventManager::instance();
        bus.removeEventListener(wq::ScrollPageContainer2::DRAG_START, countDrags_);
        bus.removeEventListener(wq::ScrollPageContainer2::DRAG_END, countDrags_);
    }

    // Today's shop item was chosen at an earlier launch today: the table offers it, unchanged.
    void stockShopToday(int itemID) {
        record->setDate(wq::DataManager::currentDayOfMonth());
        record->setGoodsId(itemID);
    }

    // Shows the container on the stage and attaches it, as the gacha scene does.
    void show(const std::shared_ptr<wq::ScrollPageContainer2>& container) {
        container->setY(TOP);
        runtime.stage().addChild(container);
        manager.attach(container);
    }

    void update(int n = 1) {
        for (int i = 0; i < n; ++i) {
            runFrames(1);
            manager.updateProcesses(static_cast<int>(1000 / runtime.stage().frameRate()));
        }
    }
    // Long enough for any snap to land.
    void settle() { update(60); }

    void press(double x, double y) { platform.injectInput({rt::InputEvent::Kind::PointerPress, {x, y}}); }
    void move(double x, double y) { platform.injectInput({rt::InputEvent::Kind::PointerMove, {x, y}}); }
    void release(double x, double y) { platform.injectInput({rt::InputEvent::Kind::PointerRelease, {x, y}}); }

    // A fast swipe: 40 units per update, released on the fourth step.
    void flick(double fromX, double direction) {
        press(fromX, DRAG_Y);
        update();
        for (int step = 1; step <= 3; ++step) {
            move(fromX + direction * 40 * step, DRAG_Y);
            update();
        }
        release(fromX + direction * 160, DRAG_Y);
        update();
    }

    // The table's 480 x 560 area on the paper colour, written for a look.
    static void snapshot(const rt::DisplayObject& table, const std::string& file) {
        const auto image = rt::Renderer::snapshot(table, 480, 560, rt::Matrix{}, 0xFFF6EEDC);
        std::filesystem::create_directories(MUNYARI_TEST_OUTPUT_DIR);
        image->writePng(std::string(MUNYARI_TEST_OUTPUT_DIR) + "/" + file);
    }

    vesk::ProcessManager manager;
    int dragStarts = 0, dragEnds = 0;

private:
    rt::Listener countDrags_;
};

}  // namespace tabletest
