/*
 * Builds the table's page strip with its arrows and forwards taps that land on its hit area. The
 * constructor collects the pages and hands them to init, after which the base class does the
 * sliding and snapping. The hit clip hears press and click; a click that did not turn into a drag
 * is sent again to whatever lies at that point.
 */
#include "wq/scroll/ScrollTable.h"

#include <string>

#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "wq/gacha/Title.h"
#include "wq/game/DataManager.h"
#include "wq/scroll/GachaPage.h"
#include "wq/scroll/ItemPage.h"

namespace wq {

namespace {

const rt::ArtPart<rt::Clip> HIT{"hit"};
const rt::ArtPart<vesk::AdvancedButton> LEFT_BTN{"leftBtn"};
const rt::ArtPart<vesk::AdvancedButton> RIGHT_BTN{"rightBtn"};

}  // namespace

rt::ArtDeclaration ScrollTable::art() {
    rt::ArtDeclaration art = ScrollPageContainer2::art(SYMBOL);
    art.children.insert(art.children.end(), {HIT, LEFT_BTN, RIGHT_BTN});
    return art;
}

ScrollTable::ScrollTable() : ScrollPageContainer2(SYMBOL), hit_(requiredChild(HIT)) {
    eventListenerManager().addToListTheEventListener(hit_.get(), rt::PointerEvent::PRESS, hitPress_);
    eventListenerManager().addToListTheEventListener(hit_.get(), rt::PointerEvent::CLICK, hitClick_);
    auto left = requiredChild(LEFT_BTN);
    auto right = requiredChild(RIGHT_BTN);
    left->play();
    right->play();
    table_.push_back(std::make_shared<GachaPage>());
    // Has to run before init, which copies the page list: a page added to table_ afterwards would
    // not reach the strip.
    if (DataManager::setTableItemPage(table_, [](int itemID) { return std::make_shared<ItemPage>(itemID); }))
        Title::itemChangeFlag = true;
    init(this, true, false, table_, PAGE_WIDTH, {}, left, right);
}

void ScrollTable::onHitClick(rt::Event& e) {
    const auto& click = e.as<rt::PointerEvent>();
    const rt::Point at{click.stageX(), click.stageY()};
    // Only a click that ends near its press passes: a press at (100, 200) released at (103, 201)
    // hands classify the offset (3, 1), and any result but -1 drops the click.
    if (getDragging() || classify(at.x - pressedAt_.x, at.y - pressedAt_.y) != -1) return;
    rt::Stage* stage = hit_->stage();
    if (!stage) return;
    // Heard once, by what lies beneath and its ancestors.
    e.stopPropagation();
    rt::PointerEvent passed(rt::PointerEvent::CLICK, at);
    stage->hitTarget(at, this)->dispatchEvent(passed);
}

void ScrollTable::setPaused(bool v) {
    ScrollPageContainer2::setPaused(v);
    if (!v) return;
    // Only pausing hides the arrows here; on unpausing, the base call has already shown those the
    // nearest page needs.
    if (leftBtn()) leftBtn()->setVisible(false);
    if (rightBtn()) rightBtn()->setVisible(false);
}

void ScrollTable::bindSymbols(rt::Library& library) {
    library.bindClass(SYMBOL, [] { return std::make_shared<ScrollTable>(); });
    library.bindClass(GachaPage::SYMBOL, [] { return std::make_shared<GachaPage>(); });
    // The constructor requires both arrows as AdvancedButton children, so their symbols are bound
    // to that class.
    library.bindClass(LEFT_ARROW_SYMBOL, [] { return std::make_shared<vesk::AdvancedButton>(LEFT_ARROW_SYMBOL, "leftBtn"); });
    library.bindClass(RIGHT_ARROW_SYMBOL,
                      [] { return std::make_shared<vesk::AdvancedButton>(RIGHT_ARROW_SYMBOL, "rightBtn"); });
}

}  // namespace wq
