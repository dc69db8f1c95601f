// The one binary: parses the command line, checks everything the run needs before touching
// anything of the player's, then runs the game in a window or headless.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/run/CommandLine.h"
#include "runtime/run/FrameTimes.h"
#include "runtime/platform/desktop/DataDirLock.h"
#include "runtime/run/GameLoop.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Random.h"
#include "runtime/run/ScriptRunner.h"
#include "runtime/run/SessionRecorder.h"
#include "runtime/run/StartupSteps.h"
#include "runtime/platform/sdl/SdlPlatform.h"
#include "runtime/platform/desktop/Signals.h"
#include "runtime/services/Services.h"
#include "Config.h"
#include "Gacha.h"
#include "veskapplib/save/BaseSaveManager.h"
#include "wq/data/ContentFile.h"
#include "wq/save/SaveDataManager.h"
#include "wq/sound/SoundManager.h"

namespace {

constexpr int kBadStart = 2;
constexpr int kFailedRun = 1;
constexpr const char* kLogName = "munyari.log";

int fail(int code, const std::string& message) {
    std::cerr << "munyari: " << message << "\n";
    return code;
}

// A failure the player must act on: also in a message box when the game was started for a
// window (from a menu, stderr is never seen).
int failForPlayer(const rt::CommandLine& options, rt::Platform* platform, const std::string& message) {
    rt::Signals::uninstall();
    if (platform) platform->alert(message);
    else if (!options.headless && !options.dumpSave) rt::SdlPlatform::showMessageBox(message);
    return fail(kFailedRun, message);
}

// The same start-up load as the game's (a legacy file in the data folder is imported), then the
// record's debug listing on stdout. The load's own trace lines go to the log as usual.
int dumpSave(const std::string& dataDir, const rt::Library& library) {
    rt::HeadlessPlatform platform(dataDir);
    rt::Runtime runtime(platform, library.stageWidth(), library.stageHeight(), library.frameRate());
    runtime.setAppDescriptor({MUNYARI_APP_ID, MUNYARI_VERSION, MUNYARI_VERSION});
    wq::SaveDataManager record(Config::SAVE_FILE_VERSION);
    rt::Log::toSink([](const std::string& line) { std::cout << line << "\n"; });
    record.dataTrace();
    rt::Log::toSink(nullptr);
    return 0;
}

// The game's files of an install, found from the binary's own place (bin/../share/munyari), so
// any prefix works; "" when the binary does not lie in an installed layout (a build tree).
std::string installedDataDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const std::filesystem::path dir = (self.parent_path() / MUNYARI_DATA_FROM_BINARY).lexically_normal();
    return std::filesystem::is_regular_file(dir / "assets" / "library.json", ec) ? dir.string() : "";
}

// MUNYARI_ASSETS / MUNYARI_SOUNDS first (tests point the binary at other files), then the installed
// layout, then the build tree the binary was built in.
std::string gameFolder(const char* variable, const char* installedName, const char* buildTreeDir) {
    const char* dir = std::getenv(variable);
    if (dir && *dir) return dir;
    static const std::string installed = installedDataDir();
    return installed.empty() ? buildTreeDir : installed + "/" + installedName;
}

std::string assetDir() { return gameFolder("MUNYARI_ASSETS", "assets", MUNYARI_ASSET_DIR); }
std::string soundDir() { return gameFolder("MUNYARI_SOUNDS", "sounds", MUNYARI_SOUND_DIR); }

// Everything the run reads from the game's own files, read and checked now. Throws AssetError
// or ContentError naming the file.
std::shared_ptr<rt::Library> loadGame() {
    const std::string libraryFile = assetDir() + "/library.json";
    std::shared_ptr<rt::Library> library = rt::Library::load(libraryFile);
    if (auto missing = Gacha::missingArt(*library); !missing.empty())
        throw rt::AssetError(libraryFile + ": " + missing.front() + " (the game's scenes are built from it)");
    Gacha::bindSymbols(*library);
    Gacha::bindRoot(*library, soundDir());
    // The catalogues read their content beside the asset library the binary uses.
    wq::ContentFile::setDataDirectory(assetDir() + "/data");
    Gacha::checkContent();
    return library;
}

// Every file of the game's assets read through: the library and the content (whose first fault
// stops the check, as it stops a start), then every picture and every sound, each faulty one named
// in a line. Art is otherwise parsed at its first use, so this is how a broken picture is caught
// before a player meets it.
int checkAssets() {
    std::shared_ptr<rt::Library> library;
    try {
        library = loadGame();
    } catch (const std::exception& e) {  // AssetError, ContentError
        return fail(kBadStart, e.what());
    }
    std::vector<std::string> problems = library->checkArt();
    for (std::string& problem : wq::SoundManager::check(soundDir())) problems.push_back(std::move(problem));
    for (const std::string& problem : problems) std::cerr << "munyari: " << problem << "\n";
    if (!problems.empty()) return kBadStart;
    std::cout << "all " << library->artFileCount() + wq::SoundManager::SOUND_COUNT << " files good\n";
    return 0;
}

// The folder of the player's data; empty for a headless run without one (a temporary folder
// the platform makes and removes).
std::string dataDirOf(const rt::CommandLine& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (options.headless && !options.dumpSave) return {};
    return rt::SdlPlatform::defaultUserDataDir();
}

void logToDataFolder(const std::string& dir) {
    if (auto problem = rt::Log::toDataFolderFile(dir + "/" + kLogName)) rt::Log::warn("munyari: " + *problem);
}

}  // namespace

int main(int argc, char** argv) {
    rt::StartupSteps::mark("main");
    rt::Signals::install();
    rt::CommandLine options;
    std::optional<rt::Script> script;
    std::shared_ptr<rt::Library> library;
    std::optional<rt::FrameTimes> frameTimes;
    // Started before the asset library is read, while the program has no other thread (reading
    // it starts the font library's).
    std::optional<rt::SdlPlatform::EarlyVideo> earlyVideo;
    try {
        options = rt::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << rt::CommandLine::usage();
            return 0;
        }
        if (!options.scriptPath.empty()) script = rt::Script::load(options.scriptPath);
        if (!options.logPath.empty() && !rt::Log::toFile(options.logPath))
            return fail(kBadStart, "--log: cannot write \"" + options.logPath + "\"");
        if (options.checkAssets) return checkAssets();
        if (!options.frameTimesPath.empty()) frameTimes.emplace(options.frameTimesPath);
        if (!options.headless && !options.dumpSave) earlyVideo.emplace();
        library = loadGame();
        rt::StartupSteps::mark("asset library and content read");
    } catch (const std::exception& e) {  // CommandLineError, ScriptError, AssetError, ContentError
        return fail(kBadStart, e.what());
    }

    // From here on the player's folder is ours alone for the run.
    std::string dataDir;
    std::optional<rt::DataDirLock> lock;
    try {
        dataDir = dataDirOf(options);
        if (!dataDir.empty()) lock.emplace(dataDir);
    } catch (const std::exception& e) {  // DataDirLock::Error, or no user data folder at all
        return failForPlayer(options, nullptr, e.what());
    }
    rt::Log::setVerbose(options.verbose);
    if (options.logPath.empty() && !dataDir.empty()) logToDataFolder(dataDir);

    if (options.dumpSave) {
        try {
            return dumpSave(dataDir, *library);
        } catch (const std::exception& e) {
            return fail(kFailedRun, e.what());
        }
    }
    std::unique_ptr<rt::Platform> platform;
    // A replayed session starts at its recorded wall clock and seed.
    const std::optional<double> startEpochMs = script ? script->epochMs() : std::nullopt;
    if (script && script->seed() && !options.seed) options.seed = script->seed();
    try {
        if (options.headless)
            platform = std::make_unique<rt::HeadlessPlatform>(dataDir, startEpochMs);
        else
            platform = std::make_unique<rt::SdlPlatform>(library->stageWidth(), library->stageHeight(),
                                                         library->stageColor(), dataDir);
        // A headless run without a folder keeps its log in its temporary one.
        if (dataDir.empty() && options.logPath.empty()) logToDataFolder(platform->userDataDir());
    } catch (const std::exception& e) {
        return fail(kFailedRun, e.what());
    }
    if (options.seed) rt::Random::seed(*options.seed);
    rt::Log::write(std::string("munyari ") + MUNYARI_VERSION + " starting " +
                   (options.headless ? "headless" : "in a window") + ", seed " +
                   std::to_string(rt::Random::currentSeed()) +
                   (script ? ", script " + options.scriptPath : std::string()) + ", data in " +
                   platform->userDataDir() + ", assets in " + assetDir() + ", sounds in " + soundDir());

    std::optional<rt::SessionRecorder> recorder;
    try {
        if (!options.recordPath.empty()) recorder.emplace(*platform, options.recordPath, rt::Random::currentSeed());
    } catch (const std::exception& e) {
        return fail(kBadStart, e.what());
    }
    rt::Platform& played = recorder ? static_cast<rt::Platform&>(*recorder) : *platform;

    rt::Runtime runtime(played, library->stageWidth(), library->stageHeight(), library->frameRate());
    runtime.setLibrary(library);
    runtime.setAppDescriptor({MUNYARI_APP_ID, MUNYARI_VERSION, MUNYARI_VERSION});
    // Headless runs stay on the null device: no sound card is touched by tests.
    if (!options.headless) runtime.audio().openSdlDevice();
    rt::StartupSteps::mark("sound device opening");
    // Headless runs keep the recording fakes (nothing is shown, sent or saved), but for the house
    // adverts when asked for.
    rt::Services& services = runtime.services();
    if (!options.headless) services.installDesktop(runtime);
    else if (options.ads == rt::CommandLine::Ads::House) services.installHouseAdverts(runtime);
    if (options.ads == rt::CommandLine::Ads::None) services.disableAdverts();
    // The root object's constructor is the game's whole start-up: the save record, the sounds,
    // the services and the scenes.
    try {
        runtime.stage().addChild(library->create(library->rootSymbol()));
        rt::StartupSteps::mark("game built");
    } catch (const std::exception& e) {
        return failForPlayer(options, platform.get(), e.what());
    }

    std::optional<rt::ScriptRunner> runner;
    if (script) runner.emplace(std::move(*script), library->stageColor(), std::cout);
    if (runner && recorder) runner->setRecorder(&*recorder);
    int code = 0;
    try {
        rt::runGame(played, runtime, runner ? &*runner : nullptr, options.frames,
                    frameTimes ? &*frameTimes : nullptr);
    } catch (const rt::ScriptError& e) {
        rt::Log::write("munyari: the script failed after " + std::to_string(runtime.frameCount()) + " frames");
        code = fail(kFailedRun, e.what());
    }
    if (recorder && !recorder->finish()) code = kFailedRun;
    if (const int signal = rt::Signals::pending()) rt::Log::write("munyari: ended by signal " + std::to_string(signal));
    rt::Log::write("munyari: stopped after " + std::to_string(runtime.frameCount()) + " frames");
    // The store has named what failed; the run must not look like a success.
    if (vesk::BaseSaveManager* record = vesk::BaseSaveManager::instance(); record && record->lastSaveFailed())
        return kFailedRun;
    return code;
}
