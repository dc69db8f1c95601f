#pragma once

#include <any>
#include <memory>
#include <vector>

#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/scroll/ListWindow.h"

namespace rt {
class DisplayObject;
class Library;
}  // namespace rt

namespace wq {

class HelpLibraryIcon;
class SimpleScrollContainer;

// The people library: every person of the walk in a scrolling grid, four to a row, in colour
// once helped (a tap opens the detail) and as a silhouette before. Built once at start-up and
// reused: entries unlock at the next opening, and the scroll position stays as it was left.
// The list scrolls on drags that start on the popup itself.
class HelpLibrary : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "HelpLibrary";
    // The scrolling window's symbol, built as a SimpleScrollContainer.
    static constexpr const char* CONTAINER_SYMBOL = "HelpLibraryContainer";
    static constexpr int COLUMN = 4;
    // Where person n = 4r + c + 1 lies in the scrolling layer: column c, row r.
    static constexpr double COLUMN_PITCH = 100;
    static constexpr double ROW_PITCH = 130;
    static constexpr double BOX_HEIGHT = 513.85;
    // Icons drawn for the first time per update (each one's picture is rasterised then). The
    // update that opens the popup draws none: drawing the notebook is enough for that frame.
    static constexpr int FIRST_DRAWINGS_PER_UPDATE = 3;
    static rt::ArtDeclaration art();
    // What the scrolling window needs of its artwork: the layer and the bar.
    static rt::ArtDeclaration containerArt();

    // Throws std::invalid_argument naming the first child the artwork lacks.
    HelpLibrary();

    // Locks and unlocks the entries by the help counts of now.
    void start(const std::any& param = {}) override;
    // The scrolling, then which entries are drawn.
    void onUpdate(int deltaMilliseconds) override;

    // Makes the library build the artwork's scrolling window as its class.
    static void bindSymbols(rt::Library& library);

    // The entries row by row.
    const std::vector<std::vector<std::shared_ptr<HelpLibraryIcon>>>& list() const { return list_; }
    SimpleScrollContainer& container() const { return *container_; }
    rt::DisplayObject& backBtn() const { return *backBtn_; }
    const ListWindow& window() const { return window_; }

private:
    void showWindow();

    std::vector<std::vector<std::shared_ptr<HelpLibraryIcon>>> list_;
    std::shared_ptr<SimpleScrollContainer> container_;
    std::shared_ptr<rt::DisplayObject> backBtn_;
    ListWindow window_;
    // Started, and not updated since: the frame that opens the notebook draws no entry for
    // the first time.
    bool opening_ = false;
    rt::Listener backListener_{[this](rt::Event&) { pop(); }};
};

}  // namespace wq
