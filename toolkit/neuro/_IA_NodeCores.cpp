#include "toolkit/neuro/_IA_NodeCores.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "toolkit/neuro/_IA_Utility.hpp"

namespace toolkit {

std::unique_ptr<_IA_NodeCores> _IA_NodeCores::_Create(int numberOfLineEntrance, _eFuncaoAtivacao funcaoAtivacao,
                                                      int minWeight, int maxWeight) {
    auto node = std::make_unique<_IA_NodeCores>();
    node->_NumberOfLineEntrances = numberOfLineEntrance;
    node->_FuncaoAtivacao = funcaoAtivacao;
    node->_MinWeight = minWeight;
    node->_MaxWeight = maxWeight;
    node->_InstanceValues();
    return node;
}

void _IA_NodeCores::_InstanceValues() {
    _Values.clear();
    if (_NumberOfLineEntrances < 0) {
        engine::Log::error("_IA_NodeCores: negative entrance count " + std::to_string(_NumberOfLineEntrances) +
                           "; the node gets no weights");
        return;
    }
    _Values.reserve(static_cast<size_t>(_NumberOfLineEntrances));
    for (int32_t i = 0; i < _NumberOfLineEntrances; ++i) {
        auto w = std::make_unique<_NodeValueObj>();
        w->_MyNode = this;
        _Values.push_back(std::move(w));
    }
}

float _IA_NodeCores::_GetWeigedActivatedValues(std::span<const float> values) const {
    const size_t n = std::min(values.size(), _Values.size());
    float sum = 0.0f;
    for (size_t k = 0; k < n; ++k) {
        const float product = _Values[k]->_Value * values[k];
        sum = sum + product;
    }
    return activated(sum);
}

float _IA_NodeCores::activated(float sum) const { return std::trunc(_IA_Utility::_ActivationFunction(sum, _FuncaoAtivacao)); }

}  // namespace toolkit
