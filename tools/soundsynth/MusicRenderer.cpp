/*
 * Renders a score to a stereo mix whose end runs on into its beginning. For each part, renderPart
 * produces a mono track as long as the score, mixInto pans it into the mix, and loopEcho adds a
 * delayed copy if the part asks for one. Note tails and echoes that pass the last frame wrap round
 * to the first. Each part has its own noise generator, shared by its notes in order, so changing
 * one noise note alters the random values of those after it.
 */
#include "MusicRenderer.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>

#include "Filter.h"
#include "Noise.h"
#include "Pitch.h"

namespace synth {
namespace {

// A beat position with the off-beat eighths pushed late by the track's swing.
double swung(double beats, double swing) {
    // A swing of 0.5 changes nothing. At 2/3, beat 1.5 moves to 1.667 and beat 1.25 to 1.333: the
    // first half of each beat is stretched and the second squeezed, while whole beats stay put.
    const double whole = std::floor(beats);
    const double p = beats - whole;
    return whole + (p < 0.5 ? p * 2 * swing : swing + (p - 0.5) * 2 * (1 - swing));
}

// One sounding pitch of one note, from its start until its release has died away.
class NoteVoice {
public:
    // The voice settings and the generator are kept by reference, so both must outlive this
    // object.
    NoteVoice(const MusicVoice& voice, double note, Noise& noise)
        : voice_(voice), hz_(noteFrequency(note)), noise_(noise), main_(oscillatorFor(voice)), second_(oscillatorFor(voice)) {
        // Two one-pole filters in a row fall off twice as steeply as one.
        if (voice.lowpass > 0) lowpass_.emplace(voice.lowpass), lowpass2_.emplace(voice.lowpass);
        if (voice.wave == Wave::Noise && voice.band > 0) band_.emplace(Filter::Kind::BandPass, voice.band, voice.q);
    }

    double next(double t) {
        double x = 0;
        if (voice_.wave == Wave::Noise) {
            x = noise_.next();
            if (band_) x = band_->process(x);
        } else {
            const double f = hz_ * pitchFactor(t);
            x = main_->next(f);
            // Detune is in cents, hence the division by 100: a value of 10 puts the second
            // oscillator 0.1 semitone higher. Halving the sum keeps the pair within the range of a
            // single oscillator.
            if (voice_.detune > 0) x = 0.5 * (x + second_->next(f * fromSemitones(voice_.detune / 100)));
        }
        if (lowpass_) x = lowpass2_->process(lowpass_->process(x));
        return x;
    }

private:
    // Noise voices get no oscillator, so next must test the wave before it dereferences main_ or
    // second_.
    static std::optional<Oscillator> oscillatorFor(const MusicVoice& voice) {
        if (voice.wave == Wave::Noise) return std::nullopt;
        return Oscillator(voice.wave, voice.duty);
    }

    double pitchFactor(double t) const {
        double semis = 0;
        // The pitch starts drop semitones high and settles on the note: with a drop of 12 and a
        // dropTime of 0.05, about 4.4 semitones remain after 0.05 s.
        if (voice_.drop > 0) semis += voice_.drop * std::exp(-t / voice_.dropTime);
        if (voice_.vibrato > 0 && t > voice_.vibratoDelay) {
            // Vibrato fades in over a quarter second after its delay: with a delay of 0.3 s, it
            // has half its depth at 0.425 s. The sine is also timed from the delay, so the pitch
            // does not jump when it begins.
            const double depth = voice_.vibrato * std::fmin((t - voice_.vibratoDelay) / 0.25, 1.0);
            semis += depth * std::sin(2 * std::numbers::pi * voice_.vibratoRate * (t - voice_.vibratoDelay));
        }
        return semis == 0 ? 1 : fromSemitones(semis);
    }

    const MusicVoice& voice_;
    double hz_;
    Noise& noise_;
    std::optional<Oscillator> main_;
    std::optional<Oscillator> second_;
    std::optional<OnePole> lowpass_;
    std::optional<OnePole> lowpass2_;
    std::optional<Filter> band_;
};

std::vector<float> renderPart(const Score& score, const MusicPart& part, std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    const double secondsPerBeat = 60 / score.tempo;
    // Seeded by the file's name, not its path: the same bytes from any checkout.
    Noise noise = Noise::forName(std::filesystem::path(score.file).filename().string() + "/" + part.voice.name);
    for (const auto& note : part.notes) {
        const double on = swung(note.start, score.swing) * secondsPerBeat;
        // Both ends of the note are swung, then the start is subtracted, because the envelope
        // counts time from the note's start. At tempo 120 and swing 2/3, a half-beat note on the
        // beat with gate 1 lasts 0.333 s, not 0.25.
        const double noteOff = swung(note.start + note.length * note.gate, score.swing) * secondsPerBeat - on;
        const std::size_t first = secondsToFrames(on);
        const std::size_t length = secondsToFrames(part.voice.envelope.end(noteOff));
        const double volume = part.voice.volume * note.velocity;
        for (double pitch : note.notes) {
            NoteVoice voice(part.voice, pitch, noise);
            for (std::size_t n = 0; n < length; ++n) {
                const double t = static_cast<double>(n) / SAMPLE_RATE;
                // The modulo folds the tail onto the start of the loop: with 1000 frames, sample
                // 15 of a note that starts at 990 lands on frame 5.
                out[(first + n) % frames] += static_cast<float>(volume * part.voice.envelope.level(t, noteOff) * voice.next(t));
            }
        }
    }
    return out;
}

// The echo of a loop: e[n] = feedback * (x[n - d] + e[n - d]) with indices round the loop. Two
// passes reach the steady state; what the second pass would still change is feedback^(loop/delay).
std::vector<float> loopEcho(const std::vector<float>& dry, std::size_t delay, double feedback) {
    const std::size_t frames = dry.size();
    std::vector<float> echo(frames, 0.0f);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t n = 0; n < frames; ++n) {
            // Adding frames first keeps the unsigned subtraction from wrapping, and the inner
            // modulo allows a delay longer than the loop. With 100 frames and a delay of 30, frame
            // 10 reads frame 80.
            const std::size_t from = (n + frames - delay % frames) % frames;
            echo[n] = static_cast<float>(feedback * (dry[from] + echo[from]));
        }
    return echo;
}

void mixInto(Audio& mix, const std::vector<float>& mono, double volume, double pan) {
    // Pan -1 to 1 maps to a quarter circle, which keeps the total power constant. The centre gives
    // both sides a gain of 1; a full turn to one side gives it 1.414 and the other 0.
    const double angle = (pan + 1) * std::numbers::pi / 4;
    const auto left = static_cast<float>(volume * std::cos(angle) * std::numbers::sqrt2);
    const auto right = static_cast<float>(volume * std::sin(angle) * std::numbers::sqrt2);
    for (std::size_t n = 0; n < mono.size(); ++n) {
        mix.samples[2 * n] += left * mono[n];
        mix.samples[2 * n + 1] += right * mono[n];
    }
}

}  // namespace

Audio renderMusic(const Score& score) {
    const std::size_t frames = secondsToFrames(score.lengthSeconds());
    Audio mix;
    mix.channels = 2;
    mix.samples.assign(frames * 2, 0.0f);
    for (const auto& part : score.parts) {
        const auto dry = renderPart(score, part, frames);
        // The gain is 1 because renderPart has already applied the voice's volume; the echo is
        // made from that same track and scaled by wet.
        mixInto(mix, dry, 1, part.voice.pan);
        if (part.voice.echoBeats > 0) {
            const auto delay = secondsToFrames(part.voice.echoBeats * 60 / score.tempo);
            // The echo answers from the other side, which widens a mono part.
            mixInto(mix, loopEcho(dry, delay, part.voice.feedback), part.voice.wet, -part.voice.pan);
        }
    }
    mix.normalize(score.peak);
    return mix;
}

}  // namespace synth
