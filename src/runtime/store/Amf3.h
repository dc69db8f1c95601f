#pragma once

#include <cstdint>

namespace rt::amf3 {

// The type markers of AMF 3, the first byte of every value.
enum Marker : uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDocument = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kIntVector = 0x0D,
    kUintVector = 0x0E,
    kDoubleVector = 0x0F,
    kObjectVector = 0x10,
    kDictionary = 0x11,
};

// The integer marker holds 29 bits, sign-extended; wider integers travel as doubles.
constexpr int64_t kIntegerMin = -(int64_t{1} << 28);
constexpr int64_t kIntegerMax = (int64_t{1} << 28) - 1;
// Lengths, counts and reference indices share a 29-bit field with a one-bit flag.
constexpr uint32_t kMaxLength = (1u << 28) - 1;

}  // namespace rt::amf3
