/*
 * Reads UTF-8 kana into phrases of morae. readKana takes one code point at a time, folds katakana
 * onto hiragana, then tries punctuation, skipped characters, long-vowel marks, the small っ, the
 * other small kana and finally the table. Two things carry over between characters: the phrase
 * being filled, which is the last in the vector, and holdNext, which remembers a っ until the next
 * mora or mark settles what it means. Malformed UTF-8, an unknown character or a line without
 * morae throws std::invalid_argument.
 */
#include "Kana.h"

#include <map>

namespace synth {
namespace {

// Needs i inside the text and leaves it just past the character. For あ, bytes e3 81 82, the lead
// gives 3 and two continuation bytes to come; adding six bits from each yields 0x3042.
char32_t decodeNext(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) cp = lead;
    else if ((lead >> 5) == 0x6) cp = lead & 0x1f, extra = 1;
    else if ((lead >> 4) == 0xe) cp = lead & 0x0f, extra = 2;
    else if ((lead >> 3) == 0x1e) cp = lead & 0x07, extra = 3;
    else throw std::invalid_argument("the text is not valid UTF-8");
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= text.size() || (byte(i) >> 6) != 0x2) throw std::invalid_argument("the text is not valid UTF-8");
        cp = (cp << 6) | (byte(i) & 0x3f);
    }
    return cp;
}

std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
    return out;
}

const std::map<char32_t, Mora>& kanaTable() {
    static const std::map<char32_t, Mora> table = [] {
        std::map<char32_t, Mora> t;
        const auto row = [&](std::u32string_view kana, Consonant c) {
            static constexpr Vowel vowels[] = {Vowel::A, Vowel::I, Vowel::U, Vowel::E, Vowel::O};
            // The position in the string picks the vowel, so a space holds the place of a missing
            // kana: in the や row, ゆ at index 2 gets U and よ at index 4 gets O.
            for (std::size_t k = 0; k < kana.size(); ++k)
                if (kana[k] != U' ') t[kana[k]] = Mora{c, vowels[k]};
        };
        row(U"あいうえお", Consonant::None);
        row(U"かきくけこ", Consonant::K);
        row(U"がぎぐげご", Consonant::G);
        row(U"さしすせそ", Consonant::S);
        row(U"ざじずぜぞ", Consonant::Z);
        row(U"たちつてと", Consonant::T);
        row(U"だぢづでど", Consonant::D);
        row(U"なにぬねの", Consonant::N);
        row(U"はひふへほ", Consonant::H);
        row(U"ばびぶべぼ", Consonant::B);
        row(U"ぱぴぷぺぽ", Consonant::P);
        row(U"まみむめも", Consonant::M);
        row(U"や ゆ よ", Consonant::Y);
        row(U"らりるれろ", Consonant::R);
        row(U"わゐ ゑを", Consonant::W);
        // The overrides have to follow the rows, which would otherwise overwrite them with the
        // plain consonant of the row.
        t[U'し'].consonant = Consonant::Sh;
        t[U'じ'].consonant = Consonant::J;
        t[U'ち'].consonant = Consonant::Ch;
        t[U'つ'].consonant = Consonant::Ts;
        t[U'ぢ'].consonant = Consonant::J;
        t[U'づ'].consonant = Consonant::Z;
        t[U'ふ'].consonant = Consonant::F;
        t[U'を'].consonant = Consonant::None;  // read "o"
        t[U'ゔ'] = Mora{Consonant::V, Vowel::U};
        // Copies the finished entry, so the か and け rows must already be filled.
        t[U'ゕ'] = t[U'か'];
        t[U'ゖ'] = t[U'け'];
        t[U'ん'] = Mora{Consonant::None, Vowel::N};
        return t;
    }();
    return table;
}

Ending endingOf(char32_t cp) {
    switch (cp) {
    case U'、': case U'，': case U',': return Ending::Comma;
    case U'。': case U'．': case U'.': return Ending::Period;
    case U'！': case U'!': return Ending::Exclaim;
    case U'？': case U'?': return Ending::Question;
    case U'…': case U'‥': return Ending::Trail;
    default: return Ending::None;
    }
}

// "……。" trails off; "！？" asks. The stronger mark of a run wins.
Ending stronger(Ending a, Ending b) {
    // The ranks are spelled out because the enum's own order differs: there Question comes before
    // Trail, while here it beats it.
    const auto rank = [](Ending e) {
        switch (e) {
        case Ending::None: return 0;
        case Ending::Comma: return 1;
        case Ending::Period: return 2;
        case Ending::Exclaim: return 3;
        case Ending::Trail: return 4;
        case Ending::Question: return 5;
        }
        return 0;
    };
    return rank(b) > rank(a) ? b : a;
}

// A small kana after a mora changes it: palatal ゃゅょ, vowel ぁぃぅぇぉ, ゎ.
bool applySmall(char32_t cp, std::vector<Mora>& morae) {
    static const std::map<char32_t, Vowel> palatals = {{U'ゃ', Vowel::A}, {U'ゅ', Vowel::U}, {U'ょ', Vowel::O}};
    static const std::map<char32_t, Vowel> vowels = {
        {U'ぁ', Vowel::A}, {U'ぃ', Vowel::I}, {U'ぅ', Vowel::U}, {U'ぇ', Vowel::E}, {U'ぉ', Vowel::O}, {U'ゎ', Vowel::A}};
    const auto palatal = palatals.find(cp);
    const auto vowel = vowels.find(cp);
    // False tells readKana that the character is no small kana and still needs the table lookup.
    if (palatal == palatals.end() && vowel == vowels.end()) return false;
    const Vowel v = palatal != palatals.end() ? palatal->second : vowel->second;
    // With nothing before it, or only ん, whose hum has no vowel to replace, the small kana becomes
    // a mora of its own.
    if (morae.empty() || morae.back().vowel == Vowel::N) {
        morae.push_back(Mora{palatal != palatals.end() ? Consonant::Y : Consonant::None, v});
        return true;
    }
    Mora& last = morae.back();
    last.vowel = v;
    // き followed by ゃ becomes K with vowel A and palatal set. し followed by ゃ becomes Sh with
    // vowel A and no flag, since Sh, J and Ch already contain the glide. A small vowel leaves the
    // flag alone, so ふぁ is simply F with A.
    if (palatal != palatals.end()) last.palatal = last.consonant != Consonant::Sh && last.consonant != Consonant::J &&
                                                  last.consonant != Consonant::Ch;
    return true;
}

}  // namespace

std::vector<Phrase> readKana(std::string_view utf8) {
    std::vector<Phrase> phrases(1);
    bool holdNext = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = decodeNext(utf8, i);
        // ア at 0x30a2 becomes あ at 0x3042. The long mark ー at 0x30fc lies outside the range and
        // reaches its own test below unchanged.
        if (cp >= 0x30a1 && cp <= 0x30f6) cp -= 0x60;  // katakana reads as hiragana
        Phrase& phrase = phrases.back();
        auto& morae = phrase.morae;
        const Ending ending = endingOf(cp);
        if (ending != Ending::None) {
            // A っ right before a mark has no consonant to hold back, so it clips the mora before
            // it instead.
            if (holdNext && !morae.empty()) morae.back().clipped = true;
            holdNext = false;
            // A mark with no mora since the last one belongs to the same run and is merged into
            // the phrase already closed: "！？" first stores Exclaim, then Question. Marks before
            // the first mora are dropped.
            if (morae.empty() && phrases.size() > 1) phrases[phrases.size() - 2].ending = stronger(phrases[phrases.size() - 2].ending, ending);
            else if (!morae.empty()) {
                phrase.ending = ending;
                // Growing the vector can move its elements, so phrase and morae must not be used
                // after this; the next character fetches them again.
                phrases.emplace_back();
            }
            continue;
        }
        if (cp == U' ' || cp == U'　' || cp == U'・' || cp == U'「' || cp == U'」' || cp == U'\n') continue;
        if (cp == U'ー' || cp == U'〜' || cp == U'～') {
            // Each long mark adds a beat, so かーー lasts three; one at the start of a phrase has no
            // vowel to lengthen and is ignored.
            if (!morae.empty()) ++morae.back().beats;
            continue;
        }
        if (cp == U'っ') {
            holdNext = true;
            continue;
        }
        if (applySmall(cp, morae)) continue;
        const auto found = kanaTable().find(cp);
        if (found == kanaTable().end()) throw std::invalid_argument("'" + encode(cp) + "' is not kana");
        Mora mora = found->second;
        mora.held = holdNext;
        holdNext = false;
        morae.push_back(mora);
    }
    if (holdNext && !phrases.back().morae.empty()) phrases.back().morae.back().clipped = true;
    // A closing mark leaves an empty phrase open behind it, which is removed here. If that was the
    // only phrase, the text held no morae and the next check throws.
    if (phrases.back().morae.empty()) phrases.pop_back();
    if (phrases.empty()) throw std::invalid_argument("the line has no kana");
    return phrases;
}

}  // namespace synth
