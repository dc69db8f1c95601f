#pragma once

#include <memory>
#include <vector>

namespace rt {
class Sound;
class SoundChannel;
}  // namespace rt

namespace vesk {

using SoundList = std::vector<std::shared_ptr<rt::Sound>>;

// The one playback facility of the game: music (one looping track at a time), effects and
// voices, each from a numbered list, with four multiplied volume layers. All static.
class SoundSystem {
public:
    static constexpr int BGM_STATE_NONE = 0;
    static constexpr int BGM_STATE_PLAYING = 1;
    static constexpr int BGM_STATE_PAUSE = 2;

    static void initialize();
    // Lists given as null are left as they are.
    static void setData(const SoundList* se, const SoundList* bgm, const SoundList* voice = nullptr);
    static void setCorrection(double master = 1, double bgm = 1, double se = 1, double voice = 1);

    static double mainVolume();
    static void setMainVolume(double v);
    static double bgmVolume();
    static void setBgmVolume(double v);
    static double seVolume();
    static void setSeVolume(double v);
    static double voiceVolume();
    static void setVoiceVolume(double v);

    static void playSE(int num, double volume = 1, double startTime = 0, int loops = 0);
    static void playVoice(int num, double volume = 1, double startTime = 0, int loops = 0);
    static void playBGM(int num, double volume = 1, double startTime = 0, double resumeTime = 0);
    static std::shared_ptr<rt::SoundChannel> getBGM();
    static std::shared_ptr<rt::SoundChannel> getSEChannel();
    static std::shared_ptr<rt::SoundChannel> getVoiceChannel();
    static void stop();
    static void pause();
    static void resume();

    static int playingBGMID();
    static int BGMState();
    static double bgmPosition();

    // Ends the run: forgets lists, channels and subscriptions (a new run starts from initialize).
    static void shutdown();
};

}  // namespace vesk
