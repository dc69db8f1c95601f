#include "runtime/audio/Sound.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

#include "runtime/Runtime.h"

namespace rt {

namespace {

void checkFormat(const std::string& path, long rate, int channels) {
    if (rate != Sound::SAMPLE_RATE)
        throw SoundError(path + ": sample rate " + std::to_string(rate) + " Hz; every sound must be " +
                         std::to_string(Sound::SAMPLE_RATE) + " Hz");
    if (channels != 1 && channels != 2)
        throw SoundError(path + ": " + std::to_string(channels) + " channels; a sound is mono or stereo");
}

// Appends `frames` frames of `channels`-channel samples as stereo.
void appendStereo(std::vector<int16_t>& out, const int16_t* in, std::size_t frames, int channels) {
    if (channels == 2) {
        out.insert(out.end(), in, in + 2 * frames);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + 2 * frames);
    int16_t* stereo = out.data() + start;
    for (std::size_t i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = in[i];
}

std::vector<int16_t> decodeOgg(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) throw SoundError(path + ": not a readable Ogg Vorbis file");
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&file};
    for (int link = 0; link < ov_streams(&file); ++link) {
        const vorbis_info* info = ov_info(&file, link);
        checkFormat(path, info->rate, info->channels);
    }
    std::vector<int16_t> pcm;
    if (const ogg_int64_t total = ov_pcm_total(&file, -1); total > 0) pcm.reserve(2 * static_cast<std::size_t>(total));
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    int16_t buffer[4096];
    for (;;) {
        int link = 0;
        const long bytes = ov_read(&file, reinterpret_cast<char*>(buffer), sizeof buffer, bigEndian, 2, 1, &link);
        if (bytes == 0) break;
        if (bytes < 0)
            throw SoundError(path + ": damaged Ogg Vorbis data (vorbisfile error " + std::to_string(bytes) + ")");
        const int channels = ov_info(&file, link)->channels;
        appendStereo(pcm, buffer, static_cast<std::size_t>(bytes) / (2 * channels), channels);
    }
    return pcm;
}

std::vector<int16_t> decodeWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length))
        throw SoundError(path + ": not a readable WAV file (" + SDL_GetError() + ")");
    struct Freer {
        Uint8* p;
        ~Freer() { SDL_FreeWAV(p); }
    } freer{data};
    checkFormat(path, spec.freq, spec.channels);
    // Only the sample format is converted here, never the rate.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0)
        throw SoundError(path + ": unsupported WAV sample format (" + SDL_GetError() + ")");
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
    const std::size_t frames = length / (2 * spec.channels);
    pcm.reserve(2 * frames);
    appendStereo(pcm, reinterpret_cast<const int16_t*>(bytes.data()), frames, spec.channels);
    return pcm;
}

int16_t toInt16(float sample) {
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32768.0f;
    return static_cast<int16_t>(std::min(std::lrint(scaled), 32767L));
}

}  // namespace

std::shared_ptr<Sound> Sound::load(const std::string& path) {
    char magic[4] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(magic, sizeof magic)) throw SoundError(path + ": cannot be read");
    in.close();
    if (std::memcmp(magic, "OggS", 4) == 0) return std::shared_ptr<Sound>(new Sound(decodeOgg(path)));
    if (std::memcmp(magic, "RIFF", 4) == 0) return std::shared_ptr<Sound>(new Sound(decodeWav(path)));
    throw SoundError(path + ": neither an Ogg Vorbis nor a WAV file");
}

std::shared_ptr<Sound> Sound::fromSamples(const std::vector<float>& samples, int channels) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("Sound::fromSamples: channels must be 1 or 2, got " + std::to_string(channels));
    if (samples.size() % channels != 0)
        throw std::invalid_argument("Sound::fromSamples: " + std::to_string(samples.size()) +
                                    " samples do not make whole stereo frames");
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size() * (3 - channels));
    for (float s : samples) {
        const int16_t v = toInt16(s);
        pcm.push_back(v);
        if (channels == 1) pcm.push_back(v);
    }
    return std::shared_ptr<Sound>(new Sound(std::move(pcm)));
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    return Runtime::current().audio().mixer().play(shared_from_this(), startMs, loops, volume);
}

int64_t Sound::msToFrames(double ms) { return std::llround(ms * SAMPLE_RATE / 1000.0); }

}  // namespace rt
