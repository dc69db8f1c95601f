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
// from the stage's top-left. A tap on `hit` closes it, except on the page arrows' places of a
// card told in pages; the share button hands a picture of the whole screen and the card's
// title to the device's share sheet and says briefly, on `shareNotice`, what became of it.
class LibraryDetailScene : public vesk::PopupScene {
public:
    static constexpr const char* SYMBOL = "LibraryDetailScene";
    static constexpr double BLIND_ALPHA = 0.7;
    static rt::ArtDeclaration art();
    // The card pictures' page clip, inside the picture of a card told in pages.
    static constexpr const char* PAGES = "image";
    // What the notice says after a share saved on this computer (with its text on the
    // clipboard when there is one), and after one that failed.
    static constexpr const char* SHARE_SAVED = "画像と文章を保存したよ。";
    static constexpr const char* SHARE_SAVED_AND_COPIED = "画像を保存して、文章をコピーしたよ。";
    static constexpr const char* SHARE_FAILED = "画像を保存できなかったよ。";
    // The notice stays this long, then fades out (seconds).
    static constexpr double NOTICE_SECONDS = 1.8;
    static constexpr double NOTICE_FADE_SECONDS = 0.5;

    // The start parameter.
    struct Param {
        int num = 1;
        bool gacha = false;
    };

    // Throws std::invalid_argument naming the first child the artwork lacks.
    LibraryDetailScene();

    // `param` must hold a Param with a card number (std::invalid_argument otherwise).
    void start(const std::any& param = {}) override;
    // Shows card `num` (1..NETA_NUM) as start does, without recording it as owned: a pull about
    // to reveal a card has it shown here first, so its art is drawn ahead of the opening.
    void showCard(int num, bool gacha);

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
    rt::DisplayObject& shareNotice() const { return *shareNotice_; }
    rt::TextField& shareNoticeText() const { return *shareNoticeText_; }
    double baseTitleY() const { return baseTitleY_; }
    // The shown card's page clip; null for a card without pages.
    const std::shared_ptr<rt::Clip>& pages() const { return pages_; }

private:
    void onTap(rt::Event& e);
    void previousPage();
    void nextPage();
    // Whether a tap at the stage point lies on a page arrow's place, shown or not.
    bool onAnArrowsPlace(const rt::Event& e) const;
    void share();
    void showNotice(const std::string& text);

    std::shared_ptr<rt::TextField> no_, completeRate_, title_, comment_, star_, shareNoticeText_;
    std::shared_ptr<rt::Clip> image_, frame_;
    std::shared_ptr<rt::DisplayObject> leftBtn_, rightBtn_, hit_, new_, tweetBtn_, sunburst_, shareNotice_;
    std::shared_ptr<rt::Clip> pages_;
    double baseTitleY_ = 0;
    rt::Listener tapListener_{[this](rt::Event& e) { onTap(e); }};
};

}  // namespace wq
