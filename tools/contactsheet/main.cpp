// contactsheet: draws every frame of a clip of the asset library as a numbered grid, to a PNG.
//     contactsheet --library assets/library.json --clip NetaImage --box 300x300 --out cards.png
//         --under NetaFrame --under-frames-from assets/data/cards.json:cards.rare --silhouettes
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "SheetCommand.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"

int main(int argc, char** argv) {
    sheet::SheetCommand command;
    try {
        command = sheet::SheetCommand::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "contactsheet: " << e.what() << "\n" << sheet::SheetCommand::usage();
        return 2;
    }
    if (command.help) {
        std::cout << sheet::SheetCommand::usage();
        return 0;
    }
    try {
        if (!command.framesFile.empty())
            command.options.underFrames = sheet::framesFromJson(command.framesFile, command.framesKey, command.framesField);
        const sheet::ContactSheet sheet(rt::Library::load(command.library), command.options);
        sheet.render()->writePng(command.out);
        std::cout << command.out << ": " << sheet.cells().size() << " cells\n";
    } catch (const std::exception& e) {
        std::cerr << "contactsheet: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
