/*
 * Lays out the card grid once in the constructor and registers the entries with a ListWindow,
 * along with a callback that loads each picture late. start() unlocks newly owned entries, renews
 * the count and raises firstDrawingsHeld_. onUpdate() lets the base scene's update run, gives the
 * window the layer's y and then lowers the flag, so first drawings wait until the second update
 * after an opening.
 */
#include "wq/library/LibraryListScene.h"

#include <vector>

#include "Config.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "wq/game/DataManager.h"
#include "wq/library/LibItem.h"
#include "wq/scroll/LibraryScrollContainer.h"

namespace wq {

namespace {

const rt::ArtPart<LibraryScrollContainer> CONTAINER{"container"};
const rt::ArtPart<rt::TextField> COMPLETE_RATE{"completeRate"};
const rt::ArtPart<rt::DisplayObject> BACK_BTN{"backBtn"};

}  // namespace

rt::ArtDeclaration LibraryListScene::art() { return {SYMBOL, {CONTAINER, COMPLETE_RATE, BACK_BTN}}; }

LibraryListScene::LibraryListScene()
    : vesk::PopupScene(SYMBOL, true, BLIND_ALPHA, false),
      container_(requiredChild(CONTAINER)),
      completeRate_(requiredChild(COMPLETE_RATE)),
      backBtn_(requiredChild(BACK_BTN)),
      window_(LibraryScrollContainer::BOX_HEIGHT, FIRST_DRAWINGS_PER_UPDATE) {
    rt::Container& layer = container_->movableLayer();
    const int total = DataManager::getNetaTotal();
    // The grid is built column by column for libItem_, but the window should receive cards in
    // number order. This vector restores that order: card n goes to slot n - 1, and every slot is
    // filled as long as the total is at most NETA_NUM.
    std::vector<std::shared_ptr<LibItem>> byNumber(static_cast<size_t>(total));
    for (int c = 0; c < COLUMN; ++c) {
        // Inclusive, so that a partly filled last row is reached.
        for (int r = 0; r <= Config::NETA_NUM / COLUMN; ++r) {
            // For c = 1, r = 2 this is card 8, placed at (154, 400) and kept in slot 7 of
            // byNumber.
            const int n = COLUMN * r + c + 1;
            // Skips the places after the last card. A `continue` is enough, as larger r only gives
            // larger numbers.
            if (n > total) continue;
            auto item = std::make_shared<LibItem>(n);
            item->setPosition(c * COLUMN_PITCH, r * ROW_PITCH);
            item->setScale(ENTRY_SCALE);
            layer.addChild(item);
            libItem_[static_cast<size_t>(c)].push_back(item);
            byNumber[static_cast<size_t>(n - 1)] = item;
        }
    }
    // First drawings go in reading order: row by row, left to right.
    for (const auto& item : byNumber) window_.add(item, layer, [item] { item->showPicture(); });
    container_->setScrollBar();
    eventListenerManager().addToListTheEventListener(backBtn_.get(), rt::PointerEvent::CLICK, backListener_);
    processManager().attach(container_);
}

void LibraryListScene::start(const std::any& param) {
    vesk::PopupScene::start(param);
    // Entries are refreshed at each opening because cards are recorded as owned elsewhere, in the
    // detail scene, while this list persists.
    for (const auto& column : libItem_)
        for (const auto& item : column) item->update();
    completeRate_->setText(DataManager::getRateText());
    // Raised before showWindow(), so that call already holds first drawings back.
    firstDrawingsHeld_ = true;
    showWindow();
}

void LibraryListScene::onUpdate(int deltaMilliseconds) {
    // The base update goes first, so the window works from this frame's scroll position and not
    // the last one.
    vesk::PopupScene::onUpdate(deltaMilliseconds);
    showWindow();
    // Lowered only after the window was updated; lowering it earlier would allow a first drawing
    // on the opening frame.
    firstDrawingsHeld_ = false;
}

void LibraryListScene::showWindow() { window_.update(container_->movableLayer().y(), !firstDrawingsHeld_); }

void LibraryListScene::bindSymbols(rt::Library& library) { LibraryScrollContainer::bindSymbols(library); }

}  // namespace wq
