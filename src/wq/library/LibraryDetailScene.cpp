/*
 * Fills one reusable popup with a card's texts, picture and frame, and handles its paging, closing
 * and sharing. start() checks the parameter, calls showCard() and only then records the card,
 * since showCard() reads the ownership flag to decide on the new mark. pages_ is set by showCard()
 * and is null for a card without pages; the paging methods and the tap test depend on it. Taps
 * arrive at onTap(), which picks the action by target. share() and showNotice() both cancel the
 * notice's running fade before they touch it.
 */
#include "wq/library/LibraryDetailScene.h"

#include <stdexcept>

#include "Config.h"
#include "ImageText.h"
#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"
#include "runtime/services/ShareService.h"
#include "runtime/tween/TweenEngine.h"
#include "veskapplib/app/Document.h"
#include "veskapplib/scene/SceneParam.h"
#include "vesktoolbox/utils/TextFieldUtils.h"
#include "wq/game/DataManager.h"

namespace wq {

namespace {

// The whole stage, where nothing is drawn, is white in a shared picture.
constexpr uint32_t SHARE_BACKGROUND = 0xFFFFFFFF;

// The rarity frame's labels, by rarity 1 to 4.
constexpr const char* FRAME_LABELS[] = {"NORMAL", "GIN", "KIN", "NIJI"};

const rt::ArtPart<rt::TextField> NO{"no"};
const rt::ArtPart<rt::TextField> COMPLETE_RATE{"completeRate"};
const rt::ArtPart<rt::TextField> TITLE{"title"};
const rt::ArtPart<rt::TextField> COMMENT{"comment"};
const rt::ArtPart<rt::TextField> STAR{"star"};
// Card n is on frame n.
const rt::ArtPart<rt::Clip> IMAGE{"image", {.frames = {Config::NETA_NUM}}};
const rt::ArtPart<rt::Clip> FRAME{"frame", {.labels = {std::begin(FRAME_LABELS), std::end(FRAME_LABELS)}}};
const rt::ArtPart<rt::DisplayObject> LEFT_BTN{"leftBtn"};
const rt::ArtPart<rt::DisplayObject> RIGHT_BTN{"rightBtn"};
const rt::ArtPart<rt::DisplayObject> HIT{"hit"};
const rt::ArtPart<rt::DisplayObject> NEW_MARK{"_new"};
const rt::ArtPart<rt::DisplayObject> TWEET_BTN{"tweetBtn"};
const rt::ArtPart<rt::DisplayObject> SUNBURST{"sunburst"};
const rt::ArtPart<rt::Clip> SHARE_NOTICE{"shareNotice"};
// A dotted path: the text is looked up inside the notice clip.
const rt::ArtPart<rt::TextField> SHARE_NOTICE_TEXT{SHARE_NOTICE.path + ".text"};

}  // namespace

rt::ArtDeclaration LibraryDetailScene::art() {
    return {SYMBOL,
            {NO, COMPLETE_RATE, TITLE, COMMENT, STAR, IMAGE, FRAME, LEFT_BTN, RIGHT_BTN, HIT, NEW_MARK, TWEET_BTN,
             SUNBURST, SHARE_NOTICE, SHARE_NOTICE_TEXT}};
}

LibraryDetailScene::LibraryDetailScene() : vesk::PopupScene(SYMBOL, true, BLIND_ALPHA, false) {
    no_ = requiredChild(NO);
    completeRate_ = requiredChild(COMPLETE_RATE);
    title_ = requiredChild(TITLE);
    comment_ = requiredChild(COMMENT);
    star_ = requiredChild(STAR);
    image_ = requiredChild(IMAGE);
    frame_ = requiredChild(FRAME);
    leftBtn_ = requiredChild(LEFT_BTN);
    rightBtn_ = requiredChild(RIGHT_BTN);
    hit_ = requiredChild(HIT);
    new_ = requiredChild(NEW_MARK);
    tweetBtn_ = requiredChild(TWEET_BTN);
    sunburst_ = requiredChild(SUNBURST);
    const auto notice = requiredChild(SHARE_NOTICE);
    shareNoticeText_ = requiredChild(SHARE_NOTICE_TEXT);
    shareNotice_ = notice;
    // Together with the next line this keeps the notice from taking taps, so they reach what lies
    // beneath it.
    shareNotice_->setMouseEnabled(false);
    notice->setMouseChildren(false);
    shareNotice_->setVisible(false);
    // Kept before any title is set, as the fixed reference for centring later ones.
    baseTitleY_ = title_->y();
    // Taps on the buttons bubble up to this one handler, so each tap is handled once.
    eventListenerManager().addToListTheEventListener(this, rt::PointerEvent::CLICK, tapListener_);
}

// Gives four characters for any input: 2 yields two filled stars, 0 none, and 5 still only four.
std::string LibraryDetailScene::starText(int rarity) {
    std::string stars;
    for (int i = 1; i <= 4; ++i) stars += i <= rarity ? "★" : "☆";
    return stars;
}

// Reads the title field, so the text belongs to the card last shown by showCard().
std::string LibraryDetailScene::shareText() const {
    return title_->text() + "\n[iOS] " + std::string(Config::IOS_STORE_URL) + " \n[Android] " +
           std::string(Config::ANDROID_STORE_URL);
}

void LibraryDetailScene::start(const std::any& param) {
    const Param& p = vesk::paramAs<Param>(param, SYMBOL, "a LibraryDetailScene::Param");
    // Checked before the base start, so a bad number throws without opening the popup.
    if (p.num < 1 || p.num > Config::NETA_NUM)
        throw std::invalid_argument(std::string(SYMBOL) + ": " + std::to_string(p.num) + " is no card number");
    vesk::PopupScene::start(param);
    // A fade left from an earlier share could still be running when the scene starts again. Its
    // tween is removed and the notice hidden directly, rather than waiting for the fade's
    // onComplete.
    rt::Runtime::current().tweens().removeTweens(shareNotice_.get());
    shareNotice_->setVisible(false);
    // Must come before getNeta(): once the card is recorded, showCard() would find it owned and
    // hide the new mark and the sunburst.
    showCard(p.num, p.gacha);
    DataManager::getNeta(p.num);
    // Read after getNeta(), so the rate takes in the card just recorded.
    completeRate_->setText(DataManager::getRateText());
}

// Resets whatever the previous card left behind, arrows and sunburst included, because the same
// children serve every card. It leaves ownership unchanged, so calling it ahead of start() does
// not use up the new mark.
void LibraryDetailScene::showCard(int num, bool gacha) {
    sunburst_->setVisible(gacha);
    leftBtn_->setVisible(false);
    rightBtn_->setVisible(false);
    image_->gotoAndStop(num);
    no_->setText("No." + std::to_string(num));

    const ImageText::TextData data = ImageText::getTextData(num);
    title_->setText(data.title);
    // Centres from the stored y, not the field's present one, so offsets do not add up from card
    // to card.
    vesk::setTextFieldVerticalCenter(*title_, baseTitleY_);
    comment_->setText(data.mes);
    // A card without a rarity counts as NORMAL. Stars and frame use the same value: rarity 3 gives
    // three filled stars and label index 2, "KIN".
    const int rarity = data.rare.value_or(ImageText::NORMAL);
    star_->setText(starText(rarity));
    frame_->gotoAndStop(FRAME_LABELS[rarity - 1]);

    // An unowned card gets the new mark, and keeps the sunburst if `gacha` asked for it. An owned
    // card loses both, even when it was drawn again.
    if (!DataManager::checkNetaFlag(num)) {
        new_->setVisible(true);
    } else {
        new_->setVisible(false);
        sunburst_->setVisible(false);
    }

    // Looked up after image_ has moved to the card's frame, since the page clip belongs to that
    // card's picture. Replacing pages_ each time also drops the previous card's clip.
    pages_ = image_->child<rt::Clip>(PAGES);
    if (pages_) {
        // Starts on page one, which is why only the right arrow is shown.
        pages_->gotoAndStop(1);
        rightBtn_->setVisible(true);
    }
}

void LibraryDetailScene::onTap(rt::Event& e) {
    const auto* target = e.target();
    // A tap on `hit` at an arrow's place matches no later branch either, so it does nothing.
    if (target == hit_.get() && !onAnArrowsPlace(e))
        pop();
    else if (target == leftBtn_.get())
        previousPage();
    else if (target == rightBtn_.get())
        nextPage();
    else if (target == tweetBtn_.get())
        share();
}

// A page arrow hides on the first or last page; a second quick tap where it was would
// otherwise land on the closing area and shut the card by accident.
bool LibraryDetailScene::onAnArrowsPlace(const rt::Event& e) const {
    // Without pages there are no arrow places to guard, and the whole of `hit` closes the card.
    if (!pages_) return false;
    const auto& tap = e.as<rt::PointerEvent>();
    for (const auto& arrow : {leftBtn_, rightBtn_}) {
        // The stage point is converted into each arrow's own coordinates; visibility is not
        // consulted, so a hidden arrow still guards its place.
        const rt::Point local = arrow->globalToLocal({tap.stageX(), tap.stageY()});
        if (arrow->hitsContent(local)) return true;
    }
    return false;
}

// With three pages, going back from page 2 lands on page 1: the left arrow goes and the right one
// stays. The right arrow is shown every time, because leaving the last page must bring it back.
void LibraryDetailScene::previousPage() {
    if (!pages_) return;
    pages_->prevFrame();
    if (pages_->currentFrame() == 1) leftBtn_->setVisible(false);
    rightBtn_->setVisible(true);
}

void LibraryDetailScene::nextPage() {
    if (!pages_) return;
    pages_->nextFrame();
    // Frames count from 1, so the last page is the one whose number equals totalFrames().
    if (pages_->currentFrame() == pages_->totalFrames()) rightBtn_->setVisible(false);
    leftBtn_->setVisible(true);
}

void LibraryDetailScene::share() {
    auto& service = rt::Runtime::current().services().share();
    auto* root = vesk::Document::instance();
    // Leaves before the notice is touched, so an unsupported service or an absent document gives
    // no message.
    if (!service.isSupported() || !root) return;
    // The screen as the player sees it: the card over its blind over the scene below, without
    // the notice of a share just before.
    rt::Runtime::current().tweens().removeTweens(shareNotice_.get());
    shareNotice_->setVisible(false);
    // Taken before share() is called and before a new notice appears, so the result message is not
    // in the picture.
    const auto picture =
        rt::Renderer::snapshot(*root, static_cast<int>(root->stageWidth()), static_cast<int>(root->stageHeight()),
                               root->concatenatedMatrix(), SHARE_BACKGROUND);
    // A share sheet shows itself; a share kept on this computer is confirmed by the notice.
    switch (service.share(shareText(), *picture)) {
        // The only outcome without a notice.
        case rt::ShareOutcome::Handed: break;
        case rt::ShareOutcome::Saved: showNotice(SHARE_SAVED); break;
        case rt::ShareOutcome::SavedAndCopied: showNotice(SHARE_SAVED_AND_COPIED); break;
        case rt::ShareOutcome::Failed: showNotice(SHARE_FAILED); break;
    }
}

void LibraryDetailScene::showNotice(const std::string& text) {
    auto& tweens = rt::Runtime::current().tweens();
    // Without this, an earlier fade would go on dimming the new message, and its onComplete would
    // hide it early.
    tweens.removeTweens(shareNotice_.get());
    shareNoticeText_->setText(text);
    // A finished fade leaves alpha at 0, and an interrupted one somewhere between, so it is put
    // back to 1.
    shareNotice_->setAlpha(1);
    shareNotice_->setVisible(true);
    rt::TweenOptions fade;
    fade.time = NOTICE_FADE_SECONDS;
    // The fade waits 1.8 seconds and runs for 0.5, so the notice is hidden about 2.3 seconds after
    // it appears.
    fade.delay = NOTICE_SECONDS;
    fade.transition = "linear";
    // A weak pointer keeps the callback from owning the notice; if the notice is gone by then,
    // nothing happens.
    std::weak_ptr<rt::DisplayObject> notice = shareNotice_;
    fade.onComplete = [notice] {
        if (auto n = notice.lock()) n->setVisible(false);
    };
    tweens.addTween(shareNotice_, {{"alpha", 0}}, fade);
}

}  // namespace wq
