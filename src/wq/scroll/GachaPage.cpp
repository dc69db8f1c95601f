#include "wq/scroll/GachaPage.h"

#include <stdexcept>

namespace wq {

GachaPage::GachaPage() : vesk::BasePage(SYMBOL, ""), libraryBtn_(getChildByName("libraryBtn")) {
    if (!libraryBtn_) throw std::invalid_argument("GachaPage: symbol 'GachaPage' has no child 'libraryBtn'");
    libraryBtn_->setVisible(false);
}

}  // namespace wq
