#pragma once
// One slot of the graph: null, a primitive, or a link to a node of the graph (string, object or array).
#include <cstdint>
#include <limits>

#include "toolkit/nrbf/NrbfMemberType.hpp"

namespace toolkit {

using NrbfNodeId = uint32_t;
inline constexpr NrbfNodeId kNrbfNoNode = std::numeric_limits<NrbfNodeId>::max();

class NrbfValue {
public:
    enum class Kind : uint8_t { Null, Primitive, Node };

    NrbfValue() = default;  // null

    static NrbfValue null() { return NrbfValue{}; }
    static NrbfValue node(NrbfNodeId id) { return NrbfValue(Kind::Node, NrbfPrimitive::Null, id); }
    // Raw form: the primitive's bits in the low bytes (floats by bit pattern, Char as a code point).
    static NrbfValue primitive(NrbfPrimitive type, uint64_t bits) { return NrbfValue(Kind::Primitive, type, bits); }

    static NrbfValue boolean(bool v) { return primitive(NrbfPrimitive::Boolean, v ? 1 : 0); }
    static NrbfValue uint8(uint8_t v) { return primitive(NrbfPrimitive::Byte, v); }
    static NrbfValue int8(int8_t v);
    static NrbfValue int16(int16_t v);
    static NrbfValue uint16(uint16_t v) { return primitive(NrbfPrimitive::UInt16, v); }
    static NrbfValue int32(int32_t v);
    static NrbfValue uint32(uint32_t v) { return primitive(NrbfPrimitive::UInt32, v); }
    static NrbfValue int64(int64_t v);
    static NrbfValue uint64(uint64_t v) { return primitive(NrbfPrimitive::UInt64, v); }
    static NrbfValue float32(float v);
    static NrbfValue float64(double v);
    static NrbfValue character(char32_t codePoint) { return primitive(NrbfPrimitive::Char, codePoint); }
    static NrbfValue timeSpan(int64_t ticks);
    static NrbfValue dateTime(uint64_t rawTicksAndKind) { return primitive(NrbfPrimitive::DateTime, rawTicksAndKind); }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isPrimitive() const { return kind_ == Kind::Primitive; }
    bool isNode() const { return kind_ == Kind::Node; }
    bool is(NrbfPrimitive type) const { return kind_ == Kind::Primitive && type_ == type; }

    NrbfPrimitive primitiveType() const { return type_; }
    uint64_t bits() const { return bits_; }
    // kNrbfNoNode unless this is a node link.
    NrbfNodeId nodeId() const { return isNode() ? static_cast<NrbfNodeId>(bits_) : kNrbfNoNode; }

    // Typed reads give the value's bits reinterpreted; check is() first, a wrong type gives garbage, not a crash.
    bool asBoolean() const { return bits_ != 0; }
    int32_t asInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits_)); }
    int64_t asInt64() const { return static_cast<int64_t>(bits_); }
    float asFloat32() const;
    double asFloat64() const;

    bool operator==(const NrbfValue&) const = default;

private:
    NrbfValue(Kind kind, NrbfPrimitive type, uint64_t bits) : kind_(kind), type_(type), bits_(bits) {}

    Kind kind_ = Kind::Null;
    NrbfPrimitive type_ = NrbfPrimitive::Null;
    uint64_t bits_ = 0;
};

}  // namespace toolkit
