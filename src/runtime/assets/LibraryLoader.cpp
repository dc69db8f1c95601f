/*
 * Turns library JSON into the symbols of a Library and stops at the first fault. readLibrary makes
 * a loader and names the entry file; loadEntry then reads the settings, the entry's own symbols
 * and those of each included file, and finish checks references and cycles over the whole set.
 * Symbols refer to each other by name only, so their order and the file they are in do not matter.
 * file_ and symbol_ say where reading stands; fail builds its messages from them, so they must be
 * kept up to date as reading moves on.
 */
#include "runtime/assets/LibraryLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/MessageText.h"

namespace rt {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Art, pictures and included files are read only from plain files: a FIFO would block the load.
bool isPlainFile(const fs::path& path) {
    // The error_code form does not throw: a path that is missing or cannot be examined gives
    // false. Symbolic links are followed, so a link to a plain file passes.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

// Reads library files into a Library, checking every field; the first fault throws an
// AssetError naming the file, the symbol and the field.
class LibraryLoader {
public:
    explicit LibraryLoader(Library& lib) : lib_(lib) {}

    void loadEntry(const json& doc, const fs::path& baseDir, const std::string& file) {
        baseDir_ = baseDir;
        file_ = file;
        symbol_.clear();
        requireObject(doc, "the file");
        allowOnly(doc, {"frameRate", "stage", "root", "include", "symbols"}, "");
        // Settings left out keep the defaults set in Library, such as a frame rate of 30.
        if (doc.contains("frameRate")) lib_.frameRate_ = positive(doc["frameRate"], "frameRate");
        if (doc.contains("stage")) {
            const json& st = doc["stage"];
            requireObject(st, "stage");
            allowOnly(st, {"width", "height", "color"}, "stage.");
            if (st.contains("width")) lib_.stageWidth_ = positive(st["width"], "stage.width");
            if (st.contains("height")) lib_.stageHeight_ = positive(st["height"], "stage.height");
            if (st.contains("color")) lib_.stageColor_ = colour(st["color"], "stage.color");
        }
        if (doc.contains("root")) lib_.rootSymbol_ = text(doc["root"], "root");
        if (doc.contains("symbols")) readSymbols(doc["symbols"]);
        if (doc.contains("include")) {
            const json& inc = doc["include"];
            if (!inc.is_array()) fail("include", "must be a list of file names");
            for (size_t i = 0; i < inc.size(); ++i) {
                // The name as written serves in messages, while the path is joined to the entry
                // file's directory.
                const std::string rel = text(inc[i], "include[" + std::to_string(i) + "]");
                loadIncluded(baseDir / rel, rel);
                // loadIncluded left file_ on the included file; it is put back so that a fault in
                // the next list item, or in a later step, is blamed on the entry file.
                file_ = file;
                symbol_.clear();
            }
        }
        // References are checked once every file is in.
        if (file == entryFile_) finish();
    }

    // Must be called before loadEntry, which runs the final checks only when the file it reads has
    // this name.
    void setEntryFile(const std::string& f) { entryFile_ = f; }

private:
    // Builds messages such as "lib.json: symbol 'A': type: missing"; an empty symbol or field
    // drops its part. It never returns, so the code after a failed check may rely on what was
    // checked.
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        std::string msg = file_ + ": ";
        if (!symbol_.empty()) msg += "symbol '" + symbol_ + "': ";
        if (!field.empty()) msg += field + ": ";
        throw AssetError(printable(msg + problem));
    }

    void requireObject(const json& j, const std::string& what) const {
        // "the file" marks the top level of a document, where there is no field to name: the
        // message is then "lib.json: must hold a JSON object".
        if (!j.is_object()) fail(what == "the file" ? "" : what, what == "the file" ? "must hold a JSON object" : "must be an object");
    }

    // Refusing unknown keys turns a misspelt field into a fault instead of a default silently
    // kept. The prefix gives the place: "stage." and "depth" are reported as "stage.depth".
    void allowOnly(const json& j, std::initializer_list<const char*> keys, const std::string& prefix) const {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
                fail(prefix + it.key(), "unknown field");
        }
    }

    double number(const json& j, const std::string& field) const {
        if (!j.is_number()) fail(field, "must be a number");
        return j.get<double>();
    }
    double positive(const json& j, const std::string& field) const {
        const double v = number(j, field);
        if (v <= 0) fail(field, "must be greater than 0");
        return v;
    }
    // Accepts 1 to 100000, tested as long long before narrowing to int. A number written 2.0 is a
    // floating-point value to the JSON library and is refused.
    int frameNumber(const json& j, const std::string& field) const {
        if (!j.is_number_integer() || j.get<long long>() < 1 || j.get<long long>() > 100000)
            fail(field, "must be a frame number (a whole number from 1)");
        return j.get<int>();
    }
    std::string text(const json& j, const std::string& field) const {
        if (!j.is_string()) fail(field, "must be a string");
        return j.get<std::string>();
    }
    bool boolean(const json& j, const std::string& field) const {
        if (!j.is_boolean()) fail(field, "must be true or false");
        return j.get<bool>();
    }
    // "#FF8000" becomes 0xFF8000. The length and digit tests come first, so stoul gets exactly six
    // hex digits and can neither throw nor overflow 32 bits.
    uint32_t colour(const json& j, const std::string& field) const {
        const std::string s = text(j, field);
        if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), ::isxdigit))
            fail(field, "must be a colour \"#RRGGBB\", not \"" + s + "\"");
        return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    }
    Rect box(const json& j, const std::string& field) const {
        if (!j.is_array() || j.size() != 4) fail(field, "must be [x, y, width, height]");
        Rect r{number(j[0], field + "[0]"), number(j[1], field + "[1]"), number(j[2], field + "[2]"),
               number(j[3], field + "[3]")};
        // Zero sizes are allowed, and x and y may be negative.
        if (r.width < 0 || r.height < 0) fail(field, "width and height must not be negative");
        return r;
    }

    void loadIncluded(const fs::path& path, const std::string& rel) {
        // Set before the first check, so that faults name the included file; the entry file is
        // mentioned as the one that includes it.
        file_ = rel;
        if (!isPlainFile(path)) fail("", "not a plain file (included from " + entryFile_ + ")");
        std::ifstream in(path);
        if (!in) fail("", "cannot be read (included from " + entryFile_ + ")");
        json doc;
        try {
            doc = json::parse(in);
        } catch (const json::parse_error& e) {
            fail("", "not valid JSON: " + oneLine(e.what()));
        }
        requireObject(doc, "the file");
        // Only symbols are allowed here, so an included file can neither change the stage or root
        // nor include further files.
        allowOnly(doc, {"symbols"}, "");
        if (doc.contains("symbols")) readSymbols(doc["symbols"]);
    }

    void readSymbols(const json& symbols) {
        if (!symbols.is_object()) fail("symbols", "must be an object of symbols by name");
        for (auto it = symbols.begin(); it != symbols.end(); ++it) {
            symbol_ = it.key();
            // Symbols of all files share one map, so a name must be unique across the whole
            // library. The message can point to the first file because each symbol records where
            // it was read.
            if (lib_.symbols_.count(symbol_)) fail("", "defined twice (first in " + lib_.symbols_[symbol_].file + ")");
            const json& s = it.value();
            requireObject(s, "the symbol");
            if (!s.contains("type")) fail("type", "missing");
            const std::string type = text(s["type"], "type");
            // The file is kept in the symbol because finish checks references after reading, when
            // file_ no longer tells where a symbol came from.
            Symbol sym{symbol_, file_, {}};
            if (type == "clip") sym.data = readClip(s);
            else if (type == "shape") sym.data = readShape(s);
            else if (type == "text") sym.data = readText(s);
            else if (type == "bitmap") sym.data = readBitmap(s);
            else if (type == "button") sym.data = readButton(s);
            else fail("type", "must be clip, shape, text, bitmap or button, not \"" + type + "\"");
            lib_.symbols_.emplace(symbol_, std::move(sym));
        }
        // Without this, a later fault outside the symbols would be blamed on the last one read.
        symbol_.clear();
    }

    // Reads the placement fields of a keyframe over `state` (which holds the values inherited).
    void readState(const json& k, TransformState& state, const std::string& at) const {
        if (k.contains("x")) state.x = number(k["x"], at + "x");
        if (k.contains("y")) state.y = number(k["y"], at + "y");
        // "scale" is applied before the single axes, so they can override it: {"scale": 2,
        // "scaleY": 1} gives 2 across and 1 down.
        if (k.contains("scale")) state.scaleX = state.scaleY = number(k["scale"], at + "scale");
        if (k.contains("scaleX")) state.scaleX = number(k["scaleX"], at + "scaleX");
        if (k.contains("scaleY")) state.scaleY = number(k["scaleY"], at + "scaleY");
        if (k.contains("rotation")) state.rotation = number(k["rotation"], at + "rotation");
        if (k.contains("alpha")) state.alpha = number(k["alpha"], at + "alpha");
        if (k.contains("visible")) state.visible = boolean(k["visible"], at + "visible");
    }

    // Builds a layer in which each keyframe inherits from the one before. Take frame 1 with symbol
    // A and x 10, frame 5 with only y 20, and frame 8 empty: frame 5 keeps A and x 10, frame 8 has
    // instance -1, and lastFrame becomes at least 8. Each distinct pair of symbol and name is
    // stored once in instances, and keyframes refer to it by index.
    TimelineLayer readLayer(const json& l, const std::string& at, int& lastFrame) const {
        requireObject(l, at);
        allowOnly(l, {"name", "keyframes"}, at + ".");
        TimelineLayer layer;
        if (l.contains("name")) layer.name = text(l["name"], at + ".name");
        if (!l.contains("keyframes") || !l["keyframes"].is_array() || l["keyframes"].empty())
            fail(at + ".keyframes", "must be a list of at least one keyframe");
        const json& keys = l["keyframes"];
        TransformState state;
        int instance = -1;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string kat = at + ".keyframes[" + std::to_string(i) + "].";
            const json& k = keys[i];
            // The prefix ends in a dot for naming fields; the dot is cut off to name the keyframe
            // itself.
            requireObject(k, kat.substr(0, kat.size() - 1));
            allowOnly(k, {"frame", "symbol", "name", "empty", "x", "y", "scale", "scaleX", "scaleY", "rotation",
                          "alpha", "visible", "tween", "ease"},
                      kat);
            if (!k.contains("frame")) fail(kat + "frame", "missing");
            Keyframe kf;
            kf.frame = frameNumber(k["frame"], kat + "frame");
            // Frames must rise strictly: Library's check finds the keyframe in force by binary
            // search, and two keyframes on one frame would leave one without effect.
            if (!layer.keyframes.empty() && kf.frame <= layer.keyframes.back().frame)
                fail(kat + "frame", "must come after the keyframe before it (frame " +
                                        std::to_string(layer.keyframes.back().frame) + ")");
            // Shared by all the layers of a clip, so it ends as the highest frame that any of them
            // uses.
            lastFrame = std::max(lastFrame, kf.frame);
            const bool empty = k.contains("empty") && boolean(k["empty"], kat + "empty");
            if (empty) {
                if (k.contains("symbol")) fail(kat + "symbol", "an empty keyframe shows no symbol");
                // Nothing carries over an empty keyframe. The next one that shows something must
                // name its symbol, and with no instance current it starts from the default
                // placement.
                instance = -1;
                state = {};
            } else if (k.contains("symbol")) {
                LayerInstance inst{text(k["symbol"], kat + "symbol"),
                                   k.contains("name") ? text(k["name"], kat + "name") : ""};
                // Symbol and name must both match. A keyframe that repeats the symbol but leaves
                // out a name given earlier compares "" with that name and so starts another
                // instance.
                auto same = [&](const LayerInstance& o) { return o.symbol == inst.symbol && o.name == inst.name; };
                // Naming the instance already shown just continues it, with its placement
                // inherited.
                const bool continues = instance >= 0 && same(layer.instances[instance]);
                if (!continues) {
                    // An instance that comes back after another gets its old index, so A, B, A is
                    // stored as 0, 1, 0 with two instances. Its placement still starts from the
                    // defaults, not from where it was last seen.
                    auto found = std::find_if(layer.instances.begin(), layer.instances.end(), same);
                    if (found == layer.instances.end()) {
                        layer.instances.push_back(inst);
                        instance = static_cast<int>(layer.instances.size()) - 1;
                    } else {
                        instance = static_cast<int>(found - layer.instances.begin());
                    }
                    state = {};
                }
            } else {
                // A keyframe without a symbol changes the placement of the instance already shown,
                // so there has to be one.
                if (instance < 0) fail(kat + "symbol", "missing (the layer shows nothing before this keyframe)");
                if (k.contains("name")) fail(kat + "name", "only a keyframe with a symbol names its instance");
            }
            readState(k, state, kat);
            kf.instance = instance;
            kf.state = state;
            if (k.contains("tween")) kf.tween = boolean(k["tween"], kat + "tween");
            // Tween and ease are not inherited: each keyframe states its own. The curve is looked
            // up even when the keyframe does not tween, so an unknown name is a fault either way.
            const std::string ease = k.contains("ease") ? text(k["ease"], kat + "ease") : "linear";
            auto curve = easingByName(ease);
            if (!curve) fail(kat + "ease", "unknown curve \"" + ease + "\"");
            kf.ease = *curve;
            layer.keyframes.push_back(kf);
        }
        return layer;
    }

    ClipSymbol readClip(const json& s) {
        allowOnly(s, {"type", "frames", "labels", "actions", "layers", "children"}, "");
        ClipSymbol clip;
        // A clip has at least one frame, even with no content. The readers below raise this as
        // they meet frames, and totalFrames comes last because it needs the final value.
        int lastFrame = 1;
        readChildren(s, clip, lastFrame);
        readLayers(s, clip, lastFrame);
        // Labels before actions: a goto names its frame by label.
        readLabels(s, clip, lastFrame);
        readActions(s, clip, lastFrame);
        clip.totalFrames = totalFrames(s, lastFrame);
        return clip;
    }

    // A child is a layer of one keyframe on frame 1, so the timeline builds it like any other.
    void readChildren(const json& s, ClipSymbol& clip, int& lastFrame) const {
        if (!s.contains("children")) return;
        const json& kids = s["children"];
        if (!kids.is_array()) fail("children", "must be a list of instances");
        for (size_t i = 0; i < kids.size(); ++i) {
            const std::string at = "children[" + std::to_string(i) + "]";
            requireObject(kids[i], at);
            if (!kids[i].contains("symbol")) fail(at + ".symbol", "missing");
            // Copied because a frame is added to it. Wrapping the copy as a layer lets readLayer
            // do the checks and apply the defaults.
            json key = kids[i];
            if (key.contains("frame")) fail(at + ".frame", "children are shown on every frame");
            key["frame"] = 1;
            json layer = {{"keyframes", json::array({key})}};
            clip.layers.push_back(readLayer(layer, at, lastFrame));
            // The first instance exists here: a symbol is required above, and readLayer refuses a
            // symbol on an empty keyframe.
            clip.layers.back().name = clip.layers.back().instances[0].name;
        }
    }

    // The timeline's layers, back to front, after the children: the children lie under them.
    void readLayers(const json& s, ClipSymbol& clip, int& lastFrame) const {
        if (!s.contains("layers")) return;
        const json& layers = s["layers"];
        if (!layers.is_array()) fail("layers", "must be a list of layers");
        for (size_t i = 0; i < layers.size(); ++i)
            clip.layers.push_back(readLayer(layers[i], "layers[" + std::to_string(i) + "]", lastFrame));
    }

    // A label's frame counts as used, so the clip is long enough to reach it.
    void readLabels(const json& s, ClipSymbol& clip, int& lastFrame) const {
        if (!s.contains("labels")) return;
        const json& labels = s["labels"];
        if (!labels.is_object()) fail("labels", "must be an object of frames by label");
        for (auto it = labels.begin(); it != labels.end(); ++it) {
            const int f = frameNumber(it.value(), "labels." + it.key());
            clip.labels[it.key()] = f;
            lastFrame = std::max(lastFrame, f);
        }
    }

    // Actions are keyed by frame number as text (JSON keys are strings); one action may stand
    // for a list of one.
    void readActions(const json& s, ClipSymbol& clip, int& lastFrame) const {
        if (!s.contains("actions")) return;
        const json& actions = s["actions"];
        if (!actions.is_object()) fail("actions", "must be an object of action lists by frame");
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            const std::string at = "actions." + it.key();
            const int frame = actionFrame(it.key(), at);
            lastFrame = std::max(lastFrame, frame);
            const json& list = it.value().is_array() ? it.value() : json::array({it.value()});
            // Actions keep their order in the list. Keys such as "1" and "01" mean the same frame,
            // so their actions are joined in one list.
            for (size_t i = 0; i < list.size(); ++i)
                clip.actions[frame].push_back(readAction(list[i], at + "[" + std::to_string(i) + "]", clip, lastFrame));
        }
    }

    // The whole key must be the number: "2x" is a fault, not frame 2.
    int actionFrame(const std::string& key, const std::string& at) const {
        // Zero stands for a bad key. "2x" is read as 2 with one of two characters used and is set
        // back to 0; "abc" or a number too large for int throws and leaves 0. The one test below
        // then refuses these as well as "0" and "-3".
        int frame = 0;
        try {
            size_t used = 0;
            frame = std::stoi(key, &used);
            if (used != key.size()) frame = 0;
        } catch (const std::exception&) {
        }
        if (frame < 1) fail(at, "the key must be a frame number");
        return frame;
    }

    // A goto's label must already be known (labels are read first); a goto's frame counts as used.
    FrameAction readAction(const json& v, const std::string& at, const ClipSymbol& clip, int& lastFrame) const {
        FrameAction a;
        if (v == "stop") a.kind = FrameAction::Kind::Stop;
        else if (v == "play") a.kind = FrameAction::Kind::Play;
        else if (v.is_object() && v.size() == 1 && (v.contains("gotoAndPlay") || v.contains("gotoAndStop"))) {
            const bool andPlay = v.contains("gotoAndPlay");
            a.kind = andPlay ? FrameAction::Kind::GotoAndPlay : FrameAction::Kind::GotoAndStop;
            // The object has exactly one key, so its first value is the goto's target.
            const json& target = v.begin().value();
            if (target.is_string()) {
                auto l = clip.labels.find(target.get<std::string>());
                if (l == clip.labels.end()) fail(at, "no label \"" + target.get<std::string>() + "\"");
                a.frame = l->second;
            } else {
                a.frame = frameNumber(target, at);
                // Needed only for a numbered target; a label's frame was already counted by
                // readLabels.
                lastFrame = std::max(lastFrame, a.frame);
            }
        } else {
            fail(at, "must be \"stop\", \"play\", {\"gotoAndPlay\": label or frame} or "
                     "{\"gotoAndStop\": label or frame}");
        }
        return a;
    }

    // A told length may be longer than the frames used, never shorter: a frame past the end
    // would never be reached.
    int totalFrames(const json& s, int lastFrame) const {
        // With frame 12 as the last one used, leaving out "frames" gives 12, "frames": 20 gives 20
        // and "frames": 8 is a fault.
        if (!s.contains("frames")) return lastFrame;
        const int total = frameNumber(s["frames"], "frames");
        if (lastFrame > total)
            fail("frames", "is " + std::to_string(total) + " but frame " + std::to_string(lastFrame) + " is used");
        return total;
    }

    // The file is checked to be there now; it is parsed at its first use (one ArtFile for all
    // the shapes that show it).
    std::shared_ptr<const ArtFile> art(const std::string& rel, const std::string& field) {
        // The joined path is the key as spelled, without normalising: "a.svg" and "./a.svg" give
        // two ArtFile objects for one file.
        const std::string path = (baseDir_ / rel).string();
        if (auto it = art_.find(path); it != art_.end()) return it->second;
        std::error_code ec;
        // Tested apart from the plain-file check only so that a missing file and, say, a directory
        // get different messages.
        if (!fs::exists(path, ec)) fail(field, "no such file \"" + rel + "\"");
        if (!isPlainFile(path)) fail(field, "\"" + rel + "\" is not a plain file");
        // The place is fixed at the first use, so a later warning names that symbol and field even
        // when another shape draws the file.
        auto file = std::make_shared<const ArtFile>(path, file_ + ": symbol '" + symbol_ + "': " + field);
        art_[path] = file;
        // The loader's map finds repeated uses while loading; the library's list outlives it and
        // is what checkArt walks.
        lib_.art_.push_back(file);
        return file;
    }

    ShapeSymbol readShape(const json& s) {
        allowOnly(s, {"type", "parts"}, "");
        if (!s.contains("parts") || !s["parts"].is_array()) fail("parts", "must be a list of rect or svg parts");
        ShapeSymbol shape;
        const json& parts = s["parts"];
        for (size_t i = 0; i < parts.size(); ++i) {
            const std::string at = "parts[" + std::to_string(i) + "]";
            const json& p = parts[i];
            requireObject(p, at);
            ShapeSymbol::Part part;
            // A part with both "rect" and "svg" lands here and fails, because "svg" is not among
            // the allowed fields of a rectangle.
            if (p.contains("rect")) {
                allowOnly(p, {"rect", "color", "alpha"}, at + ".");
                // A rectangle always gets its box here; Library::create relies on that for parts
                // without art.
                part.box = box(p["rect"], at + ".rect");
                if (p.contains("color")) part.color = colour(p["color"], at + ".color");
                if (p.contains("alpha")) part.fillAlpha = number(p["alpha"], at + ".alpha");
            } else if (p.contains("svg")) {
                allowOnly(p, {"svg", "box"}, at + ".");
                // The box is optional for art: without one, Library::create uses the art's own
                // size.
                part.art = art(text(p["svg"], at + ".svg"), at + ".svg");
                if (p.contains("box")) part.box = box(p["box"], at + ".box");
            } else {
                fail(at, "must have \"rect\" or \"svg\"");
            }
            shape.parts.push_back(std::move(part));
        }
        return shape;
    }

    TextSymbol readText(const json& s) {
        allowOnly(s, {"type", "width", "height", "font", "size", "color", "align", "multiline", "bold", "leading", "text"}, "");
        TextSymbol t;
        if (s.contains("width")) t.width = positive(s["width"], "width");
        if (s.contains("height")) t.height = positive(s["height"], "height");
        if (s.contains("font")) t.font = text(s["font"], "font");
        if (s.contains("size")) t.size = positive(s["size"], "size");
        if (s.contains("color")) t.color = colour(s["color"], "color");
        if (s.contains("align")) {
            const std::string a = text(s["align"], "align");
            if (a == "left") t.align = TextField::Align::Left;
            else if (a == "center") t.align = TextField::Align::Center;
            else if (a == "right") t.align = TextField::Align::Right;
            else fail("align", "must be left, center or right, not \"" + a + "\"");
        }
        if (s.contains("multiline")) t.multiline = boolean(s["multiline"], "multiline");
        if (s.contains("bold")) t.bold = boolean(s["bold"], "bold");
        if (s.contains("leading")) t.leading = number(s["leading"], "leading");
        if (s.contains("text")) t.text = text(s["text"], "text");
        // The font may be a list separated by commas, and only the first name is tested: "Foo,
        // sans-serif" looks for "Foo". Without a comma the whole string is taken. A missing font
        // is only logged, since the text can still be shown.
        const std::string first = t.font.substr(0, t.font.find(','));
        if (!TextField::hasFontFamily(first))
            Log::write(file_ + ": symbol '" + symbol_ + "': font: \"" + first +
                       "\" is not installed; the text falls back to another font");
        return t;
    }

    BitmapSymbol readBitmap(const json& s) {
        allowOnly(s, {"type", "file"}, "");
        if (!s.contains("file")) fail("file", "missing");
        const std::string rel = text(s["file"], "file");
        const fs::path path = baseDir_ / rel;
        std::error_code ec;
        if (!fs::exists(path, ec)) fail("file", "no such file \"" + rel + "\"");
        if (!isPlainFile(path)) fail("file", "\"" + rel + "\" is not a plain file");
        try {
            // Unlike SVG art, a picture is decoded during the load, so a file that cannot be read
            // as PNG stops it.
            return {BitmapData::fromPng(path.string())};
        } catch (const std::exception& e) {
            fail("file", oneLine(e.what()));
        }
    }

    ButtonSymbol readButton(const json& s) {
        allowOnly(s, {"type", "up", "over", "down", "hit"}, "");
        if (!s.contains("up")) fail("up", "missing");
        // Only "up" is required. Looks left out stay empty strings, which finish and rejectCycles
        // skip and Library::create turns into null.
        ButtonSymbol b;
        b.up = text(s["up"], "up");
        if (s.contains("over")) b.over = text(s["over"], "over");
        if (s.contains("down")) b.down = text(s["down"], "down");
        if (s.contains("hit")) b.hit = text(s["hit"], "hit");
        return b;
    }

    void requireSymbol(const std::string& ref, const Symbol& from, const std::string& field) {
        // Points the message at the symbol that holds the reference, since reading is over and
        // both members are otherwise out of date.
        file_ = from.file;
        symbol_ = from.name;
        if (!lib_.has(ref)) fail(field, "no symbol \"" + ref + "\" in the library");
    }

    // Runs once all files are in, because a symbol may refer to one from a file read later.
    void finish() {
        for (const auto& [name, sym] : lib_.symbols_) {
            if (auto* clip = std::get_if<ClipSymbol>(&sym.data)) {
                for (size_t li = 0; li < clip->layers.size(); ++li)
                    for (const auto& inst : clip->layers[li].instances)
                        requireSymbol(inst.symbol, sym, "layers[" + std::to_string(li) + "] (\"" + clip->layers[li].name + "\")");
            } else if (auto* b = std::get_if<ButtonSymbol>(&sym.data)) {
                for (const std::string* ref : {&b->up, &b->over, &b->down, &b->hit})
                    if (!ref->empty()) requireSymbol(*ref, sym, "button look");
            }
        }
        // The root belongs to the entry file and to no symbol, so the position moved by
        // requireSymbol is reset before it is checked.
        file_ = entryFile_;
        symbol_.clear();
        // An empty root is allowed; a root that is named must exist and be a clip.
        if (!lib_.rootSymbol_.empty() && !lib_.findClip(lib_.rootSymbol_))
            fail("root", "no clip \"" + lib_.rootSymbol_ + "\" in the library");
        // Must follow the reference checks: it looks names up with at(), which would throw
        // std::out_of_range instead of an AssetError for an unknown one.
        rejectCycles();
    }

    // A symbol that contains itself would be built forever.
    void rejectCycles() {
        // A name not met yet reads as 0, the value the map gives a new entry.
        std::map<std::string, int> state;  // 1: being visited, 2: done
        // Goes depth first through what each symbol contains. If A holds B and B holds A, visiting
        // A marks it 1 and goes on to B, which finds A still at 1: the fault names B, "contains
        // itself through "A"". A symbol that holds itself directly is caught the same way.
        std::function<void(const std::string&)> visit = [&](const std::string& name) {
            state[name] = 1;
            const Symbol& sym = lib_.symbols_.at(name);
            std::vector<std::string> refs;
            if (auto* clip = std::get_if<ClipSymbol>(&sym.data))
                for (const auto& l : clip->layers)
                    for (const auto& i : l.instances) refs.push_back(i.symbol);
            if (auto* b = std::get_if<ButtonSymbol>(&sym.data))
                for (const std::string* r : {&b->up, &b->over, &b->down, &b->hit})
                    if (!r->empty()) refs.push_back(*r);
            for (const auto& r : refs) {
                if (state[r] == 1) {
                    file_ = sym.file;
                    symbol_ = name;
                    fail("", "contains itself through \"" + r + "\"");
                }
                if (state[r] == 0) visit(r);
            }
            // Marked done only after everything inside it has been visited. A symbol shared by two
            // parents is then found at 2 the second time, which is neither a cycle nor visited
            // again.
            state[name] = 2;
        };
        // Starts from every symbol, not just the root, so cycles among symbols the root does not
        // reach are found too.
        for (const auto& [name, sym] : lib_.symbols_)
            if (state[name] == 0) visit(name);
    }

    // Filled in place and not owned; it must outlive the loader.
    Library& lib_;
    // The entry file's directory. Art and pictures named in included files are also resolved
    // against it, not against the included file's own directory.
    fs::path baseDir_;
    std::string file_;
    std::string entryFile_;
    // Empty while no symbol is being read, and fail then leaves the symbol out of its message.
    std::string symbol_;
    std::map<std::string, std::shared_ptr<const ArtFile>> art_;
};

void readLibrary(Library& lib, const json& doc, const std::string& baseDir, const std::string& fileName) {
    LibraryLoader loader(lib);
    // The same name goes to both calls, which is what makes loadEntry run the final checks.
    loader.setEntryFile(fileName);
    // An empty base directory, as from a library path without a directory part, means the current
    // one.
    loader.loadEntry(doc, baseDir.empty() ? fs::path(".") : fs::path(baseDir), fileName);
}

}  // namespace rt
