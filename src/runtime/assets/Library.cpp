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

namespace rt {

using nlohmann::json;
namespace fs = std::filesystem;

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
    readLibrary(*lib, doc, baseDir, fileNameForErrors);
    return lib;
}

const Symbol* Library::find(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    return it == symbols_.end() ? nullptr : &it->second;
}

const ClipSymbol* Library::findClip(const std::string& symbol) const {
    const Symbol* s = find(symbol);
    return s ? std::get_if<ClipSymbol>(&s->data) : nullptr;
}

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> names;
    for (const auto& [name, sym] : symbols_) names.push_back(name);
    return names;
}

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
        for (const auto& p : s->parts) {
            if (p.art)
                shape->addArt(p.art, p.box);
            else
                shape->fillRect(p.box, p.color, p.fillAlpha);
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
        auto up = look(btn->up), over = look(btn->over), down = look(btn->down), hit = look(btn->hit);
        place();
        obj = std::make_shared<Button>(up, over, down, hit);
    }
    obj->setSymbolName(symbol);
    return obj;
}

std::vector<std::string> Library::check(const std::vector<AssetBinding>& bindings) const {
    std::vector<std::string> problems;
    for (const AssetBinding& b : bindings) {
        const std::string where = "symbol '" + b.symbol + "'";
        const Symbol* sym = find(b.symbol);
        if (!sym) {
            problems.push_back(where + ": missing from the library");
            continue;
        }
        const ClipSymbol* clip = std::get_if<ClipSymbol>(&sym->data);
        if ((!b.child.empty() || b.frame || !b.label.empty()) && !clip) {
            problems.push_back(where + ": not a clip");
            continue;
        }
        if (!b.label.empty() && !clip->labels.count(b.label)) problems.push_back(where + ": no label '" + b.label + "'");
        if (b.child.empty()) {
            if (b.frame && *b.frame > clip->totalFrames)
                problems.push_back(where + ": has " + std::to_string(clip->totalFrames) + " frames, no frame " +
                                   std::to_string(*b.frame));
            continue;
        }
        // Walk a dotted path of instance names through nested clips.
        const ClipSymbol* owner = clip;
        std::string ownerName = b.symbol;
        std::stringstream path(b.child);
        std::string part;
        bool ok = true;
        std::vector<std::string> parts;
        while (std::getline(path, part, '.')) parts.push_back(part);
        for (size_t i = 0; i < parts.size() && ok; ++i) {
            const bool last = i + 1 == parts.size();
            const LayerInstance* found = nullptr;
            bool onFrame = false;
            for (const auto& layer : owner->layers) {
                for (size_t ii = 0; ii < layer.instances.size(); ++ii) {
                    if (layer.instances[ii].name != parts[i]) continue;
                    found = &layer.instances[ii];
                    if (last && b.frame) {
                        auto k = std::upper_bound(layer.keyframes.begin(), layer.keyframes.end(), *b.frame,
                                                  [](int f, const Keyframe& kf) { return f < kf.frame; });
                        if (k != layer.keyframes.begin() && (k - 1)->instance == static_cast<int>(ii)) onFrame = true;
                    }
                }
            }
            if (!found) {
                problems.push_back("symbol '" + ownerName + "': no child '" + parts[i] + "'");
                ok = false;
            } else if (last && b.frame && !onFrame) {
                problems.push_back("symbol '" + ownerName + "': child '" + parts[i] + "' is not on frame " +
                                   std::to_string(*b.frame));
                ok = false;
            } else if (!last) {
                owner = findClip(found->symbol);
                ownerName = found->symbol;
                if (!owner) {
                    problems.push_back("symbol '" + ownerName + "': not a clip, so it has no child '" + parts[i + 1] + "'");
                    ok = false;
                }
            }
        }
    }
    return problems;
}

}  // namespace rt
