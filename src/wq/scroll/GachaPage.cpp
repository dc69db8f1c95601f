/*
 * Connects the library button's click to the opening of the card list.
 */
#include "wq/scroll/GachaPage.h"

#include "runtime/display/InputEvents.h"
#include "veskapplib/scene/SceneManager.h"
#include "wq/game/Baba.h"
#include "wq/library/LibraryListScene.h"

namespace wq {

namespace {

const rt::ArtPart<rt::DisplayObject> LIBRARY_BTN{"libraryBtn"};

}  // namespace

rt::ArtDeclaration GachaPage::art() { return {SYMBOL, {LIBRARY_BTN}}; }

GachaPage::GachaPage() : vesk::BasePage(SYMBOL, ""), libraryBtn_(requiredChild(LIBRARY_BTN)) {
    libraryBtn_->addEventListener(rt::PointerEvent::CLICK, libraryTap_);
}

void GachaPage::openLibrary() {
    // The shopkeeper is stopped before the list starts; with no Baba instance only that step is
    // skipped and the list still opens.
    if (Baba* baba = Baba::instance()) baba->stopAll();
    vesk::SceneManager::start<LibraryListScene>({}, true, true);
}

}  // namespace wq
