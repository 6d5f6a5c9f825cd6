#include "toolkit/neuro/_IA_DNA.hpp"

#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/log.hpp"
#include "toolkit/nrbf/NrbfAccess.hpp"
#include "toolkit/nrbf/NrbfTypeNames.hpp"

namespace toolkit {

std::shared_ptr<_IA_DNA> _IA_DNA::_Create(int NumberOfInputs, int NumberOfOutputs, float startFitness,
                                          Layers neuroniosHidden) {
    auto dna = std::make_shared<_IA_DNA>();
    if (NumberOfInputs < 0 || NumberOfOutputs < 0) {
        engine::Log::error("_IA_DNA: negative input or output count (" + std::to_string(NumberOfInputs) + ", " +
                           std::to_string(NumberOfOutputs) + "); taken as 0");
    }
    dna->_Inputs.assign(static_cast<size_t>(std::max(NumberOfInputs, 0)), 0.0f);
    dna->_Outputs.assign(static_cast<size_t>(std::max(NumberOfOutputs, 0)), false);
    dna->_HiddenLayers = std::move(neuroniosHidden);
    dna->InstanceNewRandomValues(dna->_HiddenLayers);
    dna->_Fitness = startFitness;
    return dna;
}

void _IA_DNA::InstanceNewRandomValues(Layers& hiddenLayers) {
    size_t entrances = _Inputs.size();
    for (auto& layer : hiddenLayers) {
        if (!layer) {
            engine::Log::error("_IA_DNA: an empty layer entry; it gets no nodes");
            entrances = 0;
            continue;
        }
        layer->_SetNodes(static_cast<int>(entrances));
        entrances = layer->_Nodes.size();
    }
}

std::vector<float> _IA_DNA::GetOutPutValues(std::span<const float> inputValues, int i) const {
    const int last = static_cast<int>(_HiddenLayers.size());
    if (i == -9 || i > last) i = last;
    // Layer n takes what layer n - 1 gave; walked upward instead of by recursion.
    std::vector<float> values;
    for (int n = 1; n <= i; ++n) {
        const std::span<const float> received = n == 1 ? inputValues : std::span<const float>(values);
        const auto& layer = _HiddenLayers[static_cast<size_t>(n - 1)];
        if (!layer) {
            engine::Log::error("_IA_DNA: layer " + std::to_string(n) + " is empty; it gives no values");
            values.clear();
            continue;
        }
        reportWidth(n, *layer, received.size());
        values = layer->_GetLayersValues(received);
    }
    if (i < 1) values.assign(inputValues.begin(), inputValues.end());
    return values;
}

void _IA_DNA::reportWidth(int layerNumber, const _IA_HiddenLayer& layer, size_t received) const {
    if (saidFewer_ && saidMore_) return;
    for (const auto& node : layer._Nodes) {
        if (!node || node->_Values.size() == received) continue;
        const size_t weights = node->_Values.size();
        bool& said = received < weights ? saidFewer_ : saidMore_;
        if (said) return;
        said = true;
        const std::string what = "_IA_DNA: layer " + std::to_string(layerNumber) + " receives " +
                                 std::to_string(received) + " values for nodes of " + std::to_string(weights) +
                                 " weights; ";
        if (received < weights)
            engine::Log::warning(what + "the weights beyond them are left out (said once for this network)");
        else
            engine::Log::error(what + "the values beyond them are not weighed (said once for this network)");
        return;
    }
}

std::vector<bool> _IA_DNA::_OutPuts(std::span<const float> inputValues) const {
    if (_HiddenLayers.empty()) {
        engine::Log::error("_IA_DNA: a DNA without layers has no outputs");
        return {};
    }
    const std::vector<float> values = GetOutPutValues(inputValues);
    std::vector<bool> out(values.size());
    for (size_t k = 0; k < values.size(); ++k) out[k] = values[k] > 0.0f;
    return out;
}

std::shared_ptr<_IA_DNA> _IA_DNA::clone() const {
    auto copy = fromGraph(toGraph());
    if (!copy) {
        engine::Log::error("_IA_DNA: the DNA could not be copied: " + copy.error());
        return nullptr;
    }
    return std::make_shared<_IA_DNA>(std::move(copy).value());
}

// ---- The DNA file's graph ----

namespace {

constexpr const char* kDna = "_IA_DNA";
constexpr const char* kLayer = "_IA_HiddenLayer";
constexpr const char* kNode = "_IA_NodeCores";
constexpr const char* kActivation = "_eFuncaoAtivacao";
constexpr const char* kEnumValue = "value__";

const std::string& weightClass() {
    static const std::string n = NrbfTypeNames::nested(kNode, "_NodeValueObj");
    return n;
}

std::string library() { return std::string(NrbfTypeNames::kGameLibrary); }

NrbfMemberType gameClass(const std::string& name) { return NrbfMemberType::classOf(name, library()); }

NrbfClassLayout dnaLayout() {
    return {kDna,
            library(),
            {{"_Inputs", NrbfMemberType::primitiveArray(NrbfPrimitive::Single)},
             {"_Outputs", NrbfMemberType::primitiveArray(NrbfPrimitive::Boolean)},
             {"_HiddenLayers", gameClass(NrbfTypeNames::arrayOf(kLayer))},
             {"_Fitness", NrbfMemberType::ofPrimitive(NrbfPrimitive::Single)}}};
}

NrbfClassLayout layerLayout() {
    return {kLayer,
            library(),
            {{"_NumberOfNodes", NrbfMemberType::ofPrimitive(NrbfPrimitive::Int32)},
             {"_Nodes", gameClass(NrbfTypeNames::arrayOf(kNode))},
             {"FuncaoAtivacao", gameClass(kActivation)}}};
}

NrbfClassLayout nodeLayout() {
    return {kNode,
            library(),
            {{"_NumberOfLineEntrances", NrbfMemberType::ofPrimitive(NrbfPrimitive::Int32)},
             {"_Values", gameClass(NrbfTypeNames::arrayOf(weightClass()))},
             {"_FuncaoAtivacao", gameClass(kActivation)},
             {"_MinWeight", NrbfMemberType::ofPrimitive(NrbfPrimitive::Int32)},
             {"_MaxWeight", NrbfMemberType::ofPrimitive(NrbfPrimitive::Int32)}}};
}

NrbfClassLayout weightLayout() {
    return {weightClass(),
            library(),
            {{"_Value", NrbfMemberType::ofPrimitive(NrbfPrimitive::Single)}, {"_MyNode", gameClass(kNode)}}};
}

NrbfClassLayout activationLayout() {
    return {kActivation, library(), {{kEnumValue, NrbfMemberType::ofPrimitive(NrbfPrimitive::Int32)}}};
}

// Builds the graph in the order the formatter meets the objects; the writer numbers them.
class GraphBuilder {
public:
    NrbfGraph build(const _IA_DNA& dna) {
        dnaClass_ = g_.addClass(dnaLayout());
        layerClass_ = g_.addClass(layerLayout());
        nodeClass_ = g_.addClass(nodeLayout());
        weightClass_ = g_.addClass(weightLayout());
        activationClass_ = g_.addClass(activationLayout());

        std::vector<NrbfValue> inputs;
        inputs.reserve(dna._Inputs.size());
        for (float v : dna._Inputs) inputs.push_back(NrbfValue::float32(v));
        std::vector<NrbfValue> outputs;
        outputs.reserve(dna._Outputs.size());
        for (bool v : dna._Outputs) outputs.push_back(NrbfValue::boolean(v));
        std::vector<NrbfValue> layers;
        layers.reserve(dna._HiddenLayers.size());
        for (const auto& layer : dna._HiddenLayers) layers.push_back(layerValue(layer.get()));

        const NrbfNodeId root = g_.addObject(
            dnaClass_, {NrbfValue::node(g_.addArray(NrbfMemberType::ofPrimitive(NrbfPrimitive::Single), std::move(inputs))),
                        NrbfValue::node(g_.addArray(NrbfMemberType::ofPrimitive(NrbfPrimitive::Boolean), std::move(outputs))),
                        NrbfValue::node(g_.addArray(gameClass(kLayer), std::move(layers))),
                        NrbfValue::float32(dna._Fitness)});
        g_.setRoot(root);
        return std::move(g_);
    }

private:
    NrbfValue activation(_eFuncaoAtivacao f) {
        return NrbfValue::node(g_.addObject(activationClass_, {NrbfValue::int32(static_cast<int32_t>(f))}, true));
    }

    // A layer shared by several entries is written once.
    NrbfValue layerValue(const _IA_HiddenLayer* layer) {
        if (!layer) return NrbfValue::null();
        if (auto it = layers_.find(layer); it != layers_.end()) return NrbfValue::node(it->second);
        std::vector<NrbfValue> nodes;
        nodes.reserve(layer->_Nodes.size());
        for (const auto& node : layer->_Nodes) nodes.push_back(nodeValue(node.get()));
        const NrbfNodeId array = g_.addArray(gameClass(kNode), std::move(nodes));
        const NrbfNodeId id = g_.addObject(layerClass_, {NrbfValue::int32(layer->_NumberOfNodes), NrbfValue::node(array),
                                                         activation(layer->funcaoAtivacao())});
        layers_.emplace(layer, id);
        return NrbfValue::node(id);
    }

    NrbfValue nodeValue(const _IA_NodeCores* node) {
        if (!node) return NrbfValue::null();
        // The node first, so that its weights can point back at it.
        const NrbfNodeId id = g_.addObject(nodeClass_, {});
        std::vector<NrbfValue> weights;
        weights.reserve(node->_Values.size());
        for (const auto& w : node->_Values) {
            if (!w) {
                weights.push_back(NrbfValue::null());
                continue;
            }
            NrbfValue back = NrbfValue::null();
            if (w->_MyNode == node) {
                back = NrbfValue::node(id);
            } else if (w->_MyNode) {
                engine::Log::warning("_IA_DNA: a weight names another node than its own; stored without it");
            }
            weights.push_back(NrbfValue::node(g_.addObject(weightClass_, {NrbfValue::float32(w->_Value), back})));
        }
        const NrbfNodeId array = g_.addArray(gameClass(weightClass()), std::move(weights));
        g_.node(id).values = {NrbfValue::int32(node->_NumberOfLineEntrances), NrbfValue::node(array),
                              activation(node->_FuncaoAtivacao), NrbfValue::int32(node->_MinWeight),
                              NrbfValue::int32(node->_MaxWeight)};
        return NrbfValue::node(id);
    }

    NrbfGraph g_;
    uint32_t dnaClass_ = 0, layerClass_ = 0, nodeClass_ = 0, weightClass_ = 0, activationClass_ = 0;
    std::unordered_map<const _IA_HiddenLayer*, NrbfNodeId> layers_;
};

// Reads the graph back into objects; a node, weight or their arrays met twice is refused, since
// each has one owner.
class GraphReader {
public:
    explicit GraphReader(const NrbfGraph& g) : a_(g), seen_(g.nodeCount(), false) {}

    NrbfResult<_IA_DNA> read() {
        _IA_DNA dna;
        const NrbfNodeId root = a_.root(kDna);
        for (const NrbfValue& v : a_.elements(a_.array(root, "_Inputs")))
            dna._Inputs.push_back(a_.asPrimitive(v, NrbfPrimitive::Single, "an input").asFloat32());
        for (const NrbfValue& v : a_.elements(a_.array(root, "_Outputs")))
            dna._Outputs.push_back(a_.asPrimitive(v, NrbfPrimitive::Boolean, "an output").asBoolean());
        for (const NrbfValue& v : a_.elements(a_.array(root, "_HiddenLayers"))) {
            if (!a_.ok()) break;
            dna._HiddenLayers.push_back(layer(a_.asObject(v, kLayer, "a layer")));
        }
        dna._Fitness = a_.float32(root, "_Fitness");
        if (!a_.ok()) return NrbfResult<_IA_DNA>::failure("not a DNA record: " + a_.error());
        return NrbfResult<_IA_DNA>::success(std::move(dna));
    }

private:
    bool once(NrbfNodeId id, const char* what) {
        if (!a_.ok()) return false;
        if (id >= seen_.size()) {
            a_.fail(std::string(what) + " is missing");
            return false;
        }
        if (seen_[id]) {
            a_.fail(std::string(what) + " belongs to more than one owner");
            return false;
        }
        seen_[id] = true;
        return true;
    }

    _eFuncaoAtivacao activation(NrbfNodeId owner, const char* member) {
        const NrbfNodeId e = a_.object(owner, member, kActivation);
        return static_cast<_eFuncaoAtivacao>(a_.int32(e, kEnumValue));
    }

    std::shared_ptr<_IA_HiddenLayer> layer(NrbfNodeId id) {
        if (!a_.ok()) return nullptr;
        if (auto it = layers_.find(id); it != layers_.end()) return it->second;
        auto layer = std::make_shared<_IA_HiddenLayer>(activation(id, "FuncaoAtivacao"));
        layer->_NumberOfNodes = a_.int32(id, "_NumberOfNodes");
        const NrbfNodeId nodes = a_.array(id, "_Nodes");
        if (!once(nodes, "a node array")) return nullptr;
        for (const NrbfValue& v : a_.elements(nodes)) {
            const NrbfNodeId n = a_.asObject(v, kNode, "a node");
            if (!once(n, "a node")) return nullptr;
            layer->_Nodes.push_back(node(n));
        }
        layers_.emplace(id, layer);
        return layer;
    }

    std::unique_ptr<_IA_NodeCores> node(NrbfNodeId id) {
        auto node = std::make_unique<_IA_NodeCores>();
        node->_NumberOfLineEntrances = a_.int32(id, "_NumberOfLineEntrances");
        node->_FuncaoAtivacao = activation(id, "_FuncaoAtivacao");
        node->_MinWeight = a_.int32(id, "_MinWeight");
        node->_MaxWeight = a_.int32(id, "_MaxWeight");
        const NrbfNodeId weights = a_.array(id, "_Values");
        if (!once(weights, "a weight array")) return node;
        const auto elements = a_.elements(weights);
        node->_Values.reserve(elements.size());
        for (const NrbfValue& v : elements) {
            const NrbfNodeId w = a_.asObject(v, weightClass(), "a weight");
            if (!once(w, "a weight")) break;
            auto weight = std::make_unique<_IA_NodeCores::_NodeValueObj>();
            weight->_Value = a_.float32(w, "_Value");
            // The only cycle a DNA may hold: a weight back to the node that holds it.
            const auto back = a_.optionalObject(w, "_MyNode", kNode);
            if (back && *back != id) a_.fail("a weight names another node than the one that holds it");
            weight->_MyNode = back ? node.get() : nullptr;
            node->_Values.push_back(std::move(weight));
        }
        return node;
    }

    NrbfAccess a_;
    std::vector<bool> seen_;  // by node id
    std::unordered_map<NrbfNodeId, std::shared_ptr<_IA_HiddenLayer>> layers_;
};

}  // namespace

NrbfGraph _IA_DNA::toGraph() const { return GraphBuilder().build(*this); }

NrbfResult<_IA_DNA> _IA_DNA::fromGraph(const NrbfGraph& graph) { return GraphReader(graph).read(); }

const NrbfSchema& _IA_DNA::nrbfSchema() {
    static const NrbfSchema schema = [] {
        NrbfSchema s;
        const std::string lib = library();
        s.rootClass(kDna, lib)
            .allowClass(kLayer, lib)
            .allowClass(kNode, lib)
            .allowClass(weightClass(), lib)
            .allowClass(kActivation, lib)
            .allowCycles(true)
            // No fixed caps: the reader bounds objects and values by the stream's size (at most
            // 128 values a byte), so a network of any size the writer stores reads back.
            .maxNodes(std::numeric_limits<size_t>::max())
            .maxValues(std::numeric_limits<size_t>::max());
        return s;
    }();
    return schema;
}

}  // namespace toolkit
