#pragma once
// In-memory content of one stream: class layouts, nodes and the root.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/nrbf/NrbfClassLayout.hpp"
#include "toolkit/nrbf/NrbfNode.hpp"
#include "toolkit/nrbf/NrbfValue.hpp"

namespace toolkit {

class NrbfGraph {
public:
    // Registers a layout and returns its index; an equal layout already registered is reused, so
    // every object of one class shares one layout (the writer then emits the short class record).
    uint32_t addClass(NrbfClassLayout layout);
    // Adds a layout even when an equal one is there (the reader keeps the stream's records as they are).
    uint32_t addClassUnshared(NrbfClassLayout layout);

    NrbfNodeId addObject(uint32_t classIndex, std::vector<NrbfValue> values, bool valueType = false);
    NrbfNodeId addString(std::string text);
    NrbfNodeId addArray(NrbfMemberType elementType, std::vector<NrbfValue> elements);
    NrbfNodeId addNode(NrbfNode node);

    // A node link to a new string node.
    NrbfValue string(std::string text) { return NrbfValue::node(addString(std::move(text))); }

    void setRoot(NrbfNodeId id) { root_ = id; }
    NrbfNodeId root() const { return root_; }

    size_t nodeCount() const { return nodes_.size(); }
    bool contains(NrbfNodeId id) const { return id < nodes_.size(); }
    const NrbfNode& node(NrbfNodeId id) const { return nodes_[id]; }
    NrbfNode& node(NrbfNodeId id) { return nodes_[id]; }
    const std::vector<NrbfNode>& nodes() const { return nodes_; }

    const std::vector<NrbfClassLayout>& classes() const { return classes_; }
    const NrbfClassLayout& classOf(const NrbfNode& object) const { return classes_[object.classIndex]; }

    void reserveNodes(size_t count) { nodes_.reserve(count); }

private:
    std::vector<NrbfClassLayout> classes_;
    std::unordered_map<std::string, std::vector<uint32_t>> classesByName_;
    std::vector<NrbfNode> nodes_;
    NrbfNodeId root_ = kNrbfNoNode;
};

}  // namespace toolkit
