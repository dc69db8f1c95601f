// The card detail: the reveal of a drawn card (rays and mark only the first time), the detail of
// an owned card, its pages, closing, and sharing a picture of the screen.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Config.h"
#include "ImageText.h"
#include "DetailsFixture.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/HeadlessPlatform.h"
#include "runtime/services/FakeShareService.h"
#include "veskapplib/app/Document.h"
#include "wq/game/DataManager.h"

using namespace wq;

namespace detailstest {
namespace {

// Stage points of the card detail's controls.
constexpr double RIGHT_X = 438, LEFT_X = 42, ARROW_Y = 254;
constexpr double SHARE_X = 350, SHARE_Y = 720;
// A tap here closes the detail, unlike one on the arrows or the share button.
constexpr double PAGE_X = 240, PAGE_Y = 600;

TEST_F(DetailsTest, AFirstDrawShowsRaysAndMarkAndCountsTheCardASecondDrawNeither) {
    // The card must not be owned yet, or the reveal would count as a repeat and show neither rays
    // nor mark.
    ASSERT_FALSE(DataManager::checkNetaFlag(12));
    openCard(12, true);
    ASSERT_EQ(top(), card);
    EXPECT_TRUE(card->sunburst().visible());
    EXPECT_TRUE(card->newMark().visible());
    EXPECT_TRUE(DataManager::checkNetaFlag(12)) << "showing the card records it";
    EXPECT_EQ(card->completeRate().text(), "1/103") << "the count already includes the card shown";
    EXPECT_EQ(card->no().text(), "No.12");
    EXPECT_EQ(card->image().currentFrame(), 12);

    tapAndRun(PAGE_X, PAGE_Y);
    ASSERT_EQ(top(), base) << "a tap on the page closes the detail";

    // The same call as before, but the card is now recorded. That record alone turns off rays and
    // mark, and the count stays at 1 because a card is counted once.
    openCard(12, true);
    EXPECT_FALSE(card->sunburst().visible());
    EXPECT_FALSE(card->newMark().visible());
    EXPECT_EQ(card->completeRate().text(), "1/103");
}

TEST_F(DetailsTest, AnOwnedCardFromTheListShowsNeitherRaysNorMark) {
    // Both cards are owned before the detail opens, so showing 53 adds nothing and the count is 2.
    DataManager::getNeta(53);
    DataManager::getNeta(54);
    openCard(53, false);
    EXPECT_FALSE(card->sunburst().visible());
    EXPECT_FALSE(card->newMark().visible());
    EXPECT_EQ(card->completeRate().text(), "2/103");
}

TEST_F(DetailsTest, TheLastCardBringsTheCountToTheWhole) {
    // Owns cards 1 to 102, which leaves the last one to be recorded by its own reveal.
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
        // Closes the detail before the next case, so that the cases do not pile up on the scene
        // stack.
        card->pop();
        game.runFrames(1);
    }
}

// A line wider than its field wraps into a stray extra line ("...一個\nが、"): every card's title
// and text must keep the lines they were written with, and stay inside their boxes.
TEST_F(DetailsTest, EveryCardsTitleAndTextKeepTheirLinesInsideTheirFields) {
    const auto linesOf = [](const std::string& text) { return 1 + std::count(text.begin(), text.end(), '\n'); };
    // Builds a text with the same number of lines but one character on each, too narrow to wrap; 3
    // lines give "あ\nあ\nあ". Its height is what the real text must measure if no line wraps.
    const auto reference = [](long lines) {
        std::string text = "あ";
        for (long l = 1; l < lines; ++l) text += "\nあ";
        return text;
    };
    for (int num = 1; num <= Config::NETA_NUM; ++num) {
        const ImageText::TextData data = ImageText::getTextData(num);
        // The fields are filled directly, without opening each card, so only the layout is under
        // test. Each pair joins a field with the text that belongs in it.
        for (auto [field, text] : {std::pair{&card->title(), data.title}, std::pair{&card->comment(), data.mes}}) {
            field->setText(reference(linesOf(text)));
            const double expected = field->textHeight();
            // Measured in the same field as the reference, so font and spacing are equal and a
            // different height can only come from the number of lines.
            field->setText(text);
            EXPECT_DOUBLE_EQ(field->textHeight(), expected) << "card " << num << ": " << text;
            EXPECT_LE(field->textHeight(), field->boxHeight()) << "card " << num << ": " << text;
        }
    }
}

TEST_F(DetailsTest, TheTitleIsCentredOnItsLaidOutBoxWhateverItsLines) {
    // Card 12's title has two lines, card 53's one: centred, the shorter one sits lower.
    openCard(12, false);
    const double twoLines = card->title().y();
    card->pop();
    game.runFrames(1);
    openCard(53, false);
    const double oneLine = card->title().y();
    EXPECT_GT(oneLine, twoLines);
    // The centre is cut to a whole number, so the expected value must be cut as well: a base of
    // 100 with a box height of 75 gives 137, not 137.5.
    const double centre = static_cast<int>(card->baseTitleY() + card->title().boxHeight() / 2);
    EXPECT_DOUBLE_EQ(oneLine + card->title().textHeight() / 2, centre);
}

TEST_F(DetailsTest, APagedCardOpensOnPageOneAndTheButtonsFollowThePages) {
    // Card 38 has three pages, the fewest that show all three states: only the right button, both,
    // and only the left.
    openCard(38, false);
    ASSERT_NE(card->pages(), nullptr);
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
    ASSERT_EQ(top(), card) << "a page button is not the closing area";

    // Two steps back from page 3, so the left button must vanish again on page 1.
    tapAndRun(LEFT_X, ARROW_Y);
    tapAndRun(LEFT_X, ARROW_Y);
    EXPECT_EQ(card->pages()->currentFrame(), 1);
    EXPECT_FALSE(card->leftBtn().visible());
    EXPECT_TRUE(card->rightBtn().visible());
}

TEST_F(DetailsTest, APagedCardShownAgainStartsOnItsFirstPageAndAPlainCardHasNoButtons) {
    openCard(85, false);
    // Leaves the card on page 2 before closing it; otherwise a page kept from the last showing
    // would go unnoticed.
    tapAndRun(RIGHT_X, ARROW_Y);
    card->pop();
    game.runFrames(1);
    openCard(85, false);
    EXPECT_EQ(card->pages()->currentFrame(), 1);
    EXPECT_FALSE(card->leftBtn().visible());
    card->pop();
    game.runFrames(1);

    // Opened after a paged card on purpose, so that arrows left over from it would be seen. A card
    // without pages gives a null pages(), which must be checked before use.
    openCard(86, false);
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
    bool isSupported() const override { return true; }
    // The picture comes as a reference that need not outlive the call, so its pixels are painted
    // into a bitmap of this service's own. Both have the same size, so painting at 0, 0 covers
    // everything.
    void share(const std::string& text, const rt::BitmapData& image) override {
        auto copy = std::make_shared<rt::BitmapData>(image.width(), image.height());
        cairo_t* cr = cairo_create(copy->surface());
        cairo_set_source_surface(cr, image.surface(), 0, 0);
        cairo_paint(cr);
        // Gives up only the drawing context; the surface stays with the copied bitmap.
        cairo_destroy(cr);
        shares.push_back({text, copy});
    }
    std::vector<Shared> shares;
};

TEST_F(DetailsTest, OneSharePressHandsTheTitleTheStoreLinksAndTheScreen) {
    // The runtime takes ownership and hands back a reference, through which the test reads what
    // was shared. The reference holds only while this service stays installed.
    auto& service = game.runtime.services().setShare(std::make_unique<rt::FakeShareService>());
    openCard(12, true);
    game.runFrames(40);
    tapAndRun(SHARE_X, SHARE_Y);
    // Asserted before the entry is read, since indexing an empty list would be undefined. It also
    // catches a press that shares twice.
    ASSERT_EQ(service.shares().size(), 1u);
    EXPECT_EQ(service.shares()[0].text,
              "遠足のおやつは\n三百円まで\n[iOS] https://go.example/ios \n[Android] https://go.example/and");
    EXPECT_EQ(service.shares()[0].width, 480);
    EXPECT_EQ(service.shares()[0].height, 854);
    EXPECT_EQ(top(), card) << "sharing leaves the detail open";
}

TEST_F(DetailsTest, TheSharedPictureIsTheWholeScreenOnWhite) {
    auto& service = game.runtime.services().setShare(std::make_unique<KeepingShareService>());
    // The root draws nothing beside the popup and its blind: the corner shows what lies under.
    // An owned card from the list: nothing moves between the share and the look at the screen.
    DataManager::getNeta(12);
    openCard(12, false);
    // Gives the blind time to finish its fade; the grey checked at the end depends on its full
    // 0.7.
    game.runFrames(40);
    tapAndRun(SHARE_X, SHARE_Y);
    ASSERT_EQ(service.shares.size(), 1u);
    const rt::BitmapData& picture = *service.shares[0].image;

    // Draws the root afresh at stage size on opaque white, which is what the shared picture must
    // match.
    const auto screen = rt::Renderer::snapshot(*game.root, 480, 854, rt::Matrix{}, 0xFFFFFFFF);
    // Samples a grid of 14 rows and 9 columns, 126 points, instead of every pixel. The first
    // difference ends the test, so a wrong picture does not flood the output.
    for (int y = 10; y < 854; y += 61)
        for (int x = 5; x < 480; x += 53)
            ASSERT_EQ(picture.getPixel32(x, y), screen->getPixel32(x, y)) << "at " << x << ", " << y;
    // White under the blind of 0.7: an opaque grey, not a see-through black.
    const uint32_t corner = picture.getPixel32(2, 840);
    // The top byte is the alpha, the lowest one the blue. White under black at 0.7 keeps 0.3 of
    // 255, about 77, and the tolerance of 3 allows for rounding.
    EXPECT_EQ(corner >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(corner & 0xFF), 77, 3);
}

TEST_F(DetailsTest, WithoutAShareServiceTheShareButtonDoesNothing) {
    // A service is still installed, but built with false, so the test can read from it that
    // nothing was handed over.
    auto& service = game.runtime.services().setShare(std::make_unique<rt::FakeShareService>(false));
    openCard(12, true);
    tapAndRun(SHARE_X, SHARE_Y);
    EXPECT_TRUE(service.shares().empty());
    EXPECT_EQ(top(), card);
}

TEST_F(DetailsTest, TheCardDetailStaysAtTheOriginUnderItsBlind) {
    openCard(12, true);
    EXPECT_EQ(card->x(), 0);
    EXPECT_EQ(card->y(), 0);
    ASSERT_NE(card->blind(), nullptr);
    EXPECT_DOUBLE_EQ(card->blindAlpha(), 0.7);
    EXPECT_EQ(card->getChildByName("backHitWindow"), nullptr);
}

TEST_F(DetailsTest, AStartWithoutACardRecordOrWithNoCardIsRefused) {
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too. ADD_FAILURE
    // reports the case where nothing was thrown.
    try {
        // The int compiles as an argument, so the wrong type can only be noticed when start runs.
        card->start(12);
        ADD_FAILURE() << "an int was taken for the parameter record";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Param"), std::string::npos) << e.what();
    }
    try {
        // One past the last card, 103; the message must name the number that was asked for.
        card->start(LibraryDetailScene::Param{104, true});
        ADD_FAILURE() << "card 104 was shown";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("104"), std::string::npos) << e.what();
    }
}

// Stands outside the fixture because it needs artwork of its own: a library whose only symbol is
// the scene's clip, with no fields in it. The runtime and its library must be in place before the
// scene is built.
TEST(LibraryDetailSceneArtwork, AMissingFieldIsNamed) {
    rt::HeadlessPlatform platform;
    rt::Runtime runtime(platform, 480, 854, 30);
    runtime.setLibrary(rt::Library::loadFromText(R"({"symbols": {"LibraryDetailScene": {"type": "clip"}}})",
                                                 MUNYARI_TEST_DIR, "empty.json"));
    try {
        // The constructor itself must refuse, so incomplete artwork shows up before any card is
        // opened.
        LibraryDetailScene empty;
        ADD_FAILURE() << "artwork without fields was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'no'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace detailstest
