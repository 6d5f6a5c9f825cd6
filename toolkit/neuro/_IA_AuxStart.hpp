#pragma once
// Helpers over a DNA.
#include <vector>

#include "toolkit/neuro/_IA_DNA.hpp"

namespace toolkit {

class _IA_AuxStart {
public:
    // Every weight object of the DNA, layer by layer, node by node, entrance by entrance (empty
    // layer and node entries are passed over). The pointers live as long as the nodes.
    static std::vector<_IA_NodeCores::_NodeValueObj*> _GetAllGenesValues(const _IA_DNA& DNA);
};

}  // namespace toolkit
