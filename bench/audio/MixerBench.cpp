#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"

namespace {

constexpr int bufferFrames = 1024;  // the SDL device's buffer: 23.2 ms at 44100 Hz

// Ten seconds of a stereo tone, so buffers rarely meet a loop seam.
std::shared_ptr<rt::Sound> tone() {
    std::vector<float> samples;
    for (int i = 0; i < 10 * rt::Sound::SAMPLE_RATE; ++i) {
        const float v = 0.1f * std::sin(static_cast<float>(i) * 0.0628f);
        samples.insert(samples.end(), {v, -v});
    }
    return rt::Sound::fromSamples(samples);
}

// The audio thread's work for one buffer with `range(0)` channels playing (music, effects and
// voices at once is about 8); the mixer's lock is held for as long.
void BM_MixOneBuffer(benchmark::State& state) {
    const auto sound = tone();
    rt::Mixer mixer;
    for (int i = 0; i < state.range(0); ++i)
        mixer.play(sound, i * 700.0, std::numeric_limits<int>::max(), 0.5 + 0.05 * i);
    mixer.setMasterVolume(0.8);
    std::vector<float> out(2 * bufferFrames);
    for (auto _ : state) {
        mixer.mix(out.data(), bufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * bufferFrames);
}
BENCHMARK(BM_MixOneBuffer)->Arg(0)->Arg(1)->Arg(8)->Arg(32);

// The main thread's side of the lock: starting a sound and stopping it, as an effect does.
void BM_PlayAndStop(benchmark::State& state) {
    const auto sound = tone();
    rt::Mixer mixer;
    std::vector<float> out(2 * 64);
    for (auto _ : state) {
        mixer.play(sound, 0, 0, 1)->stop();
        mixer.mix(out.data(), 64);
        mixer.deliverEndNotices();
    }
}
BENCHMARK(BM_PlayAndStop);

}  // namespace
