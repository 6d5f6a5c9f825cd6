#pragma once
// A node of the graph: an object of a class, a string, or an array. Nodes link to each other only
// through NrbfValue node ids, so a graph of any shape (cycles included) is a flat vector.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/nrbf/NrbfMemberType.hpp"
#include "toolkit/nrbf/NrbfValue.hpp"

namespace toolkit {

enum class NrbfNodeKind : uint8_t { Object, String, Array };

struct NrbfNode {
    NrbfNodeKind kind = NrbfNodeKind::Object;
    // Objects only: a struct or enumeration value, written inline where it is used (the formatter
    // gives these negative ids); such a node must be used exactly once.
    bool valueType = false;
    uint32_t classIndex = 0;        // Object: index into NrbfGraph::classes()
    std::string text;               // String
    NrbfMemberType elementType;     // Array
    std::vector<NrbfValue> values;  // Object: member values in layout order; Array: elements
};

}  // namespace toolkit
