/*
 * Turns AMF 3 bytes into a Value by recursive descent: readValue takes a marker and passes the
 * body to a method for that type, and the container methods call readValue again for what they
 * hold. Types kept in the object table start with a U29 header whose low bit chooses between a
 * reference and an inline body, read between openContainer or openLeaf and close. The string,
 * traits and object tables fill in stream order, since later references count on that numbering.
 * Input passes through take, which moves the shared cursor.
 */
#include "runtime/store/Amf3Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "runtime/store/Amf3.h"

namespace rt {

namespace {

// The one externalizable class accepted: its body is a single AMF 3 value, which readObject
// returns in its place.
constexpr const char* kArrayCollection = "flex.messaging.io.ArrayCollection";

std::string hexByte(uint8_t b) {
    const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

}  // namespace

Amf3Error::Amf3Error(size_t offset, const std::string& what)
    : std::runtime_error("AMF 3 data, byte " + std::to_string(offset) + ": " + what),
      offset_(offset) {}

Value Amf3Reader::decode(std::span<const uint8_t> bytes) {
    Amf3Reader reader(bytes);
    Value v = reader.read();
    if (!reader.atEnd())
        reader.fail(reader.pos_, std::to_string(bytes.size() - reader.pos_) +
                                     " bytes follow the end of the value");
    return v;
}

// Depth starts again at 0 for each call, but cost_ keeps adding up, so the size limit covers all
// values read by one reader together.
Value Amf3Reader::read() { return readValue(0); }

// `depth` is the number of containers enclosing the value.
Value Amf3Reader::readValue(int depth) {
    // Offset of the marker, handed down so that errors in the body point at the start of the
    // value.
    const size_t at = pos_;
    const uint8_t marker = readU8("a type marker");
    // One item for the value itself, so empty values count too. It is charged before a slot opens,
    // so an Entry's cost leaves it out and a reference pays it through its own marker.
    spend(1, at);
    switch (marker) {
        case amf3::kUndefined: return Value();
        case amf3::kNull: return Value(nullptr);
        case amf3::kFalse: return Value(false);
        case amf3::kTrue: return Value(true);
        case amf3::kInteger: {
            uint32_t u = readU29("an integer");
            // Bit 28 is the sign: 0x1FFFFFFF less 2^29 gives -1, and 0x10000000 gives -268435456.
            int64_t i = (u & 0x10000000u) ? int64_t{u} - (int64_t{1} << 29) : int64_t{u};
            return Value(i);
        }
        case amf3::kDouble: return Value(readDouble("a double"));
        case amf3::kString: return Value(readString("a string"));
        case amf3::kXmlDocument: return readXml(Value::Type::XmlDocument, at, depth);
        case amf3::kDate: return readDate(at, depth);
        case amf3::kArray: return readArray(at, depth);
        case amf3::kObject: return readObject(at, depth);
        case amf3::kXml: return readXml(Value::Type::Xml, at, depth);
        case amf3::kByteArray: return readByteArray(at, depth);
        case amf3::kIntVector:
        case amf3::kUintVector:
        case amf3::kDoubleVector: return readNumberVector(marker, at, depth);
        case amf3::kObjectVector: return readObjectVector(at, depth);
        case amf3::kDictionary: return readDictionary(at, depth);
        default: fail(at, "unknown type marker " + hexByte(marker));
    }
}

Value Amf3Reader::readXml(Value::Type type, size_t at, int depth) {
    uint32_t header = readU29("the length of an XML text");
    // Header 6 refers to object 3, while header 7 starts an inline text of 3 bytes.
    if (isReference(header)) return reference(header >> 1, at, depth);
    Slot slot = openLeaf(depth);
    auto bytes = take(header >> 1, at, "an XML text");
    spend(bytes.size(), at);
    std::string text(bytes.begin(), bytes.end());
    return close(slot, type == Value::Type::Xml ? Value::xml(std::move(text))
                                                : Value::xmlDocument(std::move(text)));
}

Value Amf3Reader::readDate(size_t at, int depth) {
    // For an inline date the bits above the flag are ignored.
    uint32_t header = readU29("the header of a date");
    if (isReference(header)) return reference(header >> 1, at, depth);
    Slot slot = openLeaf(depth);
    return close(slot, Value::date(readDouble("a date")));
}

// Associative part first, then the dense part. A key spelling an index is that index; a dense
// element wins over the same index sent as a key.
Value Amf3Reader::readArray(size_t at, int depth) {
    uint32_t header = readU29("the header of an array");
    if (isReference(header)) return reference(header >> 1, at, depth);
    Slot slot = openContainer(at, depth);
    SparseArray a;
    for (;;) {
        std::string key = readString("an array key");
        if (key.empty()) break;
        a.set(key, readValue(depth + 1));
    }
    // The count arrives in the header, but its elements come after the keyed part, so it is only
    // checked against the bytes left here. Each element takes at least its marker byte.
    const uint32_t dense = header >> 1;
    need(dense, 1, at, "the dense part of an array");
    for (uint32_t i = 0; i < dense; ++i)
        a.elements.insert_or_assign(a.elements.end(), i, readValue(depth + 1));
    return close(slot, Value(std::move(a)));
}

Value Amf3Reader::readObject(size_t at, int depth) {
    uint32_t header = readU29("the header of an object");
    if (isReference(header)) return reference(header >> 1, at, depth);
    Slot slot = openContainer(at, depth);
    // By index: reading the members may add traits and move the table.
    const size_t traitIndex = readTraits(header, at);
    if (traits_[traitIndex].externalizable) {
        if (traits_[traitIndex].className != kArrayCollection)
            fail(at, "object of externalizable class '" + traits_[traitIndex].className +
                         "', whose body only that class can read");
        // The wrapper holds an object slot of its own, apart from any slot the inner value takes,
        // which keeps later reference numbers in step. A reference to the wrapper also yields the
        // inner value.
        return close(slot, readValue(depth + 1));
    }

    Object o;
    o.className = traits_[traitIndex].className;
    // Names are charged for each object although the traits are stored once, because each object
    // gets its own copies.
    spend(o.className.size(), at);
    const size_t sealedCount = traits_[traitIndex].sealed.size();
    // Needed even though readTraits checked the count: a trait reference of a few bytes can reuse
    // a long member list when little input is left.
    need(sealedCount, 1, at, "the sealed members of an object");
    o.members.reserve(sealedCount);
    // First occurrence of each name: a dynamic member of the same name replaces its value.
    std::unordered_map<std::string, size_t> byName;
    for (size_t i = 0; i < sealedCount; ++i) {
        std::string name = traits_[traitIndex].sealed[i];
        spend(name.size(), at);
        byName.emplace(name, i);
        // A repeated sealed name still gets a member of its own, so positions match the traits.
        o.members.emplace_back(std::move(name), readValue(depth + 1));
    }
    o.sealedCount = sealedCount;
    if (traits_[traitIndex].dynamic) {
        for (;;) {
            std::string key = readString("the name of an object member");
            if (key.empty()) break;
            Value v = readValue(depth + 1);
            // The size is taken before the append, so it is the index the new member will fill. A
            // repeated name keeps its first position and takes the latest value.
            auto [it, added] = byName.emplace(key, o.members.size());
            if (added)
                o.members.emplace_back(std::move(key), std::move(v));
            else
                o.members[it->second].second = std::move(v);
        }
    }
    return close(slot, Value(std::move(o)));
}

// The header's low bits: ...0 object reference (handled before), ..01 trait reference,
// .111 externalizable class, d011 inline traits (d: dynamic) with the sealed count above.
size_t Amf3Reader::readTraits(uint32_t header, size_t at) {
    // Header 5 (binary 101) is an inline object using traits 1.
    if ((header & 2) == 0) {
        uint32_t index = header >> 2;
        if (index >= traits_.size())
            fail(at, "trait reference #" + std::to_string(index) + ", but only " +
                         std::to_string(traits_.size()) + " traits have been read");
        return index;
    }
    Traits t;
    if (header & 4) {
        t.externalizable = true;
        t.className = readString("a class name");
    } else {
        t.dynamic = (header & 8) != 0;
        // Header 43 (binary 101011) means dynamic with 2 sealed names.
        const uint32_t sealedCount = header >> 4;
        t.className = readString("a class name");
        need(sealedCount, 1, at, "the sealed member names of a class");
        t.sealed.reserve(sealedCount);
        for (uint32_t i = 0; i < sealedCount; ++i)
            t.sealed.push_back(readString("the name of a sealed member"));
    }
    // Only strings are read above, which cannot add traits, so the new entry is the last one.
    traits_.push_back(std::move(t));
    return traits_.size() - 1;
}

Value Amf3Reader::readByteArray(size_t at, int depth) {
    uint32_t header = readU29("the length of a byte array");
    if (isReference(header)) return reference(header >> 1, at, depth);
    Slot slot = openLeaf(depth);
    auto bytes = take(header >> 1, at, "a byte array");
    spend(bytes.size(), at);
    return close(slot, Value::byteArray(ByteArray(bytes.begin(), bytes.end())));
}

Value Amf3Reader::readNumberVector(uint8_t marker, size_t at, int depth) {
    uint32_t header = readU29("the length of a vector");
    if (isReference(header)) return reference(header >> 1, at, depth);
    Slot slot = openLeaf(depth);
    const uint32_t count = header >> 1;
    const bool fixed = readU8("the fixed flag of a vector") != 0;
    const size_t width = marker == amf3::kDoubleVector ? 8 : 4;
    need(count, width, at, "the elements of a vector");
    // One item per element whatever its width, so a double costs as much as an int.
    spend(count, at);
    auto raw = take(size_t{count} * width, at, "the elements of a vector");
    // The i-th big-endian 32-bit word. It is copied out with memcpy because the input has no
    // alignment guarantee.
    auto word = [&](size_t i) {
        uint32_t w;
        std::memcpy(&w, raw.data() + i * 4, 4);
        return std::endian::native == std::endian::little ? __builtin_bswap32(w) : w;
    };
    if (marker == amf3::kIntVector) {
        IntVector v{std::vector<int32_t>(count), fixed};
        for (uint32_t i = 0; i < count; ++i) v.items[i] = static_cast<int32_t>(word(i));
        return close(slot, Value(std::move(v)));
    }
    if (marker == amf3::kUintVector) {
        UintVector v{std::vector<uint32_t>(count), fixed};
        for (uint32_t i = 0; i < count; ++i) v.items[i] = word(i);
        return close(slot, Value(std::move(v)));
    }
    RealVector v{std::vector<double>(count), fixed};
    // Double i spans words 2i and 2i + 1, high half first.
    for (uint32_t i = 0; i < count; ++i)
        v.items[i] = std::bit_cast<double>(uint64_t{word(2 * i)} << 32 | word(2 * i + 1));
    return close(slot, Value(std::move(v)));
}

Value Amf3Reader::readObjectVector(size_t at, int depth) {
    uint32_t header = readU29("the length of a vector");
    if (isReference(header)) return reference(header >> 1, at, depth);
    Slot slot = openContainer(at, depth);
    const uint32_t count = header >> 1;
    ObjectVector v;
    v.fixed = readU8("the fixed flag of a vector") != 0;
    v.typeName = readString("the element type of a vector");
    // Checked after the flag and type name, when the bytes left are those available to the
    // elements.
    need(count, 1, at, "the elements of a vector");
    v.items.reserve(count);
    for (uint32_t i = 0; i < count; ++i) v.items.push_back(readValue(depth + 1));
    return close(slot, Value(std::move(v)));
}

Value Amf3Reader::readDictionary(size_t at, int depth) {
    uint32_t header = readU29("the length of a dictionary");
    if (isReference(header)) return reference(header >> 1, at, depth);
    Slot slot = openContainer(at, depth);
    const uint32_t count = header >> 1;
    Dictionary d;
    d.weakKeys = readU8("the weak-keys flag of a dictionary") != 0;
    // An entry takes at least two bytes, the markers of its key and value.
    need(count, 2, at, "the entries of a dictionary");
    d.entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // The key is read in a statement of its own: as two arguments of one call, key and value
        // could be read in either order. Repeated keys stay separate entries.
        Value key = readValue(depth + 1);
        d.entries.emplace_back(std::move(key), readValue(depth + 1));
    }
    return close(slot, Value(std::move(d)));
}

Value Amf3Reader::reference(uint32_t index, size_t at, int depth) {
    if (index >= objects_.size())
        fail(at, "object reference #" + std::to_string(index) + ", but only " +
                     std::to_string(objects_.size()) + " objects have been read");
    const Entry& e = objects_[index];
    // An entry is incomplete while its contents are being read, so this catches a container that
    // refers to itself or to one enclosing it.
    if (!e.complete)
        fail(at, "object reference #" + std::to_string(index) +
                     " to a value still being read (a value cannot contain itself)");
    // A value of height 3 fits at depth 61 but not at 62. Leaves have height 0 and pass at any
    // depth reached.
    if (depth + e.height > kMaxDepth)
        fail(at, "values nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // The stored cost already includes references inside the value, so references to references
    // multiply as full copies would.
    spend(e.cost, at);
    // Lets the enclosing containers count the referenced levels in their own height.
    deepest_ = std::max(deepest_, depth + e.height);
    return e.value;
}

// The table slot is taken before the contents are read, as the writer numbered it.
Amf3Reader::Slot Amf3Reader::openContainer(size_t at, int depth) {
    if (depth >= kMaxDepth)
        fail(at, "values nested deeper than " + std::to_string(kMaxDepth) + " levels");
    objects_.emplace_back();
    Slot slot{objects_.size() - 1, cost_, deepest_, depth, true};
    // Restarts the deepest level at this container, so that close can measure its height alone.
    // For an array inside an array, the inner one opens at depth 1 and sets 2, giving height 1;
    // the outer one then gets 2 - 0 = 2.
    deepest_ = depth + 1;
    return slot;
}

// Leaves hold no values, so they need no depth check and leave deepest_ alone, but they still take
// a number in the object table.
Amf3Reader::Slot Amf3Reader::openLeaf(int depth) {
    objects_.emplace_back();
    return Slot{objects_.size() - 1, cost_, deepest_, depth, false};
}

Value Amf3Reader::close(const Slot& slot, Value value) {
    // Found by index, because reading the contents may have grown objects_ and moved its entries.
    Entry& e = objects_[slot.index];
    e.value = value;
    e.complete = true;
    e.cost = cost_ - slot.costAtStart;
    if (slot.container) {
        e.height = deepest_ - slot.depth;
        // Restores the outer level if it was deeper, so a shallow container does not hide a deeper
        // one read before it.
        deepest_ = std::max(slot.outerDeepest, deepest_);
    }
    return value;
}

uint8_t Amf3Reader::readU8(const char* what) { return take(1, pos_, what)[0]; }

// 1 to 4 bytes: 7 bits in each of the first three (high bit: more follows), 8 in the fourth.
uint32_t Amf3Reader::readU29(const char* what) {
    const size_t at = pos_;
    uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        uint8_t b = take(1, at, what)[0];
        if ((b & 0x80) == 0) return v << 7 | b;
        v = v << 7 | (b & 0x7F);
    }
    // The fourth byte gives all 8 bits, its high bit being data rather than a continuation flag: 3
    // * 7 + 8 = 29 bits.
    return v << 8 | take(1, at, what)[0];
}

double Amf3Reader::readDouble(const char* what) {
    auto raw = take(8, pos_, what);
    uint64_t bits = 0;
    for (uint8_t b : raw) bits = bits << 8 | b;
    return std::bit_cast<double>(bits);
}

// A string table entry or inline UTF-8; the empty string is never in the table.
std::string Amf3Reader::readString(const char* what) {
    const size_t at = pos_;
    uint32_t header = readU29(what);
    if (isReference(header)) {
        uint32_t index = header >> 1;
        if (index >= strings_.size())
            fail(at, "string reference #" + std::to_string(index) + ", but only " +
                         std::to_string(strings_.size()) + " strings have been read");
        // Each use is charged in full because the text is copied out of the table.
        spend(strings_[index].size(), at);
        return strings_[index];
    }
    auto bytes = take(header >> 1, at, what);
    // Returns before the table is touched; an entry for the empty string would shift later string
    // references by one.
    if (bytes.empty()) return {};
    spend(bytes.size(), at);
    strings_.emplace_back(bytes.begin(), bytes.end());
    return strings_.back();
}

std::span<const uint8_t> Amf3Reader::take(size_t count, size_t at, const char* what) {
    // pos_ never passes the end, so this cannot wrap, and comparing count with it avoids the
    // overflow that pos_ + count could have.
    const size_t left = in_.size() - pos_;
    if (count > left)
        fail(at, std::string("the data ends inside ") + what + " (" + std::to_string(count) +
                     " bytes needed at byte " + std::to_string(pos_) + ", " + std::to_string(left) +
                     " left)");
    // A view into the caller's bytes, not a copy, so those bytes must outlive the reader's use of
    // them.
    auto bytes = in_.subspan(pos_, count);
    pos_ += count;
    return bytes;
}

void Amf3Reader::need(uint64_t count, size_t minBytes, size_t at, const char* what) const {
    const size_t left = in_.size() - pos_;
    // Dividing avoids overflow in count * minBytes. With 9 bytes left and 4 per item, 2 items pass
    // and 3 fail.
    if (count > left / minBytes)
        fail(at, std::string(what) + " claims " + std::to_string(count) + " items of at least " +
                     std::to_string(minBytes) + " bytes, but only " + std::to_string(left) +
                     " bytes are left");
}

void Amf3Reader::spend(size_t items, size_t at) {
    // cost_ never exceeds the limit, so the subtraction cannot wrap.
    if (items > kMaxExpandedSize - cost_)
        fail(at, "the value expands to more than " + std::to_string(kMaxExpandedSize) +
                     " items (values, elements and bytes, counting references as copies)");
    cost_ += items;
}

void Amf3Reader::fail(size_t at, const std::string& what) const { throw Amf3Error(at, what); }

}  // namespace rt
