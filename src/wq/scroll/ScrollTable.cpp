#include "wq/scroll/ScrollTable.h"

#include <string>

#include "runtime/assets/Library.h"
#include "wq/gacha/Title.h"
#include "wq/game/DataManager.h"
#include "wq/scroll/GachaPage.h"
#include "wq/scroll/ItemPage.h"

namespace wq {

ScrollTable::ScrollTable() : ScrollPageContainer2(SYMBOL) {
    auto left = requiredChild<vesk::AdvancedButton>("leftBtn");
    auto right = requiredChild<vesk::AdvancedButton>("rightBtn");
    left->play();
    right->play();
    table_.push_back(std::make_shared<GachaPage>());
    if (DataManager::setTableItemPage(table_, [](int itemID) { return std::make_shared<ItemPage>(itemID); }))
        Title::itemChangeFlag = true;
    init(this, true, false, table_, PAGE_WIDTH, {}, left, right);
}

void ScrollTable::setPaused(bool v) {
    ScrollPageContainer2::setPaused(v);
    if (!v) return;
    if (leftBtn()) leftBtn()->setVisible(false);
    if (rightBtn()) rightBtn()->setVisible(false);
}

void ScrollTable::bindSymbols(rt::Library& library) {
    library.bindClass(SYMBOL, [] { return std::make_shared<ScrollTable>(); });
    library.bindClass(GachaPage::SYMBOL, [] { return std::make_shared<GachaPage>(); });
    library.bindClass(LEFT_ARROW_SYMBOL, [] { return std::make_shared<vesk::AdvancedButton>(LEFT_ARROW_SYMBOL, "leftBtn"); });
    library.bindClass(RIGHT_ARROW_SYMBOL,
                      [] { return std::make_shared<vesk::AdvancedButton>(RIGHT_ARROW_SYMBOL, "rightBtn"); });
}

}  // namespace wq
