#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"
#include "wq/scroll/ListWindow.h"

namespace rt {
class Container;
}

namespace wq {

class ItemIcon;

// The help items as a grid of icons, four to a row: owned items in colour, the others as
// black silhouettes. Built once; the purchase event keeps it current, so an item bought or won
// is unlocked at once. Closed by a tap beside its window; hidden while a popup it opened
// (the item detail) covers it.
class ItemListWindow : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "ItemListWindow";
    static rt::ArtDeclaration art();
    static constexpr int COLUMN = 4;
    // Between neighbouring icons, across and down.
    static constexpr double SPACING = 85;
    // Icons drawn for the first time per update (each one's picture is rasterised then), so the
    // first opening spreads them over a few frames.
    static constexpr int FIRST_DRAWINGS_PER_UPDATE = 6;

    // Throws std::invalid_argument naming the first child the artwork lacks.
    ItemListWindow();
    ~ItemListWindow() override;

    void setPaused(bool v) override;
    // Icons not drawn yet join the grid.
    void onUpdate(int deltaMilliseconds) override;

    // Entry i is item i + 1.
    const std::vector<std::shared_ptr<ItemIcon>>& itemList() const { return itemList_; }
    rt::Container& layer() const { return *layer_; }
    const ListWindow& window() const { return window_; }

private:
    void addIcon(std::shared_ptr<ItemIcon> icon);
    void onPurchase(rt::Event& e);

    std::shared_ptr<rt::Container> layer_;
    std::vector<std::shared_ptr<ItemIcon>> itemList_;
    // The whole grid shows at once.
    ListWindow window_;
    rt::Listener purchaseListener_{[this](rt::Event& e) { onPurchase(e); }};
};

}  // namespace wq
