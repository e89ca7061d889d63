// The stores: one durable flush of 200 keys to a temporary folder (write, fsync, link, rename, fsync the
// folder), and the parts of it without the disk.

#include "engine/store/save_store.h"
#include "engine/store/store_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh folder for the benchmark's files, removed afterwards.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "korvend-store-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// 200 keys of the shapes the framework writes: saved values, wallets, scores, shop and achievements.
void Fill200(Engine::SaveStore& store)
{
    for (int i = 0; i < 70; ++i) store.SetInt("SaveItemKeyInt" + std::to_string(i), i * 37);
    for (int i = 0; i < 65; ++i) store.SetFloat("SaveItemKeyFloat" + std::to_string(i), float(i) / 7.0f);
    for (int i = 0; i < 65; ++i) store.SetBool("ItemOpenItem Number " + std::to_string(i), i % 2 == 0);
}

void BM_SaveStoreFlush200Keys(benchmark::State& state)
{
    BenchFolder folder;
    Engine::SaveStore store = Engine::SaveStore::Open(folder.Path() / "save.store");
    Fill200(store);
    if (!store.Flush()) {
        state.SkipWithError("the first flush failed");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        store.SetInt("CurrentWalletValueMoney", ++frame); // one change per frame, as in play
        if (!store.Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    state.counters["bytes"] = double(fs::file_size(folder.Path() / "save.store"));
}
BENCHMARK(BM_SaveStoreFlush200Keys)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreEncode200Keys(benchmark::State& state)
{
    Engine::SaveStore store;
    Fill200(store);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::EncodeStoreFile(Engine::StoreKind::Save, store.Values()));
}
BENCHMARK(BM_SaveStoreEncode200Keys)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreOpen200Keys(benchmark::State& state)
{
    BenchFolder folder;
    {
        Engine::SaveStore store = Engine::SaveStore::Open(folder.Path() / "save.store");
        Fill200(store);
        store.Flush();
    }
    for (auto _ : state) benchmark::DoNotOptimize(Engine::SaveStore::Open(folder.Path() / "save.store").Keys().size());
}
BENCHMARK(BM_SaveStoreOpen200Keys)->Unit(benchmark::kMicrosecond);

} // namespace
