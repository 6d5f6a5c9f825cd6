// The DNA streams the platform wrote: decoded content with its back references, byte-identical
// output, and the strict reading of anything else.
#include <gtest/gtest.h>

#include <string>

#include "tests/toolkit/neuro/DnaText.hpp"
#include "toolkit/neuro/_IA_DNA.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace neurotest {
namespace {

using toolkit::_IA_DNA;
using toolkit::NrbfReader;
using toolkit::NrbfResult;
using toolkit::NrbfWriter;

NrbfResult<_IA_DNA> decode(const std::vector<uint8_t>& bytes) {
    auto graph = NrbfReader::read(bytes, _IA_DNA::nrbfSchema());
    if (!graph) return NrbfResult<_IA_DNA>::failure(graph.error());
    return _IA_DNA::fromGraph(graph.value());
}

class DnaFixture : public ::testing::TestWithParam<const char*> {
protected:
    std::string name(const char* ext) const { return std::string(GetParam()) + ext; }
    DnaText text() const { return parseDnaText(testsupport::readFile(fixturePath(name(".txt")))); }
};

TEST_P(DnaFixture, DecodesToItsTextWithEveryWeightPointingAtItsNode) {
    const DnaText want = text();
    ASSERT_TRUE(want.backrefs);
    const auto dna = decode(fixtureBytes(name(".dat")));
    ASSERT_TRUE(dna.ok()) << dna.error();
    const _IA_DNA& d = dna.value();
    EXPECT_EQ(d._Fitness, want.fitness);
    EXPECT_EQ(d._Inputs, std::vector<float>(static_cast<size_t>(want.inputs), 0.0f));
    EXPECT_EQ(d._Outputs, std::vector<bool>(static_cast<size_t>(want.outputs), false));
    ASSERT_EQ(d._HiddenLayers.size(), want.layers.size());
    for (size_t i = 0; i < want.layers.size(); ++i) {
        const auto& layer = *d._HiddenLayers[i];
        EXPECT_EQ(layer._NumberOfNodes, want.layers[i].nodes);
        EXPECT_EQ(layer.funcaoAtivacao(), want.layers[i].activation);
        ASSERT_EQ(layer._Nodes.size(), want.layers[i].nodeList.size());
        for (size_t j = 0; j < layer._Nodes.size(); ++j) {
            const auto& node = *layer._Nodes[j];
            const NodeText& n = want.layers[i].nodeList[j];
            EXPECT_EQ(node._NumberOfLineEntrances, n.entrances);
            EXPECT_EQ(node._FuncaoAtivacao, n.activation);
            EXPECT_EQ(node._MinWeight, n.min);
            EXPECT_EQ(node._MaxWeight, n.max);
            ASSERT_EQ(node._Values.size(), n.weights.size());
            for (size_t k = 0; k < n.weights.size(); ++k) {
                EXPECT_EQ(node._Values[k]->_Value, n.weights[k]) << i << "." << j << "." << k;
                EXPECT_EQ(node._Values[k]->_MyNode, &node);
            }
        }
    }
}

TEST_P(DnaFixture, ADnaWithItsValuesIsWrittenByteForByte) {
    const auto dna = buildDna(text());
    const auto bytes = NrbfWriter::write(dna->toGraph());
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_EQ(bytes.value(), fixtureBytes(name(".dat")));
}

TEST_P(DnaFixture, ReadAndWrittenAgainGivesTheSameBytes) {
    const auto original = fixtureBytes(name(".dat"));
    const auto dna = decode(original);
    ASSERT_TRUE(dna.ok()) << dna.error();
    const auto again = NrbfWriter::write(dna.value().toGraph());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.value(), original);
}

// Whatever size of network the module breeds reads back: 300 inputs into 1000 nodes is over
// 300 000 weight objects (7 MB), more than a fixed cap on objects let through.
TEST(DnaFile, ABigNetworkReadsBackWhole) {
    auto big = _IA_DNA::_Create(300, 4, 77.5f,
                                {toolkit::_IA_HiddenLayer::_Create(1000, toolkit::_eFuncaoAtivacao::_ReLU),
                                 toolkit::_IA_HiddenLayer::_Create(4, toolkit::_eFuncaoAtivacao::_OutPut)});
    float v = 0;
    for (auto& layer : big->_HiddenLayers)
        for (auto& node : layer->_Nodes)
            for (auto& w : node->_Values) w->_Value = v = v > 998 ? -999 : v + 1.5f;
    const auto bytes = NrbfWriter::write(big->toGraph());
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_GT(bytes.value().size(), 7'000'000u);

    const auto back = decode(bytes.value());
    ASSERT_TRUE(back.ok()) << back.error();
    const auto& layers = back.value()._HiddenLayers;
    ASSERT_EQ(layers.size(), 2u);
    ASSERT_EQ(layers[0]->_Nodes.size(), 1000u);
    EXPECT_EQ(back.value()._Fitness, 77.5f);
    size_t weights = 0, wrong = 0;
    for (size_t i = 0; i < layers.size(); ++i)
        for (size_t j = 0; j < layers[i]->_Nodes.size(); ++j) {
            const auto& want = *big->_HiddenLayers[i]->_Nodes[j];
            const auto& got = *layers[i]->_Nodes[j];
            ASSERT_EQ(got._Values.size(), want._Values.size());
            for (size_t k = 0; k < got._Values.size(); ++k, ++weights)
                wrong += got._Values[k]->_Value != want._Values[k]->_Value || got._Values[k]->_MyNode != &got;
        }
    EXPECT_EQ(weights, 304'000u);
    EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(Streams, DnaFixture, ::testing::Values("small", "single-layer", "all-activations"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace neurotest
