/*
 * Builds, reads, prints, looks up and compares a dynamically typed value. A type tag says how to
 * read the variant beside it, and several tags share one kind of storage: plain text and both XML
 * kinds keep a string, reals and dates a double, while containers sit behind shared pointers. Tag
 * and storage must therefore change together, and readers test the tag before they touch the
 * storage. A read of the wrong kind yields the caller's fallback, and a lookup that finds nothing
 * yields one shared undefined value. Printing an array and reading it as a sequence both fill the
 * gaps between stored elements, up to a common length limit.
 */
#include "runtime/store/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <type_traits>

namespace rt {

namespace {

// Tells operator== which stored alternatives are pointers, so that containers compare by content
// and not by address.
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// Truncates towards zero as the scripting language's int() does, but refuses what does not fit
// instead of wrapping around.
std::optional<int64_t> truncated(double d, double lowest, double highestExclusive) {
    if (!std::isfinite(d)) return std::nullopt;
    double t = std::trunc(d);
    // Tested after truncation, so with the 32-bit bounds 2147483647.9 passes as 2147483647 while
    // 2147483648.0 is refused. The upper bound is exclusive because 2^63 is exact as a double and
    // 2^63 - 1 is not. Casting a double outside the int64_t range would be undefined behaviour.
    if (t < lowest || t >= highestExclusive) return std::nullopt;
    return static_cast<int64_t>(t);
}

// ECMAScript's Number::toString: the shortest digits that read back as the same double, in
// plain notation from 1e-7 up to 1e21, else in exponent notation.
std::string formatNumber(double x) {
    if (std::isnan(x)) return "NaN";
    // Negative zero compares equal to 0 as well, so it prints without a sign.
    if (x == 0) return "0";
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    // With no precision given, to_chars produces the shortest digits that round-trip. The sign is
    // left out here and put back when the output starts.
    auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific).ptr;
    std::string_view sci(buf, static_cast<size_t>(end - buf));  // "d.ddde+XX" or "de-XX"
    size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exp = sci.substr(e + 1);
    // from_chars accepts a leading minus but not a plus.
    if (exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);

    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // position of the decimal point after the first digit
    std::string out = x < 0 ? "-" : "";
    // Whole numbers, padded with zeros: 1500 has digits "15" and n = 4, so two zeros follow. 1e21
    // has n = 22 and falls through to the exponent form.
    if (k <= n && n <= 21) {
        out += digits + std::string(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 123.456 has digits "123456" and n = 3.
        out +=
            digits.substr(0, static_cast<size_t>(n)) + "." + digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 0.000001 has n = -5, so five zeros precede its digit. 1e-7 has n = -6 and takes the
        // exponent form below.
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += n - 1 >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

// ISO 8601 in UTC; the scripting language's own form depends on the local zone.
std::string formatDate(double ms) {
    // The scripting language's date range: 1e8 days either side of the epoch.
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) return "Invalid Date";
    // Rounding down, not towards zero, keeps the millisecond field within 0 to 999 before the
    // epoch: -1 ms becomes second -1 plus 999 ms, printed as 1969-12-31T23:59:59.999Z.
    double wholeMs = std::floor(ms);
    double seconds = std::floor(wholeMs / 1000);
    auto t = static_cast<time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(wholeMs - seconds * 1000));
    return buf;
}

// An element of a joined sequence: undefined and null print as nothing.
std::string joinedForm(const Value& v) {
    if (v.type() == Value::Type::Undefined || v.type() == Value::Type::Null) return {};
    return v.toString();
}

template <class Items, class Format>
std::string join(const Items& items, Format format) {
    std::string out;
    // A flag, because testing `out` for emptiness would lose commas: a leading null formats to
    // nothing, and null followed by 1 must give ",1".
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        out += format(item);
    }
    return out;
}

// The indices a sequence view of `a` covers.
uint32_t viewLength(const SparseArray& a) {
    // A sparse array's length can far exceed the number of elements it stores; the limit bounds
    // what a view allocates or prints.
    return static_cast<uint32_t>(std::min<uint64_t>(a.length(), Value::kSequenceViewLimit));
}

// Converts any sequence kind to a vector by passing each element through `read` as a Value. Array
// gaps become T{}, an array's named entries are ignored, and a value that is no sequence gives an
// empty vector.
template <class T, class Read>
std::vector<T> sequence(const Value& v, Read read) {
    std::vector<T> out;
    if (const auto* a = v.array()) {
        out.assign(viewLength(*a), T{});
        for (const auto& [index, element] : a->elements) {
            // Relies on elements being ordered by index: everything after the first index past the
            // view is past it too.
            if (index >= out.size()) break;
            out[index] = read(element);
        }
    } else if (const auto* ov = v.objectVector()) {
        for (const auto& element : ov->items) out.push_back(read(element));
    } else if (const auto* iv = v.intVector()) {
        for (int32_t i : iv->items) out.push_back(read(Value(i)));
    } else if (const auto* uv = v.uintVector()) {
        // Widened so that values above INT32_MAX stay positive; asInt then sees that they do not
        // fit and gives its fallback.
        for (uint32_t u : uv->items) out.push_back(read(Value(int64_t{u})));
    } else if (const auto* rv = v.realVector()) {
        for (double d : rv->items) out.push_back(read(Value(d)));
    }
    return out;
}

}  // namespace

// These constructors set the tag and the matching shared container together; the accessors depend
// on that pairing.
Value::Value(SparseArray a) : type_(Type::Array), v_(std::make_shared<SparseArray>(std::move(a))) {}
Value::Value(Object o) : type_(Type::Object), v_(std::make_shared<Object>(std::move(o))) {}
Value::Value(IntVector v) : type_(Type::IntVector), v_(std::make_shared<IntVector>(std::move(v))) {}
Value::Value(UintVector v)
    : type_(Type::UintVector), v_(std::make_shared<UintVector>(std::move(v))) {}
Value::Value(RealVector v)
    : type_(Type::RealVector), v_(std::make_shared<RealVector>(std::move(v))) {}
Value::Value(ObjectVector v)
    : type_(Type::ObjectVector), v_(std::make_shared<ObjectVector>(std::move(v))) {}
Value::Value(Dictionary d)
    : type_(Type::Dictionary), v_(std::make_shared<Dictionary>(std::move(d))) {}

// Built as text, then retagged: the storage stays a string, but the value no longer equals a Text
// with the same characters.
Value Value::xml(std::string text) {
    Value v(std::move(text));
    v.type_ = Type::Xml;
    return v;
}

Value Value::xmlDocument(std::string text) {
    Value v(std::move(text));
    v.type_ = Type::XmlDocument;
    return v;
}

Value Value::date(double msSinceEpoch) {
    Value v(msSinceEpoch);
    v.type_ = Type::Date;
    return v;
}

Value Value::byteArray(ByteArray bytes) {
    Value v;
    v.type_ = Type::ByteArray;
    v.v_ = std::make_shared<ByteArray>(std::move(bytes));
    return v;
}

// Flags have no vector kind of their own, so they become Boolean elements of an object vector,
// which asBoolSequence() reads back.
Value Value::boolVector(const std::vector<bool>& flags) {
    ObjectVector v{"Boolean", {}, false};
    for (bool f : flags) v.items.emplace_back(f);
    return Value(std::move(v));
}

// Lookups return references, so a miss needs an object that outlives the call; this one lives
// until the program ends.
const Value& Value::undefined() {
    static const Value none;
    return none;
}

int32_t Value::asInt(int32_t fallback) const {
    if (type_ == Type::Integer) {
        int64_t i = std::get<int64_t>(v_);
        // An integer beyond 32 bits gives the fallback, not its low bits.
        return i >= INT32_MIN && i <= INT32_MAX ? static_cast<int32_t>(i) : fallback;
    }
    if (type_ == Type::Real) {
        auto t = truncated(std::get<double>(v_), -2147483648.0, 2147483648.0);
        return t ? static_cast<int32_t>(*t) : fallback;
    }
    return fallback;
}

int64_t Value::asInt64(int64_t fallback) const {
    if (type_ == Type::Integer) return std::get<int64_t>(v_);
    if (type_ == Type::Real)
        return truncated(std::get<double>(v_), -9223372036854775808.0, 9223372036854775808.0)
            .value_or(fallback);
    return fallback;
}

// Integers beyond 2^53 may be rounded. A date gives the fallback although it is stored as a
// double; asDateMs() reads it.
double Value::asDouble(double fallback) const {
    if (type_ == Type::Integer) return static_cast<double>(std::get<int64_t>(v_));
    if (type_ == Type::Real) return std::get<double>(v_);
    return fallback;
}

bool Value::asBool(bool fallback) const {
    return type_ == Type::Boolean ? std::get<bool>(v_) : fallback;
}

std::string Value::asString(const std::string& fallback) const {
    if (type_ == Type::Text || type_ == Type::Xml || type_ == Type::XmlDocument)
        return std::get<std::string>(v_);
    return fallback;
}

double Value::asDateMs(double fallback) const {
    return type_ == Type::Date ? std::get<double>(v_) : fallback;
}

std::vector<int32_t> Value::asIntSequence() const {
    return sequence<int32_t>(*this, [](const Value& v) { return v.asInt(0); });
}

std::vector<bool> Value::asBoolSequence() const {
    return sequence<bool>(*this, [](const Value& v) { return v.asBool(false); });
}

std::string Value::toString() const {
    switch (type_) {
        case Type::Undefined: return "undefined";
        case Type::Null: return "null";
        case Type::Boolean: return std::get<bool>(v_) ? "true" : "false";
        case Type::Integer: return std::to_string(std::get<int64_t>(v_));
        case Type::Real: return formatNumber(std::get<double>(v_));
        case Type::Text:
        case Type::XmlDocument:
        case Type::Xml: return std::get<std::string>(v_);
        case Type::Date: return formatDate(std::get<double>(v_));
        case Type::Array: {
            const SparseArray& a = *array();
            std::string out;
            auto next = a.elements.begin();
            // Walks the indices and the stored elements in step, `next` advancing only on a match.
            // With length 3 and elements at 0 and 2 holding 1 and 3, the result is "1,,3".
            for (uint32_t i = 0, n = viewLength(a); i < n; ++i) {
                if (i > 0) out += ',';
                if (next != a.elements.end() && next->first == i)
                    out += joinedForm((next++)->second);
            }
            return out;
        }
        case Type::Object: {
            const std::string& name = object()->className;
            if (name.empty()) return "[object Object]";
            // Keeps what follows the last dot or colon: "game.data::Hero" prints as [object Hero].
            size_t cut = name.find_last_of(".:");
            return "[object " + (cut == std::string::npos ? name : name.substr(cut + 1)) + "]";
        }
        case Type::IntVector:
            return join(intVector()->items, [](int32_t i) { return std::to_string(i); });
        case Type::UintVector:
            return join(uintVector()->items, [](uint32_t u) { return std::to_string(u); });
        case Type::RealVector: return join(realVector()->items, formatNumber);
        case Type::ObjectVector: return join(objectVector()->items, joinedForm);
        case Type::ByteArray: return "[ByteArray " + std::to_string(bytes()->size()) + " bytes]";
        case Type::Dictionary: return "[object Dictionary]";
    }
    return {};
}

// On an array, a key in index form looks only among the elements, which matches where
// SparseArray::set() puts it; other keys look among the named entries.
const Value& Value::operator[](std::string_view key) const {
    if (const auto* o = object()) return o->get(key);
    if (const auto* a = array()) {
        if (auto index = SparseArray::indexOf(key)) return a->at(*index);
        auto it = a->named.find(key);
        if (it != a->named.end()) return it->second;
    }
    return undefined();
}

bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    return std::visit(
        [&](const auto& mine) {
            using T = std::decay_t<decltype(mine)>;
            const T& theirs = std::get<T>(other.v_);
            if constexpr (IsShared<T>::value)
                return *mine == *theirs;
            else
                return mine == theirs;
        },
        v_);
}

const Value& SparseArray::at(uint32_t index) const {
    auto it = elements.find(index);
    return it == elements.end() ? Value::undefined() : it->second;
}

void SparseArray::set(std::string_view key, Value v) {
    if (auto index = indexOf(key))
        elements[*index] = std::move(v);
    else
        named.insert_or_assign(std::string(key), std::move(v));
}

std::optional<uint32_t> SparseArray::indexOf(std::string_view key) {
    // Only the canonical decimal form counts, so two different keys never reach the same element:
    // "7" is an index, "07" is a name. Ten digits at most also keep the sum below from
    // overflowing.
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    uint64_t n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    // The highest index is 4294967294, as in ECMAScript, so that a length of index + 1 still fits
    // 32 bits.
    if (n > 0xFFFFFFFEu) return std::nullopt;
    return static_cast<uint32_t>(n);
}

const Value& Object::get(std::string_view key) const {
    for (const auto& [name, value] : members)
        if (name == key) return value;
    return Value::undefined();
}

// Replaces a member where it stands and appends a new one, so members keep the order in which they
// were first set and no name is added twice here.
void Object::set(std::string_view key, Value v) {
    for (auto& [name, value] : members) {
        if (name == key) {
            value = std::move(v);
            return;
        }
    }
    members.emplace_back(std::string(key), std::move(v));
}

}  // namespace rt
