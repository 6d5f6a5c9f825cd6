#include "toolkit/neuro/_IA_AdminRandomize.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "toolkit/neuro/_IA_AuxStart.hpp"

namespace toolkit {
namespace {

// Where the son lacks part of the father's shape; empty when it has it all.
std::string shapeFault(const _IA_DNA& son, const _IA_DNA& father) {
    if (son._HiddenLayers.size() < father._HiddenLayers.size())
        return std::to_string(son._HiddenLayers.size()) + " layers for a father of " +
               std::to_string(father._HiddenLayers.size());
    for (size_t i = 0; i < father._HiddenLayers.size(); ++i) {
        const auto& fl = father._HiddenLayers[i];
        const auto& sl = son._HiddenLayers[i];
        if (!fl) return "the father's layer " + std::to_string(i) + " is empty";
        if (!sl || sl->_Nodes.size() < fl->_Nodes.size()) return "layer " + std::to_string(i) + " is smaller";
        for (size_t j = 0; j < fl->_Nodes.size(); ++j) {
            const auto& fn = fl->_Nodes[j];
            const auto& sn = sl->_Nodes[j];
            if (!fn) return "the father's node " + std::to_string(i) + "." + std::to_string(j) + " is empty";
            if (!sn || sn->_Values.size() < fn->_Values.size())
                return "node " + std::to_string(i) + "." + std::to_string(j) + " has fewer weights";
            for (size_t k = 0; k < fn->_Values.size(); ++k)
                if (!fn->_Values[k] || !sn->_Values[k]) return "a weight of node " + std::to_string(i) + "." + std::to_string(j) + " is empty";
        }
    }
    return {};
}

}  // namespace

std::shared_ptr<_IA_DNA> _IA_AdminRandomize::_CreateDNA(int NumberOfInputs, int NumberOfOutputs, float startFitness,
                                                        _IA_DNA::Layers neuroniosHidden) {
    auto dna = _IA_DNA::_Create(NumberOfInputs, NumberOfOutputs, startFitness, std::move(neuroniosHidden));
    engine::Random& random = engine::random();
    for (_IA_NodeCores::_NodeValueObj* w : _IA_AuxStart::_GetAllGenesValues(*dna))
        w->_Value = static_cast<float>(random.range(w->_MyNode->_MinWeight, w->_MyNode->_MaxWeight));
    return dna;
}

bool _IA_AdminRandomize::_MutateDNA(_IA_DNA& DNA2Mutate, const _IA_DNA& DNAFather, float mutatePct) {
    if (std::string fault = shapeFault(DNA2Mutate, DNAFather); !fault.empty()) {
        engine::Log::error("_IA_AdminRandomize: the son does not have the father's shape (" + fault +
                           "); it is left unmutated");
        return false;
    }
    engine::Random& random = engine::random();
    for (size_t i = 0; i < DNAFather._HiddenLayers.size(); ++i) {
        const _IA_HiddenLayer& fl = *DNAFather._HiddenLayers[i];
        _IA_HiddenLayer& sl = *DNA2Mutate._HiddenLayers[i];
        for (size_t j = 0; j < fl._Nodes.size(); ++j) {
            const _IA_NodeCores& fn = *fl._Nodes[j];
            _IA_NodeCores& sn = *sl._Nodes[j];
            const float step = static_cast<float>(fn._MaxWeight) * mutatePct;
            for (size_t k = 0; k < fn._Values.size(); ++k) {
                // range(-1, 1) worked out here, where no multiply-add is fused.
                const float r = -1.0f + 2.0f * random.value();
                const float delta = r * step;
                float v = fn._Values[k]->_Value + delta;
                if (v > static_cast<float>(sn._MaxWeight)) v = static_cast<float>(sn._MaxWeight);
                if (v < static_cast<float>(sn._MinWeight)) v = static_cast<float>(sn._MinWeight);
                sn._Values[k]->_Value = v;
            }
        }
    }
    return true;
}

}  // namespace toolkit
