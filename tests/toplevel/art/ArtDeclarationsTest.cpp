// The shipped asset library against everything the game's classes declare they bind to: the
// same declarations the start-up checks before it opens anything of the player's.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Gacha.h"
#include "runtime/assets/Library.h"

namespace {

TEST(ArtDeclarations, TheShippedLibraryHoldsEverySymbolChildFrameAndLabelTheClassesDeclare) {
    const auto library = rt::Library::load(std::string(MUNYARI_ASSET_DIR) + "/library.json");
    const auto declarations = Gacha::artDeclarations();
    for (const auto& art : declarations) EXPECT_EQ(library->check(art), std::vector<std::string>{}) << art.symbol;
    EXPECT_EQ(Gacha::missingArt(*library), std::vector<std::string>{});
}

// Art is parsed at its first use in play, so a broken picture would be met by a player: every
// shipped one is parsed here.
TEST(ArtDeclarations, EveryShippedPictureParses) {
    const auto library = rt::Library::load(std::string(MUNYARI_ASSET_DIR) + "/library.json");
    EXPECT_GT(library->artFileCount(), 200u);
    EXPECT_EQ(library->checkArt(), std::vector<std::string>{});
}

// Two declarations of one symbol would be two lists to keep apart: the drift they replace.
TEST(ArtDeclarations, EachSymbolIsDeclaredOnce) {
    std::set<std::string> seen;
    for (const auto& art : Gacha::artDeclarations()) EXPECT_TRUE(seen.insert(art.symbol).second) << art.symbol;
}

}  // namespace
