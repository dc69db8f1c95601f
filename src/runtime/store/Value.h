#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

struct SparseArray;
struct Object;
struct IntVector;
struct UintVector;
struct RealVector;
struct ObjectVector;
struct Dictionary;
using ByteArray = std::vector<uint8_t>;

// One value of the persistent store: the value types of AMF 3.
//
// Containers are shared between copies and copied on the first write through a mutable
// accessor, so copying a Value is cheap and a decoded reference table costs no memory.
//
// The as...() readers never fail: a value of the wrong type reads as the fallback, so a
// text where a number belongs reads as the default.
class Value {
public:
    enum class Type : uint8_t {
        Undefined,
        Null,
        Boolean,
        Integer,
        Real,
        Text,
        XmlDocument,  // the legacy XML document type
        Xml,
        Date,
        Array,
        Object,
        IntVector,
        UintVector,
        RealVector,
        ObjectVector,
        ByteArray,
        Dictionary,
    };

    // Sequence views of a sparse array stop before this index, so a record holding one element
    // at index 4e9 cannot make a reader allocate gigabytes.
    static constexpr uint32_t kSequenceViewLimit = 1u << 20;

    Value() = default;
    Value(const Value&) = default;
    Value& operator=(const Value&) = default;
    // A moved-from value is undefined (never a container without its payload).
    Value(Value&& other) noexcept;
    Value& operator=(Value&& other) noexcept;
    Value(std::nullptr_t) : type_(Type::Null) {}
    Value(bool b) : type_(Type::Boolean), v_(b) {}
    Value(int32_t i) : type_(Type::Integer), v_(int64_t{i}) {}
    Value(int64_t i) : type_(Type::Integer), v_(i) {}
    Value(double d) : type_(Type::Real), v_(d) {}
    Value(std::string s) : type_(Type::Text), v_(std::move(s)) {}
    Value(const char* s) : Value(std::string(s)) {}
    Value(SparseArray a);
    Value(Object o);
    Value(IntVector v);
    Value(UintVector v);
    Value(RealVector v);
    Value(ObjectVector v);
    Value(Dictionary d);
    static Value xml(std::string text);
    static Value xmlDocument(std::string text);
    static Value date(double msSinceEpoch);
    static Value byteArray(ByteArray bytes);
    // The scripting language's vector of booleans: an object vector typed "Boolean".
    static Value boolVector(const std::vector<bool>& flags);

    Type type() const { return type_; }
    bool isUndefined() const { return type_ == Type::Undefined; }

    // Integer, or a finite real truncated towards zero, when it fits; else the fallback.
    int32_t asInt(int32_t fallback = 0) const;
    int64_t asInt64(int64_t fallback = 0) const;
    // Integer or real.
    double asDouble(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // Text, XML document or XML.
    std::string asString(const std::string& fallback = {}) const;
    double asDateMs(double fallback = 0) const;
    // Elements read with asInt(0) / asBool(false); a missing element of a sparse array reads
    // as 0 / false. From any vector, a sparse array (up to its highest index) or an object
    // vector; empty for other types.
    std::vector<int32_t> asIntSequence() const;
    std::vector<bool> asBoolSequence() const;

    // The default text form of a debug listing: numbers as the scripting language prints them
    // (1, 0.5, 1e+21, NaN), a sequence as its elements joined by commas with a missing element
    // as nothing, "[object Object]" for an object.
    std::string toString() const;

    // The payload, or nullptr when the value is of another type. A mutable accessor first
    // unshares the payload.
    const SparseArray* array() const { return get<SparseArray>(Type::Array); }
    SparseArray* array();
    const Object* object() const { return get<Object>(Type::Object); }
    Object* object();
    const IntVector* intVector() const { return get<IntVector>(Type::IntVector); }
    IntVector* intVector();
    const UintVector* uintVector() const { return get<UintVector>(Type::UintVector); }
    UintVector* uintVector();
    const RealVector* realVector() const { return get<RealVector>(Type::RealVector); }
    RealVector* realVector();
    const ObjectVector* objectVector() const { return get<ObjectVector>(Type::ObjectVector); }
    ObjectVector* objectVector();
    const ByteArray* bytes() const { return get<ByteArray>(Type::ByteArray); }
    ByteArray* bytes();
    const Dictionary* dictionary() const { return get<Dictionary>(Type::Dictionary); }
    Dictionary* dictionary();

    // An object's member or a sparse array's named key; undefined when absent.
    const Value& operator[](std::string_view key) const;

    // Deep comparison (a real NaN equals nothing, as in the scripting language).
    bool operator==(const Value& other) const;

    static const Value& undefined();

private:
    template <class T>
    const T* get(Type t) const {
        return type_ == t ? std::get<std::shared_ptr<T>>(v_).get() : nullptr;
    }
    template <class T>
    T* mut(Type t);

    Type type_ = Type::Undefined;
    // Text, XML document and XML share std::string; real and date share double.
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<SparseArray>,
                 std::shared_ptr<Object>, std::shared_ptr<IntVector>, std::shared_ptr<UintVector>,
                 std::shared_ptr<RealVector>, std::shared_ptr<ObjectVector>,
                 std::shared_ptr<ByteArray>, std::shared_ptr<Dictionary>>
        v_;
};

// An array as the scripting language keeps it: elements by index, where a missing index stays
// missing, and named keys. A key spelling an index ("54", not "054") is that index.
struct SparseArray {
    std::map<uint32_t, Value> elements;
    std::map<std::string, Value, std::less<>> named;

    // Highest index + 1, as the scripting language counts; 0 when there is no element.
    uint64_t length() const {
        return elements.empty() ? 0 : uint64_t{elements.rbegin()->first} + 1;
    }
    // Undefined when missing.
    const Value& at(uint32_t index) const;
    void set(uint32_t index, Value v) { elements[index] = std::move(v); }
    // An index key lands in `elements`.
    void set(std::string_view key, Value v);
    // The index a key spells, if it spells one (0 to 2^32 - 2, no leading zero).
    static std::optional<uint32_t> indexOf(std::string_view key);
    bool operator==(const SparseArray&) const = default;
};

// An object: members in order; the first `sealedCount` are its class's declared members, the
// rest dynamic. An empty class name is an anonymous object.
struct Object {
    std::string className;
    std::vector<std::pair<std::string, Value>> members;
    size_t sealedCount = 0;

    // Undefined when absent.
    const Value& get(std::string_view key) const;
    // Replaces the member's value, or appends a dynamic member.
    void set(std::string_view key, Value v);
    bool operator==(const Object&) const = default;
};

struct IntVector {
    std::vector<int32_t> items;
    bool fixed = false;
    bool operator==(const IntVector&) const = default;
};

struct UintVector {
    std::vector<uint32_t> items;
    bool fixed = false;
    bool operator==(const UintVector&) const = default;
};

struct RealVector {
    std::vector<double> items;
    bool fixed = false;
    bool operator==(const RealVector&) const = default;
};

// A vector of anything else; `typeName` is its element type ("Boolean", "*", a class name).
struct ObjectVector {
    std::string typeName;
    std::vector<Value> items;
    bool fixed = false;
    bool operator==(const ObjectVector&) const = default;
};

// Keys of any type, in order.
struct Dictionary {
    std::vector<std::pair<Value, Value>> entries;
    bool weakKeys = false;
    bool operator==(const Dictionary&) const = default;
};

inline Value::Value(Value&& other) noexcept : type_(other.type_), v_(std::move(other.v_)) {
    other.type_ = Type::Undefined;
    other.v_ = std::monostate{};
}

inline Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        v_ = std::move(other.v_);
        other.type_ = Type::Undefined;
        other.v_ = std::monostate{};
    }
    return *this;
}

template <class T>
T* Value::mut(Type t) {
    if (type_ != t) return nullptr;
    auto& p = std::get<std::shared_ptr<T>>(v_);
    if (p.use_count() > 1) p = std::make_shared<T>(*p);
    return p.get();
}

inline SparseArray* Value::array() { return mut<SparseArray>(Type::Array); }
inline Object* Value::object() { return mut<Object>(Type::Object); }
inline IntVector* Value::intVector() { return mut<IntVector>(Type::IntVector); }
inline UintVector* Value::uintVector() { return mut<UintVector>(Type::UintVector); }
inline RealVector* Value::realVector() { return mut<RealVector>(Type::RealVector); }
inline ObjectVector* Value::objectVector() { return mut<ObjectVector>(Type::ObjectVector); }
inline ByteArray* Value::bytes() { return mut<ByteArray>(Type::ByteArray); }
inline Dictionary* Value::dictionary() { return mut<Dictionary>(Type::Dictionary); }

}  // namespace rt
