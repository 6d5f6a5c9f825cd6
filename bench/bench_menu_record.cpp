// The menu scene "Menu" opened over a big but valid player record: a name of a million (and
// ten million) characters, records of 100,000 levels and of 500,000 (12 MB, near the most
// nodes the record reader takes). Scene build to the end of its first frame, on the null backend (1) and on
// the offscreen one (0, where the name's text is laid out and drawn); and the codec's share.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.hpp"
#include "app/MenuScene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/config/_PlayerSaveData.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using game::_PlayerSaveData;

_PlayerSaveData bigRecord(std::size_t nameChars, int levels) {
    auto r = _PlayerSaveData::_Create(std::string(nameChars, 'a'), "M");
    // Straight into the map: adding through the record looks each key up first.
    r._WordSearch->front().second._LevelComplete = true;
    for (int level = 2; level <= levels; ++level) r._WordSearch->push_back({level, {level < levels, false}});
    return r;
}

// A fresh data folder holding only the record.
fs::path dataDirWith(const _PlayerSaveData& record, std::size_t& bytes) {
    auto d = fs::temp_directory_path() / "ws-bench-menu-record";
    std::error_code ec;
    fs::remove_all(d, ec);
    fs::create_directories(d);
    const auto encoded = toolkit::NrbfWriter::write(record.toGraph()).value();
    bytes = encoded.size();
    std::ofstream(d / "SaveChar.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    return d;
}

// Args: the name's length, the record's level count, the null backend (1) or offscreen (0).
void BM_MenuOpenOverBigRecord(benchmark::State& state) {
    Log::setStderr(false);
    std::size_t bytes = 0;
    const auto dir = dataDirWith(bigRecord(static_cast<std::size_t>(state.range(0)), static_cast<int>(state.range(1))), bytes);
    app::AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    auto game = std::make_unique<app::GameApp>(o, fs::current_path(), /*nullBackend=*/state.range(2) == 1);
    Engine& e = game->engine();
    e.registerScene("Empty", [](Scene&) {});
    e.loadSceneNow(app::kMenuScene);  // the art and the persistent systems are made once, as in a session
    e.frame();
    for (auto _ : state) {
        state.PauseTiming();
        e.loadSceneNow("Empty");
        e.frame();
        state.ResumeTiming();
        e.loadSceneNow(app::kMenuScene);
        e.frame();
    }
    state.counters["recordBytes"] = static_cast<double>(bytes);
    std::error_code ec;
    game.reset();
    fs::remove_all(dir, ec);
    Log::setStderr(true);
}
BENCHMARK(BM_MenuOpenOverBigRecord)
    ->Args({12, 46, 1})
    ->Args({12, 46, 0})
    ->Args({1'000'000, 1, 1})
    ->Args({1'000'000, 1, 0})
    ->Args({10'000'000, 1, 0})
    ->Args({12, 100'000, 1})
    ->Args({12, 100'000, 0})
    ->Args({12, 500'000, 0})  // near the most nodes the record reader takes (2^20)
    ->Unit(benchmark::kMillisecond);

// The record codec alone on the same records: read the bytes into a graph, then the record.
void BM_DecodeBigRecord(benchmark::State& state) {
    const auto written =
        toolkit::NrbfWriter::write(bigRecord(static_cast<std::size_t>(state.range(0)), static_cast<int>(state.range(1))).toGraph());
    if (!written) {
        state.SkipWithError(written.error().c_str());
        return;
    }
    const auto& bytes = written.value();
    for (auto _ : state) {
        auto graph = toolkit::NrbfReader::read(bytes, _PlayerSaveData::nrbfSchema());
        auto record = _PlayerSaveData::fromGraph(graph.value());
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeBigRecord)
    ->Args({1'000'000, 1})
    ->Args({10'000'000, 1})
    ->Args({12, 100'000})
    ->Args({12, 500'000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
