#pragma once
// Typed reads out of a graph for record mappings ("from graph"). The first mismatch (missing
// member, wrong type, unexpected null, wrong class) is kept as the error; every later read then
// gives a default value (0, false, "", kNrbfNoNode) without touching the graph, so a mapping reads
// all its fields in a row and checks ok() once at the end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfValue.hpp"

namespace toolkit {

class NrbfAccess {
public:
    explicit NrbfAccess(const NrbfGraph& graph) : graph_(graph) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Records a fault of the mapping's own; only the first one is kept.
    void fail(std::string message);

    const NrbfGraph& graph() const { return graph_; }

    // The root, which must be an object of this class.
    NrbfNodeId root(std::string_view className);
    // The class name of an object node ("" for anything else).
    std::string_view className(NrbfNodeId node) const;

    // Member reads on an object node.
    NrbfValue member(NrbfNodeId object, std::string_view name);
    NrbfNodeId object(NrbfNodeId object, std::string_view name, std::string_view className);
    std::optional<NrbfNodeId> optionalObject(NrbfNodeId object, std::string_view name, std::string_view className);
    NrbfNodeId array(NrbfNodeId object, std::string_view name);
    std::string string(NrbfNodeId object, std::string_view name);
    std::optional<std::string> optionalString(NrbfNodeId object, std::string_view name);
    NrbfValue primitive(NrbfNodeId object, std::string_view name, NrbfPrimitive type);
    bool boolean(NrbfNodeId object, std::string_view name);
    int32_t int32(NrbfNodeId object, std::string_view name);
    int64_t int64(NrbfNodeId object, std::string_view name);
    float float32(NrbfNodeId object, std::string_view name);
    double float64(NrbfNodeId object, std::string_view name);

    // Reads of single values (array elements, dictionary values); `what` names the value in errors.
    NrbfNodeId asObject(const NrbfValue& v, std::string_view className, std::string_view what);
    NrbfNodeId asArray(const NrbfValue& v, std::string_view what);
    std::optional<std::string> asOptionalString(const NrbfValue& v, std::string_view what);
    std::string asString(const NrbfValue& v, std::string_view what);
    NrbfValue asPrimitive(const NrbfValue& v, NrbfPrimitive type, std::string_view what);

    // The elements of an array node (empty after a fault).
    std::span<const NrbfValue> elements(NrbfNodeId array);

private:
    bool usable(NrbfNodeId node) const { return ok() && graph_.contains(node); }

    const NrbfGraph& graph_;
    std::string error_;
};

}  // namespace toolkit
