#pragma once
// A network's whole genome: the input and output counts, the layers in order from the inputs (the
// last is the output layer) and a fitness. Evaluation is a feed-forward pass without bias in
// single precision; a node's value is its activation truncated toward zero.
//
// The record maps itself to one MS-NRBF graph (the DNA file): four classes, the activation as an
// enumeration object, every weight's _MyNode a reference back to its node.
#include <memory>
#include <span>
#include <vector>

#include "toolkit/neuro/_IA_HiddenLayer.hpp"
#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfResult.hpp"
#include "toolkit/nrbf/NrbfSchema.hpp"

namespace toolkit {

class _IA_DNA {
public:
    using Layers = std::vector<std::shared_ptr<_IA_HiddenLayer>>;

    std::vector<float> _Inputs;  // only its length is used
    std::vector<bool> _Outputs;  // stored, never read
    Layers _HiddenLayers;
    float _Fitness = -99999.0f;

    _IA_DNA() = default;
    _IA_DNA(_IA_DNA&&) = default;
    _IA_DNA& operator=(_IA_DNA&&) = default;
    _IA_DNA(const _IA_DNA&) = delete;
    _IA_DNA& operator=(const _IA_DNA&) = delete;

    // Adopts the layers (not copied) and builds their nodes with every weight 0.
    static std::shared_ptr<_IA_DNA> _Create(int NumberOfInputs, int NumberOfOutputs, float startFitness,
                                            Layers neuroniosHidden);

    // One bool per node of the last layer: its value is above 0. Empty (logged) for a DNA without
    // layers. A layer given fewer values than its nodes' weights leaves the rest out (a warning),
    // more values than weights are not weighed (an error); each is logged once per network, not
    // per evaluation. Throws NotImplementedError when a node's activation is unknown.
    std::vector<bool> _OutPuts(std::span<const float> inputValues) const;

    // A deep copy, through the record mapping.
    std::shared_ptr<_IA_DNA> clone() const;

    NrbfGraph toGraph() const;
    static NrbfResult<_IA_DNA> fromGraph(const NrbfGraph& graph);
    static const NrbfSchema& nrbfSchema();

private:
    void InstanceNewRandomValues(Layers& hiddenLayers);
    // The values of layer i (from 1); -9 stands for the last layer.
    std::vector<float> GetOutPutValues(std::span<const float> inputValues, int i = -9) const;
    // Logs the first layer whose nodes weigh another number of values than `received`, once per
    // kind (fewer, more) for this network.
    void reportWidth(int layerNumber, const _IA_HiddenLayer& layer, size_t received) const;

    // Evaluation state only, not part of the record.
    mutable bool saidFewer_ = false;
    mutable bool saidMore_ = false;
};

}  // namespace toolkit
