// Records and general graphs written and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/toolkit/nrbf/PlayerRecordStreams.hpp"
#include "toolkit/nrbf/NrbfAccess.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfTypeNames.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace toolkit::nrbftest {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(NrbfRoundTrip, ThousandLevelRecord) {
    const Record original = levelsRecord(1000);
    EXPECT_EQ(original._WordSearchStamp(), (NrbfDictionaryStamp{1000, 1931}));  // the platform's table after 1000 additions
    const auto bytes = encode(original);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    const auto back = decode(bytes.value());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), original);
    // What was read is written back unchanged.
    const auto again = encode(back.value());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), bytes.value());
}

TEST(NrbfRoundTrip, RecordShapes) {
    Record changed = withLevels("Zoë 🎲", "", {{7, {true, true}}});
    changed._AddTrophy(7);  // a loaded, changed map keeps its moved stamp
    Record noMap;
    noMap._Name = "sem mapa";
    const std::vector<Record> records = {
        withLevels("", std::nullopt, {}),  // a map that never held an entry
        changed,
        withLevels("x", "F", {{-5, {false, true}}, {2147483647, {true, false}}}),
        noMap,
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r._Name);
        const auto bytes = encode(r);
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        const auto back = decode(bytes.value());
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back.value(), r);
    }
}

// The neuro-evolution DNA graph: nested class names, enumerations as objects, arrays of primitives
// and of classes, and a cycle from each weight back to its node.
class DnaGraph {
public:
    static constexpr int kLayers = 2;
    static constexpr int kNodes = 3;
    static constexpr int kWeights = 2;

    static std::string lib() { return std::string(NrbfTypeNames::kGameLibrary); }
    // The class definition, the member types, the schema and the checks on reading all take the
    // name from here, so they cannot drift apart.
    static std::string weightName() { return NrbfTypeNames::nested("_IA_NodeCores", "_NodeValueObj"); }

    // Each weight points back to the node whose array holds it, so the schema has to permit
    // cycles. The element classes are listed by name; the array types that the members declare
    // need no entry of their own.
    static NrbfSchema schema() {
        NrbfSchema s;
        s.rootClass("_IA_DNA", lib()).allowCycles(true);
        for (const char* c : {"_IA_HiddenLayer", "_IA_NodeCores", "_eFuncaoAtivacao"}) s.allowClass(c, lib());
        s.allowClass(weightName(), lib());
        return s;
    }

    // Builds from the inside out, because a holder needs the ids of what it holds. A graph node
    // here may be an object or an array: each network node brings five (itself, two weights, their
    // array, its enumeration), so a layer has 3 * 5 + 3 = 18 and the whole graph 2 * 18 + 4 = 40.
    static NrbfGraph build() {
        using T = NrbfMemberType;
        const auto single = T::ofPrimitive(NrbfPrimitive::Single);
        const auto int32 = T::ofPrimitive(NrbfPrimitive::Int32);
        const auto activation = T::classOf("_eFuncaoAtivacao", lib());
        NrbfGraph g;
        // An enumeration value is an object with one Int32 member, value__, which is the
        // platform's name for the underlying field.
        const uint32_t enumClass = g.addClass({"_eFuncaoAtivacao", lib(), {{"value__", int32}}});
        const uint32_t weightClass =
            g.addClass({weightName(), lib(), {{"_Value", single}, {"_MyNode", T::classOf("_IA_NodeCores", lib())}}});
        const uint32_t nodeClass = g.addClass({"_IA_NodeCores",
                                               lib(),
                                               {{"_NumberOfLineEntrances", int32},
                                                {"_Values", T::classOf(NrbfTypeNames::arrayOf(weightName()), lib())},
                                                {"_FuncaoAtivacao", activation},
                                                {"_MinWeight", int32},
                                                {"_MaxWeight", int32}}});
        const uint32_t layerClass = g.addClass({"_IA_HiddenLayer",
                                                lib(),
                                                {{"_NumberOfNodes", int32},
                                                 {"_Nodes", T::classOf("_IA_NodeCores[]", lib())},
                                                 {"FuncaoAtivacao", activation}}});
        const uint32_t dnaClass = g.addClass({"_IA_DNA",
                                              lib(),
                                              {{"_Inputs", T::primitiveArray(NrbfPrimitive::Single)},
                                               {"_Outputs", T::primitiveArray(NrbfPrimitive::Boolean)},
                                               {"_HiddenLayers", T::classOf("_IA_HiddenLayer[]", lib())},
                                               {"_Fitness", single}}});
        // The last argument marks a value type. The writer refuses a value type that is used
        // twice, so every use gets a new object, even for equal values.
        auto enumValue = [&](int v) { return NrbfValue::node(g.addObject(enumClass, {NrbfValue::int32(v)}, true)); };
        std::vector<NrbfValue> layers;
        for (int l = 0; l < kLayers; ++l) {
            std::vector<NrbfValue> nodes;
            for (int n = 0; n < kNodes; ++n) {
                // Added without values just to get its id, which the weights need for _MyNode. The
                // values follow once the weight array exists; until then the count does not fit
                // the class and the graph could not be written.
                const NrbfNodeId node = g.addObject(nodeClass, {});
                std::vector<NrbfValue> weights;
                for (int w = 0; w < kWeights; ++w)
                    weights.push_back(NrbfValue::node(
                        g.addObject(weightClass, {NrbfValue::float32(0.25f * w - l), NrbfValue::node(node)})));
                // addArray takes the element type, while the member that holds the array is
                // declared with the array's name, as _Values is above.
                const NrbfNodeId arr = g.addArray(T::classOf(weightName(), lib()), std::move(weights));
                // With three nodes, n % 3 gives each node of a layer a different enumeration
                // value: 0, 1 and 2.
                g.node(node).values = {NrbfValue::int32(kWeights), NrbfValue::node(arr), enumValue(n % 3),
                                       NrbfValue::int32(-1), NrbfValue::int32(1)};
                nodes.push_back(NrbfValue::node(node));
            }
            const NrbfNodeId nodeArray = g.addArray(T::classOf("_IA_NodeCores", lib()), std::move(nodes));
            layers.push_back(NrbfValue::node(
                g.addObject(layerClass, {NrbfValue::int32(kNodes), NrbfValue::node(nodeArray), enumValue(2)})));
        }
        // Negative zero and a value close to the Single limit show that the bits are kept, not
        // just an approximate number.
        const NrbfNodeId inputs =
            g.addArray(single, {NrbfValue::float32(1.5f), NrbfValue::float32(-0.0f), NrbfValue::float32(3e38f)});
        const NrbfNodeId outputs = g.addArray(T::ofPrimitive(NrbfPrimitive::Boolean),
                                              {NrbfValue::boolean(true), NrbfValue::boolean(false)});
        const NrbfNodeId layerArray = g.addArray(T::classOf("_IA_HiddenLayer", lib()), std::move(layers));
        g.setRoot(g.addObject(dnaClass, {NrbfValue::node(inputs), NrbfValue::node(outputs),
                                         NrbfValue::node(layerArray), NrbfValue::float32(-99999.0f)}));
        return g;
    }
};

TEST(NrbfRoundTrip, DnaGraphWithCyclesIsRestored) {
    const auto bytes = NrbfWriter::write(DnaGraph::build());
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    const auto graph = NrbfReader::read(bytes.value(), DnaGraph::schema());
    ASSERT_TRUE(graph.ok()) << graph.error();

    // Lookups through the accessor are not checked one by one; a wrong name or type shows in ok()
    // after the last of them.
    NrbfAccess a(graph.value());
    const NrbfNodeId dna = a.root("_IA_DNA");
    EXPECT_EQ(a.float32(dna, "_Fitness"), -99999.0f);
    const auto inputs = a.elements(a.array(dna, "_Inputs"));
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[2].asFloat32(), 3e38f);
    // -0.0f == 0.0f is true, so an equality check would miss a lost sign.
    EXPECT_TRUE(std::signbit(inputs[1].asFloat32()));
    const auto layers = a.elements(a.array(dna, "_HiddenLayers"));
    ASSERT_EQ(layers.size(), static_cast<size_t>(DnaGraph::kLayers));
    // The second layer is checked because its contents come after a complete first one, when the
    // class definitions have already been used.
    const NrbfNodeId layer1 = a.asObject(layers[1], "_IA_HiddenLayer", "layer");
    EXPECT_EQ(a.int32(a.object(layer1, "FuncaoAtivacao", "_eFuncaoAtivacao"), "value__"), 2);
    const auto nodes = a.elements(a.array(layer1, "_Nodes"));
    ASSERT_EQ(nodes.size(), static_cast<size_t>(DnaGraph::kNodes));
    // Covers three nodes with two weights each, so six back links. Comparing ids shows that a link
    // leads to the same node and not to an equal copy.
    for (const NrbfValue& n : nodes) {
        const NrbfNodeId node = a.asObject(n, "_IA_NodeCores", "node");
        for (const NrbfValue& w : a.elements(a.array(node, "_Values"))) {
            const NrbfNodeId weight = a.asObject(w, DnaGraph::weightName(), "weight");
            EXPECT_EQ(a.object(weight, "_MyNode", "_IA_NodeCores"), node);  // the cycle, restored
        }
    }
    EXPECT_TRUE(a.ok()) << a.error();

    // Read and written again: the same bytes.
    const auto again = NrbfWriter::write(graph.value());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), bytes.value());
    // The player record's schema builds none of it.
    EXPECT_FALSE(NrbfReader::read(bytes.value(), playerRecordSchema()).ok());
}

// Object arrays: null runs folded by length, boxed primitives, a string written once and then referred to.
TEST(NrbfRoundTrip, ObjectArrayRecords) {
    NrbfGraph g;
    const uint32_t holder = g.addClass({"Holder", "Lib", {{"items", NrbfMemberType::objectArray()}}});
    // One string node used in two slots: the first use writes the text, the second just its id.
    const NrbfNodeId shared = g.addString("a");
    // A default NrbfValue is null, so sizing the vector is enough to make the run.
    std::vector<NrbfValue> items(3);  // three nulls
    items.push_back(NrbfValue::int32(7));
    items.push_back(NrbfValue::node(shared));
    items.push_back(NrbfValue::node(shared));
    items.push_back(NrbfValue::null());
    // The null just pushed joins these 300, so the run is 301 long. The array has 3 + 1 + 2 + 301
    // = 307 elements.
    items.resize(items.size() + 300);  // a run over 255
    const NrbfNodeId arr = g.addArray(NrbfMemberType::object(), items);
    g.setRoot(g.addObject(holder, {NrbfValue::node(arr)}));
    const auto bytes = NrbfWriter::write(g);
    ASSERT_TRUE(bytes.ok()) << bytes.error();

    // Counts are little-endian: 307 is 0x133, written 0x33, 1, and 301 is 0x12d. Record 13 has a
    // one-byte count, enough for 3; a run over 255 needs record 14 with four bytes. The closing 11
    // ends the stream.
    const Bytes elements = {16, 3, 0, 0, 0, 0x33, 1, 0, 0,  // ArraySingleObject id 3, 307 elements
                            13, 3,                            // three nulls
                            8, 8, 7, 0, 0, 0,                 // boxed Int32 7
                            6, 4, 0, 0, 0, 1, 'a',            // the string, id 4
                            9, 4, 0, 0, 0,                    // and a reference to it
                            14, 0x2d, 1, 0, 0,                // 301 nulls
                            11};
    // The array comes last in the stream, so its records are compared from the end. Without this
    // check a short stream would put the start iterator before the beginning.
    ASSERT_GE(bytes.value().size(), elements.size());
    EXPECT_EQ(Bytes(bytes.value().end() - static_cast<std::ptrdiff_t>(elements.size()), bytes.value().end()), elements);

    // Two references to one string are sharing, not a cycle, so allowCycles is not needed.
    NrbfSchema schema;
    schema.rootClass("Holder", "Lib");
    const auto back = NrbfReader::read(bytes.value(), schema);
    ASSERT_TRUE(back.ok()) << back.error();
    NrbfAccess a(back.value());
    const auto read = a.elements(a.array(a.root("Holder"), "items"));
    ASSERT_EQ(read.size(), items.size());
    // The last null of the first run and the value right after it: a run expanded one too short or
    // too long would shift one of them.
    EXPECT_TRUE(read[2].isNull());
    EXPECT_EQ(read[3], NrbfValue::int32(7));
    EXPECT_EQ(read[4].nodeId(), read[5].nodeId());
    EXPECT_EQ(a.asString(read[5], "item"), "a");
    EXPECT_TRUE(read.back().isNull());
}

}  // namespace
}  // namespace toolkit::nrbftest
