#pragma once
// One layer of a network: its nodes, all built with the layer's activation. Layers are shared
// objects: a DNA adopts the layers it is created over, so the caller and every DNA made from the
// same layers see the same nodes.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "toolkit/neuro/_IA_NodeCores.hpp"
#include "toolkit/neuro/_eFuncaoAtivacao.hpp"

namespace toolkit {

class _IA_HiddenLayer {
public:
    int32_t _NumberOfNodes = 0;
    // Empty entries until _SetNodes fills them.
    std::vector<std::unique_ptr<_IA_NodeCores>> _Nodes;

    explicit _IA_HiddenLayer(_eFuncaoAtivacao funcaoAtivacao = _eFuncaoAtivacao::_ReLU) : FuncaoAtivacao(funcaoAtivacao) {}
    _IA_HiddenLayer(const _IA_HiddenLayer&) = delete;
    _IA_HiddenLayer& operator=(const _IA_HiddenLayer&) = delete;

    // A layer of numerOfNodes empty entries (a negative count gives none, logged).
    static std::shared_ptr<_IA_HiddenLayer> _Create(int numerOfNodes, _eFuncaoAtivacao funcaoAtivacao);

    // Replaces every entry of _Nodes by a new node of that entrance count, the layer's
    // activation and the weight bounds -1000 and 1000.
    void _SetNodes(int NumberOfLineEntrance);

    // Each node's value for the values, in node order; an empty entry gives 0 (logged).
    std::vector<float> _GetLayersValues(std::span<const float> values) const;

    _eFuncaoAtivacao funcaoAtivacao() const { return FuncaoAtivacao; }

private:
    _eFuncaoAtivacao FuncaoAtivacao;
};

}  // namespace toolkit
