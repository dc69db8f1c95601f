// The card detail: the reveal of a drawn card (rays and mark only the first time), the detail of
// an owned card, its pages, closing, and sharing a picture of the screen.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Config.h"
#include "ImageText.h"
#include "../../support/DetailPopupsFixture.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/render/Renderer.h"
#include "runtime/services/desktop/DesktopShareService.h"
#include "runtime/services/fake/FakeShareService.h"
#include "veskapplib/app/Document.h"
#include "wq/game/DataManager.h"

using namespace wq;

namespace detailstest {
namespace {

// Stage points of the card detail's controls.
constexpr double RIGHT_X = 438, LEFT_X = 42, ARROW_Y = 254;
constexpr double SHARE_X = 350, SHARE_Y = 720;
// A point on the page away from the buttons, where a tap closes the detail.
constexpr double PAGE_X = 240, PAGE_Y = 600;
// The card pictures are cut to this window of their 300 x 300 box.
constexpr double WINDOW_FROM = 17, WINDOW_TO = 283;

// The stage under the card picture's window, as drawn.
std::shared_ptr<rt::BitmapData> pictureWindow(const LibraryDetailScene& card, const rt::Stage& stage, rt::Rect& window) {
    // The window's corners go from the picture's own coordinates to the stage's, so the cut
    // follows any place and scale of the card. The corner is rounded down and the size up to get
    // whole pixels.
    const rt::Point from = card.image().localToGlobal({WINDOW_FROM, WINDOW_FROM});
    const rt::Point to = card.image().localToGlobal({WINDOW_TO, WINDOW_TO});
    window = {std::floor(from.x), std::floor(from.y), std::ceil(to.x - from.x), std::ceil(to.y - from.y)};
    // The translation brings the window's corner to (0, 0) of the snapshot. The white ground is
    // the same for every snapshot, so two of them differ only where the stage does.
    return rt::Renderer::snapshot(stage, static_cast<int>(window.width), static_cast<int>(window.height),
                                  rt::Matrix::translation(-window.x, -window.y), 0xFFFFFFFF);
}

// The differing pixels of two pictures of the same size.
int differingPixels(const rt::BitmapData& a, const rt::BitmapData& b) {
    int differing = 0;
    // Each comparison adds 0 or 1. The loop takes its limits from the first picture, so the second
    // must be at least as large.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.getPixel32(x, y) != b.getPixel32(x, y);
    return differing;
}

TEST_F(DetailsTest, AFirstDrawShowsRaysAndMarkAndCountsTheCardASecondDrawNeither) {
    // The rays and the mark depend on the card being new, so the test first makes sure that it is.
    ASSERT_FALSE(DataManager::checkNetaFlag(12));
    openCard(12, true);
    ASSERT_EQ(top(), card);
    EXPECT_TRUE(card->sunburst().visible());
    EXPECT_TRUE(card->newMark().visible());
    // The flag is already set while the mark still shows: whether the card is new has to be
    // decided before the showing records it. The second opening finds the flag set and shows
    // neither.
    EXPECT_TRUE(DataManager::checkNetaFlag(12)) << "showing the card records it";
    EXPECT_EQ(card->completeRate().text(), "1/103") << "the count already includes the card shown";
    EXPECT_EQ(card->no().text(), "No.12");
    EXPECT_EQ(card->image().currentFrame(), 12);

    tapAndRun(PAGE_X, PAGE_Y);
    ASSERT_EQ(top(), base) << "a tap on the page closes the detail";

    openCard(12, true);
    EXPECT_FALSE(card->sunburst().visible());
    EXPECT_FALSE(card->newMark().visible());
    EXPECT_EQ(card->completeRate().text(), "1/103");
}

// Card pictures hold words in every corner of their window ("ラジオたいそう" of card 34 at the top
// right): the mark sits on the frame beside the window, and covers none of it at any moment of
// its pulse.
TEST_F(DetailsTest, TheNewMarkCoversNoPartOfThePicturesWindowThroughItsPulse) {
    openCard(34, true);
    ASSERT_TRUE(card->newMark().visible());
    // The cast to a reference throws if the mark is no clip, which ends the test at once.
    auto& pulse = dynamic_cast<rt::Clip&>(card->newMark());
    // With a single frame there would be no pulse, and the loop would prove nothing about it.
    ASSERT_GT(pulse.totalFrames(), 1);
    for (int frame = 1; frame <= pulse.totalFrames(); ++frame) {
        // Stopping the clip holds the mark still for both snapshots. No frame runs between them,
        // so the mark's visibility is the only difference.
        pulse.gotoAndStop(frame);
        rt::Rect window;
        const auto marked = pictureWindow(*card, game.runtime.stage(), window);
        card->newMark().setVisible(false);
        const auto bare = pictureWindow(*card, game.runtime.stage(), window);
        card->newMark().setVisible(true);
        ASSERT_EQ(differingPixels(*marked, *bare), 0) << "the mark reaches into the picture on its frame " << frame;
    }
    // Beside the window the mark shows, whole, inside the stage's right edge.
    pulse.gotoAndStop(10);
    const auto marked = rt::Renderer::snapshot(game.runtime.stage(), 480, 854, rt::Matrix{}, 0xFFFFFFFF);
    card->newMark().setVisible(false);
    const auto bare = rt::Renderer::snapshot(game.runtime.stage(), 480, 854, rt::Matrix{}, 0xFFFFFFFF);
    // Shows that the mark is drawn at all. Without this, a mark that never appears would pass the
    // loop above with 0 differing pixels.
    EXPECT_GT(differingPixels(*marked, *bare), 3000);
    int atTheEdge = 0;
    // Column 479 is the last of the 480. A difference there would mean that the mark touches the
    // edge and may be cut off by it.
    for (int y = 0; y < 854; ++y) atTheEdge += marked->getPixel32(479, y) != bare->getPixel32(479, y);
    EXPECT_EQ(atTheEdge, 0);
}

TEST_F(DetailsTest, AnOwnedCardFromTheListShowsNeitherRaysNorMark) {
    DataManager::getNeta(53);
    // The second card makes the count tell: 2/103 means that opening card 53 again has not counted
    // it twice.
    DataManager::getNeta(54);
    openCard(53, false);
    EXPECT_FALSE(card->sunburst().visible());
    EXPECT_FALSE(card->newMark().visible());
    EXPECT_EQ(card->completeRate().text(), "2/103");
}

TEST_F(DetailsTest, TheLastCardBringsTheCountToTheWhole) {
    // The loop gives cards 1 to 102 and stops short of the last, which the opening itself must add
    // to reach 103.
    for (int n = 1; n < Config::NETA_NUM; ++n) DataManager::getNeta(n);
    openCard(Config::NETA_NUM, true);
    EXPECT_EQ(card->completeRate().text(), "103/103");
    EXPECT_TRUE(card->newMark().visible());
}

TEST_F(DetailsTest, RarityShowsItsStarsAndItsFrame) {
    struct Case { int num; const char* stars; const char* frame; };
    const Case cases[] = {
        {12, "★☆☆☆", "NORMAL"},
        {53, "★★☆☆", "GIN"},
        {103, "★★★☆", "KIN"},
        {27, "★★★★", "NIJI"},
    };
    for (const Case& c : cases) {
        openCard(c.num, false);
        EXPECT_EQ(card->star().text(), c.stars) << "card " << c.num;
        EXPECT_EQ(card->frame().currentLabel(), c.frame) << "card " << c.num;
        // One card object shows all four cases, so each card is closed before the next is opened.
        card->pop();
        game.runFrames(1);
    }
}

// A line wider than its field wraps into a stray extra line ("...一個\nが、"): every card's title
// and text must keep the lines they were written with, and stay inside their boxes.
TEST_F(DetailsTest, EveryCardsTitleAndTextKeepTheirLinesInsideTheirFields) {
    // A text has one line more than it has line breaks: "a\nb" has one break and two lines.
    const auto linesOf = [](const std::string& text) { return 1 + std::count(text.begin(), text.end(), '\n'); };
    // Builds a text of the wanted number of lines with one character in each, so none of them can
    // wrap. For 3 lines the loop adds two more to the first.
    const auto reference = [](long lines) {
        std::string text = "あ";
        for (long l = 1; l < lines; ++l) text += "\nあ";
        return text;
    };
    for (int num = 1; num <= Config::NETA_NUM; ++num) {
        // The texts are put straight into the fields without opening any card, which lets one test
        // go through all of them.
        const ImageText::TextData data = ImageText::getTextData(num);
        for (auto [field, text] : {std::pair{&card->title(), data.title}, std::pair{&card->comment(), data.mes}}) {
            field->setText(reference(linesOf(text)));
            // The height of the unwrapped reference is taken in the same field, with the same font
            // and spacing. The real text may then differ from it only if one of its lines wrapped.
            const double expected = field->textHeight();
            field->setText(text);
            EXPECT_DOUBLE_EQ(field->textHeight(), expected) << "card " << num << ": " << text;
            EXPECT_LE(field->textHeight(), field->boxHeight()) << "card " << num << ": " << text;
        }
    }
}

TEST_F(DetailsTest, TheTitleIsCentredOnItsLaidOutBoxWhateverItsLines) {
    // Card 12's title has two lines, card 53's one: centred, the shorter one sits lower.
    openCard(12, false);
    // The position is kept as a number because the same title field is laid out again for the next
    // card.
    const double twoLines = card->title().y();
    card->pop();
    game.runFrames(1);
    openCard(53, false);
    const double oneLine = card->title().y();
    EXPECT_GT(oneLine, twoLines);
    // The cast drops the fraction, so the centre is a whole pixel: a box starting at 100 and 61
    // high is centred on 130, not 130.5.
    const double centre = static_cast<int>(card->baseTitleY() + card->title().boxHeight() / 2);
    EXPECT_DOUBLE_EQ(oneLine + card->title().textHeight() / 2, centre);
}

TEST_F(DetailsTest, APagedCardOpensOnPageOneAndTheButtonsFollowThePages) {
    openCard(38, false);
    ASSERT_NE(card->pages(), nullptr);
    // Three pages give a first, a middle and a last one, so each combination of the arrows occurs:
    // right only, both, left only.
    ASSERT_EQ(card->pages()->totalFrames(), 3);
    EXPECT_EQ(card->pages()->currentFrame(), 1);
    EXPECT_FALSE(card->leftBtn().visible());
    EXPECT_TRUE(card->rightBtn().visible());

    tapAndRun(RIGHT_X, ARROW_Y);
    EXPECT_EQ(card->pages()->currentFrame(), 2);
    EXPECT_TRUE(card->leftBtn().visible());
    EXPECT_TRUE(card->rightBtn().visible());

    tapAndRun(RIGHT_X, ARROW_Y);
    EXPECT_EQ(card->pages()->currentFrame(), 3);
    EXPECT_TRUE(card->leftBtn().visible());
    EXPECT_FALSE(card->rightBtn().visible());
    // The arrows lie within the page, so their taps must not also reach the area that closes the
    // card.
    ASSERT_EQ(top(), card) << "a page button is not the closing area";

    tapAndRun(LEFT_X, ARROW_Y);
    tapAndRun(LEFT_X, ARROW_Y);
    EXPECT_EQ(card->pages()->currentFrame(), 1);
    EXPECT_FALSE(card->leftBtn().visible());
    EXPECT_TRUE(card->rightBtn().visible());
}

// A page arrow hides on the last (or first) page; a second tap where it was must not close the
// card. On a card without pages those places belong to the closing area like the rest.
TEST_F(DetailsTest, TapsOnTheArrowsPlacesNeverCloseAPagedCard) {
    openCard(35, false);
    // With two pages a single tap reaches the last one, where the right arrow hides.
    ASSERT_EQ(card->pages()->totalFrames(), 2);
    // Nothing has been turned yet, so the left arrow is hidden from the start and its place must
    // already take the tap.
    tapAndRun(LEFT_X, ARROW_Y);
    ASSERT_EQ(top(), card) << "the hidden left arrow's place on page 1";
    tapAndRun(RIGHT_X, ARROW_Y);
    ASSERT_EQ(card->pages()->currentFrame(), 2);
    ASSERT_FALSE(card->rightBtn().visible());
    // The arrow's place has to be covered over its height and not just at its middle: the taps
    // land at y 254, 224 and 284.
    for (double dy : {0.0, -30.0, 30.0}) {
        tapAndRun(RIGHT_X, ARROW_Y + dy);
        ASSERT_EQ(top(), card) << "a tap where the right arrow was, " << dy << " from its middle";
        EXPECT_EQ(card->pages()->currentFrame(), 2);
    }
    tapAndRun(LEFT_X, ARROW_Y);
    EXPECT_EQ(card->pages()->currentFrame(), 1);
    tapAndRun(LEFT_X, ARROW_Y);
    ASSERT_EQ(top(), card) << "a tap where the left arrow was";
    EXPECT_EQ(card->pages()->currentFrame(), 1);

    // Guards the other side: covering the arrows' places must not take the rest of the page out of
    // the closing area.
    tapAndRun(PAGE_X, PAGE_Y);
    ASSERT_EQ(top(), base) << "the rest of the page still closes the card";

    openCard(86, false);
    // The same point that kept card 35 open closes this one, so the covered places must go away
    // when a card has no pages.
    tapAndRun(RIGHT_X, ARROW_Y);
    EXPECT_EQ(top(), base) << "a card without pages closes there";
}

TEST_F(DetailsTest, APagedCardShownAgainStartsOnItsFirstPageAndAPlainCardHasNoButtons) {
    openCard(85, false);
    // Leaves the card on page 2, so the next opening shows whether the page is set back.
    tapAndRun(RIGHT_X, ARROW_Y);
    card->pop();
    game.runFrames(1);
    openCard(85, false);
    EXPECT_EQ(card->pages()->currentFrame(), 1);
    EXPECT_FALSE(card->leftBtn().visible());
    card->pop();
    game.runFrames(1);

    openCard(86, false);
    // A paged card was shown just before in the same object, so its pages have to be dropped and
    // not merely hidden.
    EXPECT_EQ(card->pages(), nullptr);
    EXPECT_FALSE(card->leftBtn().visible());
    EXPECT_FALSE(card->rightBtn().visible());
}

// Keeps the whole picture of each share, so a test can look at what was handed over.
class KeepingShareService : public rt::ShareService {
public:
    struct Shared {
        std::string text;
        std::shared_ptr<rt::BitmapData> image;
    };
    // Reports sharing as available, so that the button goes through to share().
    bool isSupported() const override { return true; }
    rt::ShareOutcome share(const std::string& text, const rt::BitmapData& image) override {
        // The picture comes as a reference that is only sure to hold during the call, so its
        // pixels are painted into a bitmap of our own that the test can read later.
        auto copy = std::make_shared<rt::BitmapData>(image.width(), image.height());
        cairo_t* cr = cairo_create(copy->surface());
        cairo_set_source_surface(cr, image.surface(), 0, 0);
        cairo_paint(cr);
        // The context is released once the painting is done; the copy's surface stays with the
        // bitmap.
        cairo_destroy(cr);
        shares.push_back({text, copy});
        return rt::ShareOutcome::Handed;
    }
    std::vector<Shared> shares;
};

TEST_F(DetailsTest, OneSharePressHandsTheTitleTheStoreLinksAndTheScreen) {
    // The runtime takes over the service, and the returned reference is the test's way to look
    // into it afterwards.
    auto& service = game.runtime.services().setShare(std::make_unique<rt::FakeShareService>());
    openCard(12, true);
    game.runFrames(40);
    tapAndRun(SHARE_X, SHARE_Y);
    ASSERT_EQ(service.shares().size(), 1u);
    // The title keeps its own line break, and the two store links follow on a line each.
    EXPECT_EQ(service.shares()[0].text,
              "遠足のおやつは\n三百円まで\n[iOS] https://go.example/ios \n[Android] https://go.example/and");
    // The size is that of the whole stage, not of the card picture alone.
    EXPECT_EQ(service.shares()[0].width, 480);
    EXPECT_EQ(service.shares()[0].height, 854);
    EXPECT_EQ(top(), card) << "sharing leaves the detail open";
    EXPECT_FALSE(card->shareNotice().visible()) << "a share sheet is its own answer: no notice over it";
}

// A data folder of its own for the shares on this computer.
class SharedFolder {
public:
    SharedFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "munyari-share-XXXXXX").string();
        // mkdtemp writes the real name over the X's, so it needs the string's own writable buffer.
        // When it fails it returns null and the path is left empty.
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~SharedFolder() {
        std::error_code ignored;
        // With an error_code remove_all reports a failure there instead of throwing, which would
        // end the program from a destructor.
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

TEST_F(DetailsTest, AShareSavedOnThisComputerIsConfirmedAndTheNoticeFadesByItself) {
    SharedFolder data;
    auto& service = game.runtime.services().setShare(
        std::make_unique<rt::DesktopShareService>(data.path + "/shared", game.runtime.clock(), nullptr));
    // The card is owned beforehand, so no rays or pulsing mark change the screen between the share
    // and the snapshots compared below.
    DataManager::getNeta(12);
    openCard(12, false);
    game.runFrames(40);
    tapAndRun(SHARE_X, SHARE_Y);
    ASSERT_TRUE(std::filesystem::exists(service.lastPicture()));
    ASSERT_TRUE(card->shareNotice().visible());
    EXPECT_EQ(card->shareNoticeText().text(), LibraryDetailScene::SHARE_SAVED);
    EXPECT_LE(card->shareNoticeText().textWidth(), card->shareNoticeText().boxWidth()) << "on one line in its box";
    // Bounds on the stage, where y grows downwards: the notice's bottom must not pass the button's
    // top.
    const rt::Rect notice = card->shareNotice().getBounds(nullptr);
    EXPECT_LE(notice.bottom(), card->tweetBtn().getBounds(nullptr).y) << "above the share button, not over it";
    screenshot("card_012_share_notice");

    // The first notice is still showing at this second share, which is the case that matters: it
    // must be kept out of the new picture.
    tapAndRun(SHARE_X, SHARE_Y);
    const auto second = rt::BitmapData::fromPng(service.lastPicture());
    const auto screenNow = rt::Renderer::snapshot(game.runtime.stage(), 480, 854, rt::Matrix{}, 0xFFFFFFFF);
    // Hidden and shown again by hand to get the same screen without the notice, the state the
    // saved picture is compared with.
    card->shareNotice().setVisible(false);
    const auto screenBare = rt::Renderer::snapshot(game.runtime.stage(), 480, 854, rt::Matrix{}, 0xFFFFFFFF);
    card->shareNotice().setVisible(true);
    // The middle of the notice, one point for three pictures: the screen must differ from the bare
    // screen there, and the saved picture must match the bare one.
    const int nx = static_cast<int>(notice.x + notice.width / 2), ny = static_cast<int>(notice.y + notice.height / 2);
    EXPECT_NE(screenNow->getPixel32(nx, ny), screenBare->getPixel32(nx, ny)) << "the second share's notice shows";
    EXPECT_EQ(second->getPixel32(nx, ny), screenBare->getPixel32(nx, ny)) << "no notice in the shared picture";

    // The steps add up from the second share: 0.1 seconds before the fade starts, then half-way
    // through it, then 0.1 seconds after its end. The extra 0.1 in the next step makes up for the
    // one taken off here.
    game.runSeconds(LibraryDetailScene::NOTICE_SECONDS - 0.1);
    EXPECT_TRUE(card->shareNotice().visible());
    EXPECT_DOUBLE_EQ(card->shareNotice().alpha(), 1);
    game.runSeconds(LibraryDetailScene::NOTICE_FADE_SECONDS / 2 + 0.1);
    EXPECT_GT(card->shareNotice().alpha(), 0);
    EXPECT_LT(card->shareNotice().alpha(), 1) << "fading";
    game.runSeconds(LibraryDetailScene::NOTICE_FADE_SECONDS / 2 + 0.1);
    EXPECT_FALSE(card->shareNotice().visible());
    EXPECT_EQ(top(), card) << "the notice closes nothing";

    // Closes the card while a notice is still up, so its remaining time must not carry over to the
    // next opening.
    tapAndRun(SHARE_X, SHARE_Y);
    card->pop();
    game.runFrames(1);
    openCard(12, false);
    EXPECT_FALSE(card->shareNotice().visible()) << "a card opened again starts without the last notice";
}

TEST_F(DetailsTest, AShareThatCouldNotBeSavedSaysSo) {
    SharedFolder data;
    // A file where the folder of shares would go: nothing can be saved.
    std::ofstream(data.path + "/shared") << "not a folder";
    // The service is given a path that is already taken by a plain file, so it can make no folder
    // there and the share fails.
    game.runtime.services().setShare(
        std::make_unique<rt::DesktopShareService>(data.path + "/shared", game.runtime.clock(), nullptr));
    openCard(12, true);
    tapAndRun(SHARE_X, SHARE_Y);
    ASSERT_TRUE(card->shareNotice().visible());
    EXPECT_EQ(card->shareNoticeText().text(), LibraryDetailScene::SHARE_FAILED);
}

TEST_F(DetailsTest, TheSharedPictureIsTheWholeScreenOnWhite) {
    auto& service = game.runtime.services().setShare(std::make_unique<KeepingShareService>());
    // The root draws nothing beside the popup and its blind: the corner shows what lies under.
    // An owned card from the list: nothing moves between the share and the look at the screen.
    DataManager::getNeta(12);
    openCard(12, false);
    game.runFrames(40);
    tapAndRun(SHARE_X, SHARE_Y);
    ASSERT_EQ(service.shares.size(), 1u);
    const rt::BitmapData& picture = *service.shares[0].image;

    // Compared on a grid of 9 by 14 points from edge to edge, which catches a shifted, scaled or
    // cut picture without reading every pixel.
    const auto screen = rt::Renderer::snapshot(*game.root, 480, 854, rt::Matrix{}, 0xFFFFFFFF);
    for (int y = 10; y < 854; y += 61)
        for (int x = 5; x < 480; x += 53)
            ASSERT_EQ(picture.getPixel32(x, y), screen->getPixel32(x, y)) << "at " << x << ", " << y;
    // White under the blind of 0.7: an opaque grey, not a see-through black.
    const uint32_t corner = picture.getPixel32(2, 840);
    // The top byte is the alpha, and 0xFF means fully opaque. A black blind of 0.7 over white
    // leaves 255 * 0.3 = 76.5, hence about 77, with 3 to spare for rounding.
    EXPECT_EQ(corner >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(corner & 0xFF), 77, 3);
}

TEST_F(DetailsTest, WithoutAShareServiceTheShareButtonDoesNothing) {
    // The argument makes the service report that sharing is not supported.
    auto& service = game.runtime.services().setShare(std::make_unique<rt::FakeShareService>(false));
    openCard(12, true);
    tapAndRun(SHARE_X, SHARE_Y);
    EXPECT_TRUE(service.shares().empty());
    // The tap still belongs to the button and does not fall through to the page, where it would
    // close the card.
    EXPECT_EQ(top(), card);
}

TEST_F(DetailsTest, TheCardDetailStaysAtTheOriginUnderItsBlind) {
    openCard(12, true);
    EXPECT_EQ(card->x(), 0);
    EXPECT_EQ(card->y(), 0);
    ASSERT_NE(card->blind(), nullptr);
    EXPECT_DOUBLE_EQ(card->blindAlpha(), 0.7);
    // The card has a closing area of its own, so there must be no such child to take taps as well.
    EXPECT_EQ(card->getChildByName("backHitWindow"), nullptr);
}

TEST_F(DetailsTest, AStartWithoutACardRecordOrWithNoCardIsRefused) {
    try {
        // start() is called directly on the card so that the exception arrives here. Returning
        // normally is the failure, which ADD_FAILURE records without throwing.
        card->start(12);
        ADD_FAILURE() << "an int was taken for the parameter record";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Param"), std::string::npos) << e.what();
    }
    try {
        // 104 is the first number past the 103 cards, and the message has to name it.
        card->start(LibraryDetailScene::Param{104, true});
        ADD_FAILURE() << "card 104 was shown";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("104"), std::string::npos) << e.what();
    }
}

TEST(LibraryDetailSceneArtwork, AMissingFieldIsNamed) {
    rt::HeadlessPlatform platform;
    rt::Runtime runtime(platform, 480, 854, 30);
    // The artwork has the scene's symbol but no children in it. It must be in place before the
    // scene is built, since the constructor is what looks for the fields.
    runtime.setLibrary(rt::Library::loadFromText(R"({"symbols": {"LibraryDetailScene": {"type": "clip"}}})",
                                                 MUNYARI_TEST_DIR, "empty.json"));
    try {
        LibraryDetailScene empty;
        ADD_FAILURE() << "artwork without fields was accepted";
    } catch (const std::invalid_argument& e) {
        // The quotes belong to the search: a bare "no" would also be found inside words such as
        // "not".
        EXPECT_NE(std::string(e.what()).find("'no'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace detailstest
