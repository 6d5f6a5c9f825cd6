#include "toolkit/nrbf/NrbfAccess.hpp"

#include <utility>

#include "toolkit/nrbf/NrbfTypeNames.hpp"

namespace toolkit {

void NrbfAccess::fail(std::string message) {
    if (error_.empty()) error_ = message.empty() ? std::string("mapping fault") : std::move(message);
}

NrbfNodeId NrbfAccess::root(std::string_view cls) {
    return asObject(NrbfValue::node(graph_.root()), cls, "the root");
}

std::string_view NrbfAccess::className(NrbfNodeId node) const {
    if (!graph_.contains(node)) return {};
    const NrbfNode& n = graph_.node(node);
    if (n.kind != NrbfNodeKind::Object || n.classIndex >= graph_.classes().size()) return {};
    return graph_.classOf(n).name;
}

NrbfValue NrbfAccess::member(NrbfNodeId object, std::string_view name) {
    if (!ok()) return {};
    if (!graph_.contains(object) || graph_.node(object).kind != NrbfNodeKind::Object) {
        fail("member '" + std::string(name) + "' read from something that is not an object");
        return {};
    }
    const NrbfNode& n = graph_.node(object);
    if (n.classIndex >= graph_.classes().size()) {
        fail("object without a class");
        return {};
    }
    const NrbfClassLayout& layout = graph_.classOf(n);
    const size_t i = layout.find(name);
    if (i == NrbfClassLayout::npos || i >= n.values.size()) {
        fail("class '" + layout.name + "' has no member '" + std::string(name) + "'");
        return {};
    }
    return n.values[i];
}

NrbfNodeId NrbfAccess::object(NrbfNodeId obj, std::string_view name, std::string_view cls) {
    const NrbfValue v = member(obj, name);
    return ok() ? asObject(v, cls, name) : kNrbfNoNode;
}

std::optional<NrbfNodeId> NrbfAccess::optionalObject(NrbfNodeId obj, std::string_view name, std::string_view cls) {
    const NrbfValue v = member(obj, name);
    if (!ok() || v.isNull()) return std::nullopt;
    const NrbfNodeId n = asObject(v, cls, name);
    if (!ok()) return std::nullopt;
    return n;
}

NrbfNodeId NrbfAccess::array(NrbfNodeId obj, std::string_view name) {
    const NrbfValue v = member(obj, name);
    return ok() ? asArray(v, name) : kNrbfNoNode;
}

std::string NrbfAccess::string(NrbfNodeId obj, std::string_view name) {
    const NrbfValue v = member(obj, name);
    return ok() ? asString(v, name) : std::string();
}

std::optional<std::string> NrbfAccess::optionalString(NrbfNodeId obj, std::string_view name) {
    const NrbfValue v = member(obj, name);
    return ok() ? asOptionalString(v, name) : std::nullopt;
}

NrbfValue NrbfAccess::primitive(NrbfNodeId obj, std::string_view name, NrbfPrimitive type) {
    const NrbfValue v = member(obj, name);
    return ok() ? asPrimitive(v, type, name) : NrbfValue::primitive(type, 0);
}

bool NrbfAccess::boolean(NrbfNodeId obj, std::string_view name) {
    return primitive(obj, name, NrbfPrimitive::Boolean).asBoolean();
}

int32_t NrbfAccess::int32(NrbfNodeId obj, std::string_view name) {
    return primitive(obj, name, NrbfPrimitive::Int32).asInt32();
}

int64_t NrbfAccess::int64(NrbfNodeId obj, std::string_view name) {
    return primitive(obj, name, NrbfPrimitive::Int64).asInt64();
}

float NrbfAccess::float32(NrbfNodeId obj, std::string_view name) {
    return primitive(obj, name, NrbfPrimitive::Single).asFloat32();
}

double NrbfAccess::float64(NrbfNodeId obj, std::string_view name) {
    return primitive(obj, name, NrbfPrimitive::Double).asFloat64();
}

NrbfNodeId NrbfAccess::asObject(const NrbfValue& v, std::string_view cls, std::string_view what) {
    if (!ok()) return kNrbfNoNode;
    const NrbfNodeId n = v.nodeId();
    if (!graph_.contains(n) || graph_.node(n).kind != NrbfNodeKind::Object) {
        fail(std::string(what) + (v.isNull() ? " is null" : " is not an object"));
        return kNrbfNoNode;
    }
    if (className(n) != cls) {
        fail(std::string(what) + " is of class '" + std::string(className(n)) + "', expected '" + std::string(cls) + "'");
        return kNrbfNoNode;
    }
    return n;
}

NrbfNodeId NrbfAccess::asArray(const NrbfValue& v, std::string_view what) {
    if (!ok()) return kNrbfNoNode;
    const NrbfNodeId n = v.nodeId();
    if (!graph_.contains(n) || graph_.node(n).kind != NrbfNodeKind::Array) {
        fail(std::string(what) + (v.isNull() ? " is null" : " is not an array"));
        return kNrbfNoNode;
    }
    return n;
}

std::optional<std::string> NrbfAccess::asOptionalString(const NrbfValue& v, std::string_view what) {
    if (!ok() || v.isNull()) return std::nullopt;
    const NrbfNodeId n = v.nodeId();
    if (!graph_.contains(n) || graph_.node(n).kind != NrbfNodeKind::String) {
        fail(std::string(what) + " is not a string");
        return std::nullopt;
    }
    return graph_.node(n).text;
}

std::string NrbfAccess::asString(const NrbfValue& v, std::string_view what) {
    if (!ok()) return {};
    if (v.isNull()) {
        fail(std::string(what) + " is null");
        return {};
    }
    return asOptionalString(v, what).value_or(std::string());
}

NrbfValue NrbfAccess::asPrimitive(const NrbfValue& v, NrbfPrimitive type, std::string_view what) {
    if (!ok()) return NrbfValue::primitive(type, 0);
    if (!v.is(type)) {
        fail(std::string(what) + " is not a " + std::string(NrbfTypeNames::systemName(type)));
        return NrbfValue::primitive(type, 0);
    }
    return v;
}

std::span<const NrbfValue> NrbfAccess::elements(NrbfNodeId arr) {
    if (!usable(arr)) return {};
    const NrbfNode& n = graph_.node(arr);
    if (n.kind != NrbfNodeKind::Array) {
        fail("elements read from something that is not an array");
        return {};
    }
    return n.values;
}

}  // namespace toolkit
