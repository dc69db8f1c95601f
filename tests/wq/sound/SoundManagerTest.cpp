#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/AppFixture.h"
#include "../../support/WavFile.h"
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
    testsupport::writeWav(path.string(), rt::Sound::SAMPLE_RATE, 1, 1, 16,
                          testsupport::bytesOf(std::vector<int16_t>(static_cast<std::size_t>(frames), 1000)));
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

// The music would be megabytes held: it is streamed. A voice is decoded at its first play, into
// the samples of its file; effects are held from the start.
TEST_F(CatalogueTest, MusicIsStreamedAndAVoiceIsItsFileFromItsFirstPlay) {
    SoundManager::init(dir.string());
    SoundSystem::playBGM(0);
    EXPECT_TRUE(SoundSystem::getBGM()->sound()->streamed());
    SoundSystem::playVoice(7);
    const auto voice = SoundSystem::getVoiceChannel()->sound();
    EXPECT_FALSE(voice->streamed());
    EXPECT_EQ(voice->samples(), rt::Sound::load((dir / "VOICE_7.wav").string())->samples());
    SoundSystem::playSE(3);
    EXPECT_FALSE(SoundSystem::getSEChannel()->sound()->streamed());
}

// The asset check goes on past a faulty file: each one is named in its own line.
TEST_F(CatalogueTest, TheCheckNamesEveryFaultyFile) {
    EXPECT_EQ(SoundManager::check(dir.string()), std::vector<std::string>{});
    fs::remove(dir / "VOICE_40.wav");
    std::ofstream(dir / "BGM_3.wav") << "RIFF";
    const auto problems = SoundManager::check(dir.string());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("BGM_3.wav: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("VOICE_40.wav: missing"), std::string::npos) << problems[1];
}

// The sounds the build synthesises are the ones the catalogue can load, every one of them, and
// every sample of them reads.
TEST(ShippedSounds, TheWholeCatalogueLoads) {
    testsupport::AppFixture app;
    EXPECT_EQ(SoundManager::check(MUNYARI_SOUND_DIR), std::vector<std::string>{});
    ASSERT_NO_THROW(SoundManager::init(MUNYARI_SOUND_DIR));
    SoundManager::playBGM(1);
    EXPECT_GT(SoundSystem::getBGM()->sound()->lengthMs(), 30000);
    SoundSystem::playVoice(56);
    EXPECT_NE(SoundSystem::getVoiceChannel(), nullptr);
}
