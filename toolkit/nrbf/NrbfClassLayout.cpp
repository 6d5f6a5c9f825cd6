#include "toolkit/nrbf/NrbfClassLayout.hpp"

namespace toolkit {

size_t NrbfClassLayout::find(std::string_view memberName) const {
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == memberName) return i;
    }
    return npos;
}

}  // namespace toolkit
