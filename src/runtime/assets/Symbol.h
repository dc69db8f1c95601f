#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/assets/ArtFile.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/TweenEngine.h"

namespace rt {

class BitmapData;

// Where a layer's instance sits on one frame.
struct TransformState {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool operator==(const TransformState&) const = default;
    static TransformState interpolate(const TransformState& a, const TransformState& b, double t);
};

struct LayerInstance {
    std::string symbol;
    std::string name;  // instance name; may be empty
};

struct Keyframe {
    int frame = 1;      // first frame it holds
    int instance = -1;  // index into the layer's instances; -1: the layer is empty here
    TransformState state;
    bool tween = false;  // moves towards the next keyframe when it shows the same instance
    Easing ease = nullptr;
};

struct TimelineLayer {
    std::string name;
    std::vector<LayerInstance> instances;
    std::vector<Keyframe> keyframes;  // ascending frames, the first at frame 1
};

struct FrameAction {
    enum class Kind { Stop, Play, GotoAndPlay, GotoAndStop };
    Kind kind = Kind::Stop;
    int frame = 0;  // target of a goto (labels are resolved when the library loads)
};

struct ClipSymbol {
    int totalFrames = 1;
    std::map<std::string, int> labels;
    std::map<int, std::vector<FrameAction>> actions;
    std::vector<TimelineLayer> layers;  // back to front
};

struct ShapeSymbol {
    struct Part {
        // Always set for a rectangle; for art, unset means the document's own size at (0, 0).
        std::optional<Rect> box;
        uint32_t color = 0;    // 0xRRGGBB, for a rectangle
        double fillAlpha = 1;  // for a rectangle
        std::shared_ptr<const ArtFile> art;
    };
    std::vector<Part> parts;
};

struct TextSymbol {
    double width = 100, height = 20;
    std::string font = "sans-serif";
    double size = 12;
    uint32_t color = 0;
    TextField::Align align = TextField::Align::Left;
    bool multiline = false;
    bool bold = false;
    double leading = 0;
    std::string text;
};

struct BitmapSymbol {
    std::shared_ptr<const BitmapData> data;
};

struct ButtonSymbol {
    std::string up, over, down, hit;  // symbol names; over, down and hit may be empty
};

struct Symbol {
    std::string name;
    std::string file;  // the library file that defines it, for messages
    std::variant<ClipSymbol, ShapeSymbol, TextSymbol, BitmapSymbol, ButtonSymbol> data;
};

}  // namespace rt
