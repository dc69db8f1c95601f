// Every text the game ships, laid out in the field that shows it (font, size, width and height
// from the asset library). Texts written line by line keep exactly their lines, with room to
// spare; texts that wrap by themselves end on no short line and split none of the words that
// must stay whole. Every text fits its box.

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <glib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../../support/GameLibrary.h"
#include "Config.h"
#include "ImageText.h"
#include "runtime/display/TextField.h"
#include "wq/data/ItemData.h"
#include "wq/data/PersonData.h"
#include "wq/gacha/Title.h"
#include "wq/library/PeopleDetailLibrary.h"

namespace {

// Written demands exactly the lines that the text's own newlines make. Wrapped lets the field add
// breaks, which faultOfWrapped then judges.
enum class Lines { Written, Wrapped };

struct FieldTexts {
    const char* source;
    const char* symbol;
    Lines lines;
    // Called only when the test reaches the row, so building the table neither reads the story
    // file nor creates a symbol.
    std::function<std::vector<std::string>()> texts;
};

// Words a line must not split wherever they occur in a wrapped text.
const std::vector<std::string> WHOLE_WORDS = {"サポーター", "コロッケ", "かぶっていた", "おいしくない", "手のひら", "ガチャ",
                                              "商品",       "入荷したよ", "商店街",     "マンホール", "スプレー"};

// Counts code points, not bytes: "ガチャ" is 3 characters but 9 bytes in UTF-8.
int characters(const std::string& s) { return static_cast<int>(g_utf8_strlen(s.c_str(), static_cast<gssize>(s.size()))); }

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) out.push_back(line);
    // getline gives nothing after a final newline and nothing at all for an empty text, so the
    // last empty line is added by hand: "a\n" becomes {"a", ""} and "" becomes {""}.
    if (text.empty() || text.back() == '\n') out.push_back("");
    return out;
}

std::string joined(const std::vector<std::string>& lines, const char* between) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? between : "") + lines[i];
    return out;
}

// Counts matches that do not overlap, as the search goes on behind each one found. The word must
// not be empty: the search would then find the same place again and never end.
size_t occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

nlohmann::json stories() {
    std::ifstream in(std::string(MUNYARI_ASSET_DIR) + "/data/stories.json");
    return nlohmann::json::parse(in);
}

std::vector<std::string> storyLines() {
    std::vector<std::string> out;
    // Held in a variable because the loop walks references into it; at() on a temporary would
    // leave the loop with a destroyed value.
    const nlohmann::json file = stories();
    for (const auto& script : file.at("scripts"))
        for (const auto& entry : script.at("entries"))
            if (entry.contains("mes")) out.push_back(entry.at("mes").get<std::string>());
    return out;
}

// The member pointer picks which text of the card is collected. Cards count from 1 and are added
// in order, so "text 12" in a failure message is card 12.
std::vector<std::string> cardTexts(std::string ImageText::TextData::*field) {
    std::vector<std::string> out;
    for (int n = 1; n <= Config::NETA_NUM; ++n) out.push_back(ImageText::getTextData(n).*field);
    return out;
}

std::vector<std::string> itemDescriptions() {
    std::vector<std::string> out;
    for (int id = 1; id <= wq::ItemData::MAX; ++id) out.push_back(wq::ItemData::getItemData(id)->description);
    return out;
}

std::vector<std::string> personDescriptions() {
    std::vector<std::string> out;
    for (int id = 1; id <= wq::PersonData::MAX; ++id) out.push_back(wq::PeopleDetailLibrary::describe(wq::PersonData(id)));
    return out;
}

std::vector<std::string> bubbleLines() {
    std::vector<std::string> out = {wq::Title::MES_NEW_ITEM, std::string(Config::MES_MONEY), std::string(Config::MES_RAITEN),
                                    std::string(Config::MES_BUY)};
    // A string is built from a string_view only explicitly, which emplace_back does and push_back
    // would not.
    for (std::string_view line : Config::MES_RANDOM) out.emplace_back(line);
    return out;
}

// Yields the text that the symbol carries in the artwork. The function keeps the pointer and not a
// copy of the name, so the name must outlive it, as the literals in the table do.
std::function<std::vector<std::string>()> symbolsOwnText(const char* symbol) {
    return [symbol] { return std::vector<std::string>{testsupport::gameLibrary()->createAs<rt::TextField>(symbol)->text()}; };
}

const std::vector<FieldTexts>& fields() {
    static const std::vector<FieldTexts> table = {
        {"card titles", "DetailTitle", Lines::Written, [] { return cardTexts(&ImageText::TextData::title); }},
        {"card comments", "DetailComment", Lines::Written, [] { return cardTexts(&ImageText::TextData::mes); }},
        {"story lines", "StoryText", Lines::Written, storyLines},
        {"shop page caption", "ItemPageCaption", Lines::Written, symbolsOwnText("ItemPageCaption")},
        {"house poster", "HouseAdPosterLine", Lines::Written, symbolsOwnText("HouseAdPosterLine")},
        {"shopkeeper's bubble", "BabaMessageText", Lines::Wrapped, bubbleLines},
        {"item detail", "ItemDetailDescription", Lines::Wrapped, itemDescriptions},
        {"purchase popup", "PurchaseDescription", Lines::Wrapped, itemDescriptions},
        {"people library", "PeopleDetailDescription", Lines::Wrapped, personDescriptions},
    };
    return table;
}

// What is wrong with the text's lines in the field, or "".
std::string faultOfWrapped(const std::string& text, const std::vector<std::string>& shown) {
    std::ostringstream out;
    // A paragraph is the run of shown lines that together make one written line.
    size_t next = 0;
    // Takes shown lines until they are as long in bytes as the written paragraph, then compares:
    // "abcdef" shown as "abcd" and "ef" uses up two lines and matches. If the shown lines run out
    // early, the comparison fails and that is reported.
    for (const std::string& paragraph : split(text)) {
        std::string built;
        size_t first = next;
        while (next < shown.size() && built.size() < paragraph.size()) built += shown[next++];
        // Without this step the following paragraph would start on the blank line, count as two
        // lines, and be faulted when it is merely short.
        if (next == first) ++next;  // an empty paragraph is one empty line
        if (built != paragraph) return "the lines do not make up the text";
        // Only a paragraph that really wrapped can be at fault; one written with two characters on
        // a single line is fine. A wrapped one must end on at least three characters.
        if (next - first > 1 && characters(shown[next - 1]) < 3) out << "ends on a short line; ";
    }
    // Joining without a separator puts broken words together again. If "ガチ" ends one line and "ャ"
    // begins the next, the word occurs once in the whole but in neither line, and the counts
    // differ.
    const std::string whole = joined(shown, "");
    for (const std::string& word : WHOLE_WORDS) {
        size_t inLines = 0;
        for (const std::string& line : shown) inLines += occurrences(line, word);
        if (inLines != occurrences(whole, word)) out << "splits " << word << "; ";
    }
    return out.str();
}

TEST(ShippedTextLayout, EveryTextKeepsItsLinesOrWrapsWellInItsField) {
    const auto library = testsupport::gameLibrary();
    for (const FieldTexts& f : fields()) {
        SCOPED_TRACE(std::string(f.source) + " in " + f.symbol);
        auto field = library->createAs<rt::TextField>(f.symbol);
        ASSERT_TRUE(field && field->multiline());
        const std::vector<std::string> texts = f.texts();
        ASSERT_FALSE(texts.empty());
        for (size_t i = 0; i < texts.size(); ++i) {
            // One field serves all the texts of a row, so each is laid out with the same font,
            // size and box.
            field->setText(texts[i]);
            const std::vector<std::string> shown = field->lines();
            const std::string seen = "text " + std::to_string(i + 1) + " shows as\n  " + joined(shown, "\n  ");
            EXPECT_EQ(field->text(), texts[i]) << "the field reports its text as written";
            EXPECT_LE(field->textHeight(), field->boxHeight()) << seen;
            if (f.lines == Lines::Written) {
                EXPECT_EQ(shown, split(texts[i])) << seen;
            } else {
                // Comparing with "" rather than testing a flag makes a failure print which faults
                // were found.
                EXPECT_EQ(faultOfWrapped(texts[i], shown), "") << seen;
            }
        }
    }
}

}  // namespace
