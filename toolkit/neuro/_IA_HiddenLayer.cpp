#include "toolkit/neuro/_IA_HiddenLayer.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace toolkit {

std::shared_ptr<_IA_HiddenLayer> _IA_HiddenLayer::_Create(int numerOfNodes, _eFuncaoAtivacao funcaoAtivacao) {
    auto layer = std::make_shared<_IA_HiddenLayer>(funcaoAtivacao);
    layer->_NumberOfNodes = numerOfNodes;
    if (numerOfNodes < 0) {
        engine::Log::error("_IA_HiddenLayer: negative node count " + std::to_string(numerOfNodes) +
                           "; the layer gets no nodes");
        return layer;
    }
    layer->_Nodes.resize(static_cast<size_t>(numerOfNodes));
    return layer;
}

void _IA_HiddenLayer::_SetNodes(int NumberOfLineEntrance) {
    for (auto& node : _Nodes) node = _IA_NodeCores::_Create(NumberOfLineEntrance, FuncaoAtivacao, -1000, 1000);
}

std::vector<float> _IA_HiddenLayer::_GetLayersValues(std::span<const float> values) const {
    std::vector<float> out(_Nodes.size());
    const size_t n = values.size();
    const auto fits = [&](size_t j) { return _Nodes[j] && _Nodes[j]->_Values.size() == n; };
    size_t j = 0;
    // Four nodes side by side: each sum still adds its rounded products in entrance order, but
    // the four chains of additions overlap instead of waiting on each other.
    for (; j + 4 <= _Nodes.size() && fits(j) && fits(j + 1) && fits(j + 2) && fits(j + 3); j += 4) {
        const auto& a = _Nodes[j]->_Values;
        const auto& b = _Nodes[j + 1]->_Values;
        const auto& c = _Nodes[j + 2]->_Values;
        const auto& d = _Nodes[j + 3]->_Values;
        float sa = 0.0f, sb = 0.0f, sc = 0.0f, sd = 0.0f;
        for (size_t k = 0; k < n; ++k) {
            const float v = values[k];
            const float pa = a[k]->_Value * v, pb = b[k]->_Value * v, pc = c[k]->_Value * v, pd = d[k]->_Value * v;
            sa = sa + pa;
            sb = sb + pb;
            sc = sc + pc;
            sd = sd + pd;
        }
        out[j] = _Nodes[j]->activated(sa);
        out[j + 1] = _Nodes[j + 1]->activated(sb);
        out[j + 2] = _Nodes[j + 2]->activated(sc);
        out[j + 3] = _Nodes[j + 3]->activated(sd);
    }
    for (; j < _Nodes.size(); ++j) {
        if (!_Nodes[j]) {
            engine::Log::error("_IA_HiddenLayer: a node was never built; its value is 0");
            continue;
        }
        out[j] = _Nodes[j]->_GetWeigedActivatedValues(values);
    }
    return out;
}

}  // namespace toolkit
