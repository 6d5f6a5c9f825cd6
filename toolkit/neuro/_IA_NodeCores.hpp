#pragma once
// One node of a network layer: a weight per value it receives and an activation. There is no
// bias. The node owns its weight objects; each weight points back at its node without owning it.
// A node never moves once made (weights hold its address), so it lives behind a unique_ptr.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "toolkit/neuro/_eFuncaoAtivacao.hpp"

namespace toolkit {

class _IA_NodeCores {
public:
    class _NodeValueObj {
    public:
        float _Value = 0;
        _IA_NodeCores* _MyNode = nullptr;  // the node that holds this weight; not owned
    };

    int32_t _NumberOfLineEntrances = 0;
    std::vector<std::unique_ptr<_NodeValueObj>> _Values;
    _eFuncaoAtivacao _FuncaoAtivacao = _eFuncaoAtivacao::_ReLU;
    int32_t _MinWeight = 0;
    int32_t _MaxWeight = 0;

    _IA_NodeCores() = default;
    _IA_NodeCores(const _IA_NodeCores&) = delete;
    _IA_NodeCores& operator=(const _IA_NodeCores&) = delete;

    static std::unique_ptr<_IA_NodeCores> _Create(int numberOfLineEntrance, _eFuncaoAtivacao funcaoAtivacao,
                                                  int minWeight = -1000, int maxWeight = 1000);

    // Fills _Values with _NumberOfLineEntrances weights of 0 (a negative count gives none, logged).
    void _InstanceValues();

    // Sum of weight x value in entrance order, each product rounded to single precision, then the
    // activation truncated toward zero. Values beyond the node's weights are not weighed and
    // fewer values leave the remaining weights out (a network's evaluation reports either, once
    // per network). Throws NotImplementedError for an unknown activation.
    float _GetWeigedActivatedValues(std::span<const float> values) const;

    // The node's value for a weighted sum: the activation truncated toward zero.
    float activated(float sum) const;
};

}  // namespace toolkit
