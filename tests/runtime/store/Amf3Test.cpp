// AMF 3: hand-written bytes for every marker and reference table, what the legacy writer sent,
// round trips of every value type, and malformed input.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "StoreTestUtil.h"
#include "runtime/store/Amf3Reader.h"
#include "runtime/store/Amf3Writer.h"

using rt::Amf3Error;
using rt::Amf3Reader;
using rt::Amf3Writer;
using rt::Value;
using storetest::fromHex;

namespace {

Value decodeHex(std::string_view hex) { return Amf3Reader::decode(fromHex(hex)); }

// Fills indices 0 to n - 1 without a hole, so the result matches an array sent wholly in its dense
// part.
Value denseArray(std::vector<Value> items) {
    rt::SparseArray a;
    for (uint32_t i = 0; i < items.size(); ++i) a.set(i, items[i]);
    return Value(std::move(a));
}

Value anonymous(std::vector<std::pair<std::string, Value>> members) {
    return Value(rt::Object{"", std::move(members), 0});
}

// The first sealedCount members belong to the class, the rest are dynamic: {x, y} with 1 makes x
// sealed and y dynamic.
Value typed(std::string className, std::vector<std::pair<std::string, Value>> members,
            size_t sealedCount) {
    return Value(rt::Object{std::move(className), std::move(members), sealedCount});
}

// Hex of a string's UTF-8 bytes, for building sequences by hand.
std::string hexOf(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned char, since a UTF-8 byte from 80 up would be negative as a signed char and
    // index before the digits. The space after each byte lets pieces be joined directly.
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

// An inline string of up to 63 bytes: its length byte, then its bytes.
std::string str(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    // The low bit marks inline content and the length sits above it: "coin" gives 4 << 1 | 1 = 9,
    // so 09 63 6F 69 6E. At 63 bytes the header is 7F, the last that fits in one byte.
    const unsigned header = static_cast<unsigned>(text.size()) << 1 | 1;
    return std::string{digits[header >> 4], digits[header & 15], ' '} + hexOf(text);
}

// Reads `hex` and returns the error it must raise.
Amf3Error errorOf(std::string_view hex) {
    try {
        Amf3Reader::decode(fromHex(hex));
    } catch (const Amf3Error& e) {
        return e;
    }
    // Fails the test without ending it, so a table of cases runs on to its end.
    ADD_FAILURE() << "no error for " << hex;
    return Amf3Error(0, "none");
}

// Every type, nested, with repeated strings and classes.
Value everyType() {
    rt::SparseArray holes;
    // Index 0 is not set, so there is no dense part: 1, 54 and "name" all go out as keys.
    holes.set(1, Value(true));
    holes.set(54, Value(true));
    holes.set("name", Value("x"));
    rt::Dictionary dictionary;
    dictionary.entries = {{Value("k"), Value(1)}, {Value(2), Value(nullptr)}};
    return anonymous({
        {"undefined", Value()},
        {"null", Value(nullptr)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"int", Value(-123456)},
        {"real", Value(0.25)},
        {"text", Value("ムニャリ")},
        {"again", Value("ムニャリ")},
        {"xml", Value::xml("<a b=\"1\"/>")},
        {"xmlDocument", Value::xmlDocument("<doc/>")},
        {"date", Value::date(1.7e12)},
        {"holes", Value(holes)},
        {"point", typed("geom.Point", {{"x", Value(1)}, {"y", Value(2)}}, 2)},
        {"point2", typed("geom.Point", {{"x", Value(3)}, {"y", Value(4)}, {"tag", Value("t")}}, 2)},
        {"ints", Value(rt::IntVector{{1, -2, 3}, false})},
        {"uints", Value(rt::UintVector{{4000000000u}, true})},
        {"reals", Value(rt::RealVector{{0.5, -1e300}, false})},
        {"flags", Value::boolVector({true, false, true})},
        {"bytes", Value::byteArray({0, 1, 255})},
        {"dictionary", Value(dictionary)},
    });
}

}  // namespace

TEST(Amf3Reader, ReadsEveryMarkerFromHandWrittenBytes) {
    struct Case {
        const char* hex;
        Value expected;
    };
    rt::SparseArray associative;
    // In bytes: no dense items (01), the key "a" (03 61), the value 5 (04 05), then the empty key
    // (01) that ends the keys.
    associative.set("a", Value(5));
    rt::Dictionary dictionary;
    dictionary.entries = {{Value("k"), Value(1)}};
    // Integers carry 7 bits a byte while the top bit is set, and a fourth byte gives all 8: 81 00
    // is 1 << 7 | 0 = 128. The result is 29 bits wide and signed, so FF FF FF FF is 2^29 - 1, less
    // 2^29, which is -1, and C0 80 80 00 is 2^28 - 2^29 = -268435456. Lengths and counts use the
    // same form with the low bit as inline flag: 07 after 09 means 3 items.
    const Case cases[] = {
        {"00", Value()},
        {"01", Value(nullptr)},
        {"02", Value(false)},
        {"03", Value(true)},
        {"04 00", Value(0)},
        {"04 7F", Value(127)},
        {"04 81 00", Value(128)},
        {"04 FF FF 7F", Value(2097151)},
        {"04 BF FF FF FF", Value(268435455)},
        {"04 FF FF FF FF", Value(-1)},
        {"04 C0 80 80 00", Value(-268435456)},
        {"05 3F F0 00 00 00 00 00 00", Value(1.0)},
        {"05 C0 09 21 FB 54 44 2D 18", Value(-3.141592653589793)},
        {"06 01", Value("")},
        {"06 0B 68 65 6C 6C 6F", Value("hello")},
        {"06 05 C3 A9", Value("\xC3\xA9")},
        {"07 09 3C 61 2F 3E", Value::xmlDocument("<a/>")},
        {"08 01 40 8F 40 00 00 00 00 00", Value::date(1000)},
        {"09 07 01 03 02 01", denseArray({Value(true), Value(false), Value(nullptr)})},
        {"09 01 03 61 04 05 01", Value(associative)},
        {"0A 0B 01 03 61 04 01 01", anonymous({{"a", Value(1)}})},
        {"0A 13 03 50 03 78 04 05", typed("P", {{"x", Value(5)}}, 1)},
        {"0B 09 3C 61 2F 3E", Value::xml("<a/>")},
        {"0C 07 01 02 03", Value::byteArray({1, 2, 3})},
        {"0D 05 00 FF FF FF FF 00 00 00 02", Value(rt::IntVector{{-1, 2}, false})},
        {"0E 03 01 FF FF FF FF", Value(rt::UintVector{{4294967295u}, true})},
        {"0F 03 00 3F F8 00 00 00 00 00 00", Value(rt::RealVector{{1.5}, false})},
        {"10 05 00 0F 42 6F 6F 6C 65 61 6E 03 02", Value::boolVector({true, false})},
        {"11 03 00 06 03 6B 04 01", Value(dictionary)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeHex(c.hex), c.expected) << c.hex;

    EXPECT_TRUE(std::isnan(decodeHex("05 7F F8 00 00 00 00 00 00").asDouble()));
    EXPECT_EQ(decodeHex("06 0B 68 65 6C 6C 6F").type(), Value::Type::Text);
    EXPECT_EQ(decodeHex("07 09 3C 61 2F 3E").type(), Value::Type::XmlDocument);
    EXPECT_EQ(decodeHex("0B 09 3C 61 2F 3E").type(), Value::Type::Xml);
    // No entries, and the flag byte 01 after the count means weak keys.
    EXPECT_EQ(decodeHex("11 01 01").dictionary()->weakKeys, true);
}

TEST(Amf3Reader, ResolvesStringReferencesButNeverTheEmptyString) {
    // A clear low bit makes the number a reference: 00 is string #0, the "a" that 03 61 put in the
    // table.
    EXPECT_EQ(decodeHex("09 05 01 06 03 61 06 00"), denseArray({Value("a"), Value("a")}));
    // Keys, class names and values share one table: "a" is #0 wherever it first appears.
    EXPECT_EQ(decodeHex("09 05 01 0A 0B 01 03 61 04 01 01 06 00"),
              denseArray({anonymous({{"a", Value(1)}}), Value("a")}));
    // Neither the array's closing empty key nor the empty class name took a slot.
    EXPECT_NE(std::string(errorOf("09 05 01 06 01 06 00").what()).find("string reference #0"),
              std::string::npos);
}

TEST(Amf3Reader, ResolvesObjectReferencesForEveryTypeInTheObjectTable) {
    // [inline, reference #1]: the outer array is #0.
    const char* inlineValues[] = {
        "09 03 01 04 07",                    // array
        "0A 0B 01 03 61 04 01 01",           // object
        "08 01 40 8F 40 00 00 00 00 00",     // date
        "07 09 3C 61 2F 3E",                 // XML document
        "0B 09 3C 61 2F 3E",                 // XML
        "0C 03 2A",                          // byte array
        "0D 03 00 00 00 00 07",              // int vector
        "0E 03 00 00 00 00 07",              // uint vector
        "0F 03 00 3F F8 00 00 00 00 00 00",  // double vector
        "10 03 00 01 03",                    // object vector
        "11 03 00 04 01 04 02",              // dictionary
    };
    for (const char* item : inlineValues) {
        // A reference repeats the type marker and then gives index << 1, here 02 for #1. The outer
        // array took #0 when it began, before its items.
        const std::string marker(item, 2);
        Value v = decodeHex(std::string("09 05 01 ") + item + " " + marker + " 02");
        const rt::SparseArray& a = *v.array();
        ASSERT_EQ(a.elements.size(), 2u) << item;
        EXPECT_EQ(a.at(1), a.at(0)) << item;
        // Compared with the item read by itself too, or two equally wrong copies would pass.
        EXPECT_EQ(a.at(0), decodeHex(item)) << item;
    }
    // Strings are not in the object table: #1 here is the inner array, not "s".
    EXPECT_EQ(decodeHex("09 07 01 06 03 73 09 03 01 04 07 09 02"),
              denseArray({Value("s"), denseArray({Value(7)}), denseArray({Value(7)})}));
}

TEST(Amf3Reader, ResolvesTraitReferences) {
    // An object header holds, from the low bit up: inline object, inline traits, externalizable,
    // dynamic, and then the count of sealed members. 0B is thus dynamic with none sealed. With the
    // second bit clear the rest is a trait index: 01 means trait #0, 05 means 5 >> 2 = 1.
    EXPECT_EQ(decodeHex("09 05 01 0A 0B 01 03 61 04 01 01 0A 01 00 04 02 01"),
              denseArray({anonymous({{"a", Value(1)}}), anonymous({{"a", Value(2)}})}));
    EXPECT_EQ(decodeHex("09 05 01 0A 13 03 50 03 78 04 05 0A 01 04 06"),
              denseArray({typed("P", {{"x", Value(5)}}, 1), typed("P", {{"x", Value(6)}}, 1)}));
    // Trait #1 after #0: the second class.
    EXPECT_EQ(decodeHex("09 07 01 0A 13 03 50 03 78 04 05 0A 13 03 51 03 79 04 06 0A 05 04 07"),
              denseArray({typed("P", {{"x", Value(5)}}, 1), typed("Q", {{"y", Value(6)}}, 1),
                          typed("Q", {{"y", Value(7)}}, 1)}));
}

TEST(Amf3Reader, AcceptsWhatTheLegacyWriterSent) {
    // Whole numbers of a Number field as the integer marker, large ones as doubles.
    Value volume = decodeHex("04 01");
    EXPECT_EQ(volume.asDouble(0.5), 1.0);
    Value coins = decodeHex("05 41 CD CD 65 00 00 00 00");
    // 1000000000 is beyond the 29-bit range, so it arrives as a double, and asInt still gives the
    // whole number.
    EXPECT_EQ(coins.type(), Value::Type::Real);
    EXPECT_EQ(coins.asInt(-1), 1000000000);

    // The dense part ends at the first hole; later indices arrive as keys.
    Value tail = decodeHex("09 05 " + str("5") + "03 01 03 03");
    // Two dense items fill 0 and 1, the key "5" fills the sixth place, and the holes 2 to 4 read
    // as false.
    EXPECT_EQ(tail.asBoolSequence(), (std::vector<bool>{true, true, false, false, false, true}));
    // Index 0 never set: the whole array arrives associative, and reads as indices all the same.
    Value owned =
        decodeHex("09 01 " + str("54") + "03 " + str("3") + "03 " + str("x") + "04 01 01");
    // The keys "54" and "3" become indices, "x" does not, hence two elements. The length is the
    // highest index plus one, 55.
    EXPECT_EQ(owned.array()->elements.size(), 2u);
    EXPECT_EQ(owned.array()->length(), 55u);
    std::vector<bool> flags = owned.asBoolSequence();
    ASSERT_EQ(flags.size(), 55u);
    EXPECT_TRUE(flags[3]);
    EXPECT_TRUE(flags[54]);
    EXPECT_FALSE(flags[4]);
    EXPECT_EQ(owned["x"], Value(1));
    EXPECT_EQ(owned["54"], Value(true));

    // Booleans as an object vector of any element type, or as a plain array.
    const std::vector<bool> expected{true, false, true};
    EXPECT_EQ(decodeHex("10 07 00 0F 42 6F 6F 6C 65 61 6E 03 02 03").asBoolSequence(), expected);
    EXPECT_EQ(decodeHex("10 07 00 03 2A 03 02 03").asBoolSequence(), expected);
    EXPECT_EQ(decodeHex("10 07 00 01 03 02 03").asBoolSequence(), expected);
    EXPECT_EQ(decodeHex("09 07 01 03 02 03").asBoolSequence(), expected);

    // A typed object with sealed members and dynamic ones.
    Value typedObject = decodeHex("0A 1B 03 50 03 78 04 05 03 79 04 06 01");
    // 1B is inline, dynamic and one sealed member: the value of x comes straight after the names,
    // then y arrives as key and value, and the empty key ends the object.
    EXPECT_EQ(typedObject, typed("P", {{"x", Value(5)}, {"y", Value(6)}}, 1));
    EXPECT_EQ(typedObject.toString(), "[object P]");
}

// The file is the bare object: no header, the first byte is its marker.
TEST(Amf3Reader, ReadsALegacyRecordFieldByField) {
    // The coin value 87 68 is 7 << 7 | 104 = 1000. gachaArray has no dense items, only the keys 7
    // and 103, hence 104 entries when read as flags.
    const std::string hex =
        "0A 0B 01 " + str("coin") + "04 87 68 " + str("seVolume") + "04 01 " + str("bgmVolume") +
        "05 3F E0 00 00 00 00 00 00 " + str("quitDate") + "05 42 78 BC FE 56 80 00 00 " +
        str("gachaArray") + "09 01 " + str("7") + "03 " + str("103") + "03 01 " + str("eventFlag") +
        "10 07 00 " + str("Boolean") + "03 03 02 " + str("helpCount") +
        "0D 05 00 00 00 00 00 00 00 00 02 " + str("appVersion") + "06 " + str("1.0.2") + "01";
    Value record = decodeHex(hex);
    EXPECT_EQ(record["coin"].asInt(), 1000);
    EXPECT_EQ(record["seVolume"].asDouble(), 1.0);
    EXPECT_EQ(record["bgmVolume"].asDouble(), 0.5);
    EXPECT_EQ(record["quitDate"].asDouble(), 1.7e12);
    std::vector<bool> cards = record["gachaArray"].asBoolSequence();
    ASSERT_EQ(cards.size(), 104u);
    EXPECT_TRUE(cards[7] && cards[103] && !cards[8]);
    EXPECT_EQ(record["eventFlag"].asBoolSequence(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(record["helpCount"].asIntSequence(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(record["appVersion"].asString(), "1.0.2");
    EXPECT_EQ(record["missing"].asInt(-1), -1);
}

TEST(Amf3Reader, ReadsAnArrayCollectionAsTheArrayItWraps) {
    // 43 is 33 << 1 | 1, for the 33 letters of the class name, and 07 marks the class as
    // externalizable. What follows is one complete array, returned without a wrapper. Another
    // externalizable class, a.B, is refused in the next test.
    EXPECT_EQ(
        decodeHex("0A 07 43 " + hexOf("flex.messaging.io.ArrayCollection") + "09 03 01 04 01"),
        denseArray({Value(1)}));
}

TEST(Amf3Reader, RejectsMalformedInputNamingTheOffset) {
    struct Case {
        const char* hex;
        size_t offset;
        const char* says;
    };
    // Offsets count bytes from 0: an impossible count is reported at the marker of its value, a
    // cut integer at its own first byte. Counts are held against the bytes that are left: 0F 05
    // claims two doubles, 16 bytes, where 8 remain. 09 03 01 09 00 is an array that holds itself,
    // refused because #0 is not finished when the reference to it is read.
    const Case cases[] = {
        {"", 0, "ends inside a type marker"},
        {"12", 0, "unknown type marker 0x12"},
        {"04 FF FF", 1, "ends inside an integer"},
        {"05 3F F0", 1, "ends inside a double"},
        {"06 0B 68 65", 1, "ends inside a string"},
        {"06 BF FF FF FF", 1, "ends inside a string"},
        {"09 BF FF FF FF 01 01", 0, "claims 134217727 items"},
        {"0D BF FF FF FF 00 00 00 00 01", 0, "claims 134217727 items of at least 4 bytes"},
        {"0F 05 00 00 00 00 00 00 00 00 00", 0, "claims 2 items of at least 8 bytes"},
        {"10 BF FF FF FF 00 01 01", 0, "claims 134217727 items"},
        {"11 BF FF FF FF 00 01 01", 0, "claims 134217727 items"},
        {"0C BF FF FF FF 00", 0, "ends inside a byte array"},
        {"0A BF FF FF F3 01 06 00", 0, "claims 16777215 items"},
        {"01 01", 1, "1 bytes follow the end of the value"},
        {"06 06", 1, "string reference #3, but only 0 strings"},
        {"09 05 01 09 03 01 01 09 0A", 7, "object reference #5, but only 2 objects"},
        {"0A 09", 0, "trait reference #2, but only 0 traits"},
        {"09 03 01 09 00", 3, "object reference #0 to a value still being read"},
        {"0A 07 07 61 2E 42 01", 0, "externalizable class 'a.B'"},
    };
    for (const auto& c : cases) {
        Amf3Error e = errorOf(c.hex);
        EXPECT_EQ(e.offset(), c.offset) << c.hex << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
            << c.hex << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find("byte " + std::to_string(c.offset)), std::string::npos)
            << e.what();
    }
}

TEST(Amf3Reader, RejectsEveryTruncation) {
    const std::vector<uint8_t> whole = Amf3Writer::encode(everyType());
    // Each shorter prefix must fail with Amf3Error, from the empty one to the one lacking only the
    // last byte; another kind of exception would escape the catch and fail the test. No offset may
    // lie past the cut.
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        try {
            Amf3Reader::decode(cut);
            ADD_FAILURE() << "a cut at " << n << " of " << whole.size() << " bytes was accepted";
        } catch (const Amf3Error& e) {
            EXPECT_LE(e.offset(), n) << e.what();
        }
    }
}

TEST(Amf3Reader, LimitsNestingIncludingThroughReferences) {
    auto nested = [](int levels) {
        std::string hex;
        for (int i = 0; i < levels; ++i) hex += "09 03 01 ";
        return hex + "01";
    };
    EXPECT_NO_THROW(decodeHex(nested(Amf3Reader::kMaxDepth)));
    Amf3Error tooDeep = errorOf(nested(Amf3Reader::kMaxDepth + 1));
    // The first array over the limit comes after 64 levels of three bytes each, so it starts at
    // byte 192.
    EXPECT_EQ(tooDeep.offset(), 3u * Amf3Reader::kMaxDepth);
    EXPECT_NE(std::string(tooDeep.what()).find("nested deeper than 64"), std::string::npos);

    // Root [chain of 40, chain of k ending in a reference to the chain of 40 (object #1)]:
    // the copy sits 1 + k levels down and is 40 deep itself.
    auto viaReference = [&](int k) {
        std::string hex = "09 05 01 " + nested(40) + " ";
        for (int i = 0; i < k; ++i) hex += "09 03 01 ";
        return hex + "09 02";
    };
    // 1 + 23 + 40 = 64 is just allowed. With k = 24 it is 65, although no array written out in the
    // bytes lies that deep.
    EXPECT_NO_THROW(decodeHex(viaReference(23)));
    EXPECT_NE(std::string(errorOf(viaReference(24)).what()).find("nested deeper"),
              std::string::npos);
}

TEST(Amf3Reader, RefusesReferencesThatExpandExponentially) {
    // Element k is [#k, #k]: each doubles the one before; 40 of them stand for 2^40 values.
    std::string hex = "09 51 01 09 05 01 04 01 04 01 ";
    // Elements 1 to 40 are objects #1 to #40, as the root is #0. k << 1 is at most 78, so a
    // reference fits in one byte. The nesting is only 41 deep, within the depth limit, and the
    // input is 283 bytes, so a limit on the expanded size has to catch it.
    for (int k = 1; k < 40; ++k) {
        char ref[8];
        std::snprintf(ref, sizeof ref, "%02X", k << 1);
        hex += std::string("09 05 01 09 ") + ref + " 09 " + ref + " ";
    }
    Amf3Error e = errorOf(hex);
    EXPECT_NE(std::string(e.what()).find("expands to more than"), std::string::npos) << e.what();
}

TEST(Amf3Reader, KeepsTablesAcrossReadsOfOneStream) {
    const std::vector<uint8_t> bytes = fromHex("06 03 61 06 00");
    // The second value is a bare reference, so it can be resolved only if the reader keeps the
    // string table from the first read().
    Amf3Reader reader(bytes);
    EXPECT_EQ(reader.read(), Value("a"));
    EXPECT_EQ(reader.read(), Value("a"));
    EXPECT_TRUE(reader.atEnd());
}

TEST(Amf3Writer, UsesReferencesForRepeatedStringsAndTraits) {
    struct Case {
        Value value;
        const char* hex;
    };
    // Checked byte for byte; several are sequences the reader tests decode, so both sides agree on
    // one form. 268435456 is one past the largest integer and goes out as a double, and an empty
    // string is written inline.
    const Case cases[] = {
        {denseArray({Value("a"), Value("a")}), "09 05 01 06 03 61 06 00"},
        {denseArray({anonymous({{"a", Value(1)}}), anonymous({{"a", Value(2)}})}),
         "09 05 01 0A 0B 01 03 61 04 01 01 0A 01 00 04 02 01"},
        {denseArray({typed("P", {{"x", Value(5)}}, 1), typed("P", {{"x", Value(6)}}, 1)}),
         "09 05 01 0A 13 03 50 03 78 04 05 0A 01 04 06"},
        {typed("P", {{"x", Value(5)}, {"y", Value(6)}}, 1),
         "0A 1B 03 50 03 78 04 05 03 79 04 06 01"},
        {Value(""), "06 01"},
        {Value(268435455), "04 BF FF FF FF"},
        {Value(-268435456), "04 C0 80 80 00"},
        {Value(int64_t{268435456}), "05 41 B0 00 00 00 00 00 00"},
        {Value::date(1000), "08 01 40 8F 40 00 00 00 00 00"},
        {Value::boolVector({true, false}), "10 05 00 0F 42 6F 6F 6C 65 61 6E 03 02"},
    };
    for (const auto& c : cases) EXPECT_EQ(Amf3Writer::encode(c.value), fromHex(c.hex)) << c.hex;
}

TEST(Amf3Writer, SendsIndicesAfterTheFirstHoleAsKeys) {
    rt::SparseArray a;
    a.set(0, Value(true));
    a.set(2, Value(false));
    a.set("n", Value(1));
    // The hole at 1 ends the dense part after one item. The keys 2 and n come first, then the
    // empty key, and the dense value true (03) last.
    EXPECT_EQ(Amf3Writer::encode(Value(a)),
              fromHex("09 03 " + str("2") + "02 " + str("n") + "04 01 01 03"));
}

TEST(Amf3Writer, RejectsWhatAmf3CannotCarry) {
    // An empty key marks the end of the keys, so a member of that name would read back as the end
    // of its object; the writer must throw instead.
    EXPECT_THROW(Amf3Writer::encode(anonymous({{"", Value(1)}})), std::invalid_argument);
    rt::SparseArray a;
    a.named[""] = Value(1);
    EXPECT_THROW(Amf3Writer::encode(Value(a)), std::invalid_argument);
}

TEST(Amf3RoundTrip, EveryTypeReadsBackEqual) {
    rt::SparseArray holes;
    holes.set(3, Value("three"));
    // 4294967294 is 2^32 - 2, the highest index an array can have; coming after a hole, it travels
    // as a decimal key.
    holes.set(4294967294u, Value(1));
    holes.set(0, Value());
    rt::SparseArray named;
    named.set("key", Value(1.5));
    const Value values[] = {
        Value(),
        Value(nullptr),
        Value(true),
        Value(false),
        Value(0),
        Value(268435455),
        Value(-268435456),
        Value(0.5),
        Value(-1e300),
        Value(std::numeric_limits<double>::infinity()),
        Value(""),
        Value("ムニャリ"),
        Value::xml("<a/>"),
        Value::xmlDocument("<b/>"),
        Value::date(-1.5),
        Value(holes),
        Value(named),
        Value(rt::SparseArray{}),
        anonymous({}),
        typed("a.B", {{"s", Value(1)}}, 1),
        Value(rt::IntVector{{}, true}),
        Value(rt::IntVector{{INT32_MIN, INT32_MAX}, false}),
        Value(rt::UintVector{{0, UINT32_MAX}, false}),
        Value(rt::RealVector{{-0.0, 1e-300}, true}),
        Value(rt::ObjectVector{"a.B", {typed("a.B", {{"s", Value(2)}}, 1), Value(nullptr)}, true}),
        Value::byteArray({}),
        Value::byteArray({0, 0, 7}),
        Value(rt::Dictionary{{{anonymous({}), Value(1)}, {Value(1), Value(2)}}, true}),
        everyType(),
    };
    for (const Value& v : values) {
        const std::vector<uint8_t> bytes = Amf3Writer::encode(v);
        EXPECT_EQ(Amf3Reader::decode(bytes), v) << v.toString();
    }
}

TEST(Amf3RoundTrip, IntegersBeyond29BitsComeBackAsEqualReals) {
    // The first two lie one step outside the range -268435456 to 268435455. All three are exact as
    // doubles, which hold whole numbers up to 2^53, so asInt64 gets them back unchanged.
    for (int64_t i : {int64_t{268435456}, int64_t{-268435457}, int64_t{1} << 40}) {
        Value back = Amf3Reader::decode(Amf3Writer::encode(Value(i)));
        EXPECT_EQ(back.type(), Value::Type::Real);
        EXPECT_EQ(back.asInt64(), i);
    }
}

TEST(Amf3RoundTrip, KeepsTheBitsOfEveryDouble) {
    // Compared as bits, since NaN is unequal to itself and -0.0 equals 0.0. 5e-324 is the smallest
    // double above zero and would show any rounding to 0.
    for (double d : {std::numeric_limits<double>::quiet_NaN(), -0.0, 5e-324}) {
        Value back = Amf3Reader::decode(Amf3Writer::encode(Value(d)));
        EXPECT_EQ(std::bit_cast<uint64_t>(back.asDouble()), std::bit_cast<uint64_t>(d));
    }
}
