#include "toolkit/neuro/_IA_AuxStart.hpp"

namespace toolkit {

std::vector<_IA_NodeCores::_NodeValueObj*> _IA_AuxStart::_GetAllGenesValues(const _IA_DNA& DNA) {
    std::vector<_IA_NodeCores::_NodeValueObj*> genes;
    for (const auto& layer : DNA._HiddenLayers) {
        if (!layer) continue;
        for (const auto& node : layer->_Nodes) {
            if (!node) continue;
            for (const auto& w : node->_Values)
                if (w) genes.push_back(w.get());
        }
    }
    return genes;
}

}  // namespace toolkit
