// Load and save of a player record with 1,000 levels through the record file (the target is
// under 1 ms each), and the codec's share of each without the file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/RecordWorld.hpp"
#include "game/config/_PlayerSaveData.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"
#include "toolkit/core/_SaveLoad.hpp"

namespace {

namespace fs = std::filesystem;
using benchsupport::RecordWorld;
using game::_PlayerSaveData;

_PlayerSaveData levelsRecord(int levels) {
    auto r = _PlayerSaveData::_Create("João Batista", "M");
    for (int level = 1; level < levels; ++level) {
        r._AddTrophy(level);
        r._AddLevel(level + 1);
        if (level % 3 == 0) r._AddClock(level);
    }
    return r;
}

void BM_LoadPlayerRecord(benchmark::State& state) {
    RecordWorld world;
    const auto record = levelsRecord(static_cast<int>(state.range(0)));
    if (!toolkit::_SaveLoad::_Save(record, "SaveChar")) state.SkipWithError("save failed");
    for (auto _ : state) {
        auto loaded = toolkit::_SaveLoad::_Load<_PlayerSaveData>("SaveChar");
        if (!loaded) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadPlayerRecord)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Includes the temp-file write, its sync and the rename that make a save crash-safe.
void BM_SavePlayerRecord(benchmark::State& state) {
    RecordWorld world;
    const auto record = levelsRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!toolkit::_SaveLoad::_Save(record, "SaveChar")) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePlayerRecord)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same on a memory file system, where the syncs cost next to nothing: what is left is the
// save's own work.
void BM_SavePlayerRecordInMemoryFs(benchmark::State& state) {
    if (!fs::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    RecordWorld world("/dev/shm");
    const auto record = levelsRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!toolkit::_SaveLoad::_Save(record, "SaveChar")) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePlayerRecordInMemoryFs)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DecodePlayerRecord(benchmark::State& state) {
    const auto bytes = toolkit::NrbfWriter::write(levelsRecord(static_cast<int>(state.range(0))).toGraph()).value();
    for (auto _ : state) {
        auto graph = toolkit::NrbfReader::read(bytes, _PlayerSaveData::nrbfSchema());
        auto record = _PlayerSaveData::fromGraph(graph.value());
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodePlayerRecord)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EncodePlayerRecord(benchmark::State& state) {
    const auto record = levelsRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto bytes = toolkit::NrbfWriter::write(record.toGraph());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodePlayerRecord)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
