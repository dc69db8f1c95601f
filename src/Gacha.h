#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Event.h"
#include "veskapplib/app/Document.h"

namespace rt {
class Library;
struct ArtDeclaration;
}
namespace vesk {
class BaseAdManager;
}
namespace wq {
class SaveDataManager;
}

// The game's root object: brings up every service in a fixed order, registers the scenes,
// chooses this launch's story and the scene beneath it, and looks after the reminders shown
// while the game is in the background.
class Gacha : public vesk::Document {
public:
    static constexpr const char* SYMBOL = "Gacha";
    // The walk is full: due when the people owed for the time away would fill it.
    static constexpr int NOTIFICATION_PEOPLE_ID = 0;
    static constexpr int NOTIFICATION_ITEM_ID = 1;
    static constexpr double NOTIFICATION_ITEM_SECONDS = 24 * 60 * 60;

    // Sounds are loaded from `soundDirectory`. Throws what the save record or the sound
    // catalogue throws (a missing sound names its file).
    explicit Gacha(const std::string& soundDirectory);
    ~Gacha() override;

    static Gacha* instance() { return instance_; }

    // Makes the library build every game class its symbols stand for (not the root).
    static void bindSymbols(rt::Library& library);
    // Makes the library build its root symbol as the start-up class.
    static void bindRoot(rt::Library& library, const std::string& soundDirectory);

    // Reads every content file the run will read later, so a damaged one stops the start
    // before anything of the player's is opened, not in the middle of a pull. Throws
    // wq::ContentError naming the file.
    static void checkContent();
    static rt::ArtDeclaration art();
    // Everything the game relies on in its art: the root, the scenes and their parts, and the
    // house adverts.
    static std::vector<rt::ArtDeclaration> artDeclarations();
    // What of them `library` lacks, each named.
    static std::vector<std::string> missingArt(const rt::Library& library);

private:
    void start();
    void onActivation(rt::Event& e);

    static inline Gacha* instance_ = nullptr;
    std::unique_ptr<wq::SaveDataManager> saveData_;
    std::unique_ptr<vesk::BaseAdManager> adManager_;
    rt::Listener activationListener_{[this](rt::Event& e) { onActivation(e); }};
};
