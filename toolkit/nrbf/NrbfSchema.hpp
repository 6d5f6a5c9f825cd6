#pragma once
// What a reader may build from an untrusted stream: the allowed classes (name and library), the
// class of the root, whether references may form cycles, and size limits.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace toolkit {

class NrbfSchema {
public:
    // An empty library means a system class (mscorlib), recorded without a library record.
    NrbfSchema& allowClass(std::string name, std::string library = {});
    // The root must be an object of this class; the class is allowed as well.
    NrbfSchema& rootClass(std::string name, std::string library = {});
    NrbfSchema& allowCycles(bool allowed);
    // Cap on member and element slots of the whole graph (runs of nulls take no bytes, so the
    // stream's size alone cannot bound them).
    NrbfSchema& maxValues(size_t count);
    NrbfSchema& maxNodes(size_t count);

    bool allows(std::string_view name, std::string_view library) const;
    bool hasRoot() const { return hasRoot_; }
    const std::string& rootName() const { return rootName_; }
    const std::string& rootLibrary() const { return rootLibrary_; }
    bool cyclesAllowed() const { return cycles_; }
    size_t valueLimit() const { return maxValues_; }
    size_t nodeLimit() const { return maxNodes_; }

private:
    // Orders (name, library) pairs of strings and of views alike, so lookups build no strings.
    struct PairLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view an(a.first), bn(b.first);
            if (an != bn) return an < bn;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::set<std::pair<std::string, std::string>, PairLess> classes_;
    bool hasRoot_ = false;
    std::string rootName_;
    std::string rootLibrary_;
    bool cycles_ = false;
    size_t maxValues_ = size_t{1} << 22;
    size_t maxNodes_ = size_t{1} << 20;
};

}  // namespace toolkit
