#pragma once

#include <cstdint>
#include <functional>

namespace wq {

// The way between the counter and the walk, in both directions: the music fades out while a
// black flash covers the screen. The flash lives on the root's processes, so it goes on over
// the scene that replaces the one it was started from.
class SceneCrossing {
public:
    static constexpr double MUSIC_FADE_SECONDS = 0.5;
    static constexpr uint32_t FLASH_COLOR = 0x000000;
    static constexpr double FLASH_IN_SECONDS = 0.5;
    static constexpr double FLASH_OUT_SECONDS = 0.5;

    // `atBlack` runs at full black (it starts the next scene), `afterFlash` once the flash has
    // faded out.
    static void start(std::function<void()> atBlack, std::function<void()> afterFlash = nullptr);
};

}  // namespace wq
