/*
 * Saves a shared picture and its text under one timestamped name, then offers the text to the
 * clipboard. A std::exception on the way is logged and goes no further, so the clipboard step
 * still runs.
 */
#include "runtime/services/DesktopShareService.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "runtime/display/Bitmap.h"
#include "runtime/platform/Log.h"
#include "runtime/time/Clock.h"
#include "runtime/time/TimeStamp.h"

namespace rt {

void DesktopShareService::share(const std::string& text, const BitmapData& image) {
    namespace fs = std::filesystem;
    try {
        fs::create_directories(folder_);
        const std::string stem = folder_ + "/share-" + fileStamp(clock_.epochMs());
        std::string base = stem;
        // The name is taken when either file exists, so two shares cannot mix in one pair: with
        // only the .png present, the next share still moves on to "-2".
        for (int n = 2; fs::exists(base + ".png") || fs::exists(base + ".txt"); ++n) base = stem + "-" + std::to_string(n);
        image.writePng(base + ".png");
        std::ofstream out(base + ".txt", std::ios::binary);
        out << text << '\n';
        if (!out) throw std::runtime_error("cannot write " + base + ".txt");
        lastPicture_ = base + ".png";
        Log::write("share: saved " + base + ".png and .txt");
    } catch (const std::exception& e) {
        Log::write(std::string("share: ") + e.what());
    }
    if (clipboard_) clipboard_(text);
}

}  // namespace rt
