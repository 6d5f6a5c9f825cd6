#include "toolkit/nrbf/NrbfMemberType.hpp"

#include <utility>

namespace toolkit {

NrbfMemberType NrbfMemberType::ofPrimitive(NrbfPrimitive type) {
    NrbfMemberType t;
    t.kind = NrbfBinaryType::Primitive;
    t.primitive = type;
    return t;
}

NrbfMemberType NrbfMemberType::string() {
    NrbfMemberType t;
    t.kind = NrbfBinaryType::String;
    return t;
}

NrbfMemberType NrbfMemberType::object() { return NrbfMemberType{}; }

NrbfMemberType NrbfMemberType::classOf(std::string className, std::string library) {
    NrbfMemberType t;
    t.kind = library.empty() ? NrbfBinaryType::SystemClass : NrbfBinaryType::Class;
    t.className = std::move(className);
    t.library = std::move(library);
    return t;
}

NrbfMemberType NrbfMemberType::primitiveArray(NrbfPrimitive type) {
    NrbfMemberType t;
    t.kind = NrbfBinaryType::PrimitiveArray;
    t.primitive = type;
    return t;
}

NrbfMemberType NrbfMemberType::stringArray() {
    NrbfMemberType t;
    t.kind = NrbfBinaryType::StringArray;
    return t;
}

NrbfMemberType NrbfMemberType::objectArray() {
    NrbfMemberType t;
    t.kind = NrbfBinaryType::ObjectArray;
    return t;
}

int nrbfPrimitiveWidth(NrbfPrimitive type) {
    switch (type) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::SByte: return 1;
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::UInt16: return 2;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::Single: return 4;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::UInt64:
        case NrbfPrimitive::Double:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime: return 8;
        default: return 0;
    }
}

bool nrbfIsRawPrimitive(uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

}  // namespace toolkit
