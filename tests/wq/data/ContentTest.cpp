// Structure of the game's written content in assets/data: the card catalogue, the help items,
// the people with their voice lines, and the story scripts. The texts are free; their counts,
// numbering, shapes and lengths are what the catalogue classes and the screens rely on.
//
// Sections: reading the files · cards · items · people and credits · voice lines · stories.

#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// ---- reading the files ----------------------------------------------------------------------

json loadData(const std::string& name) {
    // The path starts with the compile-time asset directory. Both errors thrown below carry it,
    // because a bare stream or parse error would not tell which data file is at fault. GoogleTest
    // reports an exception that leaves a test body as a failure of that test.
    const std::string path = std::string(MUNYARI_ASSET_DIR) + "/data/" + name;
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be opened");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(path + ": not valid JSON: " + e.what());
    }
}

// The file is read on the first call and kept until the process ends, so the references handed out
// stay valid. If loading throws, the static stays uninitialised and the next call tries again, so
// each test that needs a broken file fails with its path and reason. at() also throws when the
// top-level key is missing. The accessors below work the same way.
const json& cards() { static const json j = loadData("cards.json"); return j.at("cards"); }
const json& items() { static const json j = loadData("items.json"); return j.at("items"); }
// People, voices and credits share one file, so people() and voices() go through this accessor and
// the file is parsed once.
const json& peopleFile() { static const json j = loadData("people.json"); return j; }
const json& people() { return peopleFile().at("people"); }
const json& voices() { return peopleFile().at("voices"); }
const json& scripts() { static const json j = loadData("stories.json"); return j.at("scripts"); }

// Lengths are counted in characters as the player sees them (code points), never in bytes.
std::u32string decode(const std::string& s) {
    // The lead byte tells how many continuation bytes follow, and each of those adds six bits. For
    // あ, the bytes E3 81 82 give extra = 2, and cp goes from 0x3 to 0xC1 to 0x3042. Malformed text
    // throws instead of being skipped, since a wrong count would make the length limits
    // meaningless.
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // -1 marks a byte that cannot start a character: a continuation byte (0x80 to 0xBF) or
        // anything from 0xF8 up.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The second test catches a sequence cut off by the end of the string, before the loop
        // below would read past it.
        if (extra < 0 || i + extra >= s.size())
            throw std::runtime_error("not UTF-8: \"" + s + "\"");
        // The mask drops the length bits of the lead byte: it is 0x1F, 0x0F or 0x07 for one, two
        // or three further bytes.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = s[i + k];
            if ((next & 0xC0) != 0x80) throw std::runtime_error("not UTF-8: \"" + s + "\"");
            cp = (cp << 6) | (next & 0x3F);
        }
        out += cp;
        i += extra + 1;
    }
    return out;
}

// A line break counts as one character here, so the limits in the tests include the breaks between
// lines.
size_t length(const std::string& s) { return decode(s).size(); }

// The result has at least one element: an empty string gives one empty line, and "a\n" gives "a"
// and "". A stray break at the end of a text therefore shows up as a blank line in the tests that
// check each line.
std::vector<std::string> textLines(const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(s.substr(start, nl - start));
    lines.push_back(s.substr(start));
    return lines;
}

// An empty string is blank too, because the loop finds nothing to object to. U+3000 is the
// full-width space of Japanese text and has to be listed separately from the ASCII one.
bool isBlank(const std::string& s) {
    for (char32_t c : decode(s))
        if (c != U' ' && c != U'\u3000' && c != U'\n' && c != U'\t') return false;
    return true;
}

// A sentence ends at a run of 。！？ (or their ASCII forms); text after the last one is a
// sentence of its own. Trailing white space and line breaks end nothing.
int sentences(const std::string& s) {
    auto isEnd = [](char32_t c) { return c == U'。' || c == U'！' || c == U'？' || c == U'!' || c == U'?'; };
    int count = 0;
    // True while there is text that no end mark has closed yet. Only the first mark of a run finds
    // it set, so "あ。い！？う" counts 1 at 。, 2 at ！, nothing at ？, and the open う makes 3. A text of
    // marks alone counts 0. A closing bracket after the last mark reopens it and adds a sentence.
    bool open = false;
    for (char32_t c : decode(s)) {
        if (isEnd(c)) {
            if (open) ++count;
            open = false;
        } else if (c != U'\n' && c != U' ' && c != U'\u3000') {
            open = true;
        }
    }
    return count + (open ? 1 : 0);
}

// Accepts hiragana, katakana up to the long-vowel mark U+30FC, and six punctuation marks. Spaces,
// line breaks, kanji, digits and ASCII punctuation are rejected.
bool isKana(char32_t c) {
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FC) || c == U'、' || c == U'。' ||
           c == U'！' || c == U'？' || c == U'…' || c == U'～';
}

// Comparing the whole key set makes a test fail on an unexpected or misspelt key as well as on a
// missing one; reading the known keys with at() would only notice the latter.
std::set<std::string> keysOf(const json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

// ---- cards ----------------------------------------------------------------------------------

const std::map<int, std::vector<int>> kCardsByRarity = {
    {1, {1, 3, 4, 6, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30, 33, 34, 35, 37, 41, 42,
         43, 44, 45, 46, 47, 49, 50, 55, 56, 58, 59, 61, 62, 63, 72, 73, 75, 76, 86, 87, 88, 89, 90, 91,
         92, 93, 94, 95, 97, 100, 101, 102}},
    {2, {5, 26, 36, 40, 48, 51, 52, 53, 57, 60, 64, 78, 79, 80, 81, 82, 83, 84, 85, 96, 98, 99}},
    {3, {2, 7, 8, 9, 10, 11, 13, 14, 31, 32, 38, 39, 71, 74, 77, 103}},
    {4, {27, 54, 65, 66, 67, 68, 69, 70}},
};

TEST(CardCatalogue, HoldsCardsOneToHundredThreeInOrderWithTheRarityOfTheirNumber) {
    // A fatal check, because the loop below and the rarity table both assume exactly this many
    // cards.
    ASSERT_EQ(cards().size(), 103u);
    // Turns the table round, from rarity to numbers into number to rarity. The size check that
    // follows matters because operator[] yields 0 for a number left out of the lists, and the card
    // would then be blamed for a gap in the table.
    std::map<int, int> rarityOf;
    for (const auto& [rare, numbers] : kCardsByRarity)
        for (int n : numbers) rarityOf[n] = rare;
    ASSERT_EQ(rarityOf.size(), 103u) << "the expected lists must cover every number once";
    for (size_t i = 0; i < cards().size(); ++i) {
        const json& card = cards()[i];
        // The position fixes the number: card 1 is element 0 and card 103 is element 102. A card
        // inserted in the middle shifts all that follow and fails them as well.
        const int number = static_cast<int>(i) + 1;
        EXPECT_EQ(card.at("number").get<int>(), number);
        EXPECT_EQ(keysOf(card), (std::set<std::string>{"number", "rare", "title", "mes"})) << "card " << number;
        EXPECT_EQ(card.at("rare").get<int>(), rarityOf[number]) << "card " << number;
    }
}

TEST(CardCatalogue, TitlesFitTheCardAndExactlyTwelveTakeTwoLines) {
    int twoLineTitles = 0;
    for (const json& card : cards()) {
        const std::string title = card.at("title");
        const auto lines = textLines(title);
        SCOPED_TRACE("card " + std::to_string(card.at("number").get<int>()) + ": " + title);
        // The limit covers the whole title with its break, so a two-line title has at most 29
        // characters besides the break.
        EXPECT_LE(length(title), 30u);
        EXPECT_LE(lines.size(), 2u);
        for (const auto& line : lines) EXPECT_FALSE(isBlank(line)) << "an empty title line";
        if (lines.size() == 2) ++twoLineTitles;
    }
    // An exact count, so adding or removing a break in any title that changes its number of lines
    // needs this figure changed as well.
    EXPECT_EQ(twoLineTitles, 12);
}

TEST(CardCatalogue, CommentsHaveOneToFourLinesOfFiveToSeventyEightCharacters) {
    for (const json& card : cards()) {
        const std::string mes = card.at("mes");
        const auto lines = textLines(mes);
        SCOPED_TRACE("card " + std::to_string(card.at("number").get<int>()) + ": " + mes);
        EXPECT_GE(length(mes), 5u);
        // The breaks count here too: a comment of four lines has at most 75 characters besides its
        // three breaks.
        EXPECT_LE(length(mes), 78u);
        EXPECT_GE(lines.size(), 1u);
        EXPECT_LE(lines.size(), 4u);
        for (const auto& line : lines) EXPECT_FALSE(isBlank(line)) << "an empty comment line";
    }
}

TEST(CardCatalogue, NoTwoCardsShareATitleOrAComment) {
    std::map<std::string, int> titles, comments;
    for (const json& card : cards()) {
        const int number = card.at("number");
        // emplace leaves an existing entry alone and returns it, so t->second is the first card
        // with that title and the message names both cards. The comparison is of exact text: two
        // titles that differ only in where the line breaks pass as different.
        const auto [t, newTitle] = titles.emplace(card.at("title"), number);
        EXPECT_TRUE(newTitle) << "card " << number << " repeats the title of card " << t->second;
        const auto [c, newComment] = comments.emplace(card.at("mes"), number);
        EXPECT_TRUE(newComment) << "card " << number << " repeats the comment of card " << c->second;
    }
}

// ---- items ----------------------------------------------------------------------------------

TEST(ItemCatalogue, MatchesTheTableOfPricesWeightsAndPersons) {
    // The expected values are written out as plain numbers so that the JSON is checked on its own,
    // without going through the classes that read it.
    struct Row { int id, price, rate, shopRate; std::vector<int> personID; };
    // personID by the persons' constants: SUMAHO 5, NIMOTU 3, HAGE 2, INU 4, HIGURASI 28,
    // KURUMAISU 8, IENASI 6, AKUMA 14, SELFI 21, MANHORU 11, BETYO 13, SATOSI 26, EGUZO 16,
    // NINJA 23, GAGOIL 18, SABER 30.
    const Row rows[] = {
        {1, 2500, 20, 100, {5}},   {2, 1500, 40, 100, {3}},   {3, 1000, 50, 100, {2}},
        {4, 2000, 20, 100, {4}},   {5, 23000, 10, 1, {28}},   {6, 3000, 20, 100, {8}},
        {7, 10000, 50, 10, {6}},   {8, 1996, 20, 10, {14, 21}}, {9, 3000, 30, 10, {11}},
        {10, 3000, 20, 10, {13}},  {11, 30000, 10, 1, {26}},  {12, 8000, 10, 1, {21}},
        {13, 3000, 30, 1, {11}},   {14, 20000, 10, 1, {16}},  {15, 5000, 20, 1, {14}},
        {16, 12606, 10, 1, {23}},  {17, 10000, 20, 1, {18}},  {18, 20000, 20, 1, {30}},
    };
    // Rows and items are compared by position, so the file must list the items in the order of the
    // table. The fatal check keeps the indexing below within both.
    ASSERT_EQ(items().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const json& item = items()[i];
        const Row& row = rows[i];
        SCOPED_TRACE("item " + std::to_string(row.id));
        EXPECT_EQ(keysOf(item), (std::set<std::string>{"id", "title", "description", "price", "consume",
                                                       "rate", "shopRate", "personID"}));
        EXPECT_EQ(item.at("id").get<int>(), row.id);
        EXPECT_EQ(item.at("price").get<int>(), row.price);
        EXPECT_EQ(item.at("rate").get<int>(), row.rate);
        EXPECT_EQ(item.at("shopRate").get<int>(), row.shopRate);
        // Compared as a list, so order counts: item 8 must hold 14 before 21.
        EXPECT_EQ(item.at("personID").get<std::vector<int>>(), row.personID);
        EXPECT_FALSE(item.at("consume").get<bool>());
    }
}

TEST(ItemCatalogue, EveryItemHasItsOwnNameAndADescriptionOfOneToThreeSentences) {
    std::set<std::string> names;
    for (const json& item : items()) {
        const std::string title = item.at("title"), description = item.at("description");
        SCOPED_TRACE("item " + std::to_string(item.at("id").get<int>()) + ": " + title);
        EXPECT_FALSE(isBlank(title));
        EXPECT_EQ(title.find('\n'), std::string::npos) << "a name is one line";
        // insert reports false in second when the title is already in the set.
        EXPECT_TRUE(names.insert(title).second) << "two items share a name";
        EXPECT_GE(sentences(description), 1) << description;
        EXPECT_LE(sentences(description), 3) << description;
    }
}

// ---- people and credits ---------------------------------------------------------------------

struct PersonRow {
    // Also the position in the file: person() looks up element id - 1.
    int id;
    // Compared with the record's own "constant" and, in the voice tests, with the "speaker" of
    // each voice this person plays.
    const char* constant;
    // type is the index of this person's element in the fields that hold one value per variant;
    // the other numbers are the values expected after that lookup.
    int type, coin, rate, itemID, frame, frame2;
    std::vector<int> voices;  // one of these plays; empty = silent
};

// Variants follow each other with type 0, 1, 2 and so on. Row 7 has type 1, so it expects element
// 1 of its lists: coin 3000, frame 9, frame2 11 and voice 35, where row 6 takes element 0 and
// expects 70, 9, 10 and 34.
const PersonRow kPeople[] = {
    {1, "HOTOKE", 0, 30, 100, -1, 30, 31, {}},
    {2, "HAGE", 0, 40, 80, 3, 1, 2, {31}},
    {3, "NIMOTU", 0, 50, 80, 2, 3, 4, {10, 11}},
    {4, "INU", 0, 60, 70, 4, 5, 6, {16, 17}},
    {5, "SUMAHO", 0, 70, 30, 1, 7, 8, {39, 40}},
    {6, "IENASI", 0, 70, 30, 7, 9, 10, {34}},
    {7, "IENASI_2", 1, 3000, 1, 7, 9, 11, {35}},
    {8, "KURUMAISU", 0, 100, 50, 6, 12, 13, {7, 8}},
    {9, "KURUMAISU_2", 1, 100, 50, 6, 12, 14, {21, 22}},
    {10, "KURUMAISU_3", 2, 100, 50, 6, 12, 49, {47, 48}},
    {11, "MANHORU", 0, 130, 5, 13, 15, 16, {36}},
    {12, "MANHORU_ATAMA", 0, 100, 5, 9, 16, 17, {30}},
    {13, "BETYO", 0, 150, 5, 10, 17, 18, {28}},
    {14, "AKUMA", 0, 500, 5, 15, 19, 20, {53}},
    {15, "AKUMA_2", 1, 500, 5, 15, 19, 48, {54}},
    {16, "EGUZO", 0, 2000, 4, 14, 21, 22, {13, 14}},
    {17, "EGUZO_2", 1, 2000, 4, 14, 50, 44, {4, 5, 6}},
    {18, "GAGOIL", 0, 1500, 15, 17, 23, 24, {9}},
    {19, "GAGOIL_2", 1, 1500, 15, 17, 51, 25, {15}},
    {20, "GAGOIL_3", 2, 1500, 15, 17, 23, 52, {49, 50}},
    {21, "SELFI", 0, 500, 10, 12, 26, 27, {25, 26}},
    {22, "SELFI_2", 1, 500, 10, 12, 26, 45, {2, 3}},
    {23, "NINJA", 0, 500, 10, 16, 28, 29, {18, 19, 20}},
    {24, "NINJA_2", 1, 500, 10, 16, 40, 38, {0, 1}},
    {25, "NINJA_3", 2, 500, 10, 16, 41, 47, {41, 42}},
    {26, "SATOSI", 0, 600, 10, 11, 32, 33, {23, 24}},
    {27, "SATOSI_2", 1, 600, 10, 11, 32, 46, {51, 52}},
    {28, "HIGURASI", 0, 10000, 1, 5, 34, 35, {32, 33}},
    {29, "AGO", 0, 500, 20, 8, 36, 37, {27}},
    {30, "SABER", 0, 1000, 10, 18, 42, 43, {45, 46}},
};

// The ids of people who are variants of one another, listed in the order of their type, so the
// place in a group equals the type in kPeople. 11 and 12 are not a group in spite of their
// constants: both have type 0 and their own entry.
const std::vector<std::vector<int>> kVariantGroups = {
    {6, 7}, {8, 9, 10}, {14, 15}, {16, 17}, {18, 19, 20}, {21, 22}, {23, 24, 25}, {26, 27}};

// An id found in no group comes back as a group of one, so callers can use the size as the number
// of variants and treat size 1 as standing alone.
std::vector<int> groupOf(int id) {
    for (const auto& group : kVariantGroups)
        for (int member : group)
            if (member == id) return group;
    return {id};
}

// Relies on the people being stored in id order starting at 1, which the first PeopleCatalogue
// test checks. at() throws for an id out of range; id 0 wraps to a huge index and throws too.
const json& person(int id) { return people().at(static_cast<size_t>(id - 1)); }

// A field that may be one value for the whole entry or a list indexed by `type`.
const json& atType(const json& field, int type) {
    // A plain value applies to every variant, whatever the type. A list shorter than the type
    // requires throws in at() instead of yielding a wrong element.
    return field.is_array() ? field.at(static_cast<size_t>(type)) : field;
}

TEST(PeopleCatalogue, RecordsMatchTheTableOfPayWeightsItemsFramesAndVoices) {
    ASSERT_EQ(people().size(), std::size(kPeople));
    for (const PersonRow& row : kPeople) {
        const json& p = person(row.id);
        SCOPED_TRACE(std::string("person ") + std::to_string(row.id) + " " + row.constant);
        EXPECT_EQ(p.at("id").get<int>(), row.id);
        EXPECT_EQ(p.at("constant").get<std::string>(), row.constant);
        EXPECT_EQ(p.at("type").get<int>(), row.type);
        // coin and rate may be a plain number or a list and so go through atType, while frame and
        // frame2 below are indexed directly, because they are lists even for a person without
        // variants.
        EXPECT_EQ(atType(p.at("coin"), row.type).get<int>(), row.coin);
        EXPECT_EQ(atType(p.at("rate"), row.type).get<int>(), row.rate);
        EXPECT_EQ(p.at("itemID").get<int>(), row.itemID);
        EXPECT_EQ(p.at("frame").at(row.type).get<int>(), row.frame);
        EXPECT_EQ(p.at("frame2").at(row.type).get<int>(), row.frame2);
        // A silent person must have no "voice" key at all, not an empty list. The continue is
        // needed because at("voice") below would throw for that record.
        if (row.voices.empty()) {
            EXPECT_FALSE(p.contains("voice"));
            continue;
        }
        // The outer list has one element per variant. That element is a bare number for one voice
        // and a list for several: person 2 has 31 at type 0, person 3 has [10, 11]. The json
        // comparison below makes [31] fail where 31 is meant.
        const json& voice = p.at("voice").at(row.type);
        if (row.voices.size() == 1) {
            EXPECT_EQ(voice, json(row.voices[0])) << "a single voice is a number";
        } else {
            EXPECT_EQ(voice.get<std::vector<int>>(), row.voices);
        }
    }
}

// Each id of a group builds the group's one entry, so every shared field must be the same list.
TEST(PeopleCatalogue, MembersOfAGroupShareOneEntryWithOneListElementPerVariant) {
    for (const auto& group : kVariantGroups) {
        // The first member serves as the reference; the others must equal it in whole fields, not
        // just in the element of their own type.
        const json& first = person(group.front());
        for (int id : group) {
            SCOPED_TRACE("person " + std::to_string(id));
            for (const char* field : {"coin", "rate", "frame", "frame2", "voice", "name", "description", "cv"})
                EXPECT_EQ(person(id).at(field), first.at(field)) << field;
        }
        // Only these four fields must have an element per variant; coin, rate, description and cv
        // may be one value for the group. size() of a JSON string is 1, so a plain name fails here
        // too, as the groups have two or three members.
        for (const char* field : {"frame", "frame2", "voice", "name"})
            EXPECT_EQ(first.at(field).size(), group.size()) << "person " << group.front() << " " << field;
    }
    // A person alone keeps a frame list of one element, since readers index it by type, but has a
    // plain number for coin.
    for (const PersonRow& row : kPeople)
        if (groupOf(row.id).size() == 1) {
            EXPECT_EQ(person(row.id).at("frame").size(), 1u) << "person " << row.id;
            EXPECT_FALSE(person(row.id).at("coin").is_array()) << "person " << row.id;
        }
}

TEST(PeopleCatalogue, NamesDescriptionsAndCreditsAreListsExactlyWhereTheEntryIsShared) {
    for (const PersonRow& row : kPeople) {
        const json& p = person(row.id);
        const size_t variants = groupOf(row.id).size();
        // 28 and 29 have no variants, yet their name and cv are lists of one element.
        const bool alone = variants == 1, single = row.id == 28 || row.id == 29;
        SCOPED_TRACE("person " + std::to_string(row.id));

        EXPECT_EQ(p.at("name").is_array(), !alone || single);
        if (p.at("name").is_array()) { EXPECT_EQ(p.at("name").size(), variants); }

        // Only this pair has a description for each variant; in the other groups one text serves
        // all members.
        const bool describedPerVariant = row.id == 26 || row.id == 27;
        EXPECT_EQ(p.at("description").is_array(), describedPerVariant);
        if (describedPerVariant) { EXPECT_EQ(p.at("description").size(), 2u); }

        // Person 9 belongs to a group of three, so cv is a list of 3. Persons 6 and 7 share one
        // plain credit although they are a group, person 28 has a list of 1, and person 2 a plain
        // string.
        const bool cvList = (!alone && row.id != 6 && row.id != 7) || single;
        EXPECT_EQ(p.at("cv").is_array(), cvList);
        if (cvList) { EXPECT_EQ(p.at("cv").size(), variants); }
    }
}

TEST(PeopleCatalogue, EveryVariantHasItsOwnNameAndADescriptionOfOneToThreeSentences) {
    std::set<std::string> names;
    for (const PersonRow& row : kPeople) {
        const json& p = person(row.id);
        // Taking the element of the person's own type is what lets names be unique although the
        // members of a group carry the same list. A shared description is simply checked again for
        // each member.
        const std::string name = atType(p.at("name"), row.type);
        const std::string description = atType(p.at("description"), row.type);
        SCOPED_TRACE("person " + std::to_string(row.id) + ": " + name);
        EXPECT_FALSE(isBlank(name));
        EXPECT_EQ(name.find('\n'), std::string::npos) << "a name is one line";
        EXPECT_TRUE(names.insert(name).second) << "two people share a name";
        EXPECT_GE(sentences(description), 1) << description;
        EXPECT_LE(sentences(description), 3) << description;
    }
}

TEST(PeopleCatalogue, EveryVoicedPersonIsCreditedToOneOfFiveSyntheticVoices) {
    const auto credits = peopleFile().at("credits").get<std::vector<std::string>>();
    // The set drops repeats, so its size of 5 proves the five credits differ. It then serves for
    // the lookup of each person's cv.
    const std::set<std::string> distinct(credits.begin(), credits.end());
    ASSERT_EQ(credits.size(), 5u);
    ASSERT_EQ(distinct.size(), 5u);
    for (const auto& credit : credits) EXPECT_FALSE(isBlank(credit));
    for (const PersonRow& row : kPeople) {
        // at("cv") throws when the key is missing, so the silent person needs the key as well,
        // unlike "voice".
        const std::string cv = atType(person(row.id).at("cv"), row.type);
        if (row.voices.empty()) {
            EXPECT_EQ(cv, "") << "a silent person has no credit";
        } else {
            EXPECT_TRUE(distinct.count(cv)) << "person " << row.id << ": \"" << cv << "\" is not a credit";
        }
    }
}

// ---- voice lines ----------------------------------------------------------------------------

constexpr int kVoiceCount = 57;
// These two voices are played by lines of scripts 20 and 21 and appear in no row of kPeople.
constexpr int kStoryVoices[] = {55, 56};

TEST(VoiceLines, EveryVoiceNumberSaysALineInKanaOnly) {
    // Fatal, because the loop indexes by voice number. Numbers run from 0 to 56 without gaps, and
    // a number that nobody plays still needs its entry and its kana.
    ASSERT_EQ(voices().size(), static_cast<size_t>(kVoiceCount));
    for (int n = 0; n < kVoiceCount; ++n) {
        const json& voice = voices()[n];
        const std::string kana = voice.at("kana");
        SCOPED_TRACE("voice " + std::to_string(n) + ": " + kana);
        EXPECT_EQ(voice.at("voice").get<int>(), n);
        // Needed separately, since the character loop passes an empty string without checking
        // anything.
        EXPECT_FALSE(kana.empty());
        for (char32_t c : decode(kana)) EXPECT_TRUE(isKana(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

// The speaker is what the sound tool pitches the babble by, so it must be the person who plays it.
TEST(VoiceLines, EachVoiceIsCreditedToThePersonWhoPlaysIt) {
    // Built from the voices in kPeople, then completed with the story voices. A number claimed by
    // two rows is reported, as the file has room for only one speaker.
    std::map<int, std::string> owner;
    for (const PersonRow& row : kPeople)
        for (int v : row.voices) {
            EXPECT_FALSE(owner.count(v)) << "voice " << v << " belongs to two people";
            owner[v] = row.constant;
        }
    for (int v : kStoryVoices) owner[v] = "baba";
    // A voice without an owner must have an empty speaker. count() is asked before owner[n],
    // because operator[] would insert the missing number and make the check of unused voices below
    // fail.
    for (int n = 0; n < kVoiceCount; ++n)
        EXPECT_EQ(voices()[n].at("speaker").get<std::string>(), owner.count(n) ? owner[n] : "") << "voice " << n;
    for (int unused : {12, 29, 37, 38, 43, 44}) EXPECT_FALSE(owner.count(unused)) << unused;
}

// ---- stories --------------------------------------------------------------------------------

// One script's entries in a compact form, branch by branch: "S3:5" is line 3 spoken by the
// shopkeeper with eye frame 5; "+death", "+v55" (voice), "=stage", "=select", "=end" and
// "=end+review" mark the other keys.
struct ScriptShape { int script; const char* common; const char* choice1; const char* choice2; };

// Only scripts 20 and 21 branch: they end their common part with a selection, and each choice then
// has its own end. Both branches continue from the same line number, so a line is identified by
// its number together with its choice. An entry marked with "=" carries no spoken text; the others
// do.
const ScriptShape kScripts[] = {
    {0, "1 2 3 4 5 6 7=stage 8 S9 10 11 S12 S13 14 15=end", "", ""},
    {1, "S1 2 S3 4 5=end", "", ""},
    {2, "S1 2 S3 4 S5 6=end", "", ""},
    {3, "S1 2 S3 4 5=end", "", ""},
    {4, "S1:6 2 S3:4 S4:4 5 6=end", "", ""},
    {5, "S1 2 S3 S4 5 6=end", "", ""},
    {6, "S1:3 S2:3 S3:3 S4:3 5 S6 7 S8 9 10=end", "", ""},
    {7, "S1 2 S3 4 S5 6 7 S8 9=end", "", ""},
    {8, "S1:2 2 S3 4 S5 S6 7 8=end", "", ""},
    {9, "S1 2 S3 4 S5 6 S7 8 S9 10 S11 12 S13 14=end", "", ""},
    {10, "1 S2 3 4=end", "", ""},
    {11, "1 S2 3 S4 5 S6 7 8=end", "", ""},
    {12, "S1 2 S3 4 5=end", "", ""},
    {13, "S1 2 S3 4=end", "", ""},
    {14, "S1:3 2 S3:3 4 S5:3 6 7=end", "", ""},
    {15, "S1:3 2 S3:3 4 5=end", "", ""},
    {16, "S1:5 2 S3:5 4 S5:3 6 7=end", "", ""},
    {17, "S1 2 3=end", "", ""},
    {18, "S1 2 S3 4=end", "", ""},
    {19, "S1 2 S3 4 S5 S6 7 S8 9 S10 S11 12 S13 S14 15+death 16 17=end", "", ""},
    {20, "S1:5 2 S3:5 4 5=select", "6 S7:2+v55 8=end+review", "6 S7 8=end"},
    {21, "S1:5 2 S3 S4 5 6=select", "7 S8:2+v56 9=end+review", "7 S8 9=end"},
};

struct ExpectedEntry {
    // -1 means that the key is absent. 0 could not serve for that, as voice 0 exists. For choice,
    // 0 is the common part.
    int line = 0, choice = 0, eye = -1, voice = -1;
    std::string kind = "mes";  // mes, stage, select or end
    bool talk = false, death = false, review = false;
};

// Moves i past the digits, so that parseToken goes on reading where the number ended.
int readNumber(const std::string& s, size_t& i) {
    const size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == start) throw std::invalid_argument("a number is missing in \"" + s + "\"");
    return std::stoi(s.substr(start, i - start));
}

ExpectedEntry parseToken(const std::string& token, int choice) {
    ExpectedEntry e;
    e.choice = choice;
    size_t i = 0;
    if (token[i] == 'S') { e.talk = true; ++i; }
    e.line = readNumber(token, i);
    while (i < token.size()) {
        if (token.compare(i, 1, ":") == 0) { ++i; e.eye = readNumber(token, i); }
        else if (token.compare(i, 6, "+death") == 0) { e.death = true; i += 6; }
        else if (token.compare(i, 7, "+review") == 0) { e.review = true; i += 7; }
        else if (token.compare(i, 2, "+v") == 0) { i += 2; e.voice = readNumber(token, i); }
        else if (token[i] == '=') {
            // The kind ends at the next "+" or at the end of the token: "8=end+review" yields kind
            // "end", and the loop then picks up "+review".
            const size_t end = token.find('+', i);
            e.kind = token.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? token.size() : end;
        } else throw std::invalid_argument("cannot read \"" + token + "\"");
    }
    return e;
}

std::vector<ExpectedEntry> expectedEntries(const ScriptShape& shape) {
    std::vector<ExpectedEntry> entries;
    const char* parts[] = {shape.common, shape.choice1, shape.choice2};
    // The index of the part is the choice number given to its entries; an empty part adds none.
    for (int choice = 0; choice < 3; ++choice) {
        const std::string part = parts[choice];
        for (size_t start = 0; start < part.size();) {
            // Tokens are separated by exactly one space. Two in a row would give an empty token,
            // for which readNumber throws.
            size_t space = part.find(' ', start);
            if (space == std::string::npos) space = part.size();
            entries.push_back(parseToken(part.substr(start, space - start), choice));
            start = space + 1;
        }
    }
    return entries;
}

// Lists precisely the keys an entry may have. For "8=end+review" in the first choice these are
// line, choice, scene and review, with no mes.
std::set<std::string> expectedKeys(const ExpectedEntry& e) {
    std::set<std::string> keys{"line"};
    if (e.choice) keys.insert("choice");
    if (e.kind == "mes") keys.insert("mes");
    if (e.kind == "stage") keys.insert("stage");
    if (e.kind == "select") keys.insert({"select", "mes1", "mes2"});
    if (e.kind == "end") keys.insert("scene");
    if (e.talk) keys.insert("talk");
    if (e.eye >= 0) keys.insert("eye");
    if (e.death) keys.insert("death");
    if (e.review) keys.insert("review");
    if (e.voice >= 0) keys.insert("voice");
    return keys;
}

TEST(StoryScripts, EveryEntryHasExactlyTheKeysAndValuesOfItsPlaceInTheScript) {
    ASSERT_EQ(scripts().size(), std::size(kScripts));
    for (const ScriptShape& shape : kScripts) {
        // Scripts are found by position, and the check below makes sure that the position is the
        // script's own number.
        const json& script = scripts().at(static_cast<size_t>(shape.script));
        ASSERT_EQ(script.at("script").get<int>(), shape.script);
        const json& entries = script.at("entries");
        const auto expected = expectedEntries(shape);
        ASSERT_EQ(entries.size(), expected.size()) << "script " << shape.script;
        for (size_t i = 0; i < expected.size(); ++i) {
            const ExpectedEntry& e = expected[i];
            const json& entry = entries[i];
            SCOPED_TRACE("script " + std::to_string(shape.script) + " line " + std::to_string(e.line) +
                         (e.choice ? " choice " + std::to_string(e.choice) : ""));
            EXPECT_EQ(keysOf(entry), expectedKeys(e));
            EXPECT_EQ(entry.at("line").get<int>(), e.line);
            if (e.choice) { EXPECT_EQ(entry.at("choice").get<int>(), e.choice); }
            if (e.talk) { EXPECT_EQ(entry.at("talk").get<std::string>(), "baba"); }
            // value() with a default that can never be expected turns a missing key into an
            // ordinary mismatch. The key check above is not fatal, so the test does get here with
            // a key missing.
            if (e.eye >= 0) { EXPECT_EQ(entry.value("eye", -1), e.eye); }
            if (e.voice >= 0) { EXPECT_EQ(entry.value("voice", -1), e.voice); }
            if (e.death) { EXPECT_EQ(entry.value("death", false), true); }
            if (e.review) { EXPECT_EQ(entry.value("review", false), true); }
            if (e.kind == "stage") { EXPECT_TRUE(entry.at("stage").is_number()); }
            if (e.kind == "select") { EXPECT_EQ(entry.value("select", false), true); }
            if (e.kind == "end") { EXPECT_EQ(entry.value("scene", ""), "title"); }
        }
    }
}

TEST(StoryScripts, TheTwentyTwoScriptsSpeakHundredFortyFourLines) {
    // contains() adds 1 for each entry with text. The lines of both choices count, so the total is
    // higher than what one play through shows.
    size_t lines = 0;
    for (const json& script : scripts())
        for (const json& entry : script.at("entries")) lines += entry.contains("mes");
    EXPECT_EQ(lines, 144u);
}

TEST(StoryScripts, LinesFitTheTextBoxAndChoiceLabelsAreNotEmpty) {
    for (const json& script : scripts())
        for (const json& entry : script.at("entries")) {
            SCOPED_TRACE("script " + std::to_string(script.at("script").get<int>()) + " line " +
                         std::to_string(entry.at("line").get<int>()));
            if (entry.contains("mes")) {
                const std::string mes = entry.at("mes");
                // Characters here include the line breaks, so a text of five lines has at most 69
                // besides them.
                EXPECT_LE(length(mes), 73u) << mes;
                EXPECT_LE(textLines(mes).size(), 5u) << mes;
                for (const auto& line : textLines(mes)) EXPECT_FALSE(isBlank(line)) << mes;
            }
            for (const char* label : {"mes1", "mes2"})
                if (entry.contains(label)) { EXPECT_FALSE(isBlank(entry.at(label))) << label; }
        }
}

TEST(StoryScripts, BothReviewRequestsOfferTheSameTwoChoices) {
    // Returns a copy of the script's selection entry, or a null value if there is none; at() on
    // that null then throws and fails the test.
    auto selectOf = [](int script) {
        for (const json& entry : scripts().at(script).at("entries"))
            if (entry.contains("select")) return entry;
        return json();
    };
    const json a = selectOf(20), b = selectOf(21);
    EXPECT_EQ(a.at("mes1"), b.at("mes1"));
    EXPECT_EQ(a.at("mes2"), b.at("mes2"));
    EXPECT_NE(a.at("mes1"), a.at("mes2"));
}

// The babble of voices 55 and 56 is made from their kana, so the line shown with each must read
// the same.
TEST(StoryScripts, AStoryLineWithAVoiceShowsWhatTheVoiceSays) {
    std::set<int> heard;
    for (const json& script : scripts())
        for (const json& entry : script.at("entries")) {
            if (!entry.contains("voice")) continue;
            const int voice = entry.at("voice");
            std::string shown = entry.at("mes");
            // The shown text may be broken into lines to fit its box, while the kana can hold no
            // break because isKana rejects it. Breaks are thus the only difference allowed.
            std::erase(shown, '\n');
            EXPECT_EQ(shown, voices().at(static_cast<size_t>(voice)).at("kana").get<std::string>()) << "voice " << voice;
            heard.insert(voice);
        }
    // Both story voices must have turned up and no other, which keeps kStoryVoices in step with
    // the scripts.
    EXPECT_EQ(heard, (std::set<int>{std::begin(kStoryVoices), std::end(kStoryVoices)}));
}

}  // namespace
