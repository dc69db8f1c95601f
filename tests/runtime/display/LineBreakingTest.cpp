// Where wrapping Japanese text may break (JapaneseLineBreaker) and how a text field lays it out:
// between phrases, with even lines, hand breaks kept, and the joiners neither shown nor reported.

#include <gtest/gtest.h>

#include <cairo.h>
#include <glib.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/LineBreaking.h"
#include "runtime/display/TextField.h"

using rt::JapaneseLineBreaker;
using rt::TextField;

namespace {

// The joined text with "|" where a line may break between two characters.
std::string breaks(const std::string& text) {
    const std::string joined = JapaneseLineBreaker::joinPhrases(text);
    const std::string joiner(JapaneseLineBreaker::JOINER);
    std::string out;
    bool joinedHere = true;
    for (size_t i = 0; i < joined.size();) {
        if (joined.compare(i, joiner.size(), joiner) == 0) {
            joinedHere = true;
            i += joiner.size();
            continue;
        }
        const unsigned char lead = joined[i];
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string c = joined.substr(i, length);
        // Pango breaks neither before a space or a zero-width space nor at a hand break.
        if (!joinedHere && c != "\n" && c != " " && c != "\u200B" && out.back() != '\n') out += "|";
        out += c;
        joinedHere = false;
        i += length;
    }
    return out;
}

TEST(JapaneseLineBreaker, BreaksOnlyBetweenPhrases) {
    struct Case {
        const char* why;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a katakana word stays whole", "お前もガチャにしてやろうか？", "お前も|ガチャ|にしてやろうか？"},
        {"two kanji words part; okurigana stays on", "珍しい商品入荷したよ。", "珍しい|商品|入荷したよ。"},
        {"a one-character prefix stays on its word", "どこまでも伸びる自撮り棒。", "どこまでも|伸びる|自撮り棒。"},
        {"a lone kanji stays on its compound", "商店街の角に昔からいる人。", "商店街の|角に|昔から|いる人。"},
        {"the last characters stay with their phrase", "なだらかな坂道ができる板。", "なだらかな|坂道が|できる板。"},
        {"the text's own hints replace the phrases", "ほこりを\u200Bかぶっていた剣。",
         "ほこりを\u200B|かぶっていた剣。"},
        {"hand breaks are kept, each line broken alone", "スマホの電池を満タンにする。\nこれでひと安心。",
         "スマホの|電池を|満タンに|する。\nこれで|ひと安心。"},
        {"a space stays a space", "CV:合成音声 げんた", "CV:|合成|音声 |げんた"},
        {"too short to break", "たわけ！", "たわけ！"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(breaks(c.text), c.expected) << c.why;
}

TEST(JapaneseLineBreaker, KeepsEveryCharacterAndAddsOnlyJoiners) {
    const std::string text = "いらっしゃい。\r\n今日も、くたびれた顔\u200Bしてるねえ。 \n\n";
    std::string joined = JapaneseLineBreaker::joinPhrases(text);
    for (size_t at; (at = joined.find(JapaneseLineBreaker::JOINER)) != std::string::npos;)
        joined.erase(at, JapaneseLineBreaker::JOINER.size());
    EXPECT_EQ(joined, text);
}

std::shared_ptr<TextField> wrappingField(double width, TextField::Align align = TextField::Align::Left) {
    auto field = std::make_shared<TextField>();
    field->setFontFamily("Klee One");
    field->setFontSize(20);
    field->setBoxSize(width, 200);
    field->setMultiline(true);
    field->setAlign(align);
    return field;
}

int characters(const std::string& s) { return static_cast<int>(g_utf8_strlen(s.c_str(), -1)); }

// Pango alone fills every line to the box and breaks inside words (「手の|ひら」 here); the
// field breaks between phrases and evens the lines out.
TEST(TextFieldWrap, WrapsBetweenPhrasesIntoEvenLines) {
    auto field = wrappingField(320);
    field->setText("スマホの電池を満タンにする、手のひらサイズの充電器。");
    EXPECT_EQ(field->lines(), (std::vector<std::string>{"スマホの電池を満タンにする、", "手のひらサイズの充電器。"}));
    EXPECT_EQ(field->text(), "スマホの電池を満タンにする、手のひらサイズの充電器。") << "joiners are not the field's text";
    // 30 characters in a box of 14, which Pango alone ends on 「か。」.
    field->setBoxSize(280, 200);
    field->setText("頭にのせると、どんな悪い子もちょっとだけいい子になる輪っか。");
    EXPECT_EQ(field->lines(), (std::vector<std::string>{"頭にのせると、どんな", "悪い子もちょっとだけ", "いい子になる輪っか。"}));
}

// A phrase longer than the line still breaks, between characters, and no wider than the box.
TEST(TextFieldWrap, BreaksAPhraseLongerThanTheLine) {
    auto field = wrappingField(100);
    field->setText("アイウエオカキクケコサシスセソ");
    const auto lines = field->lines();
    ASSERT_GE(lines.size(), 3u);
    std::string whole;
    for (const auto& l : lines) whole += l;
    EXPECT_EQ(whole, "アイウエオカキクケコサシスセソ");
    EXPECT_LE(field->textWidth(), 100);
}

// The pixels of the field drawn on white: the whole box.
std::vector<uint32_t> drawn(const TextField& field) {
    const int w = static_cast<int>(field.boxWidth()), h = static_cast<int>(field.boxHeight());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    field.drawContent(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                            y * cairo_image_surface_get_stride(surface));
        pixels.insert(pixels.end(), row, row + w);
    }
    cairo_surface_destroy(surface);
    return pixels;
}

bool inkIn(const std::vector<uint32_t>& pixels, int width, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * width + x] != 0xFFFFFFFF) return true;
    return false;
}

// Lines that all fit stay as written, however uneven.
TEST(TextFieldWrap, AHandBrokenTextKeepsItsLines) {
    for (TextField::Align align : {TextField::Align::Left, TextField::Align::Center, TextField::Align::Right}) {
        auto field = wrappingField(320, align);
        field->setText("いらっしゃい。\nここはね、思い出のガチャ屋だよ。");
        EXPECT_EQ(field->lines(), (std::vector<std::string>{"いらっしゃい。", "ここはね、思い出のガチャ屋だよ。"}));
    }
}

// The game's fonts draw no mark for a joiner and keep the characters around it in place.
TEST(TextFieldWrap, JoinersShowNothing) {
    for (const char* font : {"Klee One", "MotoyaLMaru"}) {
        auto plain = wrappingField(320), joined = wrappingField(320);
        for (auto* field : {plain.get(), joined.get()}) {
            field->setFontFamily(font);
            field->setMultiline(false);
        }
        plain->setText("手のひらサイズの充電器。");
        joined->setText(JapaneseLineBreaker::joinPhrases(plain->text()));
        ASSERT_NE(joined->text(), plain->text());
        EXPECT_EQ(drawn(*plain), drawn(*joined)) << font;
    }
}

// Balanced lines are narrower than the box; centred, they stay in the box's middle.
TEST(TextFieldWrap, BalancedLinesKeepTheirAlignmentInTheBox) {
    auto field = wrappingField(260, TextField::Align::Center);
    field->setText("お前もガチャにしてやろうか？");
    ASSERT_EQ(field->lines().size(), 2u);
    const auto pixels = drawn(*field);
    int left = 260, right = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 260; ++x)
            if (pixels[y * 260 + x] != 0xFFFFFFFF) left = std::min(left, x), right = std::max(right, x);
    EXPECT_NEAR((left + right) / 2.0, 130, 12) << "ink from " << left << " to " << right;
}

// The shown prefix counts the text's characters, not the joiners between them.
TEST(TextFieldWrap, AShownPrefixCountsTheTextsCharacters) {
    auto field = wrappingField(320);
    field->setText("スマホの電池を満タンにする、手のひらサイズの充電器。");
    const auto lines = field->lines();
    ASSERT_EQ(lines.size(), 2u);
    const int lineHeight = static_cast<int>(field->textHeight() / 2);
    field->setVisibleLength(characters(lines[0]));
    const auto firstOnly = drawn(*field);
    EXPECT_TRUE(inkIn(firstOnly, 320, 0, lineHeight));
    EXPECT_FALSE(inkIn(firstOnly, 320, lineHeight, 200)) << "the second line is still hidden";
    field->setVisibleLength(characters(lines[0]) + 1);
    EXPECT_TRUE(inkIn(drawn(*field), 320, lineHeight, 200)) << "the second line's first character shows";
}

}  // namespace
