// Cost of the preference store's durable writes: every Set is its own committed
// transaction, so one purchase costs one of these.
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

using Korvath::Engine::SqlitePreferenceStore;
namespace fs = std::filesystem;

namespace {

// Times integer writes, 4 KB string writes and string reads, each against a fresh store in a
// temporary directory that BenchStore clears before opening and deletes afterwards. The process id
// in the directory name keeps concurrent runs apart.
struct BenchStore {
    fs::path dir = fs::temp_directory_path() / fmt::format("korvath-prefs-bench-{0}", ::getpid());
    std::unique_ptr<SqlitePreferenceStore> store;
    BenchStore() {
        fs::remove_all(dir);
        store = SqlitePreferenceStore::Open(dir);
    }
    ~BenchStore() {
        // Released by hand because members are destroyed only after this body, which would delete
        // the directory under an open store.
        store.reset();
        fs::remove_all(dir);
    }
};

void BM_UpsertInt(benchmark::State& state) {
    BenchStore b;
    int i = 0;
    for (auto _ : state) b.store->SetInt("CoinCount", ++i);
}
BENCHMARK(BM_UpsertInt);

void BM_Write4KString(benchmark::State& state) {
    BenchStore b;
    std::string school(4096, 's');
    int i = 0;
    for (auto _ : state) {
        // Flips one character's low bit, 's' to 'r' at first, so consecutive values differ.
        school[static_cast<std::size_t>(i++ % 4096)] ^= 1;
        b.store->SetString("SchoolInfo_1", school);
    }
}
BENCHMARK(BM_Write4KString);

void BM_ReadString(benchmark::State& state) {
    BenchStore b;
    b.store->SetString("CoinCount", "123456.78");
    for (auto _ : state) benchmark::DoNotOptimize(b.store->GetString("CoinCount"));
}
BENCHMARK(BM_ReadString);

}  // namespace

BENCHMARK_MAIN();
