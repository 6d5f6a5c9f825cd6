// Untrusted player record files, decoded through the game's own record mapping: the reader must
// refuse bad bytes cleanly, and whatever it accepts must write back and read again to the same
// thing.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/config/_PlayerSaveData.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace {

using toolkit::NrbfSchema;

using game::_PlayerSaveData;

const NrbfSchema& playerSchema() { return _PlayerSaveData::nrbfSchema(); }

// The same classes with cycles allowed, as the DNA file's schema has them.
const NrbfSchema& cyclicSchema() {
    static const NrbfSchema s = [] {
        NrbfSchema copy = _PlayerSaveData::nrbfSchema();
        copy.allowCycles(true);
        return copy;
    }();
    return s;
}

// Whatever the reader accepts is writable, and writing is a fixed point after one round.
bool roundTrip(std::span<const uint8_t> in, const NrbfSchema& schema, toolkit::NrbfResult<toolkit::NrbfGraph>& graph) {
    using namespace toolkit;
    graph = NrbfReader::read(in, schema);
    if (!graph.ok()) {
        if (graph.error().empty()) __builtin_trap();
        return false;
    }
    const auto bytes = NrbfWriter::write(graph.value());
    if (!bytes.ok()) __builtin_trap();
    const auto again = NrbfReader::read(bytes.value(), schema);
    if (!again.ok()) __builtin_trap();
    const auto bytesAgain = NrbfWriter::write(again.value());
    if (!bytesAgain.ok() || bytesAgain.value() != bytes.value()) __builtin_trap();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace toolkit;
    const std::span<const uint8_t> in(data, size);
    auto cyclic = NrbfResult<NrbfGraph>::failure("not read");
    roundTrip(in, cyclicSchema(), cyclic);
    auto graph = NrbfResult<NrbfGraph>::failure("not read");
    if (!roundTrip(in, playerSchema(), graph)) return 0;
    if (!cyclic.ok()) __builtin_trap();  // allowing more never refuses what the stricter schema takes

    const auto record = _PlayerSaveData::fromGraph(graph.value());
    if (record.ok()) {
        const auto encoded = NrbfWriter::write(record.value().toGraph());
        if (!encoded.ok()) __builtin_trap();
        const auto read = NrbfReader::read(encoded.value(), playerSchema());
        if (!read.ok()) __builtin_trap();
        const auto decoded = _PlayerSaveData::fromGraph(read.value());
        if (!decoded.ok() || !(decoded.value() == record.value())) __builtin_trap();
    }
    return 0;
}
