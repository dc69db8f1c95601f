/*
 * Splits a recipe line into a command, bare words and key=value settings, then hands the settings
 * out as checked numbers, pitches, pairs or words. The constructor fills the settings; each getter
 * that finds its key goes through take(), which records the key as read. finish() compares the two
 * maps, so it has to run after the last getter. Bad input ends in fail(), which throws a
 * RecipeError carrying the file and line.
 */
#include "RecipeLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "Pitch.h"
#include "RecipeError.h"

namespace synth {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string formatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// An empty item between or after commas is kept, so "A4,,C5" yields three items and the empty one
// is refused when it is parsed.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

}  // namespace

// The '#' in "freq=C#6" follows a letter and stays; the one in "dur=1 # short" follows a space and
// cuts the line there.
std::string_view RecipeLine::stripComment(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '#' && (i == 0 || isSpace(text[i - 1]))) return text.substr(0, i);
    return text;
}

RecipeLine::RecipeLine(std::string file, int line, std::string_view text) : file_(std::move(file)), line_(line) {
    text = stripComment(text);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (start == i) break;
        const std::string token(text.substr(start, i - start));
        const auto equals = token.find('=');
        // The first token is the command even if it contains '='.
        if (command_.empty()) {
            command_ = token;
        } else if (equals == std::string::npos) {
            words_.push_back(token);
        } else {
            const std::string key = token.substr(0, equals);
            if (key.empty() || equals + 1 == token.size()) fail("'" + token + "' is not a key=value setting");
            if (!settings_.emplace(key, token.substr(equals + 1)).second) fail("'" + key + "' is set twice");
        }
    }
}

// Callers check has() first, as at() throws std::out_of_range for an absent key.
const std::string& RecipeLine::take(const std::string& key) {
    taken_[key] = true;
    return settings_.at(key);
}

double RecipeLine::parseNumber(const std::string& key, const std::string& text, double min, double max) const {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what rejects "3x";
    // isfinite rejects "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail(key + "=" + text + " is not a number");
    if (value < min || value > max)
        fail(key + "=" + text + " is outside " + formatNumber(min) + " to " + formatNumber(max));
    return value;
}

double RecipeLine::parsePitch(const std::string& key, const std::string& text) const {
    // Note names start with a letter and frequencies with a digit, so the order cannot confuse
    // them. The 10 to 20000 range applies to Hz values only.
    if (const auto note = parseNoteName(text)) return *note;
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
        return parseNumber(key, text, 10, 20000);
    fail(key + "=" + text + " is neither a frequency in Hz nor a note name like A4 or C#6");
}

// The fallback skips the range check, so a caller can pass a default such as 0 that no written
// value could equal.
double RecipeLine::number(const std::string& key, double fallback, double min, double max) {
    return has(key) ? parseNumber(key, take(key), min, max) : fallback;
}

double RecipeLine::requiredNumber(const std::string& key, double min, double max) {
    if (!has(key)) fail("'" + command_ + "' needs " + key + "=");
    return number(key, 0, min, max);
}

double RecipeLine::pitch(const std::string& key, double fallback) {
    return has(key) ? parsePitch(key, take(key)) : fallback;
}

std::vector<double> RecipeLine::pitches(const std::string& key) {
    std::vector<double> values;
    if (!has(key)) return values;
    for (const auto& item : splitList(take(key))) values.push_back(parsePitch(key, item));
    return values;
}

std::vector<std::pair<double, double>> RecipeLine::pairs(const std::string& key) {
    std::vector<std::pair<double, double>> values;
    if (!has(key)) return values;
    for (const auto& item : splitList(take(key))) {
        const auto colon = item.find(':');
        if (colon == std::string::npos) fail(key + ": '" + item + "' is not a pair like 2.76:0.4");
        values.emplace_back(parseNumber(key, item.substr(0, colon), 0.01, 100),
                            parseNumber(key, item.substr(colon + 1), 0, 10));
    }
    return values;
}

std::string RecipeLine::word(const std::string& key, const std::string& fallback) {
    return has(key) ? take(key) : fallback;
}

void RecipeLine::finish() const {
    for (const auto& [key, value] : settings_)
        if (!taken_.count(key)) fail("'" + command_ + "' has no setting '" + key + "'");
}

void RecipeLine::fail(const std::string& message) const { throw RecipeError(file_, line_, message); }

// The lines are views into text, which must outlive them. Blank lines are kept so that index + 1
// is the line number, but a final newline adds no extra line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace synth
