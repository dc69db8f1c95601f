/*
 * Lays the frames of one clip out as a grid of labelled cells and draws the sheet to a bitmap; a
 * separate helper reads lists of whole numbers from JSON. The constructor checks the options, then
 * fixes the cell list and the pixel sizes, so rendering only walks them. For each grid, render()
 * builds every cell as a small display tree, places it where boxOf() says and snapshots the whole.
 * boxOf() also gives the sheet its height, so layout and drawing share one set of positions.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

namespace sheet {

namespace {

constexpr int MARGIN = 16;
constexpr int GAP = 10;
constexpr int LABEL_HEIGHT = 18;
constexpr int TITLE_HEIGHT = 34;
constexpr uint32_t CELL_COLOR = 0xFFFDF6;
constexpr uint32_t INK = 0x5A3A2A;
const char* const FONT = "Noto Sans CJK JP, sans-serif";

std::shared_ptr<rt::TextField> text(const std::string& s, double width, double height, double size) {
    auto field = std::make_shared<rt::TextField>();
    field->setBoxSize(width, height);
    field->setFontFamily(FONT);
    field->setFontSize(size);
    field->setTextColor(INK);
    field->setAlign(rt::TextField::Align::Center);
    field->setText(s);
    return field;
}

std::shared_ptr<rt::Clip> clipAt(const rt::Library& library, const std::string& symbol, int frame) {
    auto clip = library.createAs<rt::Clip>(symbol);
    clip->gotoAndStop(frame);
    return clip;
}

}  // namespace

ContactSheet::ContactSheet(std::shared_ptr<const rt::Library> library, SheetOptions options)
    : library_(std::move(library)), options_(std::move(options)) {
    if (!library_->findClip(options_.clip)) throw std::invalid_argument("no clip \"" + options_.clip + "\" in the library");
    if (!options_.under.empty() && !library_->findClip(options_.under))
        throw std::invalid_argument("no clip \"" + options_.under + "\" in the library (the under clip)");
    if (options_.boxWidth <= 0 || options_.boxHeight <= 0) throw std::invalid_argument("the box must have a size");
    if (options_.cellPixels < 8 || options_.cellPixels > 1000) throw std::invalid_argument("the cell must be 8 to 1000 pixels");
    if (options_.columns < 1 || options_.columns > 100) throw std::invalid_argument("the columns must be 1 to 100");
    // One under frame is needed per frame of the clip, because buildCell() indexes the list with
    // entry - 1 and does not check it again.
    const int frames = library_->findClip(options_.clip)->totalFrames;
    if (!options_.underFrames.empty() && static_cast<int>(options_.underFrames.size()) != frames)
        throw std::invalid_argument(std::to_string(options_.underFrames.size()) + " under frames for the " +
                                    std::to_string(frames) + " frames of " + options_.clip);
    if (!options_.under.empty()) {
        const int underTotal = library_->findClip(options_.under)->totalFrames;
        for (int f : options_.underFrames)
            if (f < 1 || f > underTotal)
                throw std::invalid_argument("under frame " + std::to_string(f) + " is outside 1 to " + std::to_string(underTotal) +
                                            " of " + options_.under);
    }
    // Entries are frame numbers and so start at 1. Page 0 marks an entry shown whole.
    for (int entry = 1; entry <= frames; ++entry) {
        if (options_.pagesChild.empty()) {
            cells_.push_back({entry, 0});
            continue;
        }
        // Only a clip stopped on the entry's frame shows whether that frame holds the child.
        // Entries without it get no cell, and the others keep their numbers: if only frame 3 holds
        // a child of two frames, the cells are 3-1 and 3-2.
        const auto pages = clipAt(*library_, options_.clip, entry)->child<rt::Clip>(options_.pagesChild);
        if (!pages) continue;
        for (int page = 1; page <= pages->totalFrames(); ++page) cells_.push_back({entry, page});
    }
    // With no cells, columns_ would become 0 and the row count would divide by zero.
    if (cells_.empty()) throw std::invalid_argument("no frame of " + options_.clip + " holds a clip \"" + options_.pagesChild + "\"");
    // The longer side gets cellPixels: a 300 x 150 box at 96 pixels scales by 0.32, so a cell is
    // 96 wide and 48 + 18 = 66 high, label included.
    scale_ = options_.cellPixels / std::max(options_.boxWidth, options_.boxHeight);
    cellWidth_ = static_cast<int>(std::ceil(options_.boxWidth * scale_));
    cellHeight_ = static_cast<int>(std::ceil(options_.boxHeight * scale_)) + LABEL_HEIGHT;
    columns_ = std::min(options_.columns, static_cast<int>(cells_.size()));
    // Rounds up: 23 cells in 10 columns give (23 + 9) / 10 = 3 rows.
    const int rows = (static_cast<int>(cells_.size()) + columns_ - 1) / columns_;
    gridHeight_ = rows * cellHeight_ + (rows - 1) * GAP;
    width_ = 2 * MARGIN + columns_ * cellWidth_ + (columns_ - 1) * GAP;
    // boxOf() reads the cell sizes, columns_ and gridHeight_, so this must come after they are
    // set.
    const rt::Rect last = boxOf(0, gridCount() - 1);
    height_ = static_cast<int>(last.y) + gridHeight_ + MARGIN;
}

// Children are added from back to front: backdrop, under clip, picture, label. The black transform
// goes on the picture alone.
std::shared_ptr<rt::Container> ContactSheet::buildCell(const Cell& cell, bool black) const {
    auto group = std::make_shared<rt::Container>();
    auto backdrop = std::make_shared<rt::Shape>();
    backdrop->fillRect({0, 0, options_.boxWidth * scale_, options_.boxHeight * scale_}, CELL_COLOR);
    group->addChild(backdrop);
    if (!options_.under.empty()) {
        const int frame = options_.underFrames.empty() ? 1 : options_.underFrames[cell.entry - 1];
        auto under = clipAt(*library_, options_.under, frame);
        under->setScale(scale_);
        group->addChild(under);
    }
    auto picture = clipAt(*library_, options_.clip, cell.entry);
    // The child is not checked for null, since the constructor made page cells only for entries
    // where it found one.
    if (cell.page > 0) picture->child<rt::Clip>(options_.pagesChild)->gotoAndStop(cell.page);
    picture->setScale(scale_);
    if (black) picture->setColorTransform(rt::ColorTransform::black());
    group->addChild(picture);
    std::string label = std::to_string(cell.entry);
    if (cell.page > 0) label += '-' + std::to_string(cell.page);
    auto number = text(label, options_.boxWidth * scale_, LABEL_HEIGHT, 12);
    // The label starts one pixel below the box, in the strip that LABEL_HEIGHT adds to each cell.
    number->setY(options_.boxHeight * scale_ + 1);
    group->addChild(number);
    return group;
}

int ContactSheet::gridCount() const { return options_.grids == SheetOptions::Grids::Both ? 2 : 1; }

bool ContactSheet::gridIsBlack(int grid) const {
    return options_.grids == SheetOptions::Grids::Silhouettes || (options_.grids == SheetOptions::Grids::Both && grid == 1);
}

// A black grid has a heading even without a title, so two grids on one sheet can differ in height.
bool ContactSheet::gridIsHeaded(int grid) const { return !options_.title.empty() || gridIsBlack(grid); }

// Each grid: its heading (when there is one), then the cells row by row.
rt::Rect ContactSheet::boxOf(size_t index, int grid) const {
    // Skips the grids above, each with its own heading if it has one. Two untitled grids of height
    // 114 put the second grid's cells at 16 + 114 + 20 + 34 = 184.
    int y = MARGIN;
    for (int g = 0; g < grid; ++g) y += (gridIsHeaded(g) ? TITLE_HEIGHT : 0) + gridHeight_ + 2 * GAP;
    if (gridIsHeaded(grid)) y += TITLE_HEIGHT;
    const int column = static_cast<int>(index % columns_), row = static_cast<int>(index / columns_);
    return {static_cast<double>(MARGIN + column * (cellWidth_ + GAP)), static_cast<double>(y + row * (cellHeight_ + GAP)),
            options_.boxWidth * scale_, options_.boxHeight * scale_};
}

std::shared_ptr<rt::BitmapData> ContactSheet::render() const {
    auto root = std::make_shared<rt::Container>();
    for (int grid = 0; grid < gridCount(); ++grid) {
        const bool black = gridIsBlack(grid);
        if (gridIsHeaded(grid)) {
            // Without a title only a black grid gets here, hence the fixed word.
            const std::string heading = options_.title.empty() ? "silhouettes"
                                                               : options_.title + (black ? " (silhouettes)" : "");
            auto title = text(heading, width_ - 2 * MARGIN, TITLE_HEIGHT, 18);
            // boxOf() gives the top of the first cell, below the heading, so the title goes back
            // up by the height reserved for it.
            title->setPosition(MARGIN, boxOf(0, grid).y - TITLE_HEIGHT);
            root->addChild(title);
        }
        for (size_t i = 0; i < cells_.size(); ++i) {
            auto cell = buildCell(cells_[i], black);
            const rt::Rect box = boxOf(i, grid);
            cell->setPosition(box.x, box.y);
            root->addChild(cell);
        }
    }
    // The top byte is forced to 0xFF, which makes the background opaque whatever the stage colour
    // holds there.
    return rt::Renderer::snapshot(*root, width_, height_, rt::Matrix{}, 0xFF000000 | library_->stageColor());
}

// Values keep the order of the list, and an object without the field throws instead of being
// skipped, so index i still belongs to entry i + 1. An empty list gives an empty result.
std::vector<int> framesFromJson(const std::string& file, const std::string& key, const std::string& field) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot read the file");
    nlohmann::json doc;
    try {
        in >> doc;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file + ": not valid JSON: " + e.what());
    }
    // The key is tested before it is used, as indexing a non-const JSON object with a missing key
    // would insert a null.
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_array())
        throw std::runtime_error(file + ": no list \"" + key + "\"");
    std::vector<int> values;
    for (size_t i = 0; i < doc[key].size(); ++i) {
        const auto& entry = doc[key][i];
        // contains() has to come first: entry is const, and reading a missing key of a const JSON
        // object is undefined.
        if (!entry.is_object() || !entry.contains(field) || !entry[field].is_number_integer())
            throw std::runtime_error(file + ": " + key + "[" + std::to_string(i) + "]." + field + ": not a whole number");
        values.push_back(entry[field].get<int>());
    }
    return values;
}

}  // namespace sheet
