#pragma once

#include <memory>
#include <vector>

#include "runtime/display/InputEvents.h"
#include "wq/scroll/ScrollPageContainer2.h"

namespace rt {
class Library;
}

namespace wq {

// The paged strip of the machine area: page 0 the machine, page 1 the day's shop item when the
// shop has one. Built once per launch by the gacha scene's art, so the day's item is decided at
// start-up; the scene attaches it to its own process manager and starts it on page 0.
//
// Its touch area (`hit`) spans the counter, in front of the shopkeeper: it is there for drags
// and flicks only. A tap on it that moved no further than a drag needs goes on, as a click, to
// whatever lies beneath the table at that point.
class ScrollTable : public ScrollPageContainer2 {
public:
    static constexpr const char* SYMBOL = "ScrollTable";
    static constexpr const char* LEFT_ARROW_SYMBOL = "TableArrowLeft";
    static constexpr const char* RIGHT_ARROW_SYMBOL = "TableArrowRight";
    static constexpr double PAGE_WIDTH = 480;
    static rt::ArtDeclaration art();

    // Sets Title::itemChangeFlag when the day's shop item changed. Throws std::invalid_argument
    // when the art has no touch area `hit` or no arrows `leftBtn` and `rightBtn` built as
    // vesk::AdvancedButton.
    ScrollTable();

    // Makes the library build the table, its arrows and the machine page as their classes.
    static void bindSymbols(rt::Library& library);

    // Pausing also hides both arrows.
    void setPaused(bool v) override;

    const std::vector<PagePtr>& table() const { return table_; }

private:
    void onHitClick(rt::Event& e);

    std::vector<PagePtr> table_;
    std::shared_ptr<rt::Clip> hit_;
    rt::Point pressedAt_;
    rt::Listener hitPress_{[this](rt::Event& e) {
        const auto& press = e.as<rt::PointerEvent>();
        pressedAt_ = {press.stageX(), press.stageY()};
    }};
    rt::Listener hitClick_{[this](rt::Event& e) { onHitClick(e); }};
};

}  // namespace wq
