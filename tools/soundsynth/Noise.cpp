/*
 * Seeds a generator by hashing its name, so each name gets repeatable noise.
 */
#include "Noise.h"

namespace synth {

Noise Noise::forName(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return Noise(hash);
}

}  // namespace synth
