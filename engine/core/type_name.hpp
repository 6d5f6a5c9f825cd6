#pragma once
// Type names for log texts. Log texts name a type as the game's own code calls it ("_Canvas",
// "Panel_Zoom"): typeName drops the C++ namespaces our layers live in. demangle gives the full
// C++ name ("toolkit::_Canvas"), for the engine's own diagnostics.
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

std::string demangle(const std::type_info& type);
// The demangled name without namespace qualifiers, in template arguments too
// ("toolkit::_List<game::WS_Cell>" -> "_List<WS_Cell>").
std::string plainTypeName(const std::type_info& type);
std::string withoutQualifiers(std::string_view demangled);

template <class T>
const std::string& typeName() {
    static const std::string name = plainTypeName(typeid(T));
    return name;
}

}  // namespace engine
