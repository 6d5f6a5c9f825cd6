#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "toolkit/neuro/NotImplementedError.hpp"
#include "toolkit/neuro/_IA_AdminRandomize.hpp"
#include "toolkit/neuro/_IA_AuxStart.hpp"
#include "toolkit/neuro/_IA_DNA.hpp"
#include "toolkit/neuro/_IA_Utility.hpp"

namespace neurotest {
namespace {

using toolkit::_eFuncaoAtivacao;
using toolkit::_IA_AdminRandomize;
using toolkit::_IA_AuxStart;
using toolkit::_IA_DNA;
using toolkit::_IA_HiddenLayer;

class Network : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override { engine::Log::setStderr(true); }

    // 3 inputs, 2 declared outputs: 4 _ReLU nodes, then 2 _OutPut nodes.
    std::shared_ptr<_IA_DNA> small() {
        return admin.create(3, 2, 0, {_IA_HiddenLayer::_Create(4, _eFuncaoAtivacao::_ReLU),
                                      _IA_HiddenLayer::_Create(2, _eFuncaoAtivacao::_OutPut)});
    }

    // One node of one weight, so that the input is the sum.
    static std::shared_ptr<_IA_DNA> single(_eFuncaoAtivacao f, float weight = 1) {
        auto dna = _IA_DNA::_Create(1, 1, 0, {_IA_HiddenLayer::_Create(1, f)});
        dna->_HiddenLayers[0]->_Nodes[0]->_Values[0]->_Value = weight;
        return dna;
    }

    // A network whose every weight is `w`.
    static std::shared_ptr<_IA_DNA> uniform(float w, int nodes, int inputs) {
        auto dna = _IA_DNA::_Create(inputs, 1, 0, {_IA_HiddenLayer::_Create(nodes, _eFuncaoAtivacao::_ReLU)});
        for (auto* g : _IA_AuxStart::_GetAllGenesValues(*dna)) g->_Value = w;
        return dna;
    }

    struct Admin {
        _IA_AdminRandomize ia;
        std::shared_ptr<_IA_DNA> create(int in, int out, float fit, _IA_DNA::Layers layers) {
            return ia._CreateDNA(in, out, fit, std::move(layers));
        }
    } admin;
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(Network, CreationShapesTheLayersAndDrawsWholeWeightsBelowTheMaximum) {
    auto dna = small();
    EXPECT_EQ(dna->_Inputs, std::vector<float>(3, 0.0f));
    EXPECT_EQ(dna->_Outputs, std::vector<bool>(2, false));
    EXPECT_EQ(dna->_Fitness, 0.0f);
    ASSERT_EQ(dna->_HiddenLayers.size(), 2u);
    const int entrances[] = {3, 4};
    const int counts[] = {4, 2};
    for (size_t i = 0; i < 2; ++i) {
        const auto& layer = *dna->_HiddenLayers[i];
        EXPECT_EQ(layer._NumberOfNodes, counts[i]);
        ASSERT_EQ(layer._Nodes.size(), static_cast<size_t>(counts[i]));
        for (const auto& node : layer._Nodes) {
            ASSERT_TRUE(node);
            EXPECT_EQ(node->_NumberOfLineEntrances, entrances[i]);
            EXPECT_EQ(node->_FuncaoAtivacao, layer.funcaoAtivacao());
            EXPECT_EQ(node->_MinWeight, -1000);
            EXPECT_EQ(node->_MaxWeight, 1000);
            ASSERT_EQ(node->_Values.size(), static_cast<size_t>(entrances[i]));
            for (const auto& w : node->_Values) {
                EXPECT_EQ(w->_MyNode, node.get());
                EXPECT_EQ(w->_Value, std::trunc(w->_Value));
                EXPECT_GE(w->_Value, -1000.0f);
                EXPECT_LE(w->_Value, 999.0f);
            }
        }
    }
    // Over many draws the top of the range comes out, the excluded maximum never does.
    float top = -1000;
    for (int n = 0; n < 20; ++n) {
        auto big = admin.create(50, 0, 0, {_IA_HiddenLayer::_Create(40, _eFuncaoAtivacao::_ReLU)});
        for (auto* g : _IA_AuxStart::_GetAllGenesValues(*big)) top = std::max(top, g->_Value);
    }
    EXPECT_EQ(top, 999.0f);
    // The same network on zeros: every sum is 0 and the step of 0 is 0.
    EXPECT_EQ(dna->_OutPuts(std::vector<float>{0, 0, 0}), (std::vector<bool>{false, false}));
}

TEST_F(Network, ADnaAdoptsItsLayersSoASecondDnaOverThemRebuildsTheFirstsNodes) {
    _IA_DNA::Layers layers{_IA_HiddenLayer::_Create(2, _eFuncaoAtivacao::_Tanh)};
    auto first = _IA_DNA::_Create(3, 1, 5, layers);
    const auto* before = first->_HiddenLayers[0]->_Nodes[0].get();
    auto second = _IA_DNA::_Create(6, 1, 7, layers);
    EXPECT_EQ(first->_HiddenLayers[0], layers[0]);
    EXPECT_NE(first->_HiddenLayers[0]->_Nodes[0].get(), before);
    EXPECT_EQ(first->_HiddenLayers[0]->_Nodes[0]->_NumberOfLineEntrances, 6);
    EXPECT_EQ(first->_Inputs.size(), 3u);
    EXPECT_EQ(first->_Fitness, 5.0f);
    for (auto* g : _IA_AuxStart::_GetAllGenesValues(*second)) EXPECT_EQ(g->_Value, 0.0f);
}

struct ActivationCase {
    _eFuncaoAtivacao f;
    float sum;
    bool output;   // the value is above 0
};

TEST_F(Network, EachActivationIsTruncatedTowardZero) {
    using F = _eFuncaoAtivacao;
    const ActivationCase cases[] = {
        {F::_ReLU, 0.999f, false},    {F::_ReLU, 2.5f, true},       {F::_ReLU, -5.0f, false},
        {F::_Tanh, -20.0f, false},    {F::_Tanh, -9.0f, false},     {F::_Tanh, 9.0f, false},
        {F::_Tanh, 9.02f, true},      {F::_Sigmoid, 0.0f, false},   {F::_Sigmoid, 17.2f, false},
        {F::_Sigmoid, 17.4f, true},   {F::_Sigmoid, 500.0f, true},  {F::_OutPut, 0.0f, false},
        {F::_OutPut, 0.001f, true},   {F::_OutPut, -3.0f, false},
    };
    for (const auto& c : cases) {
        auto dna = single(c.f);
        EXPECT_EQ(dna->_OutPuts(std::vector<float>{c.sum}), std::vector<bool>{c.output})
            << "activation " << static_cast<int>(c.f) << " of " << c.sum;
    }
    // The node values themselves, as the next layer receives them.
    const auto reluDna = single(F::_ReLU);
    const auto& relu = *reluDna->_HiddenLayers[0]->_Nodes[0];
    EXPECT_EQ(relu._GetWeigedActivatedValues(std::vector<float>{2.5f}), 2.0f);
    EXPECT_EQ(relu._GetWeigedActivatedValues(std::vector<float>{0.999f}), 0.0f);
    const auto tanhDna = single(F::_Tanh);
    const auto& tanh = *tanhDna->_HiddenLayers[0]->_Nodes[0];
    EXPECT_EQ(tanh._GetWeigedActivatedValues(std::vector<float>{-20.0f}), -1.0f);
    EXPECT_EQ(tanh._GetWeigedActivatedValues(std::vector<float>{-9.0f}), 0.0f);
}

TEST_F(Network, TanhAndSigmoidRoundFromDoublePrecisionOverTheirWholeRange) {
    for (float s = -40.0f; s <= 40.0f; s += 0.125f) {
        EXPECT_EQ(toolkit::_IA_Utility::_Tanh(s), static_cast<float>(std::tanh(static_cast<double>(s)))) << s;
        EXPECT_EQ(toolkit::_IA_Utility::_Sigmoid(s), static_cast<float>(1.0 / (std::exp(static_cast<double>(-s)) + 1.0)))
            << s;
    }
}

TEST_F(Network, SumsAreSinglePrecisionInEntranceOrderWithRoundedProducts) {
    const float eps = std::ldexp(1.0f, -23);
    struct Case {
        std::vector<float> weights, inputs;
        bool output;
    } cases[] = {
        // 2^24 + 1 is lost in single precision before -2^24 comes in; a wider sum would give 1.
        {{1, 1, -1}, {16777216.0f, 1, 16777216.0f}, false},
        // (1 + 2^-23)^2 rounds to 1 + 2^-22 before it is added; a fused multiply-add keeps 2^-46.
        {{-1, 1 + eps}, {1 + 2 * eps, 1 + eps}, false},
    };
    // One node alone, and five side by side (weighed four at a time, then one).
    for (int nodes : {1, 5}) {
        for (const auto& c : cases) {
            auto dna = _IA_DNA::_Create(static_cast<int>(c.inputs.size()), 1, 0,
                                        {_IA_HiddenLayer::_Create(nodes, _eFuncaoAtivacao::_OutPut)});
            auto genes = _IA_AuxStart::_GetAllGenesValues(*dna);
            for (size_t k = 0; k < genes.size(); ++k) genes[k]->_Value = c.weights[k % c.weights.size()];
            EXPECT_EQ(dna->_OutPuts(c.inputs), std::vector<bool>(static_cast<size_t>(nodes), c.output)) << nodes;
        }
    }
}

TEST_F(Network, LayersFeedEachOtherTheTruncatedValues) {
    auto dna = _IA_DNA::_Create(1, 1, 0, {_IA_HiddenLayer::_Create(1, _eFuncaoAtivacao::_ReLU),
                                          _IA_HiddenLayer::_Create(1, _eFuncaoAtivacao::_OutPut)});
    auto genes = _IA_AuxStart::_GetAllGenesValues(*dna);
    genes[0]->_Value = 1.9f;
    genes[1]->_Value = 0.4f;  // 1.9 truncates to 1, and 1 x 0.4 > 0
    EXPECT_EQ(dna->_OutPuts(std::vector<float>{1}), std::vector<bool>{true});
    genes[0]->_Value = 0.9f;  // truncates to 0, so the sum is 0 (0.9 x 0.4 would be above 0)
    EXPECT_EQ(dna->_OutPuts(std::vector<float>{1}), std::vector<bool>{false});
}

TEST_F(Network, AnUnknownActivationFailsEveryEvaluationThroughItsNode) {
    auto dna = single(static_cast<_eFuncaoAtivacao>(7));
    EXPECT_THROW(dna->_OutPuts(std::vector<float>{1}), toolkit::NotImplementedError);
    EXPECT_THROW(dna->_OutPuts(std::vector<float>{0}), toolkit::NotImplementedError);
}

TEST_F(Network, InputsOfTheWrongLengthOrNoLayersGiveADefinedResultAndALogLine) {
    struct Case {
        std::vector<float> inputs;
        bool output;
        engine::LogLevel level;
    } cases[] = {
        {{-1, -1, 5}, false, engine::LogLevel::Error},  // the third value has no weight: left out
        {{1}, true, engine::LogLevel::Warning},         // the second weight has no value: left out
    };
    for (const auto& c : cases) {
        auto dna = uniform(1, 1, 2);
        dna->_HiddenLayers[0]->_Nodes[0]->_FuncaoAtivacao = _eFuncaoAtivacao::_OutPut;
        log.clear();
        EXPECT_EQ(dna->_OutPuts(c.inputs), std::vector<bool>{c.output});
        EXPECT_TRUE(log.contains(c.level, "layer 1 receives " + std::to_string(c.inputs.size()) +
                                              " values for nodes of 2 weights"));
    }
    log.clear();
    _IA_DNA empty;
    EXPECT_TRUE(empty._OutPuts(std::vector<float>{1, 2}).empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "without layers"));
}

// A shorter input is said once for the network, however many evaluations and nodes it meets;
// another network says it once of its own, and a fitting input says nothing.
TEST_F(Network, AWidthMismatchIsLoggedOncePerNetworkNotPerEvaluation) {
    auto shaped = [this] {
        return admin.create(5, 3, 0, {_IA_HiddenLayer::_Create(8, _eFuncaoAtivacao::_Tanh),
                                      _IA_HiddenLayer::_Create(8, _eFuncaoAtivacao::_ReLU),
                                      _IA_HiddenLayer::_Create(3, _eFuncaoAtivacao::_OutPut)});
    };
    auto count = [this] {
        size_t n = 0;
        for (const auto& l : log.lines()) n += l.text.find("values for nodes of") != std::string::npos;
        return n;
    };
    auto one = shaped(), two = shaped();
    log.clear();
    for (int i = 0; i < 10; ++i) one->_OutPuts(std::vector<float>{1, 2, 3});
    EXPECT_EQ(count(), 1u);
    for (int i = 0; i < 10; ++i) two->_OutPuts(std::vector<float>{1, 2, 3});
    EXPECT_EQ(count(), 2u);
    for (int i = 0; i < 10; ++i) shaped()->_OutPuts(std::vector<float>{1, 2, 3, 4, 5});
    EXPECT_EQ(count(), 2u);
}

TEST_F(Network, MutationAtNoRateCopiesTheFathersWeights) {
    auto father = small();
    auto son = small();
    son->_Fitness = 42;
    ASSERT_TRUE(admin.ia._MutateDNA(*son, *father, 0.0f));
    auto f = _IA_AuxStart::_GetAllGenesValues(*father);
    auto s = _IA_AuxStart::_GetAllGenesValues(*son);
    ASSERT_EQ(f.size(), s.size());
    for (size_t k = 0; k < f.size(); ++k) EXPECT_EQ(s[k]->_Value, f[k]->_Value);
    EXPECT_EQ(son->_Fitness, 42.0f);
}

TEST_F(Network, MutationAtFullRateMovesAWeightByUpToTheMaximumWithinTheSonsBounds) {
    auto father = uniform(900, 20, 50);
    auto son = uniform(0, 20, 50);
    ASSERT_TRUE(admin.ia._MutateDNA(*son, *father, 1.0f));
    float lo = 1000, hi = -1000;
    bool fractional = false;
    for (auto* g : _IA_AuxStart::_GetAllGenesValues(*son)) {
        lo = std::min(lo, g->_Value);
        hi = std::max(hi, g->_Value);
        fractional |= g->_Value != std::trunc(g->_Value);
    }
    EXPECT_GE(lo, -100.0f);
    EXPECT_LT(lo, 0.0f);
    EXPECT_EQ(hi, 1000.0f);  // about 45 % of the draws land above and are held at the maximum
    EXPECT_TRUE(fractional);

    // The son's own bounds limit the result; the father's maximum sets the step.
    for (auto& node : son->_HiddenLayers[0]->_Nodes) node->_MaxWeight = 500;
    ASSERT_TRUE(admin.ia._MutateDNA(*son, *father, 1.0f));
    hi = -1000;
    for (auto* g : _IA_AuxStart::_GetAllGenesValues(*son)) hi = std::max(hi, g->_Value);
    EXPECT_EQ(hi, 500.0f);
    EXPECT_EQ(son->_HiddenLayers[0]->_Nodes[0]->_MaxWeight, 500);
}

TEST_F(Network, ASonSmallerThanItsFatherIsLeftUnmutated) {
    auto father = uniform(900, 4, 3);
    struct Case {
        int nodes, inputs;
    } cases[] = {{3, 3}, {4, 2}};
    for (const auto& c : cases) {
        log.clear();
        auto son = uniform(7, c.nodes, c.inputs);
        EXPECT_FALSE(admin.ia._MutateDNA(*son, *father, 0.0f));
        for (auto* g : _IA_AuxStart::_GetAllGenesValues(*son)) EXPECT_EQ(g->_Value, 7.0f);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "does not have the father's shape"));
    }
    _IA_DNA noLayers;
    EXPECT_FALSE(admin.ia._MutateDNA(noLayers, *father, 0.5f));
    // A bigger son takes the father's part and keeps the rest.
    auto bigger = uniform(7, 5, 4);
    EXPECT_TRUE(admin.ia._MutateDNA(*bigger, *father, 0.0f));
    EXPECT_EQ(bigger->_HiddenLayers[0]->_Nodes[0]->_Values[0]->_Value, 900.0f);
    EXPECT_EQ(bigger->_HiddenLayers[0]->_Nodes[0]->_Values[3]->_Value, 7.0f);
    EXPECT_EQ(bigger->_HiddenLayers[0]->_Nodes[4]->_Values[0]->_Value, 7.0f);
}

}  // namespace
}  // namespace neurotest
