/*
 * Renders a recipe by summing its layers into one mono buffer of the effect's length. For each
 * repeat of a layer, renderEffect works out the start frame, volume and pitch, and hands addTone
 * or addNoise a pointer into that buffer, where they add to what is already there. One Noise
 * generator serves both the noise layers and the jitter, so the order of layers and repeats
 * determines which random values each gets.
 */
#include "EffectRenderer.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "Filter.h"
#include "Noise.h"
#include "Pitch.h"

namespace synth {
namespace {

// The layer's own low- and high-pass, applied after its source.
class LayerFilters {
public:
    // A cutoff of 0 leaves that filter out. The object is built anew for each repeat, so no filter
    // state carries over from the previous one.
    explicit LayerFilters(const EffectLayer& layer) {
        if (layer.lowpass > 0) lowpass_.emplace(Filter::Kind::LowPass, layer.lowpass);
        if (layer.highpass > 0) highpass_.emplace(Filter::Kind::HighPass, layer.highpass);
    }
    double process(double x) {
        if (lowpass_) x = lowpass_->process(x);
        if (highpass_) x = highpass_->process(x);
        return x;
    }

private:
    std::optional<Filter> lowpass_;
    std::optional<Filter> highpass_;
};

double glideFactor(const EffectLayer& layer, double ratio, double t) {
    if (ratio == 1) return 1;
    const double span = layer.glideTime > 0 ? layer.glideTime : layer.duration;
    // The glide is even in pitch, not in Hz: a ratio of 2 over 0.4 s gives 2^0.5 = 1.414 at 0.2 s,
    // half an octave up. After the span the factor stays at the ratio.
    return std::pow(ratio, std::fmin(t / span, 1.0));
}

void addTone(const EffectLayer& layer, double hz, double volume, float* out, std::size_t frames) {
    const double glideRatio = layer.glideTo > 0 ? layer.glideTo / layer.freq : 1;
    // Note-off is placed so that the release ends exactly at the layer's duration, where the
    // rendered frames stop.
    const double noteOff = layer.duration - layer.envelope.release;
    LayerFilters filters(layer);
    std::vector<Oscillator> oscillators;
    std::vector<Envelope> envelopes;
    for (const auto& [ratio, amp] : layer.partials) {
        oscillators.emplace_back(layer.wave, layer.duty);
        Envelope envelope = layer.envelope;
        // Higher partials of a struck thing die first: that is what makes a bell sound struck.
        if (envelope.decay > 0) envelope.decay /= std::sqrt(ratio);
        // Each partial keeps its own copy: with a decay of 0.4 s, the partial at ratio 4 gets 0.4
        // / 2 = 0.2 s.
        envelopes.push_back(envelope);
    }
    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / SAMPLE_RATE;
        double f = hz * glideFactor(layer, glideRatio, t);
        if (layer.vibrato > 0)
            f *= fromSemitones(layer.vibrato * std::sin(2 * std::numbers::pi * layer.vibratoRate * t));
        double sum = 0;
        for (std::size_t p = 0; p < oscillators.size(); ++p)
            sum += oscillators[p].next(f * layer.partials[p].first) * layer.partials[p].second *
                   envelopes[p].level(t, noteOff);
        out[n] += static_cast<float>(volume * filters.process(sum));
    }
}

void addNoise(const EffectLayer& layer, double volume, Noise& noise, float* out, std::size_t frames) {
    const double sweepRatio = layer.bandTo > 0 ? layer.bandTo / layer.band : 1;
    const double noteOff = layer.duration - layer.envelope.release;
    LayerFilters filters(layer);
    std::optional<Filter> band;
    if (layer.band > 0) band.emplace(Filter::Kind::BandPass, layer.band, layer.q);
    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / SAMPLE_RATE;
        double x = noise.next();
        if (band) {
            // Retuning recomputes the coefficients for each sample, so a band that does not sweep
            // skips it.
            if (sweepRatio != 1) band->tune(layer.band * glideFactor(layer, sweepRatio, t), layer.q);
            x = band->process(x);
        }
        // The envelope comes after the filters here, so it also fades any ringing they add.
        out[n] += static_cast<float>(volume * layer.envelope.level(t, noteOff) * filters.process(x));
    }
}

}  // namespace

Audio renderEffect(const EffectRecipe& effect) {
    Audio audio;
    audio.samples.assign(secondsToFrames(effect.length), 0.0f);
    Noise noise = Noise::forName(effect.name);
    for (const auto& layer : effect.layers) {
        for (int i = 0; i < layer.count; ++i) {
            const std::size_t first = secondsToFrames(layer.onset(i));
            // Onsets do not go backwards with the parser's ranges, so once one repeat starts past
            // the end the later ones do too. The test also keeps the subtraction below from
            // wrapping.
            if (first >= audio.samples.size()) break;
            const std::size_t frames = std::min(secondsToFrames(layer.duration), audio.samples.size() - first);
            // One draw moves both pitch and volume: a spread of 0.5 with jitter 2 raises a tone by
            // one semitone and scales its volume by 0.9. Without jitter nothing is drawn, which
            // leaves the random sequence untouched.
            const double spread = layer.jitter > 0 ? noise.next() : 0;
            const double volume = layer.volume * std::pow(layer.fade, i) * (1 - 0.2 * std::fabs(spread));
            float* out = audio.samples.data() + first;
            if (layer.wave == Wave::Noise) {
                addNoise(layer, volume, noise, out, frames);
            } else {
                // Notes repeat in a cycle: with three notes, repeat 4 takes index 1. The step is
                // added on top of the chosen note.
                const double base = layer.notes.empty() ? layer.freq : layer.notes[i % layer.notes.size()];
                const double hz = base * fromSemitones(layer.step * i + layer.jitter * spread);
                addTone(layer, hz, volume, out, frames);
            }
        }
    }
    audio.normalize(effect.peak);
    return audio;
}

}  // namespace synth
