#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/store/Value.h"

namespace rt {

// Malformed AMF 3 data; the message names the byte offset and what is wrong there.
class Amf3Error : public std::runtime_error {
public:
    Amf3Error(size_t offset, const std::string& what);
    size_t offset() const { return offset_; }

private:
    size_t offset_;
};

// Decodes AMF 3 from untrusted bytes: every read is bounds-checked, no count reserves memory
// before the bytes it needs are known to be there, references are checked against their
// tables, and failures throw Amf3Error, never anything worse.
//
// References: a reference to an object, array, vector, dictionary, date, XML or byte array
// yields a copy that shares the earlier value's containers. A reference to a value that is
// still being read (a value containing itself) is rejected: a Value tree has no cycles.
//
// Limits: containers nest at most kMaxDepth deep, counting those reached through references;
// a value expands to at most kMaxExpandedSize items (values, vector elements, text and byte
// array bytes), counting each reference as a full copy, so a few bytes of references cannot
// stand for an exponentially large value.
//
// Externalizable objects carry a body only their class can read, so they are rejected naming
// the class, except flex.messaging.io.ArrayCollection, which reads as the value it wraps.
class Amf3Reader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxExpandedSize = size_t{1} << 24;

    explicit Amf3Reader(std::span<const uint8_t> bytes) : in_(bytes) {}

    // Reads the next value. The reference tables carry over to the next read, as within one
    // AMF 3 message.
    Value read();
    size_t offset() const { return pos_; }
    bool atEnd() const { return pos_ == in_.size(); }

    // Exactly one value: bytes left after it are an error.
    static Value decode(std::span<const uint8_t> bytes);

private:
    struct Traits {
        std::string className;
        std::vector<std::string> sealed;
        bool dynamic = false;
        bool externalizable = false;
    };
    // A slot of the object table; `complete` once its value has been read.
    struct Entry {
        Value value;
        bool complete = false;
        size_t cost = 0;
        int height = 0;  // container levels within the value, itself included
    };
    // An object-table value being read.
    struct Slot {
        size_t index;
        size_t costAtStart;
        int outerDeepest;
        int depth;
        bool container;
    };

    Value readValue(int depth);
    Value readXml(Value::Type type, size_t at, int depth);
    Value readDate(size_t at, int depth);
    Value readArray(size_t at, int depth);
    Value readObject(size_t at, int depth);
    size_t readTraits(uint32_t header, size_t at);
    Value readByteArray(size_t at, int depth);
    Value readNumberVector(uint8_t marker, size_t at, int depth);
    Value readObjectVector(size_t at, int depth);
    Value readDictionary(size_t at, int depth);

    // The object-table value a header refers to, when it is a reference.
    bool isReference(uint32_t header) const { return (header & 1) == 0; }
    Value reference(uint32_t index, size_t at, int depth);
    Slot openContainer(size_t at, int depth);
    Slot openLeaf(int depth);
    Value close(const Slot& slot, Value value);

    uint8_t readU8(const char* what);
    uint32_t readU29(const char* what);
    double readDouble(const char* what);
    std::string readString(const char* what);
    std::span<const uint8_t> take(size_t count, size_t at, const char* what);
    // Fails unless `count` items of at least `minBytes` each fit in the bytes left.
    void need(uint64_t count, size_t minBytes, size_t at, const char* what) const;
    void spend(size_t items, size_t at);
    [[noreturn]] void fail(size_t at, const std::string& what) const;

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    std::vector<std::string> strings_;
    std::vector<Traits> traits_;
    std::vector<Entry> objects_;
    size_t cost_ = 0;
    int deepest_ = 0;
};

}  // namespace rt
