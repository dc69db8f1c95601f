/*
 * Builds the people grid once in the constructor and hands its icons to a ListWindow, which is
 * told the scrolling layer's y on every update. start() refreshes each icon's lock and raises
 * opening_; onUpdate() runs the base scene's update first, then passes the window the new
 * position. opening_ stays raised through the first update after a start, which holds first
 * drawings back. bindSymbols() has to come before construction, because the constructor asks for
 * `container` as a SimpleScrollContainer.
 */
#include "wq/library/HelpLibrary.h"

#include "runtime/assets/Library.h"
#include "runtime/display/Container.h"
#include "runtime/display/InputEvents.h"
#include "wq/data/PersonData.h"
#include "wq/library/HelpLibraryIcon.h"
#include "wq/scroll/ListScroll.h"
#include "wq/scroll/SimpleScrollContainer.h"

namespace wq {

namespace {

const rt::ArtPart<SimpleScrollContainer> CONTAINER{"container"};
const rt::ArtPart<rt::DisplayObject> BACK_BTN{"backBtn"};

}  // namespace

rt::ArtDeclaration HelpLibrary::art() { return {SYMBOL, {CONTAINER, BACK_BTN}}; }

// Extends the scroll container's own declaration, so its needs are not listed a second time here.
rt::ArtDeclaration HelpLibrary::containerArt() {
    rt::ArtDeclaration art = SimpleScrollContainer::art(CONTAINER_SYMBOL);
    art.children.push_back(ListScroll::barPart());
    return art;
}

HelpLibrary::HelpLibrary()
    : vesk::PopupScene(SYMBOL, true, 0.5, false),
      container_(requiredChild(CONTAINER)),
      backBtn_(requiredChild(BACK_BTN)),
      window_(BOX_HEIGHT, FIRST_DRAWINGS_PER_UPDATE) {
    setPosition(240, 427);
    rt::Container& layer = container_->movableLayer();
    // The bound is inclusive to take in a partly filled last row. Person 7 comes from r = 1, c = 2
    // and lies at (200, 130); ids past MAX are skipped.
    for (int r = 0; r <= PersonData::MAX / COLUMN; ++r) {
        std::vector<std::shared_ptr<HelpLibraryIcon>> row;
        for (int c = 0; c < COLUMN; ++c) {
            const int id = COLUMN * r + c + 1;
            if (id > PersonData::MAX) continue;
            auto icon = std::make_shared<HelpLibraryIcon>(PersonData(id));
            icon->setPosition(c * COLUMN_PITCH, r * ROW_PITCH);
            layer.addChild(icon);
            window_.add(icon, layer);
            row.push_back(std::move(icon));
        }
        list_.push_back(std::move(row));
    }
    // Takes the same BOX_HEIGHT as window_, so the scrolled area and the drawn range agree.
    container_->init2(BOX_HEIGHT, this, false, true);
    processManager().attach(container_);
    eventListenerManager().addToListTheEventListener(backBtn_.get(), rt::PointerEvent::CLICK, backListener_);
}

void HelpLibrary::start(const std::any& param) {
    vesk::PopupScene::start(param);
    for (const auto& row : list_)
        for (const auto& icon : row) icon->update();
    opening_ = true;
    showWindow();
}

void HelpLibrary::onUpdate(int deltaMilliseconds) {
    vesk::PopupScene::onUpdate(deltaMilliseconds);
    showWindow();
    // Cleared after showWindow(), so first drawings are allowed from the second update on.
    opening_ = false;
}

void HelpLibrary::showWindow() { window_.update(container_->movableLayer().y(), !opening_); }

void HelpLibrary::bindSymbols(rt::Library& library) {
    library.bindClass(CONTAINER_SYMBOL, [] { return std::make_shared<SimpleScrollContainer>(CONTAINER_SYMBOL, ""); });
}

}  // namespace wq
