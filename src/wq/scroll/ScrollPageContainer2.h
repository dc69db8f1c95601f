#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "veskapplib/button/AdvancedButton.h"
#include "veskapplib/scrollpage/BasePage.h"
#include "vesktoolbox/process/ProcessManager.h"
#include "wq/scroll/TouchMovieProcess2.h"

namespace wq {

// A horizontal strip of pages that follows the finger and, on release, snaps to a page: a flick
// steps one page from where the drag began, a slow drag returns there. Two optional arrows step
// from the page nearest the view, by click or long press. Only the current page and its
// neighbours are in the strip's display list.
//
// Built from a clip symbol with a child `scrollPage` (a plain layer: the strip, whose x is the
// scroll offset). Set it up with init before attaching it to a process manager.
class ScrollPageContainer2 : public TouchMovieProcess2 {
public:
    // Plain events on the bus, sent at once; nothing in the game listens.
    static constexpr const char* DRAG_START = "page_drag_start";
    static constexpr const char* DRAG_END = "page_drag_end";

    using PagePtr = std::shared_ptr<vesk::BasePage>;
    using ButtonPtr = std::shared_ptr<vesk::AdvancedButton>;

    // Throws std::invalid_argument when the symbol has no layer `scrollPage`.
    explicit ScrollPageContainer2(const std::string& symbol);
    // What a strip built from `symbol` holds.
    static rt::ArtDeclaration art(const std::string& symbol);

    // Listens on `target` with the given axes; pages lie `width` apart. With an `order` (page
    // ids), the strip takes the pages in that sequence and start accepts ids; without, in the
    // order given. Arrows may be null. Throws std::invalid_argument without pages, or for an
    // order naming an id that no page has.
    void init(rt::DisplayObject* target, bool dirX, bool dirY, const std::vector<PagePtr>& pages, double width,
              const std::vector<std::string>& order = {}, ButtonPtr leftBtn = nullptr, ButtonPtr rightBtn = nullptr);

    // Jumps to a page without animation, drops any gesture and starts every page. `params[i]`
    // is handed to the page at strip index i; a missing entry starts the page without one.
    // Without a start page: the page nearest the view. An unknown id throws std::invalid_argument.
    void start(const std::vector<std::any>& params = {});
    void start(int startPage, const std::vector<std::any>& params = {});
    void start(const std::string& startPageID, const std::vector<std::any>& params = {});

    // The page the strip moves to, kept within the pages; shows the arrows that page needs.
    void setEasingPage(int page);
    int easingPage() const { return easingPage_; }
    // The page nearest the view.
    int getPageNum() const;
    // The strip offset that shows `page`.
    double getHasi(int page) const { return -page * pageWidth_; }
    double getWidth() const { return pageWidth_; }

    // Unpausing also heads for the page nearest the view, with its arrows.
    void setPaused(bool v) override;
    void touchDataClear() override;
    void onUpdate(int deltaMilliseconds) override;

    vesk::AdvancedButton* leftBtn() const { return leftBtn_.get(); }
    vesk::AdvancedButton* rightBtn() const { return rightBtn_.get(); }
    rt::Container& scrollPage() const { return *scrollPage_; }
    const std::vector<PagePtr>& pages() const { return list_; }

protected:
    void myStartDrag() override;
    void dragging() override;
    void myStopDrag() override;

private:
    void listenToArrow(const ButtonPtr& button, int step);
    void stepFromNearestPage(int step);
    void jumpAndStart(int page, const std::vector<std::any>& params);
    void easeTowardsTarget();
    // The current page and its neighbours are in the strip; the others are not.
    void updateVisiblePages();
    int lastPage() const { return static_cast<int>(list_.size()) - 1; }

    vesk::ProcessManager pageProcessManager_;
    // The arrows, so their long press counts: updated on every update of the container.
    vesk::ProcessManager processManager_;
    std::vector<PagePtr> list_;
    std::map<std::string, PagePtr> map_;
    double easingX_ = 0;
    int easingPage_ = 0;
    int draggingPage_ = 0;
    double pageWidth_ = 0;
    ButtonPtr leftBtn_, rightBtn_;
    std::shared_ptr<rt::Container> scrollPage_;
};

}  // namespace wq
