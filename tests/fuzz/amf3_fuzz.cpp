// libFuzzer target for the AMF 3 reader: any input either decodes or throws Amf3Error, and
// whatever decodes survives the writer and reads back to the same encoding.
#include <cstdlib>

#include "runtime/store/Amf3Reader.h"
#include "runtime/store/Amf3Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Value value;
    try {
        value = rt::Amf3Reader::decode({data, size});
    } catch (const rt::Amf3Error&) {
        return 0;
    }
    // Compared as bytes: a NaN inside would make the values unequal to themselves.
    const std::vector<uint8_t> once = rt::Amf3Writer::encode(value);
    const std::vector<uint8_t> twice = rt::Amf3Writer::encode(rt::Amf3Reader::decode(once));
    if (once != twice) std::abort();
    (void)value.toString();
    (void)value.asIntSequence();
    (void)value.asBoolSequence();
    return 0;
}
