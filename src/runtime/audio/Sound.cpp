/*
 * Turns sound files and raw samples into 16-bit stereo and hands out readers over them. load()
 * decodes at once, while open() keeps just the path and frame count if SoundFileReader takes the
 * file, and otherwise falls back to load(). Each playing asks reader() for its own reader: a
 * streamed sound reopens its file, the others read samples_, which samples() fills at most once. A
 * SoundError met there is logged, not thrown, whereas problem() returns it to the caller.
 */
#include "runtime/audio/Sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/Runtime.h"
#include "runtime/audio/SoundReader.h"
#include "runtime/platform/Log.h"

namespace rt {

namespace {

// Appends `frames` frames of `channels`-channel samples as stereo.
void appendStereo(std::vector<int16_t>& out, const int16_t* in, std::size_t frames, int channels) {
    if (channels == 2) {
        out.insert(out.end(), in, in + 2 * frames);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + 2 * frames);
    int16_t* stereo = out.data() + start;
    // Whatever is not stereo is read as mono, each sample going to both sides.
    for (std::size_t i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = in[i];
}

std::vector<int16_t> decodeWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length))
        throw SoundError(path + ": not a readable WAV file (" + SDL_GetError() + ")");
    // Frees SDL's buffer on each way out, including the throws below.
    struct Freer {
        Uint8* p;
        ~Freer() { SDL_FreeWAV(p); }
    } freer{data};
    checkSoundFormat(path, spec.freq, spec.channels);
    // Only the sample format is converted here, never the rate.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0)
        throw SoundError(path + ": unsupported WAV sample format (" + SDL_GetError() + ")");
    // SDL converts in place and may need len_mult times the input: 1000 bytes with a multiplier of
    // 2 need 2000. The minimum of 1 keeps room for the plain copy.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(bytes.data(), data, length);
    if (cvt.needed) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0)
            throw SoundError(path + ": cannot convert WAV samples (" + SDL_GetError() + ")");
        length = static_cast<Uint32>(cvt.len_cvt);
    }
    std::vector<int16_t> pcm;
    // Two bytes a sample, so 10 bytes of stereo give 2 frames and the incomplete third is dropped.
    const std::size_t frames = length / (2 * spec.channels);
    pcm.reserve(2 * frames);
    appendStereo(pcm, reinterpret_cast<const int16_t*>(bytes.data()), frames, spec.channels);
    return pcm;
}

int16_t toInt16(float sample) {
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32768.0f;
    // 1.0 scales to 32768, one more than int16_t holds, hence the cap at 32767; -1.0 fits as
    // -32768 and 0.5 gives 16384.
    return static_cast<int16_t>(std::min(std::lrint(scaled), 32767L));
}

// Ogg Vorbis and 16-bit PCM WAV through their readers, so a held sound has the very samples a
// streamed one plays; other WAV formats through SDL's converter.
std::vector<int16_t> decodeWhole(const std::string& path) {
    if (auto reader = SoundFileReader::open(path)) return reader->readAll();
    return decodeWav(path);
}

// samples() returns a reference, so its empty result needs an object that outlives the call.
const std::vector<int16_t> kNoSamples;

// The file of a sound not held whole (or not yet), opened again for a playing or the check.
std::unique_ptr<SoundFileReader> reopen(const std::string& path) {
    auto reader = SoundFileReader::open(path);
    // The file had a reader when the sound was made, so getting none now means it has changed;
    // this is an error rather than a case for the SDL decoder.
    if (!reader) throw SoundError(path + ": no longer a WAV of 16-bit PCM");
    return reader;
}

}  // namespace

// The size has to be read before the move empties the vector, so frames_ must be initialised
// before samples_.
Sound::Sound(std::vector<int16_t> stereo)
    : frames_(static_cast<int64_t>(stereo.size() / 2)), samples_(std::move(stereo)) {}

Sound::Sound(Keeping keeping, std::string path, int64_t frames)
    : path_(std::move(path)),
      streamed_(keeping == Keeping::Streamed),
      decodesOnFirstPlay_(keeping == Keeping::FromFirstPlay),
      frames_(frames) {}

std::shared_ptr<Sound> Sound::load(const std::string& path) {
    return std::shared_ptr<Sound>(new Sound(decodeWhole(path)));
}

std::shared_ptr<Sound> Sound::open(const std::string& path, Keeping keeping) {
    const auto reader = SoundFileReader::open(path);
    // Without a reader the keeping is ignored: even a sound asked for as streamed is decoded now
    // and held whole.
    if (!reader) return load(path);
    return std::shared_ptr<Sound>(new Sound(keeping, path, reader->frames()));
}

std::shared_ptr<Sound> Sound::loadOnFirstPlay(const std::string& path) { return open(path, Keeping::FromFirstPlay); }

std::shared_ptr<Sound> Sound::stream(const std::string& path) { return open(path, Keeping::Streamed); }

void Sound::decodeOnFirstPlay() const {
    try {
        samples_ = decodeWhole(path_);
    } catch (const SoundError& e) {
        // No samples means 0 frames below, replacing the count taken when the file was opened.
        samples_.clear();
        warnOnce(e.what());
    }
    frames_ = static_cast<int64_t>(samples_.size() / 2);
}

const std::vector<int16_t>& Sound::samples() const {
    if (streamed_) return kNoSamples;
    // decodeOnFirstPlay() swallows the SoundError, so call_once counts a failed decode as done and
    // the file is not tried again.
    std::call_once(decoded_, [this] {
        if (decodesOnFirstPlay_) decodeOnFirstPlay();
    });
    return samples_;
}

std::unique_ptr<SoundReader> Sound::reader(int64_t startFrame) const {
    std::unique_ptr<SoundReader> reader;
    try {
        // For a sound kept from its first play this call decodes the file, so frames() can differ
        // afterwards.
        reader = streamed_ ? reopen(path_) : SoundReader::fromMemory(samples());
        reader->seek(startFrame);
    } catch (const SoundError& e) {
        warnOnce(e.what());
        reader = SoundReader::fromMemory(kNoSamples);
    }
    return reader;
}

std::optional<std::string> Sound::problem() const {
    // Sounds decoded at creation would have thrown then, so only those still relying on their file
    // are checked.
    if (!streamed_ && !decodesOnFirstPlay_) return std::nullopt;
    try {
        const auto reader = reopen(path_);
        // Reads to the end, asking for up to a second of audio at a time and discarding it, since
        // damage may lie anywhere in the file.
        while (!reader->next(SAMPLE_RATE).empty()) {
        }
    } catch (const SoundError& e) {
        return e.what();
    }
    return std::nullopt;
}

void Sound::warnOnce(const std::string& problem) const {
    // exchange() returns the old value, so just one caller logs even if two threads meet here;
    // later problems of the same sound stay unlogged.
    if (!warned_.exchange(true)) Log::warn("sound: " + problem + " (heard as silence)");
}

std::shared_ptr<Sound> Sound::fromSamples(const std::vector<float>& samples, int channels) {
    // Comes before the modulo below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("Sound::fromSamples: channels must be 1 or 2, got " + std::to_string(channels));
    if (samples.size() % channels != 0)
        throw std::invalid_argument("Sound::fromSamples: " + std::to_string(samples.size()) +
                                    " samples do not make whole stereo frames");
    std::vector<int16_t> pcm;
    // Mono doubles in size (3 - 1 = 2), stereo keeps it (3 - 2 = 1).
    pcm.reserve(samples.size() * (3 - channels));
    for (float s : samples) {
        const int16_t v = toInt16(s);
        pcm.push_back(v);
        if (channels == 1) pcm.push_back(v);
    }
    return std::shared_ptr<Sound>(new Sound(std::move(pcm)));
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    // shared_from_this() needs a shared_ptr owner, which the factories here provide; the channel's
    // share keeps the sound alive while it plays.
    return Runtime::current().audio().mixer().play(shared_from_this(), startMs, loops, volume);
}

// Rounds to the nearest frame: 10 ms is 441 frames, 0.01 ms is 0.
int64_t Sound::msToFrames(double ms) { return std::llround(ms * SAMPLE_RATE / 1000.0); }

}  // namespace rt
