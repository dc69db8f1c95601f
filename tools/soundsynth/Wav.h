#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Audio.h"

namespace synth {

// 16-bit PCM WAV at SAMPLE_RATE, the plainest file the game's loader takes.
class Wav {
public:
    static std::vector<std::uint8_t> encode(const Audio& audio);
    // Writes through a temporary file and renames it, so an interrupted build never leaves a
    // half-written sound that looks up to date. Throws std::runtime_error naming the path.
    static void save(const std::string& path, const Audio& audio);
};

}  // namespace synth
