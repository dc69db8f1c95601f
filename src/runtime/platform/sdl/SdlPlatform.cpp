#include "runtime/platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <SDL.h>
#include <sys/utsname.h>

#include "runtime/Runtime.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/desktop/Signals.h"
#include "runtime/platform/sdl/WindowIcon.h"
#include "runtime/run/StartupSteps.h"
#include "runtime/services/desktop/ProcessLauncher.h"

namespace rt {

namespace {

constexpr const char* kTitle = "ムニャリ";
constexpr size_t kMessageBoxWidth = 72;
constexpr double kLongestWaitMs = 250;
// Pixels of the window's icon; the desktop scales it to its panels and switchers.
constexpr int kIconSize = 128;

[[noreturn]] void sdlFailure(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

bool isBackKey(const SDL_KeyboardEvent& k) {
    return k.keysym.scancode == SDL_SCANCODE_ESCAPE || k.keysym.scancode == SDL_SCANCODE_AC_BACK;
}

void setHints() {
    // Android's back key reaches the game as a key instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The window's pixels in plain memory shared with the display server: SDL would otherwise
    // put them in a GL texture, and on a machine without a GPU start a software GL (tens of
    // milliseconds, and a share of a core every frame) only to copy them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The environment variable set to `value` for one scope, when the player has not set it.
class ScopedDefault {
public:
    ScopedDefault(const char* name, const char* value) : name_(name), set_(!std::getenv(name)) {
        if (set_) setenv(name, value, 0);
    }
    ~ScopedDefault() {
        if (set_) unsetenv(name_);
    }
    ScopedDefault(const ScopedDefault&) = delete;
    ScopedDefault& operator=(const ScopedDefault&) = delete;

private:
    const char* name_;
    bool set_;
};

// SDL counts the starts of each part: the last one out ends SDL.
void quitVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

SdlPlatform::EarlyVideo::EarlyVideo() {
    setHints();
    {
        // X's input method reads the locale's whole table of compose sequences as it opens
        // (about 8 ms in a UTF-8 locale): the game takes no typed text, so it is given none.
        // Only for the start, so programs the game launches (a browser) keep the player's own.
        const ScopedDefault noComposeTable("XCOMPOSEFILE", "/dev/null");
        started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (started_) StartupSteps::mark("SDL video started");
}

SdlPlatform::EarlyVideo::~EarlyVideo() {
    if (started_) quitVideo();
}

SdlPlatform::SdlPlatform(double stageWidth, double stageHeight, uint32_t stageColor, std::string dataDir)
    : stageWidth_(stageWidth),
      stageHeight_(stageHeight),
      dataDirOverride_(std::move(dataDir)),
      canvas_(stageWidth, stageHeight, stageColor) {
    setHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) sdlFailure("cannot start SDL video");
    // With no display to reach, SDL falls back to a driver that shows nothing, and the game would
    // play unseen until killed. Only a player who chose such a driver gets one.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen)) {
        quitVideo();
        throw std::runtime_error("no display to open the window on (DISPLAY and WAYLAND_DISPLAY reach none); "
                                 "--headless plays without one");
    }

    // The first size fits the stage into 90% of the desktop, at most one pixel per unit.
    SDL_Rect usable{0, 0, int(stageWidth), int(stageHeight)};
    SDL_GetDisplayUsableBounds(0, &usable);
    const double s = std::min({1.0, usable.w * 0.9 / stageWidth, usable.h * 0.9 / stageHeight});
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(std::lround(stageWidth * s)),
                               int(std::lround(stageHeight * s)),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) sdlFailure("cannot open the window");
    StartupSteps::mark("window created");
    // Smaller than a quarter of the stage, the game could no longer be read or tapped.
    SDL_SetWindowMinimumSize(window_, int(std::lround(stageWidth / 2)), int(std::lround(stageHeight / 2)));
    // A system without a hand pointer keeps the arrow everywhere.
    handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (!handCursor_) Log::write(std::string("window: no hand pointer: ") + SDL_GetError());
    // The game draws every pixel itself: the window's own pixel buffer takes the changed
    // rectangles, with no GPU renderer to start (tens of milliseconds) or to feed each frame.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) sdlFailure("cannot draw in the window");
    Log::write(std::string("window: ") + SDL_GetPixelFormatName(screen->format->format) + " surface, " +
               std::to_string(screen->w) + " x " + std::to_string(screen->h) + " pixels");
}

SdlPlatform::~SdlPlatform() {
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (canvasPixels_) SDL_FreeSurface(canvasPixels_);
    if (window_) SDL_DestroyWindow(window_);
    quitVideo();
}

// ---- frames and input ---------------------------------------------------------------------

void SdlPlatform::waitForNextFrame(double frameRate, double wakeAtMs) {
    const double interval = 1000.0 / frameRate;
    // The first frame is due as soon as the game is built: the player is waiting for a picture.
    double due = firstFrame_ ? clock_.elapsedMs() : lastFrameMs_ + interval;
    firstFrame_ = false;
    if (wakeAtMs >= 0 && wakeAtMs < due) due = wakeAtMs;

    // The icon is drawn from the art: after the first picture, in the wait for the next frame.
    if (!iconTried_ && !lastStage_.expired()) showIcon();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    while (!wakeNow_ && Signals::pending() == 0) {
        if (redraw_) redrawLastStage();
        const double left = due - clock_.elapsedMs();
        if (left <= 0) break;
        // SDL's wait does not end on a signal: in the background (a frame every 100 s) it is
        // cut into short waits, so a signal still ends the run at once.
        if (SDL_WaitEventTimeout(&e, int(std::ceil(std::min(left, kLongestWaitMs))))) {
            handle(e);
            while (SDL_PollEvent(&e)) handle(e);
        }
    }
    wakeNow_ = false;

    // Keep the cadence when on time; after a late or an early frame, count from now.
    const double now = clock_.elapsedMs();
    lastFrameMs_ = now >= due && now - due < interval ? due : now;
    clock_.sample();
}

std::vector<InputEvent> SdlPlatform::takeInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    std::vector<InputEvent> taken;
    taken.swap(input_);
    return taken;
}

void SdlPlatform::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Log::write(active ? "window: back from the background" : "window: to the background");
    input_.push_back({active ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate});
    wakeNow_ = true;
}

void SdlPlatform::requestQuit() {
    if (quitSent_) return;
    quitSent_ = true;
    Log::write("window: closed");
    // The deactivation comes first, so the game saves before it ends.
    setActive(false);
    input_.push_back({InputEvent::Kind::Quit});
    wakeNow_ = true;
}

void SdlPlatform::handle(const SDL_Event& e) {
    Point p;
    switch (e.type) {
        case SDL_QUIT: requestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: requestQuit(); break;
                // Losing the focus alone is no deactivation: the game stays in view.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: setActive(false); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: setActive(true); break;
                case SDL_WINDOWEVENT_LEAVE:
                    pointerOnStage_ = false;
                    showCursor();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: redraw_ = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Presses in the letterbox bars are not the game's.
            if (e.button.button == SDL_BUTTON_LEFT && toStage(e.button.x, e.button.y, p)) {
                pointerDown_ = true;
                input_.push_back({InputEvent::Kind::PointerPress, p});
            }
            break;
        case SDL_MOUSEMOTION:
            pointerOnStage_ = toStage(e.motion.x, e.motion.y, p);
            showCursor();
            // While pressed the pointer is followed into the bars too, so a drag can end there.
            if (pointerOnStage_ || pointerDown_) input_.push_back({InputEvent::Kind::PointerMove, p});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                pointerDown_ = false;
                toStage(e.button.x, e.button.y, p);
                input_.push_back({InputEvent::Kind::PointerRelease, p});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (isBackKey(e.key) && !e.key.repeat)
                input_.push_back({e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {},
                                  KeyboardEvent::BACK});
            break;
        default: break;
    }
}

// ---- drawing ------------------------------------------------------------------------------

WindowCanvas::Fit SdlPlatform::fit() const {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    return screen ? canvas_.fit(screen->w, screen->h) : canvas_.fit(1, 1);
}

bool SdlPlatform::toStage(int windowX, int windowY, Point& out) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const WindowCanvas::Fit f = fit();
    const double px = windowX * double(f.pixelWidth) / std::max(ww, 1);
    const double py = windowY * double(f.pixelHeight) / std::max(wh, 1);
    out = {(px - f.offsetX) / f.scale, (py - f.offsetY) / f.scale};
    return out.x >= 0 && out.x < stageWidth_ && out.y >= 0 && out.y < stageHeight_;
}

Redrawn SdlPlatform::present(Stage& stage) {
    lastStage_ = std::static_pointer_cast<const DisplayObject>(stage.shared_from_this());
    return draw(stage, false);
}

void SdlPlatform::redrawLastStage() {
    redraw_ = false;
    if (auto stage = lastStage_.lock()) draw(*stage, true);
}

// Shown with its first picture, so the player never sees it empty; the window events of
// showing it are not the player's.
void SdlPlatform::showWindow() {
    SDL_ShowWindow(window_);
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    shown_ = true;
    StartupSteps::mark("window shown");
}

Redrawn SdlPlatform::draw(const DisplayObject& stage, bool mustShow) {
    redraw_ = false;
    if (!shown_) showWindow();
    // Made anew by SDL when the window's size changed.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) {
        Log::write(std::string("window: no pixels to draw on: ") + SDL_GetError());
        return {Redrawn::Extent::Nothing, {}};
    }
    Redrawn redrawn = canvas_.draw(stage, screen->w, screen->h);
    StartupSteps::mark("first frame drawn");
    cairo_surface_t* pixels = canvas_.surface();
    if (!pixels) return redrawn;
    if (!canvasPixels_ || canvasPixels_->pixels != cairo_image_surface_get_data(pixels)) {
        if (canvasPixels_) SDL_FreeSurface(canvasPixels_);
        // cairo's ARGB32 is a native-endian 0xAARRGGBB word, as is SDL's ARGB8888.
        canvasPixels_ = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(pixels), screen->w, screen->h, 32,
                                                           cairo_image_surface_get_stride(pixels), SDL_PIXELFORMAT_ARGB8888);
        if (!canvasPixels_) sdlFailure("cannot hand the picture to the window");
        SDL_SetSurfaceBlendMode(canvasPixels_, SDL_BLENDMODE_NONE);
    }
    if (screen != shownOn_) {
        shownOn_ = screen;
        redrawn = {Redrawn::Extent::Whole, {}};
    }
    if (redrawn.extent == Redrawn::Extent::Nothing && !mustShow) return redrawn;

    // Only the changed pixels go to the window, unless it lost its own (shown again, exposed).
    std::vector<SDL_Rect> areas;
    if (redrawn.extent == Redrawn::Extent::Part && !mustShow)
        for (const PixelRect& r : redrawn.rects) areas.push_back({r.x0, r.y0, r.width(), r.height()});
    else
        areas.push_back({0, 0, screen->w, screen->h});
    for (SDL_Rect& area : areas) {
        SDL_Rect to = area;
        SDL_BlitSurface(canvasPixels_, &area, screen, &to);
    }
    if (SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size())) != 0)
        Log::write(std::string("window: cannot show the picture: ") + SDL_GetError());
    return redrawn;
}

// Once the first picture is shown (the asset library is there). The icon is a nicety: whatever
// keeps it from being drawn is logged, and the window keeps the system's icon.
void SdlPlatform::showIcon() {
    iconTried_ = true;
    try {
        auto icon = WindowIcon::render(Runtime::current().library(), kIconSize);
        if (!icon) {
            Log::write(std::string("window: the asset library has no ") + WindowIcon::SYMBOL + ": no icon");
            return;
        }
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->size, icon->size, 32,
                                                                  icon->size * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) throw std::runtime_error(SDL_GetError());
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    } catch (const std::exception& e) {
        Log::write(std::string("window: cannot show the icon: ") + e.what());
    }
}

void SdlPlatform::setCursor(Cursor c) {
    wantedCursor_ = c;
    showCursor();
}

void SdlPlatform::showCursor() {
    const Cursor look = pointerOnStage_ && handCursor_ ? wantedCursor_ : Cursor::Arrow;
    if (look == shownCursor_) return;
    shownCursor_ = look;
    SDL_SetCursor(look == Cursor::Hand ? handCursor_ : SDL_GetDefaultCursor());
}

// ---- the system ---------------------------------------------------------------------------

DeviceInfo SdlPlatform::device() const {
    DeviceInfo d;
    utsname u{};
    if (uname(&u) == 0) {
        d.model = std::string(u.sysname) + " " + u.machine;
        d.osVersion = u.release;
    }
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0) {
        d.screenWidth = mode.w;
        d.screenHeight = mode.h;
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) d.dpi = dpi;
    return d;
}

// A box over a window not shown yet could stay hidden with it.
void SdlPlatform::alert(const std::string& message) { showMessageBox(message, shown_ ? window_ : nullptr); }

std::string SdlPlatform::wrapForMessageBox(const std::string& message, size_t width) {
    std::string out, line;
    size_t lineChars = 0;
    size_t lastSpace = std::string::npos;  // in `line`
    auto isLead = [](unsigned char c) { return (c & 0xC0) != 0x80; };
    for (size_t i = 0; i < message.size();) {
        size_t n = 1;
        while (i + n < message.size() && !isLead(static_cast<unsigned char>(message[i + n]))) ++n;
        const std::string ch = message.substr(i, n);
        i += n;
        if (ch == "\n") {
            out += line + "\n";
            line.clear(), lineChars = 0, lastSpace = std::string::npos;
            continue;
        }
        if (ch == " ") lastSpace = line.size();
        line += ch, ++lineChars;
        if (lineChars <= width) continue;
        // Past the width: break at the last space, or inside a word too long for a line.
        const size_t cut = lastSpace != std::string::npos ? lastSpace : line.size() - ch.size();
        out += line.substr(0, cut) + "\n";
        line = line.substr(lastSpace != std::string::npos ? cut + 1 : cut);
        lineChars = 0;
        for (unsigned char c : line) lineChars += isLead(c);
        lastSpace = std::string::npos;
    }
    return out + line;
}

void SdlPlatform::showMessageBox(const std::string& message, SDL_Window* parent) {
    // Some message boxes never wrap: a long line of a path would run off the screen.
    const std::string text = wrapForMessageBox(message, kMessageBoxWidth);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, kTitle, text.c_str(), parent) != 0)
        Log::write(std::string("window: cannot show a message box: ") + SDL_GetError());
}

// SDL hands the address to xdg-open and tells success whether or not that program exists.
bool SdlPlatform::openUrl(const std::string& url) {
    if (ProcessLauncher::findOnPath("xdg-open").empty()) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

std::string SdlPlatform::userDataDir() const {
    if (!dataDir_.empty()) return dataDir_;
    if (!dataDirOverride_.empty()) {
        std::filesystem::create_directories(dataDirOverride_);
        return dataDir_ = dataDirOverride_;
    }
    return dataDir_ = defaultUserDataDir();
}

std::string SdlPlatform::defaultUserDataDir() {
    // An empty XDG_DATA_HOME counts as unset (SDL would put the folder under "/").
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath("munyari", "munyari");
    if (!pref) sdlFailure("cannot make the user data folder");
    std::string dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace rt
