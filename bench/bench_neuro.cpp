// The demo's 5-8-8-3 network: one evaluation (target under 200 ns), one mutation (under 2 us),
// and its DNA file loaded and saved (under 100 us each), with the codec's share without the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/RecordWorld.hpp"
#include "toolkit/core/_SaveLoad.hpp"
#include "toolkit/neuro/_IA_AdminRandomize.hpp"
#include "toolkit/neuro/_IA_DNA.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace {

namespace fs = std::filesystem;
using benchsupport::RecordWorld;
using toolkit::_eFuncaoAtivacao;
using toolkit::_IA_DNA;
using toolkit::_IA_HiddenLayer;

std::shared_ptr<_IA_DNA> demoNetwork(toolkit::_IA_AdminRandomize& ia) {
    return ia._CreateDNA(5, 3, 0, {_IA_HiddenLayer::_Create(8, _eFuncaoAtivacao::_Tanh),
                                   _IA_HiddenLayer::_Create(8, _eFuncaoAtivacao::_ReLU),
                                   _IA_HiddenLayer::_Create(3, _eFuncaoAtivacao::_OutPut)});
}

void BM_EvaluateDemoNetwork(benchmark::State& state) {
    RecordWorld world;
    toolkit::_IA_AdminRandomize ia;
    const auto dna = demoNetwork(ia);
    std::vector<float> inputs{9.6f, -2.7f, 9.75f, 1, 1};  // what the demo's dots feed it
    for (auto _ : state) {
        auto out = dna->_OutPuts(inputs);
        benchmark::DoNotOptimize(out);
        inputs[0] = -inputs[0];
    }
}
BENCHMARK(BM_EvaluateDemoNetwork)->Unit(benchmark::kNanosecond);

void BM_MutateDemoNetwork(benchmark::State& state) {
    RecordWorld world;
    toolkit::_IA_AdminRandomize ia;
    const auto father = demoNetwork(ia);
    const auto son = demoNetwork(ia);
    for (auto _ : state) {
        ia._MutateDNA(*son, *father, 0.35f);
        benchmark::DoNotOptimize(son->_HiddenLayers[0].get());
    }
}
BENCHMARK(BM_MutateDemoNetwork)->Unit(benchmark::kNanosecond);

void BM_LoadDemoDnaFile(benchmark::State& state) {
    RecordWorld world;
    toolkit::_IA_AdminRandomize ia;
    if (!toolkit::_SaveLoad::_Save(*demoNetwork(ia), "DemoIA")) state.SkipWithError("save failed");
    for (auto _ : state) {
        auto loaded = toolkit::_SaveLoad::_Load<_IA_DNA>("DemoIA");
        if (!loaded) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadDemoDnaFile)->Unit(benchmark::kMicrosecond);

// Includes the temp-file write, its sync and the rename that make a save crash-safe; the sync
// is the disk's cost, so the same save on a memory file system shows the save's own work.
void BM_SaveDemoDnaFile(benchmark::State& state) {
    const bool memory = state.range(0) != 0;
    if (memory && !fs::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    RecordWorld world(memory ? fs::path("/dev/shm") : fs::temp_directory_path());
    toolkit::_IA_AdminRandomize ia;
    const auto dna = demoNetwork(ia);
    for (auto _ : state) {
        if (!toolkit::_SaveLoad::_Save(*dna, "DemoIA")) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveDemoDnaFile)->ArgName("memoryfs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DecodeDemoDna(benchmark::State& state) {
    RecordWorld world;
    toolkit::_IA_AdminRandomize ia;
    const auto bytes = toolkit::NrbfWriter::write(demoNetwork(ia)->toGraph()).value();
    for (auto _ : state) {
        auto graph = toolkit::NrbfReader::read(bytes, _IA_DNA::nrbfSchema());
        auto dna = _IA_DNA::fromGraph(graph.value());
        benchmark::DoNotOptimize(dna);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeDemoDna)->Unit(benchmark::kMicrosecond);

void BM_EncodeDemoDna(benchmark::State& state) {
    RecordWorld world;
    toolkit::_IA_AdminRandomize ia;
    const auto dna = demoNetwork(ia);
    for (auto _ : state) {
        auto bytes = toolkit::NrbfWriter::write(dna->toGraph());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodeDemoDna)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
