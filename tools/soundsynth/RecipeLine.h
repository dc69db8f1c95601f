#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

// One line of a text recipe: a command word, then words and key=value settings,
//     tone wave=sine freq=A5 dur=0.3
// A '#' that starts a word begins a comment. Every setting must be read: finish() rejects the
// ones nobody asked for, so a misspelt key is an error instead of a silent default.
class RecipeLine {
public:
    RecipeLine(std::string file, int line, std::string_view text);

    static std::string_view stripComment(std::string_view text);

    bool empty() const { return command_.empty(); }
    const std::string& command() const { return command_; }
    const std::vector<std::string>& words() const { return words_; }
    int line() const { return line_; }

    bool has(const std::string& key) const { return settings_.count(key) > 0; }
    double number(const std::string& key, double fallback, double min, double max);
    double requiredNumber(const std::string& key, double min, double max);
    // A frequency in Hz or a note name.
    double pitch(const std::string& key, double fallback);
    // Comma-separated pitches; empty when the key is absent.
    std::vector<double> pitches(const std::string& key);
    // Comma-separated pairs "a:b".
    std::vector<std::pair<double, double>> pairs(const std::string& key);
    std::string word(const std::string& key, const std::string& fallback);
    void finish() const;

    [[noreturn]] void fail(const std::string& message) const;

private:
    const std::string& take(const std::string& key);
    double parseNumber(const std::string& key, const std::string& text, double min, double max) const;
    double parsePitch(const std::string& key, const std::string& text) const;

    std::string file_;
    int line_;
    std::string command_;
    std::vector<std::string> words_;
    std::map<std::string, std::string> settings_;
    std::map<std::string, bool> taken_;
};

std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace synth
