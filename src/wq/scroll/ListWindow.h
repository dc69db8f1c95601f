#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace rt {
class Container;
class DisplayObject;
class Shape;
}  // namespace rt

namespace wq {

// The entries of a scrolling list that are in the display: those that show in its window. The
// others are out of the layer, so that neither drawing, nor the frame's walks over the display,
// nor pointer hits spend anything on them. A clear rectangle over the extent of every entry
// stays in the layer in their place (never drawn: its alpha is 0), so the layer keeps the
// height of the whole list, which the scrolling measures.
//
// Drawing an entry for the first time rasterises its art, which for a card picture takes
// milliseconds: entries that come into view for the first time join at most `firstDrawings`
// an update, in the order they were added, so that neither opening the list nor a fast fling
// stalls a frame. Until its turn a new entry leaves its place empty.
class ListWindow {
public:
    ListWindow(double boxHeight, int firstDrawings);

    // `entry` must already lie in `layer` (the same layer for every entry) where it stays; its
    // extent is measured now. `beforeFirstDrawing` runs on the update that lets it be drawn for
    // the first time. Until the next update every entry added stays in the layer.
    void add(const std::shared_ptr<rt::DisplayObject>& entry, rt::Container& layer,
             std::function<void()> beforeFirstDrawing = {});
    // Puts in the layer what the window shows with the layer at `layerY`, and takes the rest
    // out; without `firstDrawings`, only entries drawn before.
    void update(double layerY, bool firstDrawings = true);

    bool isDrawn(const rt::DisplayObject& entry) const;

private:
    struct Entry {
        std::shared_ptr<rt::DisplayObject> object;
        double top, bottom;
        std::function<void()> beforeFirstDrawing;
        bool drawnBefore = false;
    };
    bool inWindow(const Entry& e, double layerY) const;

    double boxHeight_;
    int firstDrawings_;
    rt::Container* layer_ = nullptr;
    std::shared_ptr<rt::Shape> extent_;
    std::vector<Entry> entries_;
};

}  // namespace wq
