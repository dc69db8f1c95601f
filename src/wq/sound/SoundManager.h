#pragma once

#include <string>

namespace wq {

// The game's sound catalogue: the 75 shipped sounds registered with the sound system in the
// order that numbers them (effects SE_1..SE_13 as 0..12, music BGM_1..BGM_5 as 0..4, voices
// VOICE_0..VOICE_56 as 0..56), and the scene music by kind.
class SoundManager {
public:
    static constexpr int SE_COUNT = 13;
    static constexpr int BGM_COUNT = 5;
    static constexpr int VOICE_COUNT = 57;

    // Loads every sound from `directory` (NAME.wav or NAME.ogg). Throws rt::SoundError naming
    // the first file that is missing or unusable.
    static void init(const std::string& directory);
    // 0: the opening story; 1: the counter and the other stories (quiet); 2: the walk; 3: no
    // caller. Any other kind does nothing.
    static void playBGM(int kind);
};

}  // namespace wq
