#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {
class BitmapData;
class Container;
class Library;
}  // namespace rt

namespace sheet {

// What one sheet shows: every frame of a clip symbol as a grid of numbered cells.
struct SheetOptions {
    std::string clip;
    // The entries' shared coordinate box (for example 300 x 300 for the cards), fitted into a cell.
    double boxWidth = 0;
    double boxHeight = 0;
    // A clip drawn beneath each entry at the same origin (the cards' rarity frame), or empty.
    std::string under;
    // The frame of `under` for entry n at index n - 1; empty: its frame 1 for every entry.
    std::vector<int> underFrames;
    // Not empty: only the entries holding a clip child of this name, one cell per frame of that
    // child (the pages of a card), labelled "entry-page".
    std::string pagesChild;
    // Which grids to draw: the pictures, the same cells with every picture painted black (the
    // locked look; the under clip keeps its colours), or both, the black grid below.
    enum class Grids { Colour, Silhouettes, Both };
    Grids grids = Grids::Colour;
    // Pixels given to the longer side of the box.
    int cellPixels = 96;
    int columns = 10;
    std::string title;
};

// A contact sheet of one clip's frames, drawn headless by the runtime's renderer.
class ContactSheet {
public:
    // Throws std::invalid_argument naming what the library lacks or what is out of range.
    ContactSheet(std::shared_ptr<const rt::Library> library, SheetOptions options);

    // The cells of one grid: entry number and page (0 when the entry is shown whole).
    struct Cell {
        int entry;
        int page;
    };
    const std::vector<Cell>& cells() const { return cells_; }

    // The whole sheet on the stage colour of the library.
    std::shared_ptr<rt::BitmapData> render() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Where cell `index` of grid `grid` (0 first, 1 the black one when both are drawn) puts the
    // entry's box, in sheet pixels.
    rt::Rect boxOf(size_t index, int grid) const;

private:
    std::shared_ptr<rt::Container> buildCell(const Cell& cell, bool black) const;
    int gridCount() const;
    bool gridIsBlack(int grid) const;
    bool gridIsHeaded(int grid) const;

    std::shared_ptr<const rt::Library> library_;
    SheetOptions options_;
    std::vector<Cell> cells_;
    double scale_ = 1;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int columns_ = 1;
    int gridHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// The values of `field` in the objects of the list at `key` of a JSON file, as whole numbers:
// framesFromJson("assets/data/cards.json", "cards", "rare") gives each card's rarity.
// Throws std::runtime_error naming the file and what is wrong.
std::vector<int> framesFromJson(const std::string& file, const std::string& key, const std::string& field);

}  // namespace sheet
