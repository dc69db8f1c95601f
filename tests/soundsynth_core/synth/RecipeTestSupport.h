/*
 * Gives the parser tests one shared check for an expected failure: it runs the parse and compares
 * the error's line, message and location prefix. Only RecipeError is caught, so any other
 * exception fails the calling test.
 */
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "RecipeError.h"

namespace synth::test {

// Runs `parse`, which must throw a RecipeError at `line` whose message holds `fragment`.
inline void expectRecipeError(const std::function<void()>& parse, int line, const std::string& fragment,
                              const std::string& why) {
    try {
        parse();
        ADD_FAILURE() << why << ": no error";
    } catch (const RecipeError& e) {
        EXPECT_EQ(e.line(), line) << why << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << why << ": " << e.what();
        const std::string located = e.file() + (line > 0 ? ":" + std::to_string(line) + ": " : ": ");
        EXPECT_EQ(std::string(e.what()).rfind(located, 0), 0u) << why << ": starts with the file and line: " << e.what();
    }
}

}  // namespace synth::test
