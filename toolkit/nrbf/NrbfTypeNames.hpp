#pragma once
// How the formatter spells type, library and member names, so record mappings state them once.
#include <initializer_list>
#include <string>
#include <string_view>

#include "toolkit/nrbf/NrbfMemberType.hpp"

namespace toolkit {

class NrbfTypeNames {
public:
    // The platform's core library, implied by system class records.
    static constexpr std::string_view kSystemLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    // The game's own code library.
    static constexpr std::string_view kGameLibrary =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // The field under which an auto-property's value is stored: "<_Name>k__BackingField".
    static std::string backingField(std::string_view property);
    // "Outer+Inner".
    static std::string nested(std::string_view outer, std::string_view inner);
    // "Element[]".
    static std::string arrayOf(std::string_view element);
    // "Name, Library"; an empty library names the system library.
    static std::string qualified(std::string_view className, std::string_view library = {});
    // The qualified name of a declared type, as generic arguments spell it ("System.Int32, mscorlib, ...").
    static std::string qualified(const NrbfMemberType& type);
    // "Name`N[[arg1],[arg2]]" from qualified argument names.
    static std::string generic(std::string_view name, std::initializer_list<std::string_view> qualifiedArgs);
    // "System.Int32" and the like.
    static std::string_view systemName(NrbfPrimitive type);
};

}  // namespace toolkit
