// A record shaped like the game's (about 40 keys, sequences of about 120 elements) in a
// temporary directory on the machine's disk: save() pays for a WAL sync at every commit.
//   store_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/store/Amf3Reader.h"
#include "runtime/store/Amf3Writer.h"
#include "runtime/store/LocalStore.h"

namespace {

using rt::Value;

// Gives a benchmark its own directory and removes it with its contents at the end of scope. A
// benchmark that keeps a store declares the directory first, so the store is destroyed before its
// files go.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // writable buffer, and pattern holds the real path only after the call.
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Sets every second index, starting at 1 or 2 by the parity of the generation, so consecutive
// generations share no index. With count 19, generation 0 sets 1, 3 and on to 17, generation 1
// sets 2, 4 and on to 18.
Value flags(int count, int generation) {
    rt::SparseArray a;
    for (int i = 1; i < count; i += 2) a.set(uint32_t(i + generation % 2), Value(true));
    return Value(std::move(a));
}

// Generation `g` changes every value.
std::vector<std::pair<std::string, Value>> record(int g) {
    std::vector<std::pair<std::string, Value>> r = {
        {"appVersion", Value("1.0.0")},
        {"saveFileVersion", Value(1)},
        {"quitDate", Value(1.7e12 + g)},
        {"gamesSignIn", Value(false)},
        {"seVolume", Value(0.5 + g % 2 * 0.1)},
        {"bgmVolume", Value(0.5)},
        {"voiceVolume", Value(0.5)},
        {"volumeSwitch", Value(g % 2 == 0)},
        {"gachaArray", flags(120, g)},
        {"coin", Value(1000 + g)},
        {"helpItem", flags(19, g)},
        {"babaModule", Value(0)},
        {"date", Value(g % 31)},
        {"goodsId", Value(g % 18)},
        {"helpCount", Value(rt::IntVector{std::vector<int32_t>(31, g), false})},
        {"eventFlag", Value::boolVector({true, g % 2 == 0, false, true, false, false, false, false,
                                         false, false})},
        {"notificationFlag", Value(true)},
        {"peopleNum", Value(g % 20)},
    };
    // Pads the 18 named keys to 40 with extra0 to extra21, cycling through sparse flags, integers,
    // reals and text. A named key added above replaces an extra one, and the total stays 40.
    for (int i = 0; r.size() < 40; ++i) {
        const std::string key = "extra" + std::to_string(i);
        switch (i % 4) {
            case 0: r.emplace_back(key, flags(120, g + i)); break;
            case 1:
                r.emplace_back(key, Value(rt::IntVector{std::vector<int32_t>(120, g + i), false}));
                break;
            case 2:
                r.emplace_back(key,
                               Value(rt::RealVector{std::vector<double>(120, 0.5 + g), false}));
                break;
            default: r.emplace_back(key, Value("text " + std::to_string(g + i))); break;
        }
    }
    return r;
}

// Saves generation 0 before the timed loops start, so they work on an existing file and do not pay
// for its first filling.
rt::LocalStore savedStore(const TempDir& dir) {
    rt::LocalStore store = rt::LocalStore::open(dir.path(), "saveData");
    for (auto& [key, value] : record(0)) store.set(key, value);
    if (!store.save()) std::abort();
    return store;
}

void BM_SaveOneKeyChanged(benchmark::State& state) {
    TempDir dir;
    rt::LocalStore store = savedStore(dir);
    int coin = 0;
    for (auto _ : state) {
        store.set("coin", Value(++coin));
        if (!store.save()) state.SkipWithError("save failed");
    }
}

void BM_SaveAllKeysChanged(benchmark::State& state) {
    TempDir dir;
    rt::LocalStore store = savedStore(dir);
    // Built ahead, so that the loop does not time making them. Over the stored generation 0 go 1,
    // 2, 1, 2: coin runs 1000, 1001, 1002, 1001, and the flags swap between odd and even indices.
    std::vector<std::vector<std::pair<std::string, Value>>> generations = {record(1), record(2)};
    int g = 0;
    for (auto _ : state) {
        for (auto& [key, value] : generations[g++ % 2]) store.set(key, value);
        if (!store.save()) state.SkipWithError("save failed");
    }
}

void BM_OpenAndLoad(benchmark::State& state) {
    TempDir dir;
    savedStore(dir);
    for (auto _ : state) {
        rt::LocalStore store = rt::LocalStore::open(dir.path(), "saveData");
        benchmark::DoNotOptimize(store.size());
        // Moving the store into an inner scope destroys it there, while the clock is stopped. Left
        // to the end of the loop body, it would close after ResumeTiming and be counted.
        state.PauseTiming();  // closing is not part of starting the game
        { rt::LocalStore closing = std::move(store); }
        state.ResumeTiming();
    }
}

// The two checks open() could run, on the same file.
void BM_Check(benchmark::State& state, const char* pragma) {
    TempDir dir;
    savedStore(dir);
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() + "/saveData.sqlite").c_str(), &db);
    for (auto _ : state) {
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("check failed");
    }
    sqlite3_close(db);
}

void BM_EncodeRecord(benchmark::State& state) {
    auto r = record(1);
    for (auto _ : state)
        for (const auto& [key, value] : r) benchmark::DoNotOptimize(rt::Amf3Writer::encode(value));
}

void BM_DecodeRecord(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> encoded;
    for (const auto& [key, value] : record(1)) encoded.push_back(rt::Amf3Writer::encode(value));
    for (auto _ : state)
        for (const auto& bytes : encoded) benchmark::DoNotOptimize(rt::Amf3Reader::decode(bytes));
}

}  // namespace

// Wall time, because a thread waiting for the disk uses no processor time and the default CPU
// clock would miss the wait.
BENCHMARK(BM_SaveOneKeyChanged)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAllKeysChanged)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndLoad)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Check, quick_check, "PRAGMA quick_check")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Check, integrity_check, "PRAGMA integrity_check")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeRecord)->Unit(benchmark::kMicrosecond);
