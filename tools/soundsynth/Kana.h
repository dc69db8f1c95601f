#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

enum class Consonant { None, K, G, S, Sh, Z, J, T, Ch, Ts, D, N, H, F, B, P, M, Y, R, W, V };
// N is the syllabic nasal ん, hummed on its own.
enum class Vowel { A, I, U, E, O, N };

// One beat of Japanese speech: an optional consonant and a vowel.
struct Mora {
    Consonant consonant = Consonant::None;
    Vowel vowel = Vowel::A;
    bool palatal = false;  // きゃ, しゅ...: the vowel glides in from i
    bool held = false;  // after っ: a short silence before the consonant
    bool clipped = false;  // ends in a final っ, cut off sharp ("わふっ")
    int beats = 1;  // ー adds a beat to the vowel

    bool operator==(const Mora&) const = default;
};

// What ends a phrase, and so the shape of its pitch and the pause after it.
enum class Ending { None, Comma, Period, Exclaim, Question, Trail };

struct Phrase {
    std::vector<Mora> morae;
    Ending ending = Ending::None;
};

// A line in hiragana or katakana with Japanese or ASCII punctuation; anything else (a kanji, a
// Latin letter) throws std::invalid_argument naming the character.
std::vector<Phrase> readKana(std::string_view utf8);

}  // namespace synth
