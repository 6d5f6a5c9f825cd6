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
    std::vector<float> out;
    out.reserve(_Nodes.size());
    for (const auto& node : _Nodes) {
        if (!node) {
            engine::Log::error("_IA_HiddenLayer: a node was never built; its value is 0");
            out.push_back(0.0f);
            continue;
        }
        out.push_back(node->_GetWeigedActivatedValues(values));
    }
    return out;
}

}  // namespace toolkit
