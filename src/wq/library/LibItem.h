#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"

namespace rt {
class TextField;
}

namespace wq {

// One card of the card library list: its picture in its rarity's frame over its number. A card
// the player does not own is locked: a black silhouette (its alpha kept) that opens nothing; a
// tap on an owned one opens its detail. Drawn as one cached bitmap, and its artwork is opaque
// over its whole box (paper behind the card and its number): the list moves many of them on
// every frame of a scroll, and an opaque bitmap is copied, not blended.
class LibItem : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "LibItem";
    static rt::ArtDeclaration art();

    // Card `num`, locked unless the player owns it. Throws std::invalid_argument naming the
    // first child the artwork lacks, or for a number that is no card.
    explicit LibItem(int num);

    // Puts the card's picture in `image`. Reading a picture's art is slow and the list is built
    // at start-up, so each entry takes its picture only just before it is first drawn; until
    // then `image` holds the first card's, never drawn.
    void showPicture();

    // Unlocks the entry once its card is owned; an unlocked one never locks again.
    void update();
    void setSilhouette(bool locked);

    int num() const { return num_; }
    bool silhouette() const { return silhouette_; }
    rt::Clip& image() const { return *image_; }
    rt::Clip& frame() const { return *frame_; }
    rt::TextField& no() const { return *no_; }

private:
    void onTap(rt::Event& e);

    int num_;
    bool silhouette_ = false;
    std::shared_ptr<rt::Clip> image_, frame_;
    std::shared_ptr<rt::TextField> no_;
    rt::Listener tapListener_{[this](rt::Event& e) { onTap(e); }};
};

}  // namespace wq
