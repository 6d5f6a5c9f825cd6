#include "toolkit/nrbf/NrbfGraph.hpp"

#include <utility>

namespace toolkit {

uint32_t NrbfGraph::addClass(NrbfClassLayout layout) {
    auto& sameName = classesByName_[layout.name];
    for (uint32_t index : sameName) {
        if (classes_[index] == layout) return index;
    }
    const auto index = static_cast<uint32_t>(classes_.size());
    classes_.push_back(std::move(layout));
    sameName.push_back(index);
    return index;
}

uint32_t NrbfGraph::addClassUnshared(NrbfClassLayout layout) {
    const auto index = static_cast<uint32_t>(classes_.size());
    classesByName_[layout.name].push_back(index);  // a later addClass of an equal layout finds this one
    classes_.push_back(std::move(layout));
    return index;
}

NrbfNodeId NrbfGraph::addObject(uint32_t classIndex, std::vector<NrbfValue> values, bool valueType) {
    NrbfNode n;
    n.kind = NrbfNodeKind::Object;
    n.classIndex = classIndex;
    n.valueType = valueType;
    n.values = std::move(values);
    return addNode(std::move(n));
}

NrbfNodeId NrbfGraph::addString(std::string text) {
    NrbfNode n;
    n.kind = NrbfNodeKind::String;
    n.text = std::move(text);
    return addNode(std::move(n));
}

NrbfNodeId NrbfGraph::addArray(NrbfMemberType elementType, std::vector<NrbfValue> elements) {
    NrbfNode n;
    n.kind = NrbfNodeKind::Array;
    n.elementType = std::move(elementType);
    n.values = std::move(elements);
    return addNode(std::move(n));
}

NrbfNodeId NrbfGraph::addNode(NrbfNode node) {
    const auto id = static_cast<NrbfNodeId>(nodes_.size());
    nodes_.push_back(std::move(node));
    return id;
}

}  // namespace toolkit
