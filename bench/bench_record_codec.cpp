// Encode and decode cost of the player record; decode at several sizes shows the cost is linear.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/toolkit/nrbf/PlayerRecordStreams.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace {

using namespace toolkit;
using namespace toolkit::nrbftest;

void BM_EncodeRecord(benchmark::State& state) {
    const Record record = levelsRecord(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = encode(record);
        bytes = out.value().size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeRecord)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DecodeRecord(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed.
    const std::vector<uint8_t> bytes = encode(levelsRecord(static_cast<int>(state.range(0)))).value();
    for (auto _ : state) {
        auto record = decode(bytes);
        if (!record.ok()) state.SkipWithError(record.error().c_str());
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    // The cost is fitted against the number of levels asked for, not against the bytes.
    state.SetComplexityN(state.range(0));
}
// Runs 16, 64, 256, 1024, 4096 and 16384 levels for the fit, plus 1000 to set beside the encode
// figure.
BENCHMARK(BM_DecodeRecord)->RangeMultiplier(4)->Range(16, 16384)->Arg(1000)->Complexity()->Unit(benchmark::kMicrosecond);

// The reader alone, without the record mapping.
void BM_ReadGraph(benchmark::State& state) {
    const std::vector<uint8_t> bytes = encode(levelsRecord(static_cast<int>(state.range(0)))).value();
    // Built outside the loop, so its cost isn't charged to the reader.
    const NrbfSchema schema = playerRecordSchema();
    for (auto _ : state) {
        auto graph = NrbfReader::read(bytes, schema);
        benchmark::DoNotOptimize(graph);
    }
    state.SetComplexityN(state.range(0));
}
// Uses the same powers of four as the decode benchmark, so the two can be compared size by size.
BENCHMARK(BM_ReadGraph)->RangeMultiplier(4)->Range(16, 16384)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
