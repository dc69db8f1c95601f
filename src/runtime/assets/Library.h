#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/assets/ArtDeclaration.h"
#include "runtime/assets/Symbol.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

class DisplayObject;

using DisplayPlacement = DisplayObject::Placement;

// A fault in the asset library: the message names the file, the symbol and the field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The asset library: symbols (clips, shapes, text fields, bitmaps, buttons) read from JSON,
// with their art, all checked when loaded.
class Library {
public:
    // Reads the library file and the files it includes. Throws AssetError.
    static std::shared_ptr<Library> load(const std::string& path);
    // The same from JSON text; art paths are relative to `baseDir`.
    static std::shared_ptr<Library> loadFromText(const std::string& jsonText, const std::string& baseDir,
                                                 const std::string& fileNameForErrors);

    double frameRate() const { return frameRate_; }
    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    // 0xRRGGBB painted under the stage.
    uint32_t stageColor() const { return stageColor_; }
    // The symbol the platform shows as the root object; may be empty.
    const std::string& rootSymbol() const { return rootSymbol_; }

    bool has(const std::string& symbol) const { return symbols_.count(symbol) != 0; }
    // Null when absent.
    const Symbol* find(const std::string& symbol) const;
    const ClipSymbol* findClip(const std::string& symbol) const;
    std::vector<std::string> symbolNames() const;

    // A new display object of the symbol: an instance of the class bound to it when there is
    // one, else a Clip, Shape, TextField, Bitmap or Button. Throws std::invalid_argument for an
    // unknown symbol.
    std::shared_ptr<DisplayObject> create(const std::string& symbol) const;
    // The same, placed before its class's constructor runs (a timeline placing an instance).
    std::shared_ptr<DisplayObject> create(const std::string& symbol, const std::optional<DisplayPlacement>& placement) const;
    template <class T>
    std::shared_ptr<T> createAs(const std::string& symbol) const {
        return std::dynamic_pointer_cast<T>(create(symbol));
    }
    // From now on, instances of the clip symbol (also those its parents' timelines place) are
    // made by `factory`, which builds a class derived from Clip from that symbol.
    void bindClass(const std::string& symbol, std::function<std::shared_ptr<DisplayObject>()> factory);

    // One message per part of the declaration that does not hold, each as "Symbol.child: what is
    // wrong"; empty when all do.
    std::vector<std::string> check(const ArtDeclaration& art) const;

    // The SVG files the shapes show, each once. They are parsed at their first use, so a file
    // that does not parse is met in play (named in a warning, drawn empty); checkArt() parses
    // them all now and names each one that does not, in one line.
    std::size_t artFileCount() const { return art_.size(); }
    std::vector<std::string> checkArt() const;

private:
    friend class LibraryLoader;
    double frameRate_ = 30;
    double stageWidth_ = 480;
    double stageHeight_ = 854;
    uint32_t stageColor_ = 0xFFFFFF;
    std::string rootSymbol_;
    std::map<std::string, Symbol> symbols_;
    std::map<std::string, std::function<std::shared_ptr<DisplayObject>()>> classes_;
    std::vector<std::shared_ptr<const ArtFile>> art_;
};

}  // namespace rt
