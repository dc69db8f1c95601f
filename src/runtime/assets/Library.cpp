/*
 * Turns library data into display objects and checks that data against what code expects of it.
 * load reads the file, loadFromText parses it and passes the JSON to readLibrary, which fills the
 * symbol map. create looks a symbol up in that map and builds the object with the bound factory
 * or, without one, from the type the symbol's variant holds. check walks the same clip data
 * without building anything. A class must be bound before the create calls that should use it,
 * since the factory is looked up at each call.
 */
#include "runtime/assets/Library.h"
#include "runtime/assets/LibraryLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"

namespace rt {

using nlohmann::json;
namespace fs = std::filesystem;

// Numbers go straight from a to b: x from 10 to 20 at t 0.25 gives 12.5. Rotation has no
// wrap-around, so 350 to 10 passes through 180. t is not clamped, and visible stays a's for every
// t.
TransformState TransformState::interpolate(const TransformState& a, const TransformState& b, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return {mix(a.x, b.x),           mix(a.y, b.y),         mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY),
            mix(a.rotation, b.rotation), mix(a.alpha, b.alpha), a.visible};
}

std::shared_ptr<Library> Library::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw AssetError(path + ": cannot be read");
    std::stringstream buf;
    buf << in.rdbuf();
    // The file's own directory becomes the base for art and includes: "assets/lib.json" gives
    // "assets". A bare "lib.json" gives an empty base, which readLibrary takes as the current
    // directory.
    return loadFromText(buf.str(), fs::path(path).parent_path().string(), path);
}

std::shared_ptr<Library> Library::loadFromText(const std::string& jsonText, const std::string& baseDir,
                                               const std::string& fileNameForErrors) {
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        throw AssetError(fileNameForErrors + ": not valid JSON: " + e.what());
    }
    auto lib = std::make_shared<Library>();
    // A fault throws out of here, so callers never receive a partly filled library.
    readLibrary(*lib, doc, baseDir, fileNameForErrors);
    return lib;
}

const Symbol* Library::find(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    return it == symbols_.end() ? nullptr : &it->second;
}

// Null means either that the symbol is absent or that it is not a clip; callers that must tell the
// two apart use find.
const ClipSymbol* Library::findClip(const std::string& symbol) const {
    const Symbol* s = find(symbol);
    return s ? std::get_if<ClipSymbol>(&s->data) : nullptr;
}

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> names;
    for (const auto& [name, sym] : symbols_) names.push_back(name);
    return names;
}

// A later binding replaces an earlier one. The name is not checked here: create looks for the
// symbol first, so binding a class does not make an unknown symbol creatable.
void Library::bindClass(const std::string& symbol, std::function<std::shared_ptr<DisplayObject>()> factory) {
    classes_[symbol] = std::move(factory);
}

std::shared_ptr<DisplayObject> Library::create(const std::string& symbol) const { return create(symbol, std::nullopt); }

std::shared_ptr<DisplayObject> Library::create(const std::string& symbol,
                                               const std::optional<DisplayPlacement>& placement) const {
    const Symbol* sym = find(symbol);
    if (!sym) throw std::invalid_argument("the asset library has no symbol '" + symbol + "'");
    // Set just before the object itself is constructed (a button's looks are made first).
    auto place = [&placement] { DisplayObject::placeNextConstructed(placement); };
    // A bound class wins over whatever type the symbol's data has. The factory takes no arguments,
    // so the placement is handed over through DisplayObject and the symbol name is set afterwards.
    if (auto c = classes_.find(symbol); c != classes_.end()) {
        place();
        auto obj = c->second();
        obj->setSymbolName(symbol);
        return obj;
    }
    std::shared_ptr<DisplayObject> obj;
    if (std::holds_alternative<ClipSymbol>(sym->data)) {
        place();
        obj = std::make_shared<Clip>(*this, symbol);
    } else if (auto* s = std::get_if<ShapeSymbol>(&sym->data)) {
        place();
        auto shape = std::make_shared<Shape>();
        // A part without art is a rectangle, and the loader gives each of those a box, so it is
        // read unchecked. An SVG part without a box goes at 0,0 in its own size; one whose art is
        // null is left out.
        for (const auto& p : s->parts) {
            if (!p.art)
                shape->fillRect(*p.box, p.color, p.fillAlpha);
            else if (auto art = p.art->art())
                shape->addArt(art, p.box.value_or(Rect{0, 0, art->width(), art->height()}));
        }
        obj = shape;
    } else if (auto* t = std::get_if<TextSymbol>(&sym->data)) {
        place();
        auto field = std::make_shared<TextField>();
        field->setBoxSize(t->width, t->height);
        field->setFontFamily(t->font);
        field->setFontSize(t->size);
        field->setTextColor(t->color);
        field->setAlign(t->align);
        field->setMultiline(t->multiline);
        field->setBold(t->bold);
        field->setLeading(t->leading);
        field->setText(t->text);
        obj = field;
    } else if (auto* b = std::get_if<BitmapSymbol>(&sym->data)) {
        place();
        obj = std::make_shared<Bitmap>(b->data);
    } else if (auto* btn = std::get_if<ButtonSymbol>(&sym->data)) {
        auto look = [this](const std::string& s) { return s.empty() ? nullptr : create(s); };
        // Each look goes through create, which sets a placement of its own (none), so the button's
        // must be set after them. An empty name gives a null look.
        auto up = look(btn->up), over = look(btn->over), down = look(btn->down), hit = look(btn->hit);
        place();
        obj = std::make_shared<Button>(up, over, down, hit);
    }
    obj->setSymbolName(symbol);
    return obj;
}

std::vector<std::string> Library::checkArt() const {
    std::vector<std::string> problems;
    for (const auto& file : art_)
        if (auto problem = file->problem()) problems.push_back(*problem);
    return problems;
}

namespace {

// The table must follow the order of the alternatives in the symbol's variant. ArtKind has a
// different order and starts with Any, so the index cannot be cast to it.
ArtKind kindOf(const Symbol& symbol) {
    constexpr ArtKind kinds[] = {ArtKind::Clip, ArtKind::Shape, ArtKind::Text, ArtKind::Bitmap, ArtKind::Button};
    return kinds[symbol.data.index()];
}

std::string nameOf(ArtKind kind) {
    switch (kind) {
        case ArtKind::Clip: return "a clip";
        case ArtKind::Shape: return "a shape";
        case ArtKind::Text: return "a text field";
        case ArtKind::Button: return "a button";
        case ArtKind::Bitmap: return "a bitmap";
        case ArtKind::Any: break;
    }
    return "anything";
}

// The instance a layer of `owner` places under `name` on some frame; null when none does.
const LayerInstance* placed(const ClipSymbol& owner, const std::string& name) {
    // Layers are searched in order and the first match wins, whatever frame it is on.
    for (const auto& layer : owner.layers)
        for (const auto& instance : layer.instances)
            if (instance.name == name) return &instance;
    return nullptr;
}

bool shownOn(const ClipSymbol& owner, const std::string& name, int frame) {
    for (const auto& layer : owner.layers) {
        // The keyframe in force is the last one at or before the frame. With keyframes on 1, 5 and
        // 10, frame 7 finds 10 as the first later one and steps back to 5. This needs the rising
        // order that the loader enforces. A layer whose first keyframe is later shows nothing yet,
        // and a negative instance is an empty keyframe.
        auto k = std::upper_bound(layer.keyframes.begin(), layer.keyframes.end(), frame,
                                  [](int f, const Keyframe& kf) { return f < kf.frame; });
        if (k == layer.keyframes.begin()) continue;
        const int i = (k - 1)->instance;
        if (i >= 0 && layer.instances[static_cast<size_t>(i)].name == name) return true;
    }
    return false;
}

void checkFramesAndLabels(const std::string& where, const ClipSymbol& clip, const std::vector<int>& frames,
                          const std::vector<std::string>& labels, std::vector<std::string>& problems) {
    // Frames run from 1 to totalFrames without gaps, so testing the highest is enough: {3, 12}
    // against a clip of 10 frames gives one message, about frame 12.
    if (!frames.empty()) {
        const int last = *std::max_element(frames.begin(), frames.end());
        if (last > clip.totalFrames)
            problems.push_back(where + ": has " + std::to_string(clip.totalFrames) + " frames, no frame " +
                               std::to_string(last));
    }
    for (const auto& label : labels)
        if (!clip.labels.count(label)) problems.push_back(where + ": no label '" + label + "'");
}

}  // namespace

std::vector<std::string> Library::check(const ArtDeclaration& art) const {
    const Symbol* sym = find(art.symbol);
    if (!sym) return {art.symbol + ": missing from the library"};
    // A declaration that names only a symbol is met by a symbol of any type; it must be a clip
    // only when children, frames or labels are asked for.
    if (art.children.empty() && art.frames.empty() && art.labels.empty()) return {};
    const ClipSymbol* clip = std::get_if<ClipSymbol>(&sym->data);
    if (!clip) return {art.symbol + ": not a clip"};
    std::vector<std::string> problems;
    checkFramesAndLabels(art.symbol, *clip, art.frames, art.labels, problems);
    for (const ArtChild& child : art.children) {
        // Down the path through nested clips to the child's own parent.
        const ClipSymbol* owner = clip;
        std::string where = art.symbol;
        const LayerInstance* instance = nullptr;
        std::stringstream path(child.path);
        for (std::string part; std::getline(path, part, '.');) {
            // For "face.eye" the first round looks for `face` in the declared symbol's clip; the
            // second makes the clip `face` shows the owner and looks for `eye` there.
            if (instance && !(owner = findClip(instance->symbol))) {
                problems.push_back(where + ": not a clip, so it has no '" + part + "'");
                // Still points at the parent here; cleared so that the checks after the loop are
                // skipped for this child.
                instance = nullptr;
                break;
            }
            where += "." + part;
            if (!(instance = placed(*owner, part))) {
                problems.push_back(where + ": missing");
                break;
            }
        }
        if (!instance) continue;
        const std::string name = where.substr(where.rfind('.') + 1);
        const auto& needs = child.needs;
        if (needs.onFrame && !shownOn(*owner, name, *needs.onFrame))
            problems.push_back(where + ": not on frame " + std::to_string(*needs.onFrame));
        // Stops at the first frame without the child, so a long gap gives one message.
        for (int f = 1; needs.onEveryFrame && f <= owner->totalFrames; ++f)
            if (!shownOn(*owner, name, f)) {
                problems.push_back(where + ": not on frame " + std::to_string(f));
                break;
            }
        // Dereferenced without a test because loading fails unless every symbol a layer places
        // exists.
        const Symbol& made = *find(instance->symbol);
        // The kind comes from the symbol's data, not from a class bound to it. After a mismatch
        // the child's own frames and labels are not looked at.
        if (child.kind != ArtKind::Any && kindOf(made) != child.kind) {
            problems.push_back(where + ": " + nameOf(kindOf(made)) + ", not " + nameOf(child.kind));
            continue;
        }
        if (needs.frames.empty() && needs.labels.empty()) continue;
        const std::string its = where + " (" + instance->symbol + ")";
        if (const ClipSymbol* own = findClip(instance->symbol))
            checkFramesAndLabels(its, *own, needs.frames, needs.labels, problems);
        else
            problems.push_back(its + ": not a clip");
    }
    return problems;
}

}  // namespace rt
