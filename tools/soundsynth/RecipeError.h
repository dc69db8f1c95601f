#pragma once

#include <stdexcept>
#include <string>

namespace synth {

// A mistake in a recipe, located as "file:line: what is wrong" (line 0: the file as a whole).
class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& file, int line, const std::string& message);

    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

}  // namespace synth
