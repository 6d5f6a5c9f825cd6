#pragma once
// A class as the stream records it: name, library and typed members in stream order.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/nrbf/NrbfMemberType.hpp"

namespace toolkit {

class NrbfClassLayout {
public:
    struct Member {
        std::string name;
        NrbfMemberType type;
        bool operator==(const Member&) const = default;
    };

    std::string name;     // full class name, nested classes as "Outer+Inner"
    std::string library;  // full library name; empty for a system class (mscorlib)
    std::vector<Member> members;

    bool isSystem() const { return library.empty(); }
    // Index of the member with this name, or npos.
    size_t find(std::string_view memberName) const;

    static constexpr size_t npos = static_cast<size_t>(-1);

    bool operator==(const NrbfClassLayout&) const = default;
};

}  // namespace toolkit
