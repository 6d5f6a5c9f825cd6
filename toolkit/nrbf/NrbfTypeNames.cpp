#include "toolkit/nrbf/NrbfTypeNames.hpp"

namespace toolkit {

std::string NrbfTypeNames::backingField(std::string_view property) {
    std::string s;
    s.reserve(property.size() + 18);
    s += '<';
    s += property;
    s += ">k__BackingField";
    return s;
}

std::string NrbfTypeNames::nested(std::string_view outer, std::string_view inner) {
    std::string s(outer);
    s += '+';
    s += inner;
    return s;
}

std::string NrbfTypeNames::arrayOf(std::string_view element) {
    std::string s(element);
    s += "[]";
    return s;
}

std::string NrbfTypeNames::qualified(std::string_view className, std::string_view library) {
    std::string s(className);
    s += ", ";
    s += library.empty() ? kSystemLibrary : library;
    return s;
}

std::string NrbfTypeNames::qualified(const NrbfMemberType& type) {
    switch (type.kind) {
        case NrbfBinaryType::Primitive: return qualified(systemName(type.primitive));
        case NrbfBinaryType::String: return qualified("System.String");
        case NrbfBinaryType::Object: return qualified("System.Object");
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class: return qualified(type.className, type.library);
        case NrbfBinaryType::ObjectArray: return qualified("System.Object[]");
        case NrbfBinaryType::StringArray: return qualified("System.String[]");
        case NrbfBinaryType::PrimitiveArray: return qualified(arrayOf(systemName(type.primitive)));
    }
    return qualified("System.Object");
}

std::string NrbfTypeNames::generic(std::string_view name, std::initializer_list<std::string_view> qualifiedArgs) {
    std::string s(name);
    s += '`';
    s += std::to_string(qualifiedArgs.size());
    s += '[';
    bool first = true;
    for (std::string_view arg : qualifiedArgs) {
        if (!first) s += ',';
        first = false;
        s += '[';
        s += arg;
        s += ']';
    }
    s += ']';
    return s;
}

std::string_view NrbfTypeNames::systemName(NrbfPrimitive type) {
    switch (type) {
        case NrbfPrimitive::Boolean: return "System.Boolean";
        case NrbfPrimitive::Byte: return "System.Byte";
        case NrbfPrimitive::Char: return "System.Char";
        case NrbfPrimitive::Decimal: return "System.Decimal";
        case NrbfPrimitive::Double: return "System.Double";
        case NrbfPrimitive::Int16: return "System.Int16";
        case NrbfPrimitive::Int32: return "System.Int32";
        case NrbfPrimitive::Int64: return "System.Int64";
        case NrbfPrimitive::SByte: return "System.SByte";
        case NrbfPrimitive::Single: return "System.Single";
        case NrbfPrimitive::TimeSpan: return "System.TimeSpan";
        case NrbfPrimitive::DateTime: return "System.DateTime";
        case NrbfPrimitive::UInt16: return "System.UInt16";
        case NrbfPrimitive::UInt32: return "System.UInt32";
        case NrbfPrimitive::UInt64: return "System.UInt64";
        case NrbfPrimitive::Null: return "System.DBNull";
        case NrbfPrimitive::String: return "System.String";
    }
    return "System.Object";
}

}  // namespace toolkit
