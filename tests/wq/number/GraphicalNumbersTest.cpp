/*
 * Checks how a number becomes a row of digit slots, from a single slot up to rendered pixels. The
 * fixture builds a small library around the numbers art, and the tests create widgets from it, set
 * sign and alignment, and then write a value. That value is clamped to the places in use and
 * spread over the slots, which are read back ones first. Further tests cover the centring
 * arithmetic and the refusal of bad values, settings and art. The last one draws several counters,
 * writes them to a PNG and counts dark pixels.
 */
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/render/Renderer.h"
#include "wq/number/GraphicalNumbers.h"

using namespace wq;
using Faces = std::vector<std::string>;

namespace {

// The numbers art of the asset library, with the widget classes bound, on a headless runtime.
class NumbersTest : public ::testing::Test {
protected:
    NumbersTest() : runtime(platform, 480, 854, 30) {
        // Three small clips join the included art: "Misnamed" has "digit1" where "num1" belongs,
        // "Slotless" has no slots at all, and "Offset" places its slots at fractional positions.
        library = rt::Library::loadFromText(R"({"include": ["symbols/numbers.json"], "symbols": {
            "Misnamed": {"type": "clip", "children": [
              {"symbol": "GraphicalNumber", "name": "num0"}, {"symbol": "GraphicalNumber", "name": "digit1"}]},
            "Slotless": {"type": "clip"},
            "Offset": {"type": "clip", "children": [
              {"symbol": "GraphicalNumber", "name": "num0", "x": 12.7}, {"symbol": "GraphicalNumber", "name": "num1", "x": -3.5}]}
          }})", MUNYARI_ASSET_DIR, "numbers-test.json");
        // Some tests build a slot or a widget directly, without handing it a library, so the
        // library is installed in the runtime before any test body runs.
        runtime.setLibrary(library);
        GraphicalNumbers::bindSymbols(*library);
    }

    // Sets the sign and alignment but writes no number, so each test chooses when the slots are
    // filled.
    std::shared_ptr<GraphicalNumbers> widget(const std::string& head = GraphicalNumbers::HEAD_NONE,
                                             const std::string& align = GraphicalNumbers::ALIGN_RIGHT) {
        auto w = library->createAs<GraphicalNumbers>(GraphicalNumbers::SYMBOL);
        w->setHead(head);
        w->setAlign(align);
        return w;
    }

    // What each slot shows, ones first: "0".."9", "none", "plus", "minus".
    static Faces faces(const GraphicalNumbers& w) {
        Faces f;
        for (const auto& slot : w.gNum()) {
            // A slot's value is either a digit, held as an int, or a label, held as a string; both
            // become text so that a whole row can be compared at once.
            const auto& n = slot->num();
            f.push_back(std::holds_alternative<int>(n) ? std::to_string(std::get<int>(n)) : std::get<std::string>(n));
        }
        return f;
    }

    // The platform has to stay declared before the runtime: members are built in this order, and
    // the runtime's constructor takes the platform.
    rt::HeadlessPlatform platform;
    rt::Runtime runtime;
    std::shared_ptr<rt::Library> library;
};

const std::string N = GraphicalNumber::LABEL_NONE;
const std::string P = GraphicalNumber::LABEL_PLUS;
const std::string M = GraphicalNumber::LABEL_MINUS;

}  // namespace

TEST_F(NumbersTest, EachSlotShowsItsDigitFrameOrLabel) {
    GraphicalNumber slot;
    // A new slot stands still on its first frame, which is the digit 0.
    EXPECT_EQ(slot.currentFrame(), 1);
    EXPECT_FALSE(slot.isPlaying());
    EXPECT_EQ(std::get<int>(slot.num()), 0);
    for (int d = 0; d <= 9; ++d) {
        slot.setNum(d);
        // Frames count from 1, so digit d is on frame d + 1.
        EXPECT_EQ(slot.currentFrame(), d + 1);
        EXPECT_EQ(std::get<int>(slot.num()), d);
    }
    // A double is accepted when it is a whole number: 7.0 counts as the digit 7 and shows frame 8.
    slot.setNum(7.0);
    EXPECT_EQ(slot.currentFrame(), 8);
    for (const std::string& label : {N, P, M}) {
        slot.setNum(label);
        EXPECT_EQ(slot.currentLabel(), label);
        EXPECT_EQ(std::get<std::string>(slot.num()), label);
    }
    // The loop ended on the minus label, which has one child to draw; the blank label must remove
    // it.
    EXPECT_EQ(slot.numChildren(), 1);
    slot.setNum(N);
    EXPECT_EQ(slot.numChildren(), 0) << "a blank slot draws nothing";
}

TEST_F(NumbersTest, ASlotRefusesOverflowAndWrongTypesWithTheirMessages) {
    // `overflow` tells which exception is expected: out_of_range for a whole number above 9,
    // invalid_argument for anything that is no digit at all.
    struct Case { std::function<void(GraphicalNumber&)> write; bool overflow; std::string message; };
    // Negative numbers and fractions count as a wrong type, not as an overflow. The message
    // carries the value without needless decimals, so 12.0 is reported as 12.
    const Case cases[] = {
        {[](GraphicalNumber& s) { s.setNum(10); }, true, "Number1 数値がオーバーしています。10"},
        {[](GraphicalNumber& s) { s.setNum(12.0); }, true, "Number1 数値がオーバーしています。12"},
        {[](GraphicalNumber& s) { s.setNum(-1); }, false, "Number1 不正な型が指定されました。-1"},
        {[](GraphicalNumber& s) { s.setNum(2.5); }, false, "Number1 不正な型が指定されました。2.5"},
        {[](GraphicalNumber& s) { s.setNum(-0.5); }, false, "Number1 不正な型が指定されました。-0.5"},
    };
    for (const auto& c : cases) {
        GraphicalNumber slot;
        // Starting from 3 instead of the initial 0 makes a slot that was reset by the refusal
        // distinguishable from one left alone.
        slot.setNum(3);
        try {
            c.write(slot);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(c.overflow);
            EXPECT_EQ(e.what(), c.message);
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(c.overflow);
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(std::get<int>(slot.num()), 3) << "a refused value changes nothing";
        EXPECT_EQ(slot.currentFrame(), 4);
    }
    GraphicalNumber slot;
    EXPECT_THROW(slot.setNum(std::string("sparkle")), std::invalid_argument) << "the clip has no such label";
}

TEST_F(NumbersTest, AuthoringXIsTheLayoutPositionTruncatedTowardZero) {
    // Truncation takes 12.7 to 12 and -3.5 to -3; rounding down would give -4 for the second.
    auto w = std::make_shared<GraphicalNumbers>("Offset");
    EXPECT_EQ(w->gNum()[0]->authoringX(), 12);
    EXPECT_EQ(w->gNum()[1]->authoringX(), -3);
    // The number of places starts out as the number of slots found in the clip, two here.
    EXPECT_EQ(w->maxPlace(), 2u);
}

TEST_F(NumbersTest, FillsDigitsSignAndBlanksForEveryAlignment) {
    struct Case { int value; std::string head, align; Faces expected; };
    const std::string H0 = GraphicalNumbers::HEAD_NONE, HP = GraphicalNumbers::HEAD_PLUS, HM = GraphicalNumbers::HEAD_MINUS;
    const std::string L = GraphicalNumbers::ALIGN_LEFT, C = GraphicalNumbers::ALIGN_CENTER, R = GraphicalNumbers::ALIGN_RIGHT;
    // Each row lists the slots from the ones upwards. On the right, digits start at slot 0, the
    // sign follows the top digit, and blanks fill the rest; centring fills the same way. On the
    // left, the blanks come first: 1234 with a plus uses five of eight slots, so three blanks
    // precede the 4. An eight-digit value leaves no slot for a sign, which is dropped. Values out
    // of range are clamped before drawing, so -5 shows 0.
    const Case cases[] = {
        {0, H0, R, {"0", N, N, N, N, N, N, N}},
        {0, H0, L, {N, N, N, N, N, N, N, "0"}},
        {0, HP, L, {N, N, N, N, N, N, "0", P}},
        {1234, HP, R, {"4", "3", "2", "1", P, N, N, N}},
        {1234, HP, L, {N, N, N, "4", "3", "2", "1", P}},
        {1234, HP, C, {"4", "3", "2", "1", P, N, N, N}},
        {1234, HM, R, {"4", "3", "2", "1", M, N, N, N}},
        {1234, H0, L, {N, N, N, N, "4", "3", "2", "1"}},
        {1000, H0, R, {"0", "0", "0", "1", N, N, N, N}},
        {1234567, HP, L, {"7", "6", "5", "4", "3", "2", "1", P}},
        {12345678, HP, R, {"8", "7", "6", "5", "4", "3", "2", "1"}},
        {12345678, HP, L, {"8", "7", "6", "5", "4", "3", "2", "1"}},
        {12345678, HM, C, {"8", "7", "6", "5", "4", "3", "2", "1"}},
        {100000000, H0, R, {"9", "9", "9", "9", "9", "9", "9", "9"}},
        {-5, HP, R, {"0", P, N, N, N, N, N, N}},
    };
    for (const auto& c : cases) {
        auto w = widget(c.head, c.align);
        w->setNumber(c.value);
        EXPECT_EQ(faces(*w), c.expected) << c.value << " " << c.head << " " << c.align;
    }
}

TEST_F(NumbersTest, TheValueIsClampedToWhatTheSlotsCanShow) {
    struct Case { unsigned places; int value; int stored; };
    // The upper limit is the largest number with that many digits, so 1000 in three places is
    // stored as 999 and 42 in one place as 9. Negative values become 0.
    const Case cases[] = {
        {8, 100000000, 99999999}, {8, 99999999, 99999999}, {8, -5, 0}, {8, 0, 0}, {3, 1000, 999}, {1, 42, 9}, {1, -1, 0},
    };
    for (const auto& c : cases) {
        auto w = widget();
        w->setMaxPlace(c.places);
        w->setNumber(c.value);
        EXPECT_EQ(w->number(), c.stored) << c.value << " in " << c.places;
    }
}

TEST_F(NumbersTest, FewerPlacesLeaveTheHigherSlotsAlone) {
    auto w = widget(GraphicalNumbers::HEAD_PLUS, GraphicalNumbers::ALIGN_LEFT);
    w->setNumber(7);
    // Left alignment now ends at slot 3: 25 with its sign takes three of the four places, which
    // leaves one blank at slot 0. The 7 and its plus, drawn in slots 6 and 7, are not cleared.
    w->setMaxPlace(4);
    w->setNumber(25);
    EXPECT_EQ(faces(*w), (Faces{N, "5", "2", P, N, N, "7", P})) << "slots 4 to 7 keep the 8-place drawing";
}

TEST_F(NumbersTest, DisplayedPlacesCountTheDigitsAndTheSign) {
    struct Case { int value; std::string head; int places; };
    // The sign adds one place, so 1234 with a plus counts 5. The count is not limited to the
    // slots: 99999999 with a plus gives 9, although only eight slots exist.
    const Case cases[] = {
        {0, GraphicalNumbers::HEAD_NONE, 1},  {9, GraphicalNumbers::HEAD_NONE, 1},
        {10, GraphicalNumbers::HEAD_NONE, 2}, {1234, GraphicalNumbers::HEAD_PLUS, 5},
        {0, GraphicalNumbers::HEAD_MINUS, 2}, {99999999, GraphicalNumbers::HEAD_PLUS, 9},
    };
    for (const auto& c : cases) {
        auto w = widget(c.head);
        w->setNumber(c.value);
        EXPECT_EQ(w->getDispNumberPlace(), c.places) << c.value << " " << c.head;
    }
}

TEST_F(NumbersTest, CentringPutsTheUsedSlotsSpanOnTheOrigin) {
    // `highest` is the index of the leftmost slot in use, the sign included: 1234 with a plus has
    // digits in slots 0 to 3 and the sign in slot 4.
    struct Case { int value; std::string head; int highest; };
    const Case cases[] = {
        {1234, GraphicalNumbers::HEAD_PLUS, 4},
        {0, GraphicalNumbers::HEAD_NONE, 0},
        {12345678, GraphicalNumbers::HEAD_PLUS, 7},  // the sign does not fit: the digits alone
        {56, GraphicalNumbers::HEAD_MINUS, 2},
    };
    for (const auto& c : cases) {
        auto w = widget(c.head, GraphicalNumbers::ALIGN_CENTER);
        w->setNumber(c.value);
        // Slot 0 is the rightmost, so the span runs from the left edge of the highest used slot to
        // the right edge of slot 0. It is centred when the edges cancel out, for instance at -75
        // and 75.
        const double left = w->gNum()[c.highest]->getBounds(w.get()).left();
        const double right = w->gNum()[0]->getBounds(w.get()).right();
        EXPECT_NEAR(left + right, 0, 1e-9) << c.value << " " << c.head;
        // Blank slots have to move along with the used ones, or the spacing of the layout would be
        // lost as soon as a longer number is shown.
        const double shift = w->gNum()[0]->x() - w->gNum()[0]->authoringX();
        for (const auto& slot : w->gNum())
            EXPECT_NEAR(slot->x() - slot->authoringX(), shift, 1e-9) << "every slot moves by the same amount";
    }
}

TEST_F(NumbersTest, LeavingTheCentreRestoresTheLayoutPositions) {
    auto w = widget(GraphicalNumbers::HEAD_NONE, GraphicalNumbers::ALIGN_CENTER);
    w->setNumber(5);
    w->setNumber(123);  // a re-centre starts from the layout, not from the last centring
    const double once = w->gNum()[0]->x();
    // Writing the same value again must not move the slots any further, as it would if each shift
    // were added to the one before.
    w->setNumber(123);
    EXPECT_DOUBLE_EQ(w->gNum()[0]->x(), once);
    // The change of alignment alone must bring the slots back; no number is written after it.
    w->setAlign(GraphicalNumbers::ALIGN_RIGHT);
    for (const auto& slot : w->gNum()) EXPECT_EQ(slot->x(), slot->authoringX());
}

TEST_F(NumbersTest, BadSettingsAndBadArtAreRefusedByName) {
    auto w = widget();
    EXPECT_THROW(w->setHead("±"), std::invalid_argument);
    EXPECT_THROW(w->setAlign("middle"), std::invalid_argument);
    EXPECT_THROW(w->setMaxPlace(0), std::invalid_argument);
    EXPECT_THROW(w->setMaxPlace(9), std::invalid_argument);
    // The refused place counts, 0 and 9, leave the setting at eight.
    EXPECT_EQ(w->maxPlace(), 8u);
    try {
        std::make_shared<GraphicalNumbers>("Misnamed");
        ADD_FAILURE() << "a misnamed slot was accepted";
    } catch (const std::invalid_argument& e) {
        // The message must name both the slot that was expected and the symbol it is missing from.
        EXPECT_NE(std::string(e.what()).find("'num1'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'Misnamed'"), std::string::npos) << e.what();
    }
    EXPECT_THROW(std::make_shared<GraphicalNumbers>("Slotless"), std::invalid_argument);
}

TEST_F(NumbersTest, ThePayoutSymbolComesSignedAndCentred) {
    auto payout = library->createAs<GraphicalNumbers>(GraphicalNumbers::PAYOUT_SYMBOL);
    ASSERT_NE(payout, nullptr);
    // Sign and alignment are read before anything sets them, so they must come with the symbol
    // itself.
    EXPECT_EQ(payout->head(), GraphicalNumbers::HEAD_PLUS);
    EXPECT_EQ(payout->align(), GraphicalNumbers::ALIGN_CENTER);
    payout->setNumber(300);
    EXPECT_EQ(faces(*payout), (Faces{"0", "0", "3", P, N, N, N, N}));
}

// A picture to look at (in the build's test output): counters as the scenes will show them.
TEST_F(NumbersTest, ScreenshotOfAFewNumbers) {
    struct Row { int value; std::string head, align; double y; const char* symbol = GraphicalNumbers::SYMBOL; };
    const Row rows[] = {
        {0, GraphicalNumbers::HEAD_NONE, GraphicalNumbers::ALIGN_RIGHT, 40},
        {1234, GraphicalNumbers::HEAD_PLUS, GraphicalNumbers::ALIGN_RIGHT, 100},
        {1234, GraphicalNumbers::HEAD_PLUS, GraphicalNumbers::ALIGN_LEFT, 160},
        {1234, GraphicalNumbers::HEAD_PLUS, GraphicalNumbers::ALIGN_CENTER, 220},
        {56789, GraphicalNumbers::HEAD_MINUS, GraphicalNumbers::ALIGN_RIGHT, 280},
        {99999999, GraphicalNumbers::HEAD_NONE, GraphicalNumbers::ALIGN_RIGHT, 340},
        {1500, GraphicalNumbers::HEAD_PLUS, GraphicalNumbers::ALIGN_CENTER, 420, GraphicalNumbers::PAYOUT_SYMBOL},
    };
    for (const auto& r : rows) {
        auto w = library->createAs<GraphicalNumbers>(r.symbol);
        w->setHead(r.head);
        w->setAlign(r.align);
        w->setNumber(r.value);
        // A centred widget's origin is the middle of its number, so it goes to x = 240, the middle
        // of the 480-wide picture; the others are placed with their origin at 130.
        w->setPosition(r.align == GraphicalNumbers::ALIGN_CENTER ? 240 : 130, r.y);
        runtime.stage().addChild(w);
    }
    auto image = rt::Renderer::snapshot(runtime.stage(), 480, 480, rt::Matrix{}, 0xFFF6EEDC);
    const std::string dir = std::string(MUNYARI_TEST_OUTPUT_DIR) + "/number";
    std::filesystem::create_directories(dir);
    image->writePng(dir + "/numbers.png");
    // The centred row's ink is balanced about x = 240; the right-aligned zero sits in the ones slot.
    auto inkAt = [&](int x0, int x1, int y0, int y1) {
        // Counts the pixels whose green part is below 0x80. The background's green is 0xEE, so
        // empty paper adds nothing.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += ((image->getPixel32(x, y) >> 8) & 0xFF) < 0x80;
        return n;
    };
    // Two areas of equal size on either side of x = 240, over the centred row at y = 220.
    const int leftInk = inkAt(120, 240, 220, 262), rightInk = inkAt(240, 360, 220, 262);
    EXPECT_GT(leftInk, 0);
    // The digits and the plus do not carry equal ink, so the halves may differ by 35 percent of
    // their sum: with 2000 dark pixels in all, by up to 700.
    EXPECT_NEAR(leftInk, rightInk, (leftInk + rightInk) * 0.35);
    // The zero must leave ink between x = 284 and 314, while the 150 pixels to the right of the
    // origin stay empty, because the blank higher slots draw nothing.
    EXPECT_GT(inkAt(130 + 154, 130 + 184, 40, 82), 0);
    EXPECT_EQ(inkAt(130, 130 + 150, 40, 82), 0);
}
