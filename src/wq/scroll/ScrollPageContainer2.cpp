/*
 * Slides a row of pages under the finger and eases it to a target page after release. The strip's
 * x is the one source of position: the nearest page is derived from it, and easingPage_ holds the
 * target it moves towards. Releases, arrows and jumps only choose that target through
 * setEasingPage, which also sets the arrows, and each update outside a drag closes part of the
 * distance. init has to fill the page list before start, which places the strip and starts the
 * pages.
 */
#include "wq/scroll/ScrollPageContainer2.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/display/InputEvents.h"
#include "vesktoolbox/events/EventManager.h"

namespace wq {

namespace {

// Share of the remaining distance the strip covers per update while snapping.
constexpr double EASING = 0.3;
// Below this step the strip lands exactly on the page.
constexpr double LANDING_STEP = 0.1;
// Release speeds (stage units per update) above this flick to the neighbouring page.
constexpr double FLICK_SPEED = 2;

const rt::ArtPart<rt::Container> SCROLL_PAGE{"scrollPage"};

void dispatchOnBus(const char* type) {
    rt::Event e(type);
    vesk::EventManager::instance().dispatchEvent(e);
}

}  // namespace

ScrollPageContainer2::ScrollPageContainer2(const std::string& symbol)
    : TouchMovieProcess2(symbol, "scrollTable"), scrollPage_(child(SCROLL_PAGE)) {
    if (!scrollPage_)
        throw std::invalid_argument("ScrollPageContainer2: symbol '" + symbol + "' has no layer '" + SCROLL_PAGE.path + "'");
}

rt::ArtDeclaration ScrollPageContainer2::art(const std::string& symbol) { return {symbol, {SCROLL_PAGE}}; }

void ScrollPageContainer2::init(rt::DisplayObject* target, bool dirX, bool dirY, const std::vector<PagePtr>& pages,
                                double width, const std::vector<std::string>& order, ButtonPtr leftBtn,
                                ButtonPtr rightBtn) {
    if (pages.empty()) throw std::invalid_argument("ScrollPageContainer2::init: no pages");
    setEventListener(target);
    setValidDir(dirX, dirY);
    pageWidth_ = width;

    leftBtn_ = std::move(leftBtn);
    rightBtn_ = std::move(rightBtn);
    listenToArrow(leftBtn_, -1);
    listenToArrow(rightBtn_, +1);

    // Every page given is attached and entered, including one that the order leaves out of the
    // strip.
    for (const auto& page : pages) {
        pageProcessManager_.attach(page);
        page->entry(pageProcessManager_);
    }

    if (order.empty()) {
        list_ = pages;
    } else {
        // The id map is filled only when an order is given, so without one, starting by page id
        // throws.
        for (const auto& page : pages) map_[page->pageID()] = page;
        for (const auto& id : order) {
            auto it = map_.find(id);
            if (it == map_.end()) throw std::invalid_argument("ScrollPageContainer2::init: no page with id '" + id + "'");
            list_.push_back(it->second);
        }
    }
    // Positions follow the strip index: with a width of 640 the pages lie at 0, 640 and 1280,
    // which is what getHasi negates to find the offset.
    for (size_t i = 0; i < list_.size(); ++i) list_[i]->setX(static_cast<double>(i) * width);
}

void ScrollPageContainer2::listenToArrow(const ButtonPtr& button, int step) {
    if (!button) return;
    rt::Listener click([this, step](rt::Event&) { stepFromNearestPage(step); });
    // The press on the arrow reached the table too: it must not turn into a drag.
    rt::Listener pushed([this, step](rt::Event&) {
        stepFromNearestPage(step);
        touchDataClear();
    });
    eventListenerManager().addToListTheEventListener(button.get(), rt::PointerEvent::CLICK, click);
    eventListenerManager().addToListTheEventListener(button.get(), vesk::AdvancedButton::PUSHED, pushed);
    processManager_.attach(button);
}

// Steps from the page in view, not from the current target. With a width of 640 and the strip at
// -200 on its way to page 1, page 0 is still nearest, so a right step aims at page 1 again.
void ScrollPageContainer2::stepFromNearestPage(int step) { setEasingPage(getPageNum() + step); }

void ScrollPageContainer2::start(const std::vector<std::any>& params) { jumpAndStart(getPageNum(), params); }

void ScrollPageContainer2::start(int startPage, const std::vector<std::any>& params) { jumpAndStart(startPage, params); }

void ScrollPageContainer2::start(const std::string& startPageID, const std::vector<std::any>& params) {
    auto it = map_.find(startPageID);
    if (it == map_.end()) throw std::invalid_argument("ScrollPageContainer2::start: no page with id '" + startPageID + "'");
    const auto at = std::find(list_.begin(), list_.end(), it->second);
    if (at == list_.end())
        throw std::invalid_argument("ScrollPageContainer2::start: page '" + startPageID + "' is not in the strip");
    jumpAndStart(static_cast<int>(at - list_.begin()), params);
}

void ScrollPageContainer2::jumpAndStart(int page, const std::vector<std::any>& params) {
    // The target is set before the strip is placed on it, so no distance is left and the next
    // update does not ease.
    setEasingPage(page);
    scrollPage_->setX(getHasi(easingPage_));
    easingX_ = 0;
    touchDataClear();

    auto startPage = [&](vesk::BasePage& p) {
        const auto at = std::find_if(list_.begin(), list_.end(), [&](const PagePtr& q) { return q.get() == &p; });
        const auto index = static_cast<size_t>(at - list_.begin());
        if (index < params.size())
            p.start(params[index]);
        else
            p.start();
    };
    // With an order, every page known by id starts, also one the order left out of the strip.
    if (map_.empty())
        for (const auto& p : list_) startPage(*p);
    else
        for (const auto& [id, p] : map_) startPage(*p);

    updateVisiblePages();
}

void ScrollPageContainer2::setEasingPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages, since clamp needs bounds
    // in order. Both arrows are then hidden.
    easingPage_ = std::clamp(page, 0, std::max(lastPage(), 0));
    if (leftBtn_) leftBtn_->setVisible(easingPage_ > 0);
    if (rightBtn_) rightBtn_->setVisible(easingPage_ < lastPage());
}

int ScrollPageContainer2::getPageNum() const {
    // Also guards the division below, as the page width is 0 until init.
    if (list_.empty()) return 0;
    // Half a page is added so that the floor rounds to the nearest page. With a width of 640, x
    // -900 gives floor(-0.91) = -1, page 1; x -961 gives -2, page 2. The clamp covers a strip
    // pulled past either end.
    const int nearest = -static_cast<int>(std::floor((scrollPage_->x() + pageWidth_ / 2) / pageWidth_));
    return std::clamp(nearest, 0, lastPage());
}

void ScrollPageContainer2::setPaused(bool v) {
    TouchMovieProcess2::setPaused(v);
    if (!v) setEasingPage(getPageNum());
}

// Also called by the base constructor, before the strip exists.
void ScrollPageContainer2::touchDataClear() {
    TouchMovieProcess2::touchDataClear();
    if (scrollPage_) scrollPage_->setMouseChildren(true);
}

// The gesture step runs first because it may start or end a drag, which decides whether the strip
// eases. Visibility comes last, so it matches the strip's final position in this update.
void ScrollPageContainer2::onUpdate(int deltaMilliseconds) {
    TouchMovieProcess2::onUpdate(deltaMilliseconds);
    processManager_.updateProcesses(deltaMilliseconds);
    if (!getDragging()) easeTowardsTarget();
    updateVisiblePages();
}

void ScrollPageContainer2::easeTowardsTarget() {
    const double target = getHasi(easingPage_);
    easingX_ = (target - scrollPage_->x()) * EASING;
    // Without this the strip would approach the page forever. With a width of 640, heading for
    // page 1 from -540, it goes to -570, then -591; once less than about a third of a unit is
    // left, it covers the rest in one step.
    if (std::abs(easingX_) < LANDING_STEP) easingX_ = target - scrollPage_->x();
    if (easingX_ != 0) scrollPage_->setX(scrollPage_->x() + easingX_);
}

// Neighbours are kept in so that a drag either way reveals a page at once. Pages already in place
// are not added again.
void ScrollPageContainer2::updateVisiblePages() {
    const int current = getPageNum();
    for (int i = 0; i <= lastPage(); ++i) {
        auto& page = list_[static_cast<size_t>(i)];
        const bool near = std::abs(i - current) <= 1;
        if (near && !scrollPage_->isChild(page.get()))
            scrollPage_->addChild(page);
        else if (!near && scrollPage_->isChild(page.get()))
            scrollPage_->removeChild(page.get());
    }
}

void ScrollPageContainer2::myStartDrag() {
    TouchMovieProcess2::myStartDrag();
    // Remembered now because the drag moves the strip and with it the nearest page; the release
    // steps from this page.
    draggingPage_ = getPageNum();
    dispatchOnBus(DRAG_START);
    scrollPage_->setMouseChildren(false);
}

void ScrollPageContainer2::dragging() {
    TouchMovieProcess2::dragging();
    // There is no limit at the ends: the strip can be pulled past them, and easing brings it back
    // after release.
    scrollPage_->setX(scrollPage_->x() + dragMoveX());
}

void ScrollPageContainer2::myStopDrag() {
    TouchMovieProcess2::myStopDrag();
    scrollPage_->setMouseChildren(true);
    dispatchOnBus(DRAG_END);
    // A positive speed moves the strip right and so reveals the previous page. From page 1, a
    // speed of 5 goes to page 0, -5 to page 2, and 1.5 back to page 1, however far the strip was
    // dragged. At the first or last page setEasingPage clamps the step.
    if (currentSpeedX() > FLICK_SPEED)
        setEasingPage(draggingPage_ - 1);
    else if (currentSpeedX() < -FLICK_SPEED)
        setEasingPage(draggingPage_ + 1);
    else
        setEasingPage(draggingPage_);
}

}  // namespace wq
