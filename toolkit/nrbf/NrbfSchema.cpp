#include "toolkit/nrbf/NrbfSchema.hpp"

namespace toolkit {

NrbfSchema& NrbfSchema::allowClass(std::string name, std::string library) {
    classes_.emplace(std::move(name), std::move(library));
    return *this;
}

NrbfSchema& NrbfSchema::rootClass(std::string name, std::string library) {
    hasRoot_ = true;
    rootName_ = name;
    rootLibrary_ = library;
    return allowClass(std::move(name), std::move(library));
}

NrbfSchema& NrbfSchema::allowCycles(bool allowed) {
    cycles_ = allowed;
    return *this;
}

NrbfSchema& NrbfSchema::maxValues(size_t count) {
    maxValues_ = count;
    return *this;
}

NrbfSchema& NrbfSchema::maxNodes(size_t count) {
    maxNodes_ = count;
    return *this;
}

bool NrbfSchema::allows(std::string_view name, std::string_view library) const {
    return classes_.find(std::pair<std::string_view, std::string_view>(name, library)) != classes_.end();
}

}  // namespace toolkit
