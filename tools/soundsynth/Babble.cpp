/*
 * Turns phrases of morae into speech-like babble in two stages. BabblePlanner lays the line out as
 * a list of short segments with targets for voice, noise, formants and pitch. BabbleSynth then
 * walks that list sample by sample, gliding towards the targets and passing a pitched source and
 * noise through filters. The planner's accents and the synthesiser's noise come from two
 * differently named noise streams, so drawing more from one does not shift the other. The stages
 * share only the segment list and the voice profile.
 */
#include "Babble.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Pitch.h"

namespace synth {
namespace {

struct Formants {
    double f1, f2, f3;
};

// An adult's Japanese vowels; the speaker's formant scale moves them.
Formants vowelFormants(Vowel v) {
    switch (v) {
    case Vowel::A: return {750, 1200, 2600};
    case Vowel::I: return {300, 2250, 3000};
    case Vowel::U: return {340, 1350, 2300};
    case Vowel::E: return {480, 1900, 2600};
    case Vowel::O: return {480, 850, 2500};
    case Vowel::N: return {250, 1300, 2400};
    }
    // Reached only by a value outside the enum; gives a neutral vowel.
    return {500, 1500, 2500};
}

constexpr Formants NASAL_N{250, 1500, 2500};
constexpr Formants NASAL_M{250, 1000, 2200};
constexpr Formants TAP_R{350, 1400, 1900};

// A stretch of the line with steady targets; the synthesiser glides between them.
struct Segment {
    // Must be above zero, as render() divides by it; BabblePlanner::add() drops the rest.
    double seconds = 0;
    double voicing = 0;
    double frication = 0;
    double fricationHz = 4000;
    double aspiration = 0;
    Formants formants{500, 1500, 2500};
    double pitchFrom = 0;  // semitones from the speaker's pitch
    double pitchTo = 0;
};

// How a consonant sounds before its vowel, in seconds at the usual speaking rate.
struct ConsonantShape {
    double closure = 0;  // silence (a stop)
    double closureVoicing = 0;  // a voiced stop hums through its closure
    double noise = 0;  // burst or hiss length
    double noiseLevel = 0;
    double noiseHz = 4000;
    double noiseVoicing = 0;  // voice under the hiss (z, j, v)
    double aspiration = 0;  // breath through the vowel's formants (h)
    double hum = 0;  // a nasal or a tap before the vowel
    Formants humFormants{250, 1500, 2500};
    double humVoicing = 0.5;
    double glide = 0;  // y and w: the vowel starts from i or u
    Vowel glideFrom = Vowel::I;
};

// Each case sets only what differs from a silent shape, and addMora() leaves out parts of zero
// length. K, for example, is 30 ms of silence and then a 16 ms burst around 2300 Hz.
ConsonantShape shapeOf(Consonant c) {
    ConsonantShape s;
    switch (c) {
    case Consonant::None: break;
    case Consonant::K: s.closure = 0.03; s.noise = 0.016; s.noiseLevel = 0.5; s.noiseHz = 2300; break;
    case Consonant::G: s.closure = 0.02; s.closureVoicing = 0.15; s.noise = 0.01; s.noiseLevel = 0.3; s.noiseHz = 2100; break;
    case Consonant::T: s.closure = 0.03; s.noise = 0.012; s.noiseLevel = 0.5; s.noiseHz = 4500; break;
    case Consonant::D: s.closure = 0.018; s.closureVoicing = 0.15; s.noise = 0.008; s.noiseLevel = 0.3; s.noiseHz = 4000; break;
    case Consonant::P: s.closure = 0.03; s.noise = 0.01; s.noiseLevel = 0.45; s.noiseHz = 1200; break;
    case Consonant::B: s.closure = 0.018; s.closureVoicing = 0.2; s.noise = 0.008; s.noiseLevel = 0.25; s.noiseHz = 1000; break;
    case Consonant::S: s.noise = 0.07; s.noiseLevel = 0.4; s.noiseHz = 6500; break;
    case Consonant::Sh: s.noise = 0.07; s.noiseLevel = 0.45; s.noiseHz = 3800; s.glide = 0.03; break;
    case Consonant::Z: s.noise = 0.05; s.noiseLevel = 0.28; s.noiseHz = 6000; s.noiseVoicing = 0.3; break;
    case Consonant::J: s.noise = 0.05; s.noiseLevel = 0.32; s.noiseHz = 3500; s.noiseVoicing = 0.3; s.glide = 0.03; break;
    case Consonant::Ch: s.closure = 0.025; s.noise = 0.045; s.noiseLevel = 0.45; s.noiseHz = 3800; s.glide = 0.03; break;
    case Consonant::Ts: s.closure = 0.025; s.noise = 0.04; s.noiseLevel = 0.4; s.noiseHz = 6500; break;
    case Consonant::H: s.aspiration = 0.055; break;
    // Since there is a hiss, addMora() only tests that aspiration is above zero: it puts breath
    // under the hiss and adds no part of its own.
    case Consonant::F: s.noise = 0.055; s.noiseLevel = 0.2; s.noiseHz = 1800; s.aspiration = 0.02; break;
    case Consonant::V: s.noise = 0.04; s.noiseLevel = 0.15; s.noiseHz = 2000; s.noiseVoicing = 0.4; break;
    case Consonant::N: s.hum = 0.045; s.humFormants = NASAL_N; break;
    case Consonant::M: s.hum = 0.045; s.humFormants = NASAL_M; break;
    case Consonant::R: s.hum = 0.018; s.humFormants = TAP_R; s.humVoicing = 0.45; break;
    case Consonant::Y: s.glide = 0.035; s.glideFrom = Vowel::I; break;
    case Consonant::W: s.glide = 0.035; s.glideFrom = Vowel::U; break;
    }
    return s;
}

// The pitch and loudness of one mora within its phrase.
struct Prosody {
    // Pitches are semitones from the speaker's pitch, at the start and end of the mora; loud and
    // stretch are factors.
    double pitch = 0;
    double pitchEnd = 0;
    double loud = 1;
    double stretch = 1;
};

// Lays the line out as segments: the rhythm from the mora count, the phrase melody falling
// across each phrase (after a first low mora, as Japanese phrases rise into their second), a
// small accent per mora, and the ending shaped by the punctuation.
class BabblePlanner {
public:
    // Consonant lengths are given for 8 morae a second. A rate of 10 scales them by 0.8, while a
    // rate of 4 would give 2 and is held at 1.3, so slow voices do not drag their consonants.
    BabblePlanner(const VoiceProfile& voice, std::string_view seedName)
        : voice_(voice), accents_(Noise::forName(std::string(seedName) + "/accent")),
          scale_(std::clamp(8.0 / voice.rate, 0.7, 1.3)) {}

    std::vector<Segment> plan(const std::vector<Phrase>& phrases) {
        // This short silence also means the list is never empty, which render() relies on when it
        // reads the first segment.
        add(Segment{0.01});
        for (std::size_t p = 0; p < phrases.size(); ++p) {
            const Phrase& phrase = phrases[p];
            for (std::size_t k = 0; k < phrase.morae.size(); ++k) addMora(phrase.morae[k], prosody(phrase, k));
            // The last phrase gets a fixed 60 ms tail instead of its pause, time for the voice to
            // fade out.
            add(Segment{p + 1 < phrases.size() ? pauseAfter(phrase.ending) : 0.06});
        }
        // Moves the member out, so a planner serves for one line only.
        return std::move(segments_);
    }

private:
    double pauseAfter(Ending ending) const {
        // Indexed by the enum's value, so the order must match the declaration of Ending. The
        // square root makes pauses follow the speaking rate less strongly than consonants do.
        const double pauses[] = {0.1, 0.14, 0.26, 0.2, 0.24, 0.3};  // by Ending
        return pauses[static_cast<int>(ending)] * std::sqrt(scale_);
    }

    // The base melody falls from 0.3 to -0.4 of the voice's range. With a range of 4 and five
    // morae, before accents, it runs -0.2, 0.5, -0.2, -0.9, -1.6, the first having been lowered by
    // 1.4. One accent is drawn per mora, so the order of calls matters.
    Prosody prosody(const Phrase& phrase, std::size_t k) {
        const double r = voice_.range;
        const std::size_t count = phrase.morae.size();
        const bool last = k + 1 == count;
        // A phrase of one mora stays at 0, which avoids dividing by zero.
        const double x = count > 1 ? static_cast<double>(k) / static_cast<double>(count - 1) : 0;
        Prosody p;
        p.pitch = r * (0.3 - 0.7 * x) + 0.18 * r * accents_.next();
        if (k == 0 && count > 2) p.pitch -= 0.35 * r;
        p.loud = 1 - 0.15 * x;
        switch (phrase.ending) {
        case Ending::Exclaim:
            // The whole phrase is raised by a quarter of the range, its last mora by three
            // quarters.
            p.pitch += 0.25 * r + (last ? 0.5 * r : 0);
            if (last) p.loud = 1.15;
            break;
        case Ending::Trail:
            // Covers the last two morae, or the only one. Adding to k avoids count - 2, which
            // would wrap around for a single mora.
            if (k + 2 >= count) p.pitch -= 0.4 * r, p.loud *= 0.75, p.stretch = 1.4;
            break;
        case Ending::Comma:
            if (last) p.pitch += 0.3 * r;
            break;
        default:
            break;
        }
        // Must follow the switch, so that the end pitch includes the shifts made there. A question
        // or a full stop then moves only the end, which bends the pitch within the last mora.
        p.pitchEnd = p.pitch + voice_.glide;
        if (last && phrase.ending == Ending::Question) p.pitchEnd += r;
        if (last && phrase.ending == Ending::Period) p.pitchEnd -= 0.3 * r;
        return p;
    }

    void add(Segment s) {
        if (s.seconds > 0) segments_.push_back(s);
    }

    // Emits the parts in the order they are heard, and the vowel gets what time is left. At 8
    // morae a second a one-beat K mora lasts 125 ms: the consonant takes 46, leaving 79, split
    // into 67 of full voice and 12 of dip. Long consonants can outlast the mora, so the vowel has
    // a floor of 35 ms before clipping.
    void addMora(const Mora& mora, const Prosody& p) {
        const double moraSeconds = p.stretch * mora.beats / voice_.rate;
        const Formants vowel = vowelFormants(mora.vowel);
        const ConsonantShape c = shapeOf(mora.consonant);
        const auto at = [&](double seconds) { return seconds * scale_; };
        Segment base;
        base.formants = vowel;
        // Consonant parts hold the mora's starting pitch; only the vowel slides.
        base.pitchFrom = base.pitchTo = p.pitch;

        double used = 0;
        // Starts each part from the vowel's formants and counts its length in used, which is later
        // taken off the vowel.
        const auto part = [&](double seconds, auto&& shape) {
            Segment s = base;
            s.seconds = seconds;
            shape(s);
            used += seconds;
            add(s);
        };
        // A silent hold before the consonant, 75 ms at 8 morae a second. It follows the rate
        // directly, without the limits of scale_.
        if (mora.held) part(0.6 / voice_.rate, [](Segment& s) { s.voicing = 0; });
        if (c.closure > 0) part(at(c.closure), [&](Segment& s) { s.voicing = c.closureVoicing * p.loud; });
        if (c.noise > 0)
            part(at(c.noise), [&](Segment& s) {
                s.frication = c.noiseLevel * p.loud;
                s.fricationHz = c.noiseHz;
                s.voicing = c.noiseVoicing * p.loud;
                s.aspiration = c.aspiration > 0 ? 0.3 * p.loud : 0;
            });
        // Skipped when there is a hiss, because that part already carries the breath.
        if (c.aspiration > 0 && c.noise == 0) part(at(c.aspiration), [&](Segment& s) { s.aspiration = 0.55 * p.loud; });
        if (c.hum > 0)
            part(at(c.hum), [&](Segment& s) {
                s.formants = c.humFormants;
                s.voicing = c.humVoicing * p.loud;
            });
        // A palatal mora gets at least 30 ms (before scaling) starting from i, even if its
        // consonant has no glide or glides from u.
        if (c.glide > 0 || mora.palatal)
            part(at(std::max(c.glide, 0.03)), [&](Segment& s) {
                s.formants = vowelFormants(mora.palatal ? Vowel::I : c.glideFrom);
                s.voicing = 0.8 * p.loud;
            });

        // The vowel: full voice, then a dip before the next mora gives the babble its beat.
        const double vowelSeconds = std::max(moraSeconds - used, 0.035) * (mora.clipped ? 0.6 : 1.0);
        const double voicing = (mora.vowel == Vowel::N ? 0.6 : 1.0) * p.loud;
        // A clipped mora has no dip: its second segment gets zero length and add() drops it, so
        // the voice is cut off at full strength.
        const double split = mora.clipped ? 1.0 : 0.85;
        Segment body = base;
        body.seconds = vowelSeconds * split;
        body.voicing = voicing;
        // The body covers its share of the pitch slide and the dip takes over from there, so the
        // pitch does not jump between them.
        body.pitchTo = p.pitch + (p.pitchEnd - p.pitch) * split;
        add(body);
        Segment dip = body;
        dip.seconds = vowelSeconds * (1 - split);
        dip.voicing = 0.55 * voicing;
        dip.pitchFrom = body.pitchTo;
        dip.pitchTo = p.pitchEnd;
        add(dip);
    }

    const VoiceProfile& voice_;
    Noise accents_;
    double scale_;
    std::vector<Segment> segments_;
};

// Follows a target with a time constant: how the voice glides between segments.
class Smoother {
public:
    // Each step covers a fixed fraction of the remaining distance, about 63% of it after the given
    // time. This assumes one follow() call per sample; a caller that steps less often must shorten
    // the time to match.
    explicit Smoother(double seconds) : a_(1 - std::exp(-1.0 / (seconds * SAMPLE_RATE))) {}
    double follow(double target) { return value_ += a_ * (target - value_); }
    void reset(double value) { value_ = value; }

private:
    double a_;
    double value_ = 0;
};

// Renders the planned segments: source, three formants, consonant noise.
class BabbleSynth {
public:
    BabbleSynth(const VoiceProfile& voice, std::string_view seedName)
        : voice_(voice), noise_(Noise::forName(std::string(seedName) + "/noise")),
          source_(voice.square ? Wave::Pulse : Wave::Saw, 0.35), sourceTone_(1400 * voice.bright * voice.formant) {}

    // Needs a list that is not empty, with positive lengths, as plan() delivers. Lengths are
    // summed before rounding, so rounding errors do not pile up over many segments.
    Audio render(const std::vector<Segment>& segments) {
        double total = 0;
        for (const auto& s : segments) total += s.seconds;
        Audio audio;
        audio.samples.assign(secondsToFrames(total), 0.0f);
        std::size_t index = 0;
        double segmentStart = 0;
        // Pitch and formants start on their first targets; otherwise the line would open with a
        // sweep up from zero.
        pitch_.reset(segments.front().pitchFrom);
        setFormants(segments.front().formants, true);
        for (std::size_t n = 0; n < audio.samples.size(); ++n) {
            const double t = static_cast<double>(n) / SAMPLE_RATE;
            // A loop rather than a single step, so segments shorter than a sample are passed over.
            // It stops at the last segment.
            while (index + 1 < segments.size() && t >= segmentStart + segments[index].seconds)
                segmentStart += segments[index++].seconds;
            const Segment& s = segments[index];
            const double progress = std::clamp((t - segmentStart) / s.seconds, 0.0, 1.0);
            // Retuning the filters every eighth sample, about every 0.18 ms, saves work.
            // FORMANT_GLIDE is divided by the same 8, so the two must change together.
            if (n % 8 == 0) setFormants(s.formants, false);
            audio.samples[n] = static_cast<float>(sample(s, progress, t));
        }
        return audio;
    }

private:
    // The tuning's second value is centre over bandwidth: 750 Hz with a width of 90 gives about
    // 8.3. Widths grow with the square root of the formant scale, more slowly than the centres.
    void setFormants(const Formants& target, bool jump) {
        static constexpr double widths[] = {90, 110, 170};
        const double targets[] = {target.f1, target.f2, target.f3};
        for (int i = 0; i < 3; ++i) {
            const double hz = targets[i] * voice_.formant;
            if (jump) formantGlide_[i].reset(hz);
            const double f = formantGlide_[i].follow(hz);
            formants_[i].tune(f, f / (widths[i] * std::sqrt(voice_.formant)));
        }
    }

    double pitchHz(const Segment& s, double progress, double t) {
        // Picks a new random pitch offset every 20 ms, and wander_ smooths the steps. Starting at
        // -1 makes the first sample pick one.
        if (static_cast<int>(t * 50) != wanderStep_) {
            wanderStep_ = static_cast<int>(t * 50);
            wanderTarget_ = voice_.jitter * noise_.next();
        }
        // Offsets are added in semitones before the conversion to hertz, so they make the same
        // interval for low and high voices.
        double semis = pitch_.follow(s.pitchFrom + (s.pitchTo - s.pitchFrom) * progress) + wander_.follow(wanderTarget_);
        if (voice_.vibrato > 0) semis += voice_.vibrato * std::sin(2 * std::numbers::pi * voice_.vibratoRate * t);
        return voice_.pitch * fromSemitones(semis);
    }

    double sample(const Segment& s, double progress, double t) {
        const double hz = pitchHz(s, progress, t);
        double source = sourceTone_.process(source_.next(hz));
        if (voice_.rough > 0) {
            // Every other glottal pulse weaker: a subharmonic an octave down, the growl.
            subPhase_ += hz / (2.0 * SAMPLE_RATE);
            if (subPhase_ >= 1) subPhase_ -= 1;
            // The factor swings between 1 and 1 - rough over two pitch periods; with rough at 0.4
            // it runs from 1 down to 0.6.
            source *= 1 - voice_.rough * 0.5 * (1 + std::cos(2 * std::numbers::pi * subPhase_));
        }
        const double voicing = voicing_.follow(s.voicing);
        // Breathiness scales with the segment's voicing, so pauses stay silent even for a breathy
        // voice.
        const double aspiration = aspiration_.follow(s.aspiration + voice_.breath * s.voicing);
        // Pitch wander, breath and hiss all draw from noise_ in turn; adding or moving a draw
        // changes all the noise that follows.
        const double breath = noise_.next();
        const double excitation = 2.5 * source * voicing + 0.8 * breath * aspiration;
        static constexpr double gains[] = {1.0, 0.55, 0.25};
        double out = 0;
        for (int i = 0; i < 3; ++i) out += gains[i] * formants_[i].process(excitation);
        // Retunes only when the frequency changes. The stored value starts at 0, so the first
        // sample sets the filter for this voice.
        if (s.fricationHz != fricationHz_) {
            fricationHz_ = s.fricationHz;
            frication_.tune(fricationHz_ * std::sqrt(voice_.formant), 2.5);
        }
        out += fricationLevel_.follow(s.frication) * frication_.process(noise_.next());
        // Multiplies by a sine shifted to run from -0.2 to 1, so the sound is not only pulsed but
        // briefly inverted in each cycle.
        if (voice_.ring > 0) out *= 0.4 + 0.6 * std::sin(2 * std::numbers::pi * voice_.ring * t);
        return out;
    }

    // Held by reference, so the profile must outlive the synthesiser.
    const VoiceProfile& voice_;
    Noise noise_;
    Oscillator source_;
    OnePole sourceTone_;
    Filter formants_[3] = {{Filter::Kind::BandPass, 500, 5}, {Filter::Kind::BandPass, 1500, 10}, {Filter::Kind::BandPass, 2500, 12}};
    // Stepped once every eight samples: a 15 ms glide between vowels.
    static constexpr double FORMANT_GLIDE = 0.015 / 8;
    Smoother formantGlide_[3] = {Smoother(FORMANT_GLIDE), Smoother(FORMANT_GLIDE), Smoother(FORMANT_GLIDE)};
    Smoother pitch_{0.02};
    Smoother wander_{0.04};
    Smoother voicing_{0.005};
    Smoother aspiration_{0.005};
    Smoother fricationLevel_{0.003};
    Filter frication_{Filter::Kind::BandPass, 4000, 2.5};
    double fricationHz_ = 0;
    double subPhase_ = 0;
    int wanderStep_ = -1;
    double wanderTarget_ = 0;
};

}  // namespace

// Both stages are built anew for each call, so no filter state or noise position carries over from
// one line to the next. An empty phrase list still gives the opening 10 ms, 441 frames.
Audio renderBabble(const std::vector<Phrase>& phrases, const VoiceProfile& voice, std::string_view seedName) {
    const auto segments = BabblePlanner(voice, seedName).plan(phrases);
    return BabbleSynth(voice, seedName).render(segments);
}

}  // namespace synth
