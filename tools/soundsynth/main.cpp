// soundsynth: writes the game's sounds from their recipes, at build time.
//     soundsynth effects EFFECTS.txt OUT_DIR               one WAV per effect block
//     soundsynth music TRACK.mml OUT.wav                   one looping track
//     soundsynth voices VOICES.json PEOPLE.json OUT_DIR    VOICE_<n>.wav per voice line
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Babble.h"
#include "EffectRenderer.h"
#include "Kana.h"
#include "MusicRenderer.h"
#include "RecipeError.h"
#include "Wav.h"
#include "VoiceTable.h"

namespace {

using namespace synth;

// Binary mode hands the parsers the bytes exactly as stored, without line-end translation.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path + ": cannot read the file");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Creates the directory with its parents, which does nothing when it already exists. VOICE_3 in
// out becomes out/VOICE_3.wav.
std::string inDir(const std::string& dir, const std::string& name) {
    std::filesystem::create_directories(dir);
    return (std::filesystem::path(dir) / (name + ".wav")).string();
}

// The whole recipe is parsed before the first sound is written, so an exception from parseEffects
// leaves the output untouched.
void writeEffects(const std::string& recipe, const std::string& outDir) {
    for (const auto& effect : parseEffects(readFile(recipe), recipe))
        Wav::save(inDir(outDir, effect.name), renderEffect(effect));
}

void writeMusic(const std::string& recipe, const std::string& out) {
    const Score score = parseScore(readFile(recipe), recipe);
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    Wav::save(out, renderMusic(score));
}

// Both inputs are parsed before any sound is written, but speakers and kana are checked line by
// line in number order. A failure at voice 5 therefore leaves the files of voices 0 to 4 in place.
void writeVoices(const std::string& voicesFile, const std::string& peopleFile, const std::string& outDir) {
    const VoiceTable table = VoiceTable::parse(readFile(voicesFile), voicesFile);
    for (const auto& line : parseVoiceLines(readFile(peopleFile), peopleFile)) {
        const std::string name = "VOICE_" + std::to_string(line.number);
        // Tested here because table.speaker uses at(), whose exception would name neither the
        // speaker nor the voice line.
        if (!table.hasSpeaker(line.speaker))
            throw RecipeError(voicesFile, 0, "no speaker \"" + line.speaker + "\" for " + name + " (in " + peopleFile + ")");
        std::vector<Phrase> phrases;
        try {
            phrases = readKana(line.kana);
        } catch (const std::invalid_argument& e) {
            // Rethrown with the file and the voice name, which readKana is not given.
            throw RecipeError(peopleFile, 0, name + ": " + e.what());
        }
        Audio audio = renderBabble(phrases, table.speaker(line.speaker), name);
        audio.normalize(table.peak());
        Wav::save(inDir(outDir, name), audio);
    }
}

// Returns 2 so that a wrong command line can be told from a failed run, which returns 1.
int usage() {
    std::cerr << "usage: soundsynth effects EFFECTS.txt OUT_DIR\n"
                 "       soundsynth music TRACK.mml OUT.wav\n"
                 "       soundsynth voices VOICES.json PEOPLE.json OUT_DIR\n";
    return 2;
}

}  // namespace

// The program name is skipped, so the sizes count the mode word and its paths. A known mode with
// the wrong number of paths falls through to usage.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "effects") writeEffects(args[1], args[2]);
        else if (args.size() == 3 && args[0] == "music") writeMusic(args[1], args[2]);
        else if (args.size() == 4 && args[0] == "voices") writeVoices(args[1], args[2], args[3]);
        else return usage();
    } catch (const std::exception& e) {
        std::cerr << "soundsynth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
