// Untrusted DNA files: the reader must refuse bad bytes cleanly, a DNA it accepts must write back
// and read again to the same bytes, and evaluating and mutating it must stay in bounds.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "toolkit/neuro/_IA_AdminRandomize.hpp"
#include "toolkit/neuro/_IA_DNA.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace {

toolkit::NrbfResult<toolkit::_IA_DNA> decode(std::span<const uint8_t> bytes) {
    using namespace toolkit;
    auto graph = NrbfReader::read(bytes, _IA_DNA::nrbfSchema());
    if (!graph.ok()) {
        if (graph.error().empty()) __builtin_trap();
        return NrbfResult<_IA_DNA>::failure(graph.error());
    }
    return _IA_DNA::fromGraph(graph.value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace toolkit;
    static engine::Engine engine;  // the shared random generator for mutation
    static const bool quiet = (engine::Log::setStderr(false), true);
    (void)quiet;
    const auto dna = decode(std::span<const uint8_t>(data, size));
    if (!dna.ok()) return 0;

    const auto bytes = NrbfWriter::write(dna.value().toGraph());
    if (!bytes.ok()) __builtin_trap();
    const auto again = decode(bytes.value());
    if (!again.ok()) __builtin_trap();
    const auto bytesAgain = NrbfWriter::write(again.value().toGraph());
    if (!bytesAgain.ok() || bytesAgain.value() != bytes.value()) __builtin_trap();

    // Any input length is handled; only the module's own error may come out.
    const _IA_DNA& d = dna.value();
    const std::vector<float> inputs(d._Inputs.size() + (size & 3), 1.0f);
    try {
        (void)d._OutPuts(inputs);
    } catch (const std::exception&) {
    }
    _IA_AdminRandomize ia;
    auto son = d.clone();
    if (!son) __builtin_trap();
    ia._MutateDNA(*son, d, 0.5f);
    return 0;
}
