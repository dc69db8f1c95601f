#include "wq/scroll/GachaPage.h"


namespace wq {

GachaPage::GachaPage() : vesk::BasePage(SYMBOL, ""), libraryBtn_(requiredChild<rt::DisplayObject>("libraryBtn")) {
    libraryBtn_->setVisible(false);
}

}  // namespace wq
