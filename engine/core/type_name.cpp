#include "engine/core/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

std::string withoutQualifiers(std::string_view name) {
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    std::string out;
    std::size_t segment = 0;  // where the name being read began in `out`
    for (std::size_t i = 0; i < name.size();) {
        if (name.substr(i, kAnonymous.size()) == kAnonymous) {
            i += kAnonymous.size();
            continue;
        }
        if (name.substr(i, 2) == "::") {
            out.resize(segment);  // the qualifier just read goes
            i += 2;
            continue;
        }
        const char c = name[i++];
        out += c;
        if (c == '<' || c == '>' || c == ',' || c == ' ' || c == '*' || c == '&' || c == '(' || c == ')')
            segment = out.size();
    }
    return out;
}

std::string plainTypeName(const std::type_info& type) { return withoutQualifiers(demangle(type)); }

}  // namespace engine
