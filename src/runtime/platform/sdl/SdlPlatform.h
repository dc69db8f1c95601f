#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/Platform.h"
#include "runtime/render/WindowCanvas.h"
#include "runtime/time/Clock.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
union SDL_Event;

namespace rt {

class DisplayObject;

// A desktop window (SDL2): a resizable window, no smaller than a quarter of the stage, that
// shows the whole stage, centred and letterboxed, drawn by cairo at the window's real pixel size
// (HiDPI stays sharp), with the asset library's icon. Mouse input only (touch arrives as mouse
// events), the hand pointer over what can be tapped, Escape and the Android back key as the back
// key, minimise/hide and restore/show as deactivate and activate.
class SdlPlatform : public Platform {
public:
    // Opens the window, hidden until its first picture. `stageColor` is 0xRRGGBB, painted under the stage. An empty `dataDir`
    // means SDL's per-user folder. Throws std::runtime_error with SDL's message.
    SdlPlatform(double stageWidth, double stageHeight, uint32_t stageColor, std::string dataDir);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    Clock& clock() override { return clock_; }
    // Sleeps in SDL's event wait, so a game in the background (0.01 fps) costs nothing; an
    // activation or the window closing ends the wait early.
    void waitForNextFrame(double frameRate, double wakeAtMs) override;
    std::vector<InputEvent> takeInput() override;
    void injectInput(const InputEvent& e) override { input_.push_back(e); }
    Redrawn present(Stage& stage) override;
    bool hasDisplay() const override { return true; }

    DeviceInfo device() const override;
    bool openUrl(const std::string& url) override;
    std::string userDataDir() const override;
    void alert(const std::string& message) override;
    void setCursor(Cursor c) override;
    // A message box of its own (before or without the window): the player started the game
    // from a menu and would never see stderr.
    static void showMessageBox(const std::string& message, SDL_Window* parent = nullptr);
    // The message in lines of at most `width` characters, broken at spaces where it can be.
    static std::string wrapForMessageBox(const std::string& message, size_t width);
    // The user data folder of a desktop install (created when missing); no window needed.
    static std::string defaultUserDataDir();

    // SDL's video started ahead of the window, first thing in a window run, while the program
    // has no other thread (it changes the environment for the moment of the start). The window
    // then finds it started; a start that fails here is tried again, and reported, by the
    // window. Stopped when this goes.
    class EarlyVideo {
    public:
        EarlyVideo();
        ~EarlyVideo();
        EarlyVideo(const EarlyVideo&) = delete;
        EarlyVideo& operator=(const EarlyVideo&) = delete;

    private:
        bool started_ = false;
    };

private:
    // Where the stage lies on the window's pixels.
    WindowCanvas::Fit fit() const;
    void handle(const SDL_Event& e);
    void setActive(bool active);
    void requestQuit();
    // False for a point in the letterbox bars.
    bool toStage(int windowX, int windowY, Point& out) const;
    // `mustShow`: the window lost its pixels (exposed, resized), so it is shown even unchanged.
    Redrawn draw(const DisplayObject& stage, bool mustShow);
    void showWindow();
    void redrawLastStage();
    void showIcon();
    // The game's look over the stage; the arrow over the letterbox bars.
    void showCursor();

    double stageWidth_;
    double stageHeight_;
    std::string dataDirOverride_;
    mutable std::string dataDir_;

    SDL_Window* window_ = nullptr;
    WindowCanvas canvas_;
    // The canvas's pixels as SDL sees them, to copy onto the window's own.
    SDL_Surface* canvasPixels_ = nullptr;
    // The window pixels the last picture went to: a new one (after a resize) takes it whole.
    SDL_Surface* shownOn_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;

    RealClock clock_;
    double lastFrameMs_ = 0;
    bool firstFrame_ = true;
    bool shown_ = false;
    std::vector<InputEvent> input_;
    bool active_ = true;
    bool quitSent_ = false;
    bool pointerDown_ = false;
    bool pointerOnStage_ = false;
    Cursor wantedCursor_ = Cursor::Arrow;
    Cursor shownCursor_ = Cursor::Arrow;
    bool iconTried_ = false;
    // An activation or a quit: the frame should run now, not when it is due.
    bool wakeNow_ = false;
    // The window was exposed or resized: draw the last stage again at the new size.
    bool redraw_ = false;
    std::weak_ptr<const DisplayObject> lastStage_;
};

}  // namespace rt
