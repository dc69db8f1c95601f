#pragma once

#include <string>
#include <vector>

namespace wq {

// The game's sound catalogue: the 75 shipped sounds registered with the sound system in the
// order that numbers them (effects SE_1..SE_13 as 0..12, music BGM_1..BGM_5 as 0..4, voices
// VOICE_0..VOICE_56 as 0..56), and the scene music by kind.
class SoundManager {
public:
    static constexpr int SE_COUNT = 13;
    static constexpr int BGM_COUNT = 5;
    static constexpr int VOICE_COUNT = 57;
    static constexpr int SOUND_COUNT = SE_COUNT + BGM_COUNT + VOICE_COUNT;

    // Opens every sound from `directory` (NAME.wav or NAME.ogg): the effects decoded now, the
    // music streamed as it plays, each voice decoded at its first play. Throws rt::SoundError
    // naming the first file that is missing or whose head is unusable; damaged samples met in
    // play are named in a warning and heard as silence.
    static void init(const std::string& directory);
    // Reads every sample of every sound as play would: one line for each file that is missing
    // or unusable, empty when all are good.
    static std::vector<std::string> check(const std::string& directory);
    // 0: the opening story; 1: the counter and the other stories (quiet); 2: the walk; 3: no
    // caller. Any other kind does nothing.
    static void playBGM(int kind);
};

}  // namespace wq
