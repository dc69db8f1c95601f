#pragma once

#include <string>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/render/Redrawn.h"

namespace rt {

class Clock;
class Stage;

// Input and application notices as the platform hands them to the frame.
struct InputEvent {
    enum class Kind { PointerPress, PointerMove, PointerRelease, KeyDown, KeyUp, Activate, Deactivate, Quit };
    Kind kind;
    Point point{};    // stage coordinates, for pointer input
    int keyCode = 0;  // for keys (KeyboardEvent::BACK for the back key)
};

struct DeviceInfo {
    // The maker and platform ("Android Linux", "Apple iOS"); "" on a desktop.
    std::string manufacturer;
    std::string os;            // "" on a desktop (no phone OS); names "iPad" on one
    std::string model;
    std::string osVersion;
    double screenWidth = 480;  // pixels
    double screenHeight = 854;
    double dpi = 96;
};

// The pointer's look over the stage: the hand over something tappable, the arrow elsewhere.
enum class Cursor { Arrow, Hand };

// The installed application's settings: its identifier, version number and version label.
struct AppDescriptor {
    std::string id;
    std::string versionNumber;
    std::string versionLabel;
};

// The seam between the runtime and a window system (or none). One implementation per backend.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Clock& clock() = 0;
    // Blocks until the next frame is due at `frameRate` frames per second (the headless
    // platform advances its manual clock by 1000/frameRate instead), and until `wakeAtMs` on
    // the clock at the latest when that is not negative. Then moves the clock's frame time on.
    virtual void waitForNextFrame(double frameRate, double wakeAtMs) = 0;
    // Input that arrived since the last call, in arrival order.
    virtual std::vector<InputEvent> takeInput() = 0;
    // Adds input as if it came from the device (scripts drive both backends this way).
    virtual void injectInput(const InputEvent& e) = 0;
    // Shows the stage (draws it when the platform has a display) and tells what changed on the
    // screen; a platform without a display tells Whole.
    virtual Redrawn present(Stage& stage) = 0;
    virtual bool hasDisplay() const = 0;

    virtual DeviceInfo device() const = 0;
    // Returns false when the address could not be handed to the system.
    virtual bool openUrl(const std::string& url) = 0;
    // The directory for the game's private files (created when missing).
    virtual std::string userDataDir() const = 0;
    // Tells the player of a problem with their data that they must act on (a message box in a
    // window); the caller has logged it already. Nothing to show without a display.
    virtual void alert(const std::string& /*message*/) {}
    // Called every frame with the look the pointer should have now; nothing to show on a
    // device without a pointer.
    virtual void setCursor(Cursor) {}
};

}  // namespace rt
