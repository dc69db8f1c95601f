#pragma once

namespace vesk {

// The one playback facility of the game. Its channels, lists and volume layers come with the
// sound layer; the root object starts it first thing.
class SoundSystem {
public:
    static void initialize();
};

}  // namespace vesk
