// A DNA file is outside input: anything but a well-formed DNA graph is refused with an error and
// no DNA, whatever the bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/toolkit/neuro/DnaText.hpp"
#include "toolkit/neuro/_IA_DNA.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace neurotest {
namespace {

using toolkit::_IA_DNA;
using toolkit::NrbfGraph;
using toolkit::NrbfNodeId;
using toolkit::NrbfReader;
using toolkit::NrbfValue;
using toolkit::NrbfWriter;

std::string readError(const std::vector<uint8_t>& bytes) {
    auto graph = NrbfReader::read(bytes, _IA_DNA::nrbfSchema());
    if (!graph) return graph.error();
    auto dna = _IA_DNA::fromGraph(graph.value());
    return dna ? std::string() : dna.error();
}

// The ids of the objects of a class, in graph order.
std::vector<NrbfNodeId> objectsOf(const NrbfGraph& g, const std::string& cls) {
    std::vector<NrbfNodeId> out;
    for (NrbfNodeId i = 0; i < g.nodeCount(); ++i)
        if (g.node(i).kind == toolkit::NrbfNodeKind::Object && g.classOf(g.node(i)).name == cls) out.push_back(i);
    return out;
}

TEST(DnaCorruptInput, EveryCutOfAStreamIsRefused) {
    const auto bytes = fixtureBytes("small.dat");
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(readError(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n))).empty()) << n;
}

TEST(DnaCorruptInput, ACountBeyondTheBytesLeftIsRefusedBeforeAllocating) {
    auto bytes = fixtureBytes("small.dat");
    // The _Inputs record: array of Single, id 3, length 3.
    const uint8_t inputs[] = {0x0f, 3, 0, 0, 0, 3, 0, 0, 0, 0x0b};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(inputs), std::end(inputs));
    ASSERT_NE(at, bytes.end());
    std::fill(at + 5, at + 9, 0x7f);
    EXPECT_NE(readError(bytes).find("bytes left"), std::string::npos) << readError(bytes);
}

TEST(DnaCorruptInput, AGraphOfAnotherShapeIsRefused) {
    const auto original = NrbfReader::read(fixtureBytes("small.dat"), _IA_DNA::nrbfSchema());
    ASSERT_TRUE(original.ok());
    const std::string weight = "_IA_NodeCores+_NodeValueObj";
    struct Case {
        const char* what;
        std::function<void(NrbfGraph&)> edit;
        const char* error;
    } cases[] = {
        {"a weight naming another node",
         [&](NrbfGraph& g) {
             const auto nodes = objectsOf(g, "_IA_NodeCores");
             g.node(objectsOf(g, weight)[0]).values[1] = NrbfValue::node(nodes[1]);
         },
         "another node"},
        {"a node in two layers",
         [&](NrbfGraph& g) {
             const auto layers = objectsOf(g, "_IA_HiddenLayer");
             const NrbfNodeId first = g.node(layers[0]).values[1].nodeId();
             const NrbfNodeId second = g.node(layers[1]).values[1].nodeId();
             g.node(second).values[0] = g.node(first).values[0];
         },
         "more than one owner"},
        {"a missing weight",
         [&](NrbfGraph& g) {
             const NrbfNodeId values = g.node(objectsOf(g, "_IA_NodeCores")[0]).values[1].nodeId();
             g.node(values).values[0] = NrbfValue::null();
         },
         "is null"},
        {"an activation of another class",
         [&](NrbfGraph& g) {
             g.node(objectsOf(g, "_IA_HiddenLayer")[0]).values[2] = NrbfValue::node(objectsOf(g, weight)[0]);
         },
         "expected '_eFuncaoAtivacao'"},
    };
    for (const auto& c : cases) {
        NrbfGraph g = original.value();
        c.edit(g);
        const auto bytes = NrbfWriter::write(g);
        ASSERT_TRUE(bytes.ok()) << std::string(c.what) + ": " + bytes.error();
        const std::string error = readError(bytes.value());
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DnaCorruptInput, AStreamOfAnotherRecordIsRefused) {
    const std::string record = testsupport::readFile(WS_FIXTURES "/player-record/progress.dat");
    ASSERT_FALSE(record.empty());
    EXPECT_NE(readError({record.begin(), record.end()}).find("not allowed"), std::string::npos);
}

}  // namespace
}  // namespace neurotest
