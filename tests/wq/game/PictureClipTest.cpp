/*
 * Checks which frame the picture clips of persons and items stop on, and that their icon mask can
 * become their mask. The fixture puts the real library into a headless runtime, and the clips are
 * then created directly, without a scene.
 */
#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "wq/game/Item.h"
#include "wq/game/PersonImage.h"

using namespace wq;

namespace {

// The real asset library, where the collections' pictures live (loaded once: it is large).
class PictureClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static is initialised once, at the first test, and all later tests share it.
        static const auto library = rt::Library::load(std::string(MUNYARI_ASSET_DIR) + "/library.json");
        runtime.setLibrary(library);
    }
    // Must come before `runtime`, which is constructed with it.
    rt::HeadlessPlatform platform;
    rt::Runtime runtime{platform, 480, 854, 30};
};

}  // namespace

TEST_F(PictureClipTest, APersonShowsTheTroubledThenTheHelpedFormOfItsVariant) {
    for (int id : {1, 12, 15, 27}) {
        const PersonData data(id);
        PersonImage image(data);
        // The expected frame comes from the same data object the image was given, so both use the
        // same type.
        EXPECT_EQ(image.currentFrame(), data.frame.at(static_cast<size_t>(data.type))) << "person " << id;
        image.setImage(true);
        EXPECT_EQ(image.currentFrame(), data.frame2.at(static_cast<size_t>(data.type))) << "person " << id;
        EXPECT_FALSE(image.iconMask()->visible());
    }
}

TEST_F(PictureClipTest, AnItemShowsItsFrameAndMasksWithItsOwnIconMask) {
    Item item;
    EXPECT_FALSE(item.iconMask()->visible());
    item.setItemID(5);
    EXPECT_EQ(item.currentFrame(), 5);
    // Advanced twice because a clip left playing would have moved past frame 5.
    item.advanceTimeline();
    item.advanceTimeline();
    EXPECT_EQ(item.currentFrame(), 5) << "a picture does not play on";
    item.setMask();
    EXPECT_EQ(item.mask(), item.iconMask());
}

TEST_F(PictureClipTest, APersonImageWithoutDataShowsItsFirstFrame) {
    PersonImage image;
    EXPECT_EQ(image.currentFrame(), 1);
    image.setImage(true);
    EXPECT_EQ(image.currentFrame(), 1);
    image.setIconMask();
    EXPECT_EQ(image.mask(), image.iconMask());
}
