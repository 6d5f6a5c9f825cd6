#pragma once
// Writes a graph as the platform's binary formatter would: header, libraries announced before
// first use, the root first, then every reference-type object in the order it was first
// referenced; strings and value-type objects inline at their first use, later class instances as
// short records naming the first one, runs of null array elements folded, ids from one counter
// (value types negative).
#include <cstdint>
#include <vector>

#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfResult.hpp"

namespace toolkit {

class NrbfWriter {
public:
    // Fails (no bytes) on a graph that cannot be written: no root, a link to a missing node, a
    // value that does not fit its declared type, a value-type object used twice, invalid UTF-8.
    static NrbfResult<std::vector<uint8_t>> write(const NrbfGraph& graph);
};

}  // namespace toolkit
