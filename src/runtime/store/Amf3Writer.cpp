/*
 * Walks a Value tree depth first and appends its AMF 3 form to out_. The write method emits a type
 * marker and then the body, calling itself for nested values, also by way of writeArray and
 * writeObject. The string and traits tables last as long as the writer, so a later value may refer
 * back to an earlier one and the bytes have to be decoded in order by one reader. A throw leaves
 * what was already appended in out_.
 */
#include "runtime/store/Amf3Writer.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "runtime/store/Amf3.h"

namespace rt {

std::vector<uint8_t> Amf3Writer::encode(const Value& value) {
    Amf3Writer w;
    w.write(value);
    // A member is not moved from implicitly on return, so without std::move the whole buffer would
    // be copied.
    return std::move(w.out_);
}

void Amf3Writer::write(const Value& v) {
    using T = Value::Type;
    switch (v.type()) {
        case T::Undefined: writeU8(amf3::kUndefined); return;
        case T::Null: writeU8(amf3::kNull); return;
        case T::Boolean: writeU8(v.asBool() ? amf3::kTrue : amf3::kFalse); return;
        case T::Integer: {
            int64_t i = v.asInt64();
            if (i >= amf3::kIntegerMin && i <= amf3::kIntegerMax) {
                writeU8(amf3::kInteger);
                // Keeps the low 29 bits of the two's complement form: -1 becomes 0x1FFFFFFF, which
                // the reader extends back to -1.
                writeU29(static_cast<uint32_t>(i) & 0x1FFFFFFFu);
            } else {
                writeU8(amf3::kDouble);
                // Beyond 2^53 in magnitude the double may be a rounded value.
                writeDouble(static_cast<double>(i));
            }
            return;
        }
        case T::Real:
            writeU8(amf3::kDouble);
            writeDouble(v.asDouble());
            return;
        case T::Text:
            writeU8(amf3::kString);
            writeString(v.asString());
            return;
        case T::XmlDocument:
        case T::Xml: {
            writeU8(v.type() == T::Xml ? amf3::kXml : amf3::kXmlDocument);
            std::string text = v.asString();
            // XML text bypasses the string table, because the reader numbers it among the objects
            // instead.
            writeInlineLength(text.size(), "an XML text");
            writeRaw(text);
            return;
        }
        case T::Date:
            writeU8(amf3::kDate);
            // Just the inline flag; a date has no length to put above it.
            writeU29(1);
            writeDouble(v.asDateMs());
            return;
        case T::Array:
            writeU8(amf3::kArray);
            writeArray(*v.array());
            return;
        case T::Object:
            writeU8(amf3::kObject);
            writeObject(*v.object());
            return;
        case T::IntVector: {
            const IntVector& iv = *v.intVector();
            writeU8(amf3::kIntVector);
            writeInlineLength(iv.items.size(), "a vector");
            writeU8(iv.fixed);
            for (int32_t i : iv.items) writeU32(static_cast<uint32_t>(i));
            return;
        }
        case T::UintVector: {
            const UintVector& uv = *v.uintVector();
            writeU8(amf3::kUintVector);
            writeInlineLength(uv.items.size(), "a vector");
            writeU8(uv.fixed);
            for (uint32_t u : uv.items) writeU32(u);
            return;
        }
        case T::RealVector: {
            const RealVector& rv = *v.realVector();
            writeU8(amf3::kDoubleVector);
            writeInlineLength(rv.items.size(), "a vector");
            writeU8(rv.fixed);
            for (double d : rv.items) writeDouble(d);
            return;
        }
        case T::ObjectVector: {
            const ObjectVector& ov = *v.objectVector();
            writeU8(amf3::kObjectVector);
            writeInlineLength(ov.items.size(), "a vector");
            writeU8(ov.fixed);
            writeString(ov.typeName);
            for (const Value& item : ov.items) write(item);
            return;
        }
        case T::ByteArray: {
            const ByteArray& b = *v.bytes();
            writeU8(amf3::kByteArray);
            writeInlineLength(b.size(), "a byte array");
            out_.insert(out_.end(), b.begin(), b.end());
            return;
        }
        case T::Dictionary: {
            const Dictionary& d = *v.dictionary();
            writeU8(amf3::kDictionary);
            // Counts entries, not values: each one is written as a key followed by its value.
            writeInlineLength(d.entries.size(), "a dictionary");
            writeU8(d.weakKeys);
            for (const auto& [key, value] : d.entries) {
                write(key);
                write(value);
            }
            return;
        }
    }
}

void Amf3Writer::writeArray(const SparseArray& a) {
    uint32_t dense = 0;
    auto it = a.elements.begin();
    // Stops at the first gap. Indices 0, 1, 2 and 5 give a dense count of 3, and 5 is sent under
    // the key "5".
    while (it != a.elements.end() && it->first == dense && dense < amf3::kMaxLength) {
        ++dense;
        ++it;
    }
    writeInlineLength(dense, "an array");
    for (auto rest = it; rest != a.elements.end(); ++rest) {
        writeString(std::to_string(rest->first));
        write(rest->second);
    }
    for (const auto& [key, value] : a.named) {
        // An empty key would read back as the end of the keyed part, and what follows would be
        // misread.
        if (key.empty())
            throw std::invalid_argument("AMF 3 cannot carry an array key that is empty");
        writeString(key);
        write(value);
    }
    writeString({});
    // The dense values come last although their count came first. The loop above advanced a copy,
    // so `it` still marks the end of the run.
    for (auto d = a.elements.begin(); d != it; ++d) write(d->second);
}

void Amf3Writer::writeObject(const Object& o) {
    // Guards against a sealedCount larger than the member list.
    const size_t sealedCount = std::min(o.sealedCount, o.members.size());
    const bool dynamic = o.className.empty() || o.members.size() > sealedCount;
    // Names and the dynamic flag are part of the key, so objects of one class with different
    // sealed members get separate traits.
    TraitKey key{o.className, {}, dynamic};
    for (size_t i = 0; i < sealedCount; ++i) std::get<1>(key).push_back(o.members[i].first);

    auto known = traits_.find(key);
    if (known != traits_.end()) {
        // Traits 3 are written as 3 * 4 + 1 = 13.
        writeU29(known->second << 2 | 0b01);
    } else {
        // The count sits above four flag bits, which leaves it 25 of the 29, at most 2^25 - 1.
        if (sealedCount > (amf3::kMaxLength >> 3))
            throw std::length_error("AMF 3 cannot carry a class with " +
                                    std::to_string(sealedCount) + " sealed members");
        // Two sealed members on a dynamic object give 32 + 8 + 3 = 43.
        writeU29(static_cast<uint32_t>(sealedCount) << 4 | (dynamic ? 0b1000u : 0u) | 0b011);
        writeString(o.className);
        for (const auto& name : std::get<1>(key)) writeString(name);
        // A trait reference keeps 27 bits for the index.
        const auto index = static_cast<uint32_t>(traits_.size());
        if (index < (1u << 27)) traits_.emplace(std::move(key), index);
    }
    for (size_t i = 0; i < sealedCount; ++i) write(o.members[i].second);
    // Without the dynamic flag the reader expects no further names, so not even the closing empty
    // string may be written.
    if (!dynamic) return;
    for (size_t i = sealedCount; i < o.members.size(); ++i) {
        const auto& [name, value] = o.members[i];
        if (name.empty())
            throw std::invalid_argument(
                "AMF 3 cannot carry a dynamic object member without a name");
        writeString(name);
        write(value);
    }
    writeString({});
}

// Uses the shortest form and expects v below 2^29, which callers ensure. 300 becomes 0x82 0x2C,
// that is 2 * 128 + 44.
void Amf3Writer::writeU29(uint32_t v) {
    if (v < 0x80) {
        writeU8(static_cast<uint8_t>(v));
    } else if (v < 0x4000) {
        writeU8(static_cast<uint8_t>(0x80 | v >> 7));
        writeU8(static_cast<uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
        writeU8(static_cast<uint8_t>(0x80 | v >> 14));
        writeU8(static_cast<uint8_t>(0x80 | (v >> 7 & 0x7F)));
        writeU8(static_cast<uint8_t>(v & 0x7F));
    } else {
        // The last byte holds 8 bits here, so the shifts are 22, 15 and 8 rather than multiples of
        // 7.
        writeU8(static_cast<uint8_t>(0x80 | v >> 22));
        writeU8(static_cast<uint8_t>(0x80 | (v >> 15 & 0x7F)));
        writeU8(static_cast<uint8_t>(0x80 | (v >> 8 & 0x7F)));
        writeU8(static_cast<uint8_t>(v & 0xFF));
    }
}

void Amf3Writer::writeInlineLength(size_t n, const char* what) {
    if (n > amf3::kMaxLength)
        throw std::length_error(std::string("AMF 3 cannot carry ") + what + " of " +
                                std::to_string(n) + " items");
    // A length of 3 is written as 7.
    writeU29(static_cast<uint32_t>(n) << 1 | 1);
}

void Amf3Writer::writeU32(uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) writeU8(static_cast<uint8_t>(v >> shift));
}

void Amf3Writer::writeDouble(double d) {
    const auto bits = std::bit_cast<uint64_t>(d);
    writeU32(static_cast<uint32_t>(bits >> 32));
    writeU32(static_cast<uint32_t>(bits));
}

void Amf3Writer::writeString(std::string_view s) {
    if (!s.empty()) {
        auto known = strings_.find(std::string(s));
        if (known != strings_.end()) {
            // The third distinct string has index 2 and is written as 4.
            writeU29(known->second << 1);
            return;
        }
    }
    writeInlineLength(s.size(), "a string");
    writeRaw(s);
    // Numbers strings as the reader does, skipping empty ones. The bound keeps an index within 28
    // bits; once it is reached, new strings are written in full each time.
    if (!s.empty() && strings_.size() <= amf3::kMaxLength)
        strings_.emplace(std::string(s), static_cast<uint32_t>(strings_.size()));
}

void Amf3Writer::writeRaw(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }

}  // namespace rt
