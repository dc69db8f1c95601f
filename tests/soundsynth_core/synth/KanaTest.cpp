/*
 * Feeds short Japanese texts to readKana and compares the morae and phrase endings it returns with
 * lists written out by hand, then checks the messages it throws for text it can't read. The mora
 * tests go through moraeOf, which expects one phrase per text, while the endings test calls
 * readKana itself because its texts hold several phrases. The tests loop over tables of cases, and
 * a failure prints the row's text or reason, or the message that was thrown.
 */
#include <gtest/gtest.h>

#include "Kana.h"

namespace synth {
namespace {

using C = Consonant;
using V = Vowel;

Mora mora(C c, V v) { return Mora{c, v}; }

// Callers pass text that makes exactly one phrase. The count is checked with EXPECT because
// gtest's fatal ASSERT macros work only in functions that return void.
std::vector<Mora> moraeOf(const char* text) {
    const auto phrases = readKana(text);
    EXPECT_EQ(phrases.size(), 1u) << text;
    return phrases.front().morae;
}

TEST(Kana, EachKanaIsAConsonantOfItsRowAndAVowel) {
    struct Case { const char* text; std::vector<Mora> morae; };
    const Case cases[] = {
        {"あいうえお", {mora(C::None, V::A), mora(C::None, V::I), mora(C::None, V::U), mora(C::None, V::E), mora(C::None, V::O)}},
        {"かさたなは", {mora(C::K, V::A), mora(C::S, V::A), mora(C::T, V::A), mora(C::N, V::A), mora(C::H, V::A)}},
        {"しちつふ", {mora(C::Sh, V::I), mora(C::Ch, V::I), mora(C::Ts, V::U), mora(C::F, V::U)}},
        {"がざだばぱ", {mora(C::G, V::A), mora(C::Z, V::A), mora(C::D, V::A), mora(C::B, V::A), mora(C::P, V::A)}},
        {"まやらわを", {mora(C::M, V::A), mora(C::Y, V::A), mora(C::R, V::A), mora(C::W, V::A), mora(C::None, V::O)}},
        {"じぢづ", {mora(C::J, V::I), mora(C::J, V::I), mora(C::Z, V::U)}},
        {"ん", {mora(C::None, V::N)}},
        {"カタカナ", {mora(C::K, V::A), mora(C::T, V::A), mora(C::K, V::A), mora(C::N, V::A)}},
        {"ヴ", {mora(C::V, V::U)}},
    };
    for (const auto& c : cases) EXPECT_EQ(moraeOf(c.text), c.morae) << c.text;
}

TEST(Kana, SmallKanaLongMarksAndTheSmallTsuChangeTheirNeighbours) {
    // mora() sets only the consonant and the vowel, so the other members keep their defaults until
    // they are set here.
    Mora kya = mora(C::K, V::A);
    kya.palatal = true;
    Mora sho = mora(C::Sh, V::O);
    Mora fa = mora(C::F, V::A);
    Mora longA = mora(C::None, V::A);
    // One beat for あ itself and one for each of the two long marks.
    longA.beats = 3;
    Mora heldTa = mora(C::T, V::A);
    // The small tsu makes no mora of its own: あった gives two morae, and the flag sits on the た
    // after it.
    heldTa.held = true;
    Mora clippedFu = mora(C::F, V::U);
    // With no consonant after it, っ marks the mora before it instead.
    clippedFu.clipped = true;
    Mora ya = mora(C::Y, V::A);
    struct Case { const char* text; std::vector<Mora> morae; const char* why; };
    const Case cases[] = {
        {"きゃ", {kya}, "a palatal glide"},
        {"しょ", {sho}, "し is palatal already"},
        {"ふぁ", {fa}, "a small vowel replaces the vowel"},
        {"あーー", {longA}, "each long mark a beat"},
        {"あった", {mora(C::None, V::A), heldTa}, "っ holds the next consonant"},
        {"わふっ", {mora(C::W, V::A), clippedFu}, "a final っ cuts the last mora short"},
        {"ゃ", {ya}, "a small kana with nothing before it stands alone"},
        {"キュ", {[] { Mora m = mora(C::K, V::U); m.palatal = true; return m; }()}, "katakana small kana too"},
    };
    for (const auto& c : cases) EXPECT_EQ(moraeOf(c.text), c.morae) << c.why;
}

TEST(Kana, PunctuationEndsPhrasesAndTheStrongestMarkOfARunWins) {
    struct Case { const char* text; std::vector<Ending> endings; };
    // Two rows fix the ranking within a run: …… beats 。 and ？ beats ！. A mark before the first
    // kana ends no phrase, so 、あ。 has one ending, and brackets and ・ don't split a phrase at all.
    // Text that stops without a mark ends with None.
    const Case cases[] = {
        {"あ、い。う！え？お……", {Ending::Comma, Ending::Period, Ending::Exclaim, Ending::Question, Ending::Trail}},
        {"あ……。", {Ending::Trail}},
        {"あ！？", {Ending::Question}},
        {"あ", {Ending::None}},
        {"、あ。", {Ending::Period}},
        {"あ, い. う!", {Ending::Comma, Ending::Period, Ending::Exclaim}},
        {"「あ」・い", {Ending::None}},
    };
    for (const auto& c : cases) {
        const auto phrases = readKana(c.text);
        std::vector<Ending> endings;
        for (const auto& p : phrases) endings.push_back(p.ending);
        EXPECT_EQ(endings, c.endings) << c.text;
    }
}

TEST(Kana, AnythingButKanaIsRefusedByName) {
    struct Case { const char* text; const char* message; };
    // The first character that isn't kana is the one named, so abc reports 'a'. The last row is a
    // three-byte UTF-8 sequence cut after two bytes.
    const Case cases[] = {
        {"あ漢", "'漢' is not kana"},
        {"abc", "'a' is not kana"},
        {"。、", "the line has no kana"},
        {"", "the line has no kana"},
        {"\xe3\x81", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        try {
            readKana(c.text);
            // Reached only when readKana returns. An exception of an unrelated type passes the
            // handler below and fails the test through gtest.
            ADD_FAILURE() << c.text << ": no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace synth
