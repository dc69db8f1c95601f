// A child process saves a growing record in a loop and is killed with SIGKILL; afterwards the
// store must open cleanly and hold one complete save. Two kinds of kill:
//  - at a chosen write, sync or truncate of the child (after tearing the write part-way), so
//    every step of a save is hit, reproducibly from the seed;
//  - from this process, asynchronously, after the child has done a chosen number of those
//    steps, so the kill also lands between and inside them.
// The long run is DISABLED_ here (ctest skips it); run it with
//   runtime_store_tests --gtest_also_run_disabled_tests --gtest_filter='StoreCrash.DISABLED_*'
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "FaultVfs.h"
#include "StoreTestUtil.h"
#include "runtime/store/LocalStore.h"

using rt::LocalStore;
using rt::Value;

namespace {

constexpr int kMaxKeys = 30;

int keyCount(int generation) { return 3 + generation % (kMaxKeys - 3); }

// Appended rather than "k" + number: g++ 12 warns falsely on that form when optimising.
std::string keyName(int i) {
    std::string k = "k";
    k += std::to_string(i);
    return k;
}

// Every key of one generation carries its number; later generations grow and shrink the
// record, so a torn save would show as a mix of numbers or a wrong set of keys.
void writeGeneration(LocalStore& store, int generation) {
    store.set("generation", Value(generation));
    const int count = keyCount(generation);
    for (int i = 0; i < count; ++i) {
        rt::SparseArray items;
        for (int j = 0; j < 10 + (generation + i) % 120; ++j)
            items.set(uint32_t(j), Value(generation));
        store.set(keyName(i), Value(std::move(items)));
    }
    for (int i = count; i < kMaxKeys; ++i) store.erase(keyName(i));
}

// Empty when the store holds one whole generation.
std::string inconsistency(const LocalStore& store) {
    if (store.size() == 0) return {};  // nothing committed yet
    const int generation = store.get("generation").asInt(-1);
    if (generation < 1) return "no generation number";
    const int count = keyCount(generation);
    if (store.size() != size_t(count) + 1)
        return std::to_string(store.size()) + " keys for generation " + std::to_string(generation);
    for (int i = 0; i < count; ++i) {
        const Value& v = store.get(keyName(i));
        std::vector<int32_t> items = v.asIntSequence();
        if (items.size() != size_t(10 + (generation + i) % 120))
            return keyName(i) + " has the length of another generation";
        for (int32_t item : items)
            if (item != generation)
                return keyName(i) + " holds generation " + std::to_string(item) +
                       " in generation " + std::to_string(generation);
    }
    return {};
}

// Runs in the child: saves generation after generation until killed.
[[noreturn]] void saveForever(const std::string& dir) {
    try {
        LocalStore store =
            LocalStore::open(dir, "saveData", {.busyTimeoutMs = 0, .vfs = storetest::kFaultVfs});
        for (int generation = store.get("generation").asInt(0) + 1;; ++generation) {
            writeGeneration(store, generation);
            if (!store.save()) _exit(3);
        }
    } catch (...) {
        _exit(4);
    }
}

struct CrashRun {
    int kills = 0;
    int lastGeneration = 0;
};

// One child, killed at file operation `at` (counted from its start); `fromOutside` sends
// the kill from this process instead, once the child reports having reached that operation.
void crashOnce(const std::string& dir, int at, bool fromOutside, std::mt19937& random,
               CrashRun& run) {
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(progress[0]);
        int ops = 0;
        const int tear = int(random() % 4096);
        storetest::setFaultHook([&](storetest::FileOp, std::string_view, int amount) {
            storetest::Fault fault;
            ++ops;
            if (fromOutside) {
                const char tick = 1;
                if (write(progress[1], &tick, 1) != 1) _exit(5);
            } else if (ops == at) {
                fault.kill = true;
                fault.tornBytes = amount > 0 ? tear % amount : 0;
            }
            return fault;
        });
        saveForever(dir);
    }
    close(progress[1]);
    if (fromOutside) {
        char ticks[256];
        for (int seen = 0; seen < at;) {
            ssize_t n = read(progress[0], ticks, std::min<size_t>(sizeof ticks, size_t(at - seen)));
            if (n <= 0) break;
            seen += int(n);
        }
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own, status " << status;
    ++run.kills;

    storetest::LogCapture log;
    LocalStore store = LocalStore::open(dir, "saveData", {.busyTimeoutMs = 0});
    for (const auto& line : log.lines) ASSERT_EQ(line.find("unusable"), std::string::npos) << line;
    ASSERT_EQ(inconsistency(store), "")
        << "after kill " << run.kills << " (operation " << at << ")";
    const int generation = store.get("generation").asInt(0);
    ASSERT_GE(generation, run.lastGeneration) << "a committed save was lost";
    run.lastGeneration = generation;
}

void crashMany(int kills, uint32_t seed) {
    storetest::TempDir dir;
    std::mt19937 random(seed);
    CrashRun run;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(i + 1));
        // A save of this record takes a few dozen file operations.
        const int at = 1 + int(random() % 400);
        crashOnce(dir.path(), at, i % 2 == 1, random, run);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(run.lastGeneration, 0) << "no save ever completed";
    std::printf("%d kills, %d generations committed\n", run.kills, run.lastGeneration);
}

}  // namespace

TEST(StoreCrash, AKilledSaveLeavesThePreviousOrTheNewRecord) { crashMany(20, 20261101); }

TEST(StoreCrash, DISABLED_LongRun) { crashMany(400, 7); }
