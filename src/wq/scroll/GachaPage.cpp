#include "wq/scroll/GachaPage.h"


namespace wq {

namespace {

const rt::ArtPart<rt::DisplayObject> LIBRARY_BTN{"libraryBtn"};

}  // namespace

rt::ArtDeclaration GachaPage::art() { return {SYMBOL, {LIBRARY_BTN}}; }

GachaPage::GachaPage() : vesk::BasePage(SYMBOL, ""), libraryBtn_(requiredChild(LIBRARY_BTN)) {
    libraryBtn_->setVisible(false);
}

}  // namespace wq
