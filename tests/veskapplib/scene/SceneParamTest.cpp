/*
 * Checks that paramAs returns the value held in a scene's std::any start parameter, and otherwise
 * throws an invalid_argument naming the scene and what it needs.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

#include "veskapplib/scene/SceneParam.h"

using vesk::paramAs;

namespace {

TEST(SceneParam, TheNeededTypeIsReadInPlace) {
    const std::any param = std::string("opening");
    const std::string& read = paramAs<std::string>(param, "IntroScene", "a script name");
    EXPECT_EQ(read, "opening");
    // The pointer form of any_cast gives the address of the held string, so equal addresses prove
    // that no copy was made.
    EXPECT_EQ(&read, std::any_cast<std::string>(&param));
}

// No conversion either: a long or a text "7" is no int.
TEST(SceneParam, AnythingElseIsRefusedWithTheSceneAndWhatItNeeds) {
    for (const std::any& param : {std::any(), std::any(7L), std::any(std::string("7"))}) {
        try {
            paramAs<int>(param, "GetCoinScene", "the amount to pay (an int)");
            ADD_FAILURE() << "a " << param.type().name() << " was taken for an int";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "GetCoinScene: start needs the amount to pay (an int)");
        }
    }
}

}  // namespace
