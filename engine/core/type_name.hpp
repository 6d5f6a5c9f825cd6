#pragma once
// Stable, readable full type names for log texts ("toolkit::_Canvas").
#include <string>
#include <typeinfo>

namespace engine {

std::string demangle(const std::type_info& type);

template <class T>
const std::string& typeName() {
    static const std::string name = demangle(typeid(T));
    return name;
}

}  // namespace engine
