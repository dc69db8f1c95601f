#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"

namespace rt {

class Library;
struct ClipSymbol;
struct TransformState;

// A timeline clip: frames numbered from 1, labels, frame actions, and children that the
// timeline's layers place on some frames and move between keyframes. Children added by code
// stay on every frame, above the timeline's. Game classes derive from it and are built from
// their symbol; the library's bindClass makes the timeline create them too.
class Clip : public Container {
public:
    // An empty clip of one frame.
    Clip();
    // Built from a clip symbol of the current runtime's library.
    explicit Clip(const std::string& symbol);
    // Throws std::invalid_argument when the library has no clip of that name.
    Clip(const Library& library, const std::string& symbol);
    ~Clip() override;

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    // The label of the nearest labelled frame at or before the current one, or "".
    std::string currentLabel() const;
    // The frame of a label, or 0 when the clip has no such label.
    int frameOfLabel(const std::string& label) const;
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Frames outside 1..totalFrames are clamped; an unknown label throws std::invalid_argument.
    // The frame's children are in place when the call returns, and its actions have run.
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void nextFrame();
    void prevFrame();

    // Code run every time the clip arrives at `frame`, after the frame's actions from the
    // asset library. Replaces code registered on that frame before; an empty function removes it.
    void addFrameScript(int frame, std::function<void()> action);

    // Playing: one frame on, wrapping from the last to the first. A new clip first runs the
    // actions of its first frame, which it shows from the start.
    void advanceTimeline() override;

    const ClipSymbol* clipSymbol() const { return symbol_; }

private:
    void goTo(int frame);
    void placeChildren();
    void runActions();
    int labelFrameOrThrow(const std::string& label) const;

    const Library* library_ = nullptr;
    const ClipSymbol* symbol_ = nullptr;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool firstActionsPending_ = true;
    int actionDepth_ = 0;
    std::map<int, std::function<void()>> frameScripts_;
    // Per layer: its instances once made (kept, so code may hold them), the one shown now,
    // and the timeline state last applied to it.
    struct LayerState;
    std::vector<std::unique_ptr<LayerState>> layers_;
};

}  // namespace rt
