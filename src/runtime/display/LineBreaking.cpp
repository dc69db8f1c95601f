#include "runtime/display/LineBreaking.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <pango/pango.h>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "runtime/platform/Log.h"

namespace rt {

namespace {

constexpr gunichar JOINER_CHAR = 0x2060;
constexpr gunichar BREAK_HINT_CHAR = 0x200B;

// Making the iterator loads ICU's rules and dictionaries (milliseconds the first time): one per
// thread, kept.
icu::BreakIterator* phraseIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createLineInstance(icu::Locale("ja@lw=phrase"), status));
        if (U_FAILURE(status)) {
            Log::warn(std::string("text: no Japanese phrase breaking (ICU: ") + u_errorName(status) +
                      "); lines break between characters");
            it.reset();
        }
        return it;
    }();
    return iterator.get();
}

struct Paragraph {
    std::vector<gunichar> chars;
    std::vector<size_t> offsets;  // byte offset of each character in the paragraph
    // breakBefore[i]: a line may start at character i.
    std::vector<bool> breakBefore;
};

Paragraph decode(std::string_view text) {
    Paragraph p;
    const char* begin = text.data();
    for (const char* c = begin; c < begin + text.size(); c = g_utf8_next_char(c)) {
        p.chars.push_back(g_utf8_get_char(c));
        p.offsets.push_back(static_cast<size_t>(c - begin));
    }
    p.breakBefore.assign(p.chars.size(), false);
    return p;
}

// Boundaries after the text's own break hints.
void markHints(Paragraph& p) {
    for (size_t i = 1; i < p.chars.size(); ++i) p.breakBefore[i] = p.chars[i - 1] == BREAK_HINT_CHAR;
}

bool isKanji(gunichar c) { return g_unichar_get_script(c) == G_UNICODE_SCRIPT_HAN; }

// Between two kanji, one of which stands alone in its run: a prefix or suffix such as the 街 of
// 商店街, which ICU's dictionary cuts off.
bool loneKanji(const Paragraph& p, size_t at) {
    const auto& c = p.chars;
    if (!isKanji(c[at - 1]) || !isKanji(c[at])) return false;
    return at < 2 || !isKanji(c[at - 2]) || at + 1 >= c.size() || !isKanji(c[at + 1]);
}

// ICU's phrase boundaries, less those after a phrase of one character and those that cut off one
// kanji.
void markPhrases(Paragraph& p, std::string_view text, icu::BreakIterator& it) {
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    it.setText(ut, status);
    if (U_FAILURE(status)) {
        utext_close(ut);
        p.breakBefore.assign(p.chars.size(), true);
        return;
    }
    std::vector<size_t> bounds;  // character indices, from 0 to the end
    size_t index = 0;
    for (int32_t b = it.first(); b != icu::BreakIterator::DONE; b = it.next()) {
        while (index < p.offsets.size() && p.offsets[index] < static_cast<size_t>(b)) ++index;
        bounds.push_back(index);
    }
    utext_close(ut);
    for (size_t k = 1; k + 1 < bounds.size(); ++k) {
        const size_t at = bounds[k];
        p.breakBefore[at] = at - bounds[k - 1] > 1 && !loneKanji(p, at);
    }
}

bool joinable(gunichar c) { return !g_unichar_isspace(c) && c != BREAK_HINT_CHAR && c != JOINER_CHAR; }

void appendJoined(std::string& out, std::string_view text) {
    Paragraph p = decode(text);
    bool hinted = false;
    for (gunichar c : p.chars) hinted = hinted || c == BREAK_HINT_CHAR;
    if (hinted) {
        markHints(p);
    } else if (icu::BreakIterator* it = phraseIterator()) {
        markPhrases(p, text, *it);
    } else {
        out.append(text);
        return;
    }
    const size_t n = p.chars.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t end = i + 1 < n ? p.offsets[i + 1] : text.size();
        out.append(text.substr(p.offsets[i], end - p.offsets[i]));
        if (i + 1 == n) break;
        const bool lastLine = n - (i + 1) < static_cast<size_t>(JapaneseLineBreaker::MIN_LAST_LINE);
        if ((!p.breakBefore[i + 1] || lastLine) && joinable(p.chars[i]) && joinable(p.chars[i + 1]))
            out.append(JapaneseLineBreaker::JOINER);
    }
}

// Lines that start inside a phrase: Pango's fallback for a phrase longer than the line.
int phraseSplits(PangoLayout* layout) {
    const char* text = pango_layout_get_text(layout);
    int splits = 0;
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        const auto* line = static_cast<PangoLayoutLine*>(l->data);
        if (line->start_index == 0) continue;
        const char* start = text + line->start_index;
        splits += g_utf8_get_char(start) == JOINER_CHAR || g_utf8_get_char(g_utf8_prev_char(start)) == JOINER_CHAR;
    }
    return splits;
}

// The widths of all lines together.
int contentWidth(PangoLayout* layout) {
    int sum = 0;
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        PangoRectangle logical;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(l->data), nullptr, &logical);
        sum += logical.width;
    }
    return sum;
}

}  // namespace

std::string JapaneseLineBreaker::joinPhrases(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        appendJoined(out, text.substr(start, end - start));
        if (end == text.size()) break;
        out.push_back(text[end]);
        start = end + 1;
    }
    return out;
}

int JapaneseLineBreaker::wrap(PangoLayout* layout, const std::string& text, int width) {
    pango_layout_set_width(layout, width);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    if (!pango_layout_is_wrapped(layout)) return width;
    const std::string joined = joinPhrases(text);
    pango_layout_set_text(layout, joined.c_str(), static_cast<int>(joined.size()));
    const int lines = pango_layout_get_line_count(layout);
    const int splits = phraseSplits(layout);
    // The narrowest width that keeps the lines and the split phrases, to a pixel. The lines
    // cannot be narrower than their whole length shared out evenly: the search starts there, as
    // every try lays the text out again.
    int fits = width, tooNarrow = std::max(0, contentWidth(layout) / lines - PANGO_SCALE);
    while (fits - tooNarrow > PANGO_SCALE) {
        const int middle = tooNarrow + (fits - tooNarrow) / 2;
        pango_layout_set_width(layout, middle);
        if (pango_layout_get_line_count(layout) == lines && phraseSplits(layout) <= splits)
            fits = middle;
        else
            tooNarrow = middle;
    }
    pango_layout_set_width(layout, fits);
    return fits;
}

}  // namespace rt
