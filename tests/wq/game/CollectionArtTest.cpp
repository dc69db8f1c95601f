// The collection pictures of the real asset library: the frames, labels and children that the
// card library, the item list and the people library bind to, and pictures that are all drawn,
// all different and still readable when a locked entry paints them black.
//
// The art is made by tools/artgen from its recipes; a ctest (artgen.committed_art_matches_recipes)
// checks that what is committed is what the recipes make.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

constexpr int CARDS = 103;
constexpr int ITEMS = 18;
constexpr int PERSON_FRAMES = 52;
// The cards whose observation is told in pages; the card detail shows their page buttons.
const std::set<int> PAGED_CARDS = {9, 35, 38, 77, 85};

const Library& library() {
    static const std::shared_ptr<Library> lib = Library::load(std::string(MUNYARI_ASSET_DIR) + "/library.json");
    return *lib;
}

std::shared_ptr<Clip> clipAt(const std::string& symbol, int frame) {
    auto clip = library().createAs<Clip>(symbol);
    clip->gotoAndStop(frame);
    return clip;
}

// What the screens bind to is checked with their classes' declarations (ArtDeclarationsTest);
// here the pages of the paged cards, and that there are no more frames than the screens use.
TEST(CollectionArt, TheLibraryHasThePagesAndNoFramesBeyondThoseTheScreensUse) {
    ArtDeclaration pages{"NetaImage"};
    for (int n : PAGED_CARDS) pages.children.push_back({"image", ArtKind::Any, {.onFrame = n}});
    EXPECT_EQ(library().check(pages), std::vector<std::string>{});

    const std::map<std::string, int> frames = {{"NetaImage", CARDS}, {"NetaFrame", 4}, {"Item", ITEMS},
                                               {"PersonImage", PERSON_FRAMES}};
    for (const auto& [symbol, count] : frames) {
        ASSERT_NE(library().findClip(symbol), nullptr) << symbol;
        EXPECT_EQ(library().findClip(symbol)->totalFrames, count) << symbol;
    }
    const std::map<std::string, int> rarities = {{"NORMAL", 1}, {"GIN", 2}, {"KIN", 3}, {"NIJI", 4}};
    for (const auto& [label, frame] : rarities) EXPECT_EQ(clipAt("NetaFrame", 1)->frameOfLabel(label), frame) << label;
}

TEST(CollectionArt, PagedCardsHoldTwoToFourPagesStoppedOnTheFirstAndOtherCardsNone) {
    for (int n = 1; n <= CARDS; ++n) {
        const auto card = clipAt("NetaImage", n);
        const auto pages = card->child<Clip>("image");
        if (!PAGED_CARDS.count(n)) {
            EXPECT_EQ(pages, nullptr) << "card " << n << " has pages but no page buttons would show";
            continue;
        }
        ASSERT_NE(pages, nullptr) << "card " << n;
        EXPECT_GE(pages->totalFrames(), 2) << "card " << n;
        EXPECT_LE(pages->totalFrames(), 4) << "card " << n;
        pages->advanceTimeline();
        pages->advanceTimeline();
        EXPECT_EQ(pages->currentFrame(), 1) << "card " << n << "'s pages must wait for the page buttons";
    }
}

// The screens show a picture with gotoAndStop, but a clip placed fresh must not run through
// its frames either (the item clip's frame 1 stops it).
TEST(CollectionArt, PictureClipsStayOnTheFrameTheyShow) {
    for (const char* symbol : {"NetaImage", "NetaFrame", "Item", "PersonImage"}) {
        auto clip = library().createAs<Clip>(symbol);
        for (int i = 0; i < 3; ++i) clip->advanceTimeline();
        EXPECT_EQ(clip->currentFrame(), 1) << symbol;
    }
}

TEST(CollectionArt, IconMasksAreHiddenAndSpanTheWholePictureBox) {
    struct Case { const char* symbol; double width, height; };
    for (const Case& c : {Case{"Item", 160, 160}, Case{"PersonImage", 200, 280}}) {
        const auto clip = clipAt(c.symbol, 1);
        const auto mask = clip->getChildByName("iconMask");
        ASSERT_NE(mask, nullptr) << c.symbol;
        EXPECT_FALSE(mask->visible()) << c.symbol << ": the mask must not be drawn as part of the picture";
        mask->setVisible(true);
        const Rect box = mask->getBounds(clip.get());
        EXPECT_EQ(box.x, 0) << c.symbol;
        EXPECT_EQ(box.y, 0) << c.symbol;
        EXPECT_EQ(box.width, c.width) << c.symbol;
        EXPECT_EQ(box.height, c.height) << c.symbol;
    }
}

// One entry drawn black at a small size, as a locked icon shows it.
struct Silhouette {
    uint64_t shapeHash = 0;  // of the alpha of every pixel
    double solidShare = 0;   // pixels painted at least mostly opaque
};

Silhouette silhouetteOf(const DisplayObject& picture, double boxWidth, double boxHeight, int pixels) {
    const double scale = pixels / std::max(boxWidth, boxHeight);
    const int w = static_cast<int>(boxWidth * scale), h = static_cast<int>(boxHeight * scale);
    const auto image = Renderer::snapshot(picture, w, h, Matrix::scaling(scale, scale));
    Silhouette s;
    s.shapeHash = 14695981039346656037ull;
    long solid = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = image->getPixel32(x, y) >> 24;
            s.shapeHash = (s.shapeHash ^ a) * 1099511628211ull;
            solid += a > 200;
        }
    s.solidShare = static_cast<double>(solid) / (static_cast<double>(w) * h);
    return s;
}

// Every picture is drawn, differs from every other one as a silhouette (the shape alone tells
// the locked entries apart), and leaves paper around its subject so that the black shape has an
// outline rather than filling the box.
TEST(CollectionArt, EveryPictureIsDrawnDistinctAndLeavesAnOutlineInBlack) {
    struct Collection {
        const char* symbol;
        int frames;
        double boxWidth, boxHeight;
        double maxSolidShare;
    };
    const Collection collections[] = {
        {"NetaImage", CARDS, 300, 300, 0.62},
        {"Item", ITEMS, 160, 160, 0.62},
        {"PersonImage", PERSON_FRAMES, 200, 280, 0.62},
    };
    for (const Collection& c : collections) {
        std::map<uint64_t, std::string> seen;
        for (int n = 1; n <= c.frames; ++n) {
            const auto clip = clipAt(c.symbol, n);
            const auto pages = clip->child<Clip>("image");
            const int pageCount = pages ? pages->totalFrames() : 1;
            for (int page = 1; page <= pageCount; ++page) {
                if (pages) pages->gotoAndStop(page);
                std::string name = std::string(c.symbol) + " " + std::to_string(n);
                if (pages) name += '.' + std::to_string(page);
                const Silhouette s = silhouetteOf(*clip, c.boxWidth, c.boxHeight, 48);
                EXPECT_GT(s.solidShare, 0.04) << name << " is (nearly) blank";
                EXPECT_LT(s.solidShare, c.maxSolidShare) << name << " is a block in black: " << s.solidShare;
                const auto [it, fresh] = seen.emplace(s.shapeHash, name);
                EXPECT_TRUE(fresh) << name << " has the same silhouette as " << it->second;
            }
        }
    }
}

}  // namespace
}  // namespace rt
