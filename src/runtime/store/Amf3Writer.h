#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "runtime/store/Value.h"

namespace rt {

// Encodes values as standard AMF 3. Repeated strings (texts, keys, class and type names) and
// repeated traits become references; every container is written in full, because a Value tree
// has no object identity to refer to.
//
// Written as the reader reads it back: an integer beyond 29 bits becomes a double (it reads
// back as a real); a sparse array's dense part is the run of elements from index 0 to the first
// missing one, later elements travel as keys ("54"). An object is dynamic when it is anonymous
// or has members beyond its sealed ones.
//
// Throws std::length_error for a text, byte array or container beyond 2^28 - 1 items and
// std::invalid_argument for an empty dynamic member name or array key, which AMF 3 cannot
// carry.
class Amf3Writer {
public:
    void write(const Value& value);
    const std::vector<uint8_t>& bytes() const { return out_; }

    static std::vector<uint8_t> encode(const Value& value);

private:
    using TraitKey = std::tuple<std::string, std::vector<std::string>, bool>;

    void writeArray(const SparseArray& a);
    void writeObject(const Object& o);
    void writeU8(uint8_t b) { out_.push_back(b); }
    void writeU29(uint32_t v);
    // The 29-bit field of an inline length or count, flagged as not a reference.
    void writeInlineLength(size_t n, const char* what);
    void writeU32(uint32_t v);
    void writeDouble(double d);
    void writeString(std::string_view s);
    void writeRaw(std::string_view s);

    std::vector<uint8_t> out_;
    std::unordered_map<std::string, uint32_t> strings_;
    std::map<TraitKey, uint32_t> traits_;
};

}  // namespace rt
