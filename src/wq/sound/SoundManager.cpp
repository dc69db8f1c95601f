#include "wq/sound/SoundManager.h"

#include <filesystem>

#include "runtime/audio/Sound.h"
#include "veskapplib/sound/SoundSystem.h"

namespace wq {

namespace {

std::shared_ptr<rt::Sound> loadAsset(const std::string& directory, const std::string& name) {
    namespace fs = std::filesystem;
    for (const char* ext : {".wav", ".ogg"}) {
        const fs::path p = fs::path(directory) / (name + ext);
        if (fs::exists(p)) return rt::Sound::load(p.string());
    }
    throw rt::SoundError((fs::path(directory) / (name + ".wav")).string() + ": missing (sound " + name + ")");
}

vesk::SoundList loadRange(const std::string& directory, const std::string& prefix, int first, int count) {
    vesk::SoundList list;
    for (int n = first; n < first + count; ++n) list.push_back(loadAsset(directory, prefix + std::to_string(n)));
    return list;
}

}  // namespace

void SoundManager::init(const std::string& directory) {
    const vesk::SoundList se = loadRange(directory, "SE_", 1, SE_COUNT);
    const vesk::SoundList bgm = loadRange(directory, "BGM_", 1, BGM_COUNT);
    const vesk::SoundList voice = loadRange(directory, "VOICE_", 0, VOICE_COUNT);
    vesk::SoundSystem::setData(&se, &bgm, &voice);
}

void SoundManager::playBGM(int kind) {
    struct Track { int number; double volume; };
    static constexpr Track kTracks[] = {{0, 1}, {4, 0.3}, {1, 1}, {3, 1}};
    if (kind < 0 || kind >= static_cast<int>(std::size(kTracks))) return;
    vesk::SoundSystem::playBGM(kTracks[kind].number, kTracks[kind].volume);
}

}  // namespace wq
