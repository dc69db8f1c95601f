#include <cstdint>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "veskapplib/sound/SoundSystem.h"
#include "wq/sound/SoundManager.h"

using namespace wq;
using vesk::SoundSystem;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of `frames` samples at the one sample rate, each sound a different length so
// the lists' order can be read back.
void writeWav(const fs::path& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rt::Sound::SAMPLE_RATE);
    u32(rt::Sound::SAMPLE_RATE * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(1000);
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(app.platform.userDataDir()) / "sounds";
        fs::create_directories(dir);
        for (int n = 1; n <= 13; ++n) writeWav(dir / ("SE_" + std::to_string(n) + ".wav"), 100 + n);
        for (int n = 1; n <= 5; ++n) writeWav(dir / ("BGM_" + std::to_string(n) + ".wav"), 44100 + n);
        for (int n = 0; n <= 56; ++n) writeWav(dir / ("VOICE_" + std::to_string(n) + ".wav"), 200 + n);
    }
    int64_t framesOf(const std::shared_ptr<rt::SoundChannel>& c) { return c ? c->sound()->frames() : -1; }

    testsupport::AppFixture app;
    fs::path dir;
};

}  // namespace

TEST_F(CatalogueTest, NumbersCountFromZeroInTheOrderOfTheAssets) {
    SoundManager::init(dir.string());
    SoundSystem::playSE(0);
    EXPECT_EQ(framesOf(SoundSystem::getSEChannel()), 101) << "effect 0 is SE_1";
    SoundSystem::playSE(12);
    EXPECT_EQ(framesOf(SoundSystem::getSEChannel()), 113) << "effect 12 is SE_13";
    SoundSystem::playVoice(56);
    EXPECT_EQ(framesOf(SoundSystem::getVoiceChannel()), 256) << "voice 56 is VOICE_56";
    SoundSystem::playBGM(2);
    EXPECT_EQ(framesOf(SoundSystem::getBGM()), 44103) << "track 2 (BGM_3) exists though nothing asks for it";
}

TEST_F(CatalogueTest, MusicKindsChooseTracksAndVolumes) {
    SoundManager::init(dir.string());
    struct Case { int kind; int track; double volume; };
    const Case cases[] = {{0, 0, 1}, {1, 4, 0.3}, {2, 1, 1}, {3, 3, 1}};
    for (const auto& c : cases) {
        SoundManager::playBGM(c.kind);
        EXPECT_EQ(SoundSystem::playingBGMID(), c.track) << "kind " << c.kind;
        EXPECT_DOUBLE_EQ(SoundSystem::getBGM()->volume(), c.volume) << "kind " << c.kind;
    }
    SoundManager::playBGM(1);
    auto counter = SoundSystem::getBGM();
    SoundManager::playBGM(1);
    EXPECT_EQ(SoundSystem::getBGM(), counter) << "the same kind keeps the music running";
    SoundManager::playBGM(7);
    SoundManager::playBGM(-1);
    EXPECT_EQ(SoundSystem::getBGM(), counter) << "other kinds change nothing";
    SoundManager::playBGM(2);
    EXPECT_FALSE(counter->isPlaying());
    EXPECT_EQ(SoundSystem::playingBGMID(), 1);
}

TEST_F(CatalogueTest, AMissingSoundIsNamed) {
    fs::remove(dir / "VOICE_40.wav");
    try {
        SoundManager::init(dir.string());
        FAIL() << "loaded without VOICE_40";
    } catch (const rt::SoundError& e) {
        EXPECT_NE(std::string(e.what()).find("VOICE_40.wav: missing"), std::string::npos) << e.what();
    }
}

// The sounds the build synthesises are the ones the catalogue can load, every one of them.
TEST(ShippedSounds, TheWholeCatalogueLoads) {
    testsupport::AppFixture app;
    ASSERT_NO_THROW(SoundManager::init(MUNYARI_SOUND_DIR));
    SoundManager::playBGM(1);
    EXPECT_GT(SoundSystem::getBGM()->sound()->lengthMs(), 30000);
    SoundSystem::playVoice(56);
    EXPECT_NE(SoundSystem::getVoiceChannel(), nullptr);
}
