/*
 * Runs a fade frame by frame and checks its cover, its callback and its clean-up. The cover joins
 * the scene layer at construction, but the fade only advances once it is attached to the process
 * manager.
 */
#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "FadeProcess.h"

using testsupport::AppFixture;

TEST(FadeProcess, OutShowsTheOpaqueCoverOnItsFirstUpdateThenRevealsAndLeaves) {
    AppFixture app;
    bool done = false;
    auto fade = std::make_shared<FadeProcess>("OUT", 1.0, 0x000000, [&] { done = true; });
    auto& layer = app.root->onTheSceneLayer();
    EXPECT_EQ(layer.numChildren(), 1);
    EXPECT_DOUBLE_EQ(fade->shape()->alpha(), 0) << "transparent until its first update";
    app.root->mainProcessManager().attach(fade);
    app.runFrames(1);
    EXPECT_DOUBLE_EQ(fade->shape()->alpha(), 1) << "covered in the very frame of the first update";
    // After 16 frames a fade of length 1.0 is partway; after 31 it has finished.
    app.runFrames(15);
    EXPECT_GT(fade->shape()->alpha(), 0);
    EXPECT_LT(fade->shape()->alpha(), 1);
    EXPECT_FALSE(done);
    app.runFrames(15);
    EXPECT_TRUE(done);
    EXPECT_EQ(layer.numChildren(), 0);
    app.runFrames(1);
    EXPECT_FALSE(fade->attached()) << "marked and removed at the manager's next pass";
}

TEST(FadeProcess, InCoversAndGoesTheMomentItIsComplete) {
    AppFixture app;
    // No real alpha is -1, so a callback that never ran fails the check too.
    double alphaAtCallback = -1;
    std::shared_ptr<FadeProcess> fade;
    // Captured by reference, because fade is still empty while the constructor runs.
    fade = std::make_shared<FadeProcess>("IN", 0.5, 0xFFFFFF, [&] { alphaAtCallback = fade->shape()->alpha(); });
    app.root->mainProcessManager().attach(fade);
    app.runFrames(17);
    EXPECT_DOUBLE_EQ(alphaAtCallback, 1);
    EXPECT_EQ(app.root->onTheSceneLayer().numChildren(), 0);
}
