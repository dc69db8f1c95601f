// The store's values: lenient readers, sequence views, the debug listing's text form, and
// copies that share until written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "runtime/store/Value.h"

using rt::Value;

namespace {

// Builds an array value from index and value pairs. An index that is not listed stays a hole, so
// {1, 3} gives length 4 with nothing at 0 and 2.
Value sparse(std::vector<std::pair<uint32_t, Value>> elements) {
    rt::SparseArray a;
    for (auto& [i, v] : elements) a.set(i, v);
    return Value(std::move(a));
}

}  // namespace

// Each reader is given a fallback that the inputs do not contain (-7 for numbers, "-" for texts),
// so a fallback can be told from a value that was read. For asBool the fallback is true, so the
// row holding false is the one where a stored value shows.
TEST(Value, ReadersFallBackWhenTheTypeIsWrong) {
    struct Case {
        Value value;
        int32_t asInt;
        double asDouble;
        bool asBool;
        std::string asString;
        const char* why;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The int limit is 2147483647: 3e9 lies above it and asInt falls back, while asDouble still
    // returns it. 1 << 40 is a power of two and exact as a double, so it can be compared for
    // equality.
    const Case cases[] = {
        {Value(), -7, -7, true, "-", "undefined reads as every fallback"},
        {Value(nullptr), -7, -7, true, "-", "null too"},
        {Value("12"), -7, -7, true, "12", "a text where a number belongs is no number"},
        {Value(12), 12, 12, true, "-", "an integer is a number"},
        {Value(12.0), 12, 12, true, "-", "a whole real is an integer"},
        {Value(-2.9), -2, -2.9, true, "-", "a real truncates towards zero"},
        {Value(3e9), -7, 3e9, true, "-", "a real beyond 32 bits is no int"},
        {Value(int64_t{1} << 40), -7, 1099511627776.0, true, "-", "nor a wide integer"},
        {Value(nan), -7, nan, true, "-", "NaN is no int"},
        {Value(false), -7, -7, false, "-", "a boolean is no number"},
        {Value::xml("<a/>"), -7, -7, true, "<a/>", "XML reads as text"},
        {Value::date(5), -7, -7, true, "-", "a date is no number"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt(-7), c.asInt) << c.why;
        // NaN is unequal to itself, so EXPECT_EQ would fail on the right answer; this row is
        // tested with isnan instead.
        if (std::isnan(c.asDouble))
            EXPECT_TRUE(std::isnan(c.value.asDouble(-7))) << c.why;
        else
            EXPECT_EQ(c.value.asDouble(-7), c.asDouble) << c.why;
        EXPECT_EQ(c.value.asBool(true), c.asBool) << c.why;
        EXPECT_EQ(c.value.asString("-"), c.asString) << c.why;
    }
    // The wide integer and the date that asInt turned down above are still stored whole, and come
    // back through the readers meant for them.
    EXPECT_EQ(Value(int64_t{1} << 40).asInt64(), int64_t{1} << 40);
    EXPECT_EQ(Value::date(5).asDateMs(), 5);
}

// A view converts element by element and keeps positions: an element of the wrong type becomes 0
// or false instead of being dropped. Numbers do not count as booleans, so {0, 3, -1} reads as
// three times false, and true does not count as the int 1.
TEST(Value, SequenceViewsReadEveryKindOfSequence) {
    struct Case {
        Value value;
        std::vector<int32_t> ints;
        std::vector<bool> bools;
        const char* why;
    };
    // Reals truncate towards zero, so 1.9 gives 1 and -0.5 gives 0. The uint 4294967295 gives 0
    // and does not wrap to -1. The sparse row has its highest index at 3, hence four elements.
    const Case cases[] = {
        {Value(rt::IntVector{{0, 3, -1}, false}), {0, 3, -1}, {false, false, false}, "int vector"},
        {Value(rt::UintVector{{7, 4294967295u}, false}),
         {7, 0},
         {false, false},
         "a uint beyond int range reads as 0"},
        {Value(rt::RealVector{{1.9, -0.5}, false}), {1, 0}, {false, false}, "real vector"},
        {Value::boolVector({true, false}), {0, 0}, {true, false}, "boolean vector"},
        {sparse({{1, Value(true)}, {3, Value(4)}}),
         {0, 0, 0, 4},
         {false, true, false, false},
         "missing elements read as 0 and false"},
        {Value(rt::ObjectVector{"*", {Value(2), Value("x"), Value(true)}, false}),
         {2, 0, 0},
         {false, false, true},
         "mixed object vector"},
        {Value("1,2"), {}, {}, "a text is no sequence"},
        {Value(rt::SparseArray{}), {}, {}, "an empty array"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asIntSequence(), c.ints) << c.why;
        EXPECT_EQ(c.value.asBoolSequence(), c.bools) << c.why;
    }
}

TEST(Value, SequenceViewsOfAFarIndexStopAtTheLimit) {
    // Length is the highest index plus one, here 4000000001, although two elements are stored. A
    // view has to fill the holes, so without the limit this small array would expand to four
    // billion entries.
    Value far = sparse({{0, Value(true)}, {4000000000u, Value(true)}});
    EXPECT_EQ(far.array()->length(), 4000000001u);
    std::vector<bool> flags = far.asBoolSequence();
    EXPECT_EQ(flags.size(), Value::kSequenceViewLimit);
    EXPECT_TRUE(flags[0]);
}

TEST(Value, PrintsTheDefaultTextFormOfADebugListing) {
    struct Case {
        Value value;
        const char* text;
    };
    // An array inside an array prints without brackets, so [[1, 2], 3] comes out as "1,2,3", the
    // same text as a flat array.
    rt::SparseArray nested;
    nested.set(0, sparse({{0, Value(1)}, {1, Value(2)}}));
    nested.set(1, Value(3));
    // Numbers print with the fewest digits that read back as the same double, which is why 0.1 +
    // 0.2 shows 17 of them. The row pairs around 1e21 and 1e-7 pin where plain digits change to an
    // exponent, and negative zero loses its sign. Undefined and null print as words alone but as
    // nothing inside an array, like holes: null, undefined, 0 gives ",,0". An object's class name
    // is cut to the part after the last dot.
    const Case cases[] = {
        {Value(), "undefined"},
        {Value(nullptr), "null"},
        {Value(true), "true"},
        {Value(-42), "-42"},
        {Value(1.0), "1"},
        {Value(0.5), "0.5"},
        {Value(-1.25), "-1.25"},
        {Value(0.1 + 0.2), "0.30000000000000004"},
        {Value(1e21), "1e+21"},
        {Value(123456789012345680000.0), "123456789012345680000"},
        {Value(1.5e300), "1.5e+300"},
        {Value(0.000001), "0.000001"},
        {Value(1e-7), "1e-7"},
        {Value(2.5e-10), "2.5e-10"},
        {Value(-0.0), "0"},
        {Value(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {Value(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {Value("ムニャリ"), "ムニャリ"},
        {sparse({{1, Value(true)}, {3, Value(true)}}), ",true,,true"},
        {sparse({{0, Value(nullptr)}, {1, Value()}, {2, Value(0)}}), ",,0"},
        {Value(nested), "1,2,3"},
        {Value(rt::IntVector{{1, 2, 3}, false}), "1,2,3"},
        {Value(rt::UintVector{{4294967295u}, false}), "4294967295"},
        {Value(rt::RealVector{{0.5, 2}, false}), "0.5,2"},
        {Value::boolVector({true, false}), "true,false"},
        {Value(rt::Object{}), "[object Object]"},
        {Value(rt::Object{"com.example.Card", {}, 0}), "[object Card]"},
        {Value::date(0), "1970-01-01T00:00:00.000Z"},
        {Value::date(1700000000123), "2023-11-14T22:13:20.123Z"},
        {Value::byteArray({1, 2}), "[ByteArray 2 bytes]"},
        {Value(rt::Dictionary{}), "[object Dictionary]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toString(), c.text);
}

TEST(Value, CopiesShareUntilOneIsWritten) {
    Value original = sparse({{0, Value(1)}});
    Value copy = original;
    // Equal pointers show that both values use one array. The comparison goes through
    // std::as_const because access to a non-const value may be the start of a write, which would
    // end the sharing under test.
    EXPECT_EQ(std::as_const(copy).array(), std::as_const(original).array());
    // Setting index 5 grows the copy to length 6; the original must stay at 1.
    copy.array()->set(5, Value(true));
    EXPECT_EQ(original.array()->length(), 1u);
    EXPECT_EQ(copy.array()->length(), 6u);

    // A move must leave undefined behind, not merely some valid state, so reading the source
    // afterwards is deliberate here.
    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isUndefined());  // NOLINT: the moved-from state is part of the contract
    EXPECT_EQ(copy.toString(), "undefined");
    EXPECT_EQ(moved.array()->length(), 6u);
}

TEST(SparseArray, TakesKeysThatSpellAnIndexAsThatIndex) {
    struct Case {
        const char* key;
        bool isIndex;
    };
    // A key is an index only in its plain decimal spelling, so a leading zero, a sign, a fraction
    // or an exponent makes it a name. The largest index is 4294967294, because length is one more
    // and has to fit 32 bits. The eleven-digit key checks that a number too large is not wrapped
    // into range.
    const Case cases[] = {
        {"0", true},    {"54", true},           {"4294967294", true}, {"4294967295", false},
        {"054", false}, {"-1", false},          {"1.0", false},       {"", false},
        {"1e3", false}, {"99999999999", false},
    };
    for (const auto& c : cases) {
        rt::SparseArray a;
        // The key must land in exactly one of the two stores, and a lookup by the same text must
        // find it in either.
        a.set(std::string_view(c.key), Value(true));
        EXPECT_EQ(a.elements.size(), c.isIndex ? 1u : 0u) << c.key;
        EXPECT_EQ(a.named.size(), c.isIndex ? 0u : 1u) << c.key;
        EXPECT_EQ(Value(a)[c.key], Value(true)) << c.key;
    }
}

TEST(Object, SetReplacesAMemberInPlaceAndAppendsANewOne) {
    // One member, x, is sealed at the start. Setting y appends behind it and leaves sealedCount at
    // 1; setting x again keeps it at position 0, so the sealed members stay in front.
    rt::Object o{"P", {{"x", Value(1)}}, 1};
    o.set("y", Value(2));
    o.set("x", Value(3));
    ASSERT_EQ(o.members.size(), 2u);
    // The outer parentheses are needed: the macro would otherwise split its arguments at the comma
    // between the template parameters.
    EXPECT_EQ(o.members[0], (std::pair<std::string, Value>{"x", Value(3)}));
    EXPECT_EQ(o.sealedCount, 1u);
    EXPECT_EQ(Value(o)["y"], Value(2));
    EXPECT_TRUE(Value(o)["z"].isUndefined());
}
