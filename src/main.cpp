// The one binary: parses the command line, checks everything the run needs before touching
// anything of the player's, then runs the game in a window or headless.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/CommandLine.h"
#include "runtime/platform/GameLoop.h"
#include "runtime/platform/HeadlessPlatform.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Random.h"
#include "runtime/platform/ScriptRunner.h"
#include "runtime/platform/SdlPlatform.h"
#include "Config.h"
#include "Gacha.h"
#include "wq/data/ContentFile.h"
#include "wq/save/SaveDataManager.h"

namespace {

constexpr int kBadStart = 2;
constexpr int kFailedRun = 1;

int fail(int code, const std::string& message) {
    std::cerr << "munyari: " << message << "\n";
    return code;
}

// The same start-up load as the game's (a legacy file in the data folder is imported), then the
// record's debug listing on stdout. The load's own trace lines go to the log as usual.
int dumpSave(const rt::CommandLine& options, const rt::Library& library) {
    rt::HeadlessPlatform platform(options.dataDir.empty() ? rt::SdlPlatform::defaultUserDataDir() : options.dataDir);
    rt::Runtime runtime(platform, library.stageWidth(), library.stageHeight(), library.frameRate());
    runtime.setAppDescriptor({MUNYARI_APP_ID, MUNYARI_VERSION, MUNYARI_VERSION});
    wq::SaveDataManager record(Config::SAVE_FILE_VERSION);
    rt::Log::toSink([](const std::string& line) { std::cout << line << "\n"; });
    record.dataTrace();
    rt::Log::toSink(nullptr);
    return 0;
}

std::string assetDir() {
    const char* dir = std::getenv("MUNYARI_ASSETS");
    return dir && *dir ? dir : MUNYARI_ASSET_DIR;
}

std::string soundDir() {
    const char* dir = std::getenv("MUNYARI_SOUNDS");
    return dir && *dir ? dir : MUNYARI_SOUND_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    rt::CommandLine options;
    std::optional<rt::Script> script;
    std::shared_ptr<rt::Library> library;
    try {
        options = rt::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << rt::CommandLine::usage();
            return 0;
        }
        if (!options.scriptPath.empty()) script = rt::Script::load(options.scriptPath);
        if (!options.logPath.empty() && !rt::Log::toFile(options.logPath))
            return fail(kBadStart, "--log: cannot write \"" + options.logPath + "\"");
        library = rt::Library::load(assetDir() + "/library.json");
        Gacha::bindSymbols(*library);
        Gacha::bindRoot(*library, soundDir());
        // The catalogues read their content beside the asset library the binary uses.
        wq::ContentFile::setDataDirectory(assetDir() + "/data");
    } catch (const std::exception& e) {  // CommandLineError, ScriptError, AssetError
        return fail(kBadStart, e.what());
    }
    if (options.dumpSave) {
        try {
            return dumpSave(options, *library);
        } catch (const std::exception& e) {
            return fail(kFailedRun, e.what());
        }
    }
    if (options.seed) rt::Random::seed(*options.seed);
    rt::Log::write(std::string("munyari ") + MUNYARI_VERSION + " starting " +
                   (options.headless ? "headless" : "in a window") + ", seed " +
                   std::to_string(rt::Random::currentSeed()) +
                   (script ? ", script " + options.scriptPath : std::string()) +
                   (options.dataDir.empty() ? std::string() : ", data in " + options.dataDir));

    std::unique_ptr<rt::Platform> platform;
    try {
        if (options.headless)
            platform = std::make_unique<rt::HeadlessPlatform>(options.dataDir);
        else
            platform = std::make_unique<rt::SdlPlatform>(library->stageWidth(), library->stageHeight(),
                                                         library->stageColor(), options.dataDir);
    } catch (const std::exception& e) {
        return fail(kFailedRun, e.what());
    }

    rt::Runtime runtime(*platform, library->stageWidth(), library->stageHeight(), library->frameRate());
    runtime.setLibrary(library);
    runtime.setAppDescriptor({MUNYARI_APP_ID, MUNYARI_VERSION, MUNYARI_VERSION});
    // Headless runs stay on the null device: no sound card is touched by tests.
    if (!options.headless) runtime.audio().openSdlDevice();
    // Headless runs keep the recording fakes: nothing is shown, sent or saved.
    if (!options.headless) runtime.services().installDesktop(runtime);
    if (options.noAds) runtime.services().disableAdverts();
    // The root object's constructor is the game's whole start-up: the save record, the sounds,
    // the services and the scenes.
    try {
        runtime.stage().addChild(library->create(library->rootSymbol()));
    } catch (const std::exception& e) {
        return fail(kFailedRun, e.what());
    }

    std::optional<rt::ScriptRunner> runner;
    if (script) runner.emplace(std::move(*script), library->stageColor(), std::cout);
    try {
        rt::runGame(*platform, runtime, runner ? &*runner : nullptr, options.frames);
    } catch (const rt::ScriptError& e) {
        rt::Log::write("munyari: the script failed after " + std::to_string(runtime.frameCount()) + " frames");
        return fail(kFailedRun, e.what());
    }
    rt::Log::write("munyari: stopped after " + std::to_string(runtime.frameCount()) + " frames");
    return 0;
}
