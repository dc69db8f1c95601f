/*
 * Builds the exception's text in a helper, because the base class needs the finished message
 * before the members file_ and line_ exist.
 */
#include "RecipeError.h"

namespace synth {
namespace {

std::string located(const std::string& file, int line, const std::string& message) {
    std::string text = file;
    if (line > 0) {
        text += ':';
        text += std::to_string(line);
    }
    text += ": ";
    text += message;
    return text;
}

}  // namespace

RecipeError::RecipeError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(located(file, line, message)), file_(file), line_(line) {}

}  // namespace synth
