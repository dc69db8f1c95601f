#pragma once

#include <any>
#include <memory>
#include <string>

#include "runtime/display/Event.h"
#include "veskapplib/scene/PopupScene.h"

namespace rt {
class Clip;
class DisplayObject;
class TextField;
}  // namespace rt

namespace wq {

// One card shown large: the reveal of a drawn card and the detail of an owned one. Showing a
// card is what records it as owned. Stays at the scene layer's origin: its artwork is laid out
// from the stage's top-left. A tap on `hit` closes it; the share button hands a picture of the
// whole screen and the card's title to the device's share sheet.
class LibraryDetailScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "LibraryDetailScene";
    static constexpr double BLIND_ALPHA = 0.7;
    // The card pictures' page clip, inside the picture of a card told in pages.
    static constexpr const char* PAGES = "image";

    // The start parameter.
    struct Param {
        int num = 1;
        bool gacha = false;
    };

    // Throws std::invalid_argument naming the first child the artwork lacks.
    LibraryDetailScene();

    // `param` must hold a Param with a card number (std::invalid_argument otherwise).
    void start(const std::any& param = {}) override;

    // The rarity as four stars, filled from the left: 1 "★☆☆☆" to 4 "★★★★".
    static std::string starText(int rarity);
    // The text handed to the share sheet with the picture: the title and the two store links.
    std::string shareText() const;

    rt::TextField& no() const { return *no_; }
    rt::TextField& completeRate() const { return *completeRate_; }
    rt::TextField& title() const { return *title_; }
    rt::TextField& comment() const { return *comment_; }
    rt::TextField& star() const { return *star_; }
    rt::Clip& image() const { return *image_; }
    rt::Clip& frame() const { return *frame_; }
    rt::DisplayObject& leftBtn() const { return *leftBtn_; }
    rt::DisplayObject& rightBtn() const { return *rightBtn_; }
    rt::DisplayObject& hit() const { return *hit_; }
    rt::DisplayObject& newMark() const { return *new_; }
    rt::DisplayObject& tweetBtn() const { return *tweetBtn_; }
    rt::DisplayObject& sunburst() const { return *sunburst_; }
    double baseTitleY() const { return baseTitleY_; }
    // The shown card's page clip; null for a card without pages.
    const std::shared_ptr<rt::Clip>& pages() const { return pages_; }

private:
    void onTap(rt::Event& e);
    void previousPage();
    void nextPage();
    void share();

    std::shared_ptr<rt::TextField> no_, completeRate_, title_, comment_, star_;
    std::shared_ptr<rt::Clip> image_, frame_;
    std::shared_ptr<rt::DisplayObject> leftBtn_, rightBtn_, hit_, new_, tweetBtn_, sunburst_;
    std::shared_ptr<rt::Clip> pages_;
    double baseTitleY_ = 0;
    rt::Listener tapListener_{[this](rt::Event& e) { onTap(e); }};
};

}  // namespace wq
