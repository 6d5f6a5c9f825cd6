// Graphs the writer must refuse rather than write a stream no reader would take back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace toolkit {
namespace {

// One way to break a graph that could be written before, with a piece of the message the writer
// must then give.
struct Bad {
    std::string name;
    std::function<void(NrbfGraph&, uint32_t cls)> spoil;  // cls: class "C" of library "L", one Object member "m"
    std::string fault;
};

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
    const std::vector<Bad> cases = {
        {"no root", [](NrbfGraph& g, uint32_t) { g.setRoot(kNrbfNoNode); }, "no root"},
        {"link to a missing node", [](NrbfGraph& g, uint32_t) { g.node(g.root()).values[0] = NrbfValue::node(999); },
         "missing node 999"},
        {"value type used twice",
         [](NrbfGraph& g, uint32_t cls) {
             // Both slots hold the same value type object. A string may be shared like this, a
             // value type may not.
             const NrbfNodeId v = g.addObject(cls, {NrbfValue::null()}, true);
             const NrbfNodeId arr = g.addArray(NrbfMemberType::object(), {NrbfValue::node(v), NrbfValue::node(v)});
             g.node(g.root()).values[0] = NrbfValue::node(arr);
         },
         "used more than once"},
        {"value type inside itself",
         [](NrbfGraph& g, uint32_t cls) {
             // The object must exist before its id can go into its own member, so it starts with
             // null. It then has two uses, one by itself and one by the root.
             const NrbfNodeId v = g.addObject(cls, {NrbfValue::null()}, true);
             g.node(v).values[0] = NrbfValue::node(v);
             g.node(g.root()).values[0] = NrbfValue::node(v);
         },
         "used more than once"},
        {"wrong value count", [](NrbfGraph& g, uint32_t) { g.node(g.root()).values.clear(); }, "0 values for 1 members"},
        {"primitive array element of another type",
         [](NrbfGraph& g, uint32_t) {
             // Building the graph accepts the mismatch; the fault appears when it is written.
             const NrbfNodeId arr = g.addArray(NrbfMemberType::ofPrimitive(NrbfPrimitive::Int32), {NrbfValue::boolean(true)});
             g.node(g.root()).values[0] = NrbfValue::node(arr);
         },
         "does not match its primitive type"},
        {"string in a primitive array's slot",
         [](NrbfGraph& g, uint32_t) {
             // The root's member is of type Object and would take a string, so a second class with
             // a stricter member is needed.
             const uint32_t c2 = g.addClass({"D", "L", {{"s", NrbfMemberType::primitiveArray(NrbfPrimitive::Int32)}}});
             g.node(g.root()).values[0] = NrbfValue::node(g.addObject(c2, {g.string("x")}));
         },
         "does not fit its declared type"},
        {"invalid UTF-8", [](NrbfGraph& g, uint32_t) { g.node(g.root()).values[0] = g.string("\xc3"); }, "not valid UTF-8"},
        {"class type without a library",
         [](NrbfGraph& g, uint32_t) {
             // classOf is given a library, which is then cleared, to get a class type without one.
             // The member's value is null, so the fault lies in the declaration alone.
             NrbfMemberType t = NrbfMemberType::classOf("X", "L");
             t.library.clear();
             const uint32_t c2 = g.addClass({"D", "L", {{"x", t}}});
             g.node(g.root()).values[0] = NrbfValue::node(g.addObject(c2, {NrbfValue::null()}));
         },
         "has no library"},
        {"Decimal value", [](NrbfGraph& g, uint32_t) { g.node(g.root()).values[0] = NrbfValue::primitive(NrbfPrimitive::Decimal, 1); },
         "Decimal"},
    };
    // Every case starts from a new graph, so one spoiled graph cannot affect the next.
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfGraph g;
        const uint32_t cls = g.addClass({"C", "L", {{"m", NrbfMemberType::object()}}});
        g.setRoot(g.addObject(cls, {NrbfValue::null()}));
        // Shows that the graph is good before spoil runs, so the later refusal must come from the
        // spoiled part.
        ASSERT_TRUE(NrbfWriter::write(g).ok());
        c.spoil(g, cls);
        const auto r = NrbfWriter::write(g);
        ASSERT_FALSE(r.ok());
        // Looks for a part of the message, so the wording around it may change.
        EXPECT_NE(r.error().find(c.fault), std::string::npos) << r.error();
    }
}

}  // namespace
}  // namespace toolkit
