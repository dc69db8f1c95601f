/*
 * Turns the text of an effect file into checked EffectRecipe values. parseEffects wraps each text
 * line in a RecipeLine: an effect line opens a new recipe at the back of the list, and a tone or
 * noise line goes through parseLayer and joins that last recipe, so the order of lines decides
 * what belongs to what. Once the whole text is read, checkLength compares each recipe's declared
 * length with its layers, or derives it from them. EffectLayer::onset supplies the repeat times
 * for that check.
 */
#include "EffectRecipe.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "RecipeError.h"
#include "RecipeLine.h"

namespace synth {
namespace {

Wave parseToneWave(RecipeLine& line) {
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"pulse", Wave::Pulse}, {"saw", Wave::Saw},
    };
    const auto name = line.word("wave", "sine");
    const auto found = waves.find(name);
    if (found == waves.end()) line.fail("wave=" + name + " is none of sine, triangle, square, pulse, saw");
    // fail has to throw for an unknown name, because found is dereferenced here without another
    // test.
    return found->second;
}

EffectLayer parseLayer(RecipeLine& line) {
    EffectLayer layer;
    layer.line = line.line();
    const bool tone = line.command() == "tone";
    if (!line.words().empty()) line.fail("'" + line.words().front() + "' is not a key=value setting");
    layer.wave = tone ? parseToneWave(line) : Wave::Noise;
    layer.duty = line.number("duty", 0.5, 0.05, 0.95);
    layer.start = line.number("start", 0, 0, 30);
    layer.duration = line.requiredNumber("dur", 0.001, 30);
    layer.envelope.attack = line.number("attack", 0.002, 0, layer.duration);
    layer.envelope.decay = line.number("decay", 0, 0, 30);
    layer.envelope.sustain = line.number("sustain", 0, 0, 1);
    // The default release is at most half the sound: dur=0.004 gives 0.002 s instead of 0.01. With
    // the duration as upper limit, duration minus release, which is the note-off, stays at zero or
    // later.
    layer.envelope.release = line.number("release", std::min(0.01, layer.duration / 2), 0, layer.duration);
    layer.volume = line.number("vol", 1, 0, 10);
    layer.lowpass = line.number("lowpass", 0, 20, 20000);
    layer.highpass = line.number("highpass", 0, 20, 20000);

    layer.count = static_cast<int>(line.number("count", 1, 1, 200));
    layer.every = line.number("every", 0, 0, 10);
    layer.accel = line.number("accel", 1, 0.1, 10);
    layer.step = line.number("step", 0, -48, 48);
    layer.fade = line.number("fade", 1, 0, 2);
    layer.jitter = line.number("jitter", 0, 0, 12);

    if (tone) {
        layer.notes = line.pitches("notes");
        if (layer.notes.empty() && !line.has("freq")) line.fail("'tone' needs freq= or notes=");
        // With notes= alone, freq takes the first note, because the renderer divides the glide
        // target by freq. For notes of 440 and 880 Hz and a target of 880, the ratio is 2, so the
        // second note glides from 880 to 1760.
        layer.freq = line.pitch("freq", layer.notes.empty() ? 0 : layer.notes.front());
        layer.glideTo = line.pitch("to", 0);
        layer.glideTime = line.number("glide", 0, 0, layer.duration);
        layer.vibrato = line.number("vibrato", 0, 0, 12);
        layer.vibratoRate = line.number("vrate", 6, 0.1, 40);
        layer.partials = line.pairs("partials");
        // A tone without partials still needs one entry, the fundamental at full amplitude, since
        // the renderer creates one oscillator per partial.
        if (layer.partials.empty()) layer.partials.emplace_back(1, 1);
        // Three notes play three times unless count= says otherwise; more than one note therefore
        // needs every= as well.
        if (!layer.notes.empty() && !line.has("count")) layer.count = static_cast<int>(layer.notes.size());
    } else {
        layer.band = line.pitch("band", 0);
        layer.bandTo = line.pitch("to", 0);
        layer.q = line.number("q", 1, 0.1, 50);
        if (layer.bandTo > 0 && layer.band == 0) line.fail("to= sweeps the noise band: it needs band=");
    }
    // With no gap, all repeats would start at the same moment.
    if (layer.count > 1 && layer.every <= 0) line.fail("count=" + std::to_string(layer.count) + " needs every=");
    line.finish();
    return layer;
}

// Runs after parsing, when the recipe has all its layers. A length of 0 means none was declared,
// and the latest layer end takes its place.
void checkLength(EffectRecipe& effect, const std::string& file) {
    double end = 0;
    for (const auto& layer : effect.layers) {
        // The small tolerance absorbs rounding from the summed gaps in onset, so a layer meant to
        // end exactly at the length still passes.
        if (effect.length > 0 && layer.end() > effect.length + 1e-9)
            throw RecipeError(file, layer.line,
                              "this layer ends at " + std::to_string(layer.end()) + " s, after the length " +
                                  std::to_string(effect.length) + " s of " + effect.name);
        end = std::max(end, layer.end());
    }
    if (effect.length == 0) effect.length = end;
}

}  // namespace

// Adds up the gaps before the given repeat; repeat 0 starts at start itself. With start 0, every
// 0.1 and accel 0.5, repeat 3 begins at 0.1 + 0.05 + 0.025 = 0.175 s.
double EffectLayer::onset(int repeat) const {
    double t = start;
    double gap = every;
    for (int i = 0; i < repeat; ++i) {
        t += gap;
        gap *= accel;
    }
    return t;
}

std::vector<EffectRecipe> parseEffects(std::string_view text, const std::string& file) {
    std::vector<EffectRecipe> effects;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecipeLine line(file, static_cast<int>(i + 1), lines[i]);
        if (line.empty()) continue;
        if (line.command() == "effect") {
            if (line.words().size() != 1) line.fail("'effect' needs one name, like: effect SE_1 length=0.2");
            const auto& name = line.words().front();
            for (const auto& other : effects)
                if (other.name == name)
                    line.fail(name + " is already defined on line " + std::to_string(other.line));
            // An effect is known to be complete only when the next one opens, so the check for
            // layers looks back here; the last effect gets the same check after the loop.
            if (!effects.empty() && effects.back().layers.empty())
                throw RecipeError(file, effects.back().line, effects.back().name + " has no layers");
            EffectRecipe effect;
            effect.name = name;
            effect.line = line.line();
            effect.length = line.number("length", 0, 0.01, 30);
            effect.peak = static_cast<float>(line.number("peak", 0.8, 0.05, 0.98));
            line.finish();
            effects.push_back(std::move(effect));
        } else if (line.command() == "tone" || line.command() == "noise") {
            if (effects.empty()) line.fail("a layer before the first 'effect'");
            effects.back().layers.push_back(parseLayer(line));
        } else {
            line.fail("'" + line.command() + "' is none of effect, tone, noise");
        }
    }
    if (effects.empty()) throw RecipeError(file, 0, "no effects");
    if (effects.back().layers.empty()) throw RecipeError(file, effects.back().line, effects.back().name + " has no layers");
    for (auto& effect : effects) checkLength(effect, file);
    return effects;
}

}  // namespace synth
