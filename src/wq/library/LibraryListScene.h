#pragma once

#include <any>
#include <array>
#include <memory>
#include <vector>

#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/scroll/ListWindow.h"

namespace rt {
class DisplayObject;
class Library;
class TextField;
}  // namespace rt

namespace wq {

class LibItem;
class LibraryScrollContainer;

// The card library list: every card in a scrolling grid, owned ones in colour (a tap opens the
// detail), the others as silhouettes, and the count of cards collected. Built once at start-up
// and reused: entries unlock at the next opening, and the scroll position stays as it was
// left. Stays at the scene layer's origin: its artwork is laid out from the stage's top-left.
class LibraryListScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "LibraryListScene";
    static constexpr double BLIND_ALPHA = 0.7;
    static constexpr int COLUMN = 3;
    // Where card n = 3r + c + 1 lies in the scrolling layer: column c, row r.
    static constexpr double COLUMN_PITCH = 154;
    static constexpr double ROW_PITCH = 200;
    static constexpr double ENTRY_SCALE = 1.4;
    // Cards drawn for the first time per update: rasterising one card's art takes up to a
    // good part of a frame, so a page of them is laid out over a few frames instead of one.
    static constexpr int FIRST_DRAWINGS_PER_UPDATE = 1;
    static rt::ArtDeclaration art();

    // Throws std::invalid_argument naming the first child the artwork lacks.
    LibraryListScene();

    // Unlocks the entries of cards owned since the last opening and shows the count.
    void start(const std::any& param = {}) override;
    // The scrolling, then which entries are drawn.
    void onUpdate(int deltaMilliseconds) override;

    // Makes the library build the artwork's scrolling window as its class.
    static void bindSymbols(rt::Library& library);

    // One list per column, entries from the top down.
    const std::array<std::vector<std::shared_ptr<LibItem>>, COLUMN>& libItem() const { return libItem_; }
    LibraryScrollContainer& container() const { return *container_; }
    rt::TextField& completeRate() const { return *completeRate_; }
    rt::DisplayObject& backBtn() const { return *backBtn_; }
    const ListWindow& window() const { return window_; }

private:
    void showWindow();

    std::array<std::vector<std::shared_ptr<LibItem>>, COLUMN> libItem_;
    std::shared_ptr<LibraryScrollContainer> container_;
    std::shared_ptr<rt::TextField> completeRate_;
    std::shared_ptr<rt::DisplayObject> backBtn_;
    ListWindow window_;
    // On the frame that opens the list, which also blurs the counter and draws the list's own
    // art, no card is drawn for the first time.
    bool firstDrawingsHeld_ = false;
    rt::Listener backListener_{[this](rt::Event&) { pop(); }};
};

}  // namespace wq
