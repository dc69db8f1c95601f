#pragma once

#include <string>
#include <string_view>

typedef struct _PangoLayout PangoLayout;

namespace rt {

// Line breaks for wrapping Japanese text that read well. Pango alone breaks between any two
// characters, so a katakana word or a kanji with its okurigana gets split and a paragraph can
// end on a lone 「心。」. Here a line breaks between phrases, and the lines of a paragraph come
// out even instead of leaving a short last one.
//
// Phrases are ICU's line break boundaries for the locale "ja@lw=phrase", except that a phrase
// of one character stays with the next (ICU cuts off prefixes such as 自, 大, お), a lone kanji
// stays with the kanji beside it (ICU cuts the 街 off 商店街), and the last characters of a
// paragraph stay with the phrase before them. A paragraph that carries zero-width spaces marks
// its own phrase boundaries with them instead. Pango is told by joining the characters inside a
// phrase with U+2060 WORD JOINER; with PANGO_WRAP_WORD_CHAR its character fallback still breaks
// a phrase longer than the line.
class JapaneseLineBreaker {
public:
    // U+2060 WORD JOINER, between the characters of one phrase. It shows nothing.
    static constexpr std::string_view JOINER = "\u2060";
    // U+200B ZERO WIDTH SPACE: a break hint of the text itself, at a phrase boundary.
    static constexpr std::string_view BREAK_HINT = "\u200B";
    // A paragraph's last line holds at least this many characters when the paragraph has them.
    static constexpr int MIN_LAST_LINE = 3;

    // `text` with joiners inside every phrase; line breaks and spaces are kept as they are.
    static std::string joinPhrases(std::string_view text);

    // Lays out `text` in `layout` (font, spacing and PANGO_WRAP_WORD_CHAR set) wrapping at
    // `width` Pango units, and returns the width its lines were wrapped at. A text whose every
    // line fits is laid out as written, not a pixel moved. A text that wraps breaks between
    // phrases, at the narrowest width that keeps its number of lines and breaks inside no more
    // phrases, so the lines come out even.
    static int wrap(PangoLayout* layout, const std::string& text, int width);
};

}  // namespace rt
