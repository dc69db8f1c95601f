/*
 * Turns a table of name prefixes and number ranges into three sound lists for the sound system,
 * and maps a scene kind to a track and volume. Both init and check walk that table through
 * openAsset, so they look for the same files. They differ on failure: init lets the first
 * exception out, while check turns it into a line and goes on.
 */
#include "wq/sound/SoundManager.h"

#include <filesystem>

#include "runtime/audio/Sound.h"
#include "runtime/run/StartupSteps.h"
#include "veskapplib/sound/SoundSystem.h"

namespace wq {

namespace {

namespace fs = std::filesystem;

using Opener = std::shared_ptr<rt::Sound> (*)(const std::string&);

// Effects are short and wanted at once: held. The music would be megabytes decoded: streamed.
// Each voice is heard at most once a visit: decoded when first played.
struct Range {
    const char* prefix;
    int first;
    int count;
    Opener open;
};
// init picks these rows by position, so they must stay in the order effects, music, voices. A row
// covers first to first + count - 1: 57 voices from 0 end at VOICE_56.
constexpr Range kRanges[] = {
    {"SE_", 1, SoundManager::SE_COUNT, &rt::Sound::load},
    {"BGM_", 1, SoundManager::BGM_COUNT, &rt::Sound::stream},
    {"VOICE_", 0, SoundManager::VOICE_COUNT, &rt::Sound::loadOnFirstPlay},
};

std::shared_ptr<rt::Sound> openAsset(const std::string& directory, const std::string& name, Opener open) {
    // The .wav is tried first and wins when both files exist.
    for (const char* ext : {".wav", ".ogg"}) {
        const fs::path p = fs::path(directory) / (name + ext);
        if (fs::exists(p)) return open(p.string());
    }
    throw rt::SoundError((fs::path(directory) / (name + ".wav")).string() + ": missing (sound " + name + ")");
}

vesk::SoundList openRange(const std::string& directory, const Range& range) {
    vesk::SoundList list;
    for (int n = range.first; n < range.first + range.count; ++n)
        list.push_back(openAsset(directory, range.prefix + std::to_string(n), range.open));
    return list;
}

}  // namespace

void SoundManager::init(const std::string& directory) {
    rt::StartupSteps::mark("sounds opening");
    const vesk::SoundList se = openRange(directory, kRanges[0]);
    const vesk::SoundList bgm = openRange(directory, kRanges[1]);
    const vesk::SoundList voice = openRange(directory, kRanges[2]);
    vesk::SoundSystem::setData(&se, &bgm, &voice);
    rt::StartupSteps::mark("sounds opened");
}

std::vector<std::string> SoundManager::check(const std::string& directory) {
    std::vector<std::string> problems;
    for (const Range& range : kRanges)
        for (int n = range.first; n < range.first + range.count; ++n) {
            try {
                // A fault can be returned by problem() or thrown while opening; either way it
                // becomes a line and the loop continues.
                if (auto problem = openAsset(directory, range.prefix + std::to_string(n), range.open)->problem())
                    problems.push_back(*problem);
            } catch (const rt::SoundError& e) {
                problems.push_back(e.what());
            }
        }
    return problems;
}

void SoundManager::playBGM(int kind) {
    struct Track { int number; double volume; };
    // Indexed by kind. The number counts from 0 in the music list, so kind 1 plays entry 4, which
    // is BGM_5, at volume 0.3.
    static constexpr Track kTracks[] = {{0, 1}, {4, 0.3}, {1, 1}, {3, 1}};
    if (kind < 0 || kind >= static_cast<int>(std::size(kTracks))) return;
    vesk::SoundSystem::playBGM(kTracks[kind].number, kTracks[kind].volume);
}

}  // namespace wq
