/*
 * Keeps only the visible entries of a long list in its layer. Each add records where the entry
 * lies and stretches a transparent rectangle over all extents, so the layer's height survives when
 * entries are taken out. Each update compares the recorded extents with the layer's offset, then
 * adds or removes entries, with a budget for those never drawn before.
 */
#include "wq/scroll/ListWindow.h"

#include <algorithm>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"

namespace wq {

ListWindow::ListWindow(double boxHeight, int firstDrawings) : boxHeight_(boxHeight), firstDrawings_(firstDrawings) {}

void ListWindow::add(const std::shared_ptr<rt::DisplayObject>& entry, rt::Container& layer,
                     std::function<void()> beforeFirstDrawing) {
    const rt::Rect r = entry->getBounds(&layer);
    entries_.push_back({entry, r.y, r.y + r.height, std::move(beforeFirstDrawing)});
    if (!extent_) {
        layer_ = &layer;
        extent_ = std::make_shared<rt::Shape>();
        extent_->setAlpha(0);
        layer.addChildAt(extent_, 0);
    }
    // An empty shape is left out of the union, so the first entry alone sets the extent.
    const rt::Rect all = extent_->parts().empty() ? r : r.united(extent_->getBounds(&layer));
    extent_->clear();
    extent_->fillRect(all, 0);
}

// Touching an edge does not count: with the layer at -250 and a window of 600, an entry ending at
// 250 or starting at 850 is out.
bool ListWindow::inWindow(const Entry& e, double layerY) const {
    return e.bottom + layerY > 0 && e.top + layerY < boxHeight_;
}

void ListWindow::update(double layerY, bool firstDrawings) {
    if (!layer_) return;
    int firstDrawingsLeft = firstDrawings ? firstDrawings_ : 0;
    for (Entry& e : entries_) {
        bool shown = inWindow(e, layerY);
        if (shown && !e.drawnBefore) {
            shown = firstDrawingsLeft > 0;
            if (shown) {
                --firstDrawingsLeft;
                e.drawnBefore = true;
                // The callback must not call add: growing entries_ would invalidate the reference
                // this loop holds.
                if (e.beforeFirstDrawing) e.beforeFirstDrawing();
            }
        }
        const bool in = layer_->isChild(e.object.get());
        if (shown && !in)
            layer_->addChild(e.object);
        else if (!shown && in)
            layer_->removeChild(e.object.get());
    }
}

// The search through entries_ rules out the layer's other children, such as the extent rectangle.
bool ListWindow::isDrawn(const rt::DisplayObject& entry) const {
    return layer_ && layer_->isChild(&entry) &&
           std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object.get() == &entry; });
}

}  // namespace wq
