#pragma once
// Declared type of a class member or of array elements, as a binary-formatter stream names it.
#include <cstdint>
#include <string>

namespace toolkit {

// Primitive type codes as they stand in the stream.
enum class NrbfPrimitive : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Kind of a member's declared type; the stream codes.
enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

struct NrbfMemberType {
    NrbfBinaryType kind = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::Null;  // Primitive and PrimitiveArray only
    std::string className;                          // SystemClass and Class only
    std::string library;                            // Class only: the library's full name

    static NrbfMemberType ofPrimitive(NrbfPrimitive type);
    static NrbfMemberType string();
    static NrbfMemberType object();
    // A class type; an empty library means a system class (mscorlib).
    static NrbfMemberType classOf(std::string className, std::string library = {});
    static NrbfMemberType primitiveArray(NrbfPrimitive type);
    static NrbfMemberType stringArray();
    static NrbfMemberType objectArray();

    bool isClass() const { return kind == NrbfBinaryType::SystemClass || kind == NrbfBinaryType::Class; }
    bool isArray() const {
        return kind == NrbfBinaryType::ObjectArray || kind == NrbfBinaryType::StringArray ||
               kind == NrbfBinaryType::PrimitiveArray;
    }

    bool operator==(const NrbfMemberType&) const = default;
};

// Byte width of a fixed-size primitive; 0 for Char and Decimal (variable) and for Null/String (no raw form).
int nrbfPrimitiveWidth(NrbfPrimitive type);
// True for the codes that may stand as a raw value (all but Null, String and the unused 4).
bool nrbfIsRawPrimitive(uint8_t code);

}  // namespace toolkit
