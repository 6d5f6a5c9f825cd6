// Untrusted streams: every fault gives an error naming it, and no record.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/toolkit/nrbf/PlayerRecordStreams.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace toolkit::nrbftest {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes fixture(const char* name) { return readBytes(std::string(WS_FIXTURES "/player-record/") + name + ".dat"); }

Bytes raw(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) b.push_back(static_cast<uint8_t>(v));
    return b;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Replaces the first occurrence of `from` (which must be there) by `to`.
Bytes splice(Bytes bytes, const Bytes& from, const Bytes& to) {
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (it == bytes.end()) {
        // Gives an empty stream along with the failure, so a pattern that no longer matches the
        // fixture shows up as a test failure and not as an unnoticed empty input.
        ADD_FAILURE() << "pattern not found";
        return {};
    }
    // The position is kept as an offset because erase makes the iterator invalid before the
    // insert.
    const auto at = it - bytes.begin();
    bytes.erase(it, it + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(bytes.begin() + at, to.begin(), to.end());
    return bytes;
}

Bytes written(const NrbfGraph& g) {
    auto r = NrbfWriter::write(g);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : Bytes{};
}

// A record whose map's comparer member points back at the record.
Bytes cyclicRecord() {
    NrbfGraph g = parseText(readText(WS_FIXTURES "/player-record/new-record.txt")).toGraph();
    NrbfNode& root = g.node(g.root());
    NrbfNode& map = g.node(root.values[2].nodeId());
    map.values[1] = NrbfValue::node(g.root());
    return written(g);
}

// A stream whose root is a level, not a record.
Bytes levelAsRoot() {
    NrbfGraph g;
    const uint32_t cls = g.addClass(game::_St_WordSearch::nrbfLayout());
    g.setRoot(g.addObject(cls, {NrbfValue::boolean(true), NrbfValue::boolean(false)}));
    return written(g);
}

// Object arrays nested `depth` deep, root the outermost: too deep for any recursive reader.
Bytes nestedArrays(int depth) {
    // After the header, each level is written as one array record with its id, low byte first (id
    // 300 gives 44, 1, 0, 0), and a length of 1 whose element is the next level. The innermost
    // holds a null, and the end record closes the stream.
    Bytes b = raw({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0});
    for (int i = 1; i <= depth; ++i) {
        b.push_back(16);
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(i >> (8 * k)));
        b.insert(b.end(), {1, 0, 0, 0});
    }
    b.push_back(10);
    b.push_back(11);
    return b;
}

struct Corrupt {
    std::string name;
    Bytes bytes;
    std::string fault;  // fragment of the expected message
    bool graphLevel;    // the reader itself refuses it (else only the record mapping does)
};

std::vector<Corrupt> corruptStreams() {
    const Bytes ana = fixture("new-record");
    const Bytes progress = fixture("progress");
    const Bytes rootRef = raw({9, 5, 0, 0, 0});
    const Bytes anaName = cat(raw({6, 3, 0, 0, 0, 3}), text("Ana"));
    const Bytes genderF = raw({6, 4, 0, 0, 0, 1, 'F'});
    const Bytes secondPair = raw({1, 0xf6, 0xff, 0xff, 0xff, 0xf8, 0xff, 0xff, 0xff, 2, 0, 0, 0});
    const Bytes secondLevel = raw({1, 0xf5, 0xff, 0xff, 0xff, 0xf7, 0xff, 0xff, 0xff, 1, 0});
    const Bytes levelRecord = cat(raw({5, 0xf7, 0xff, 0xff, 0xff, 14}), text("_St_WordSearch"));
    const Bytes end = raw({11});
    return {
        {"empty input", {}, "cut short in the header", true},
        {"no header", splice(ana, raw({0, 1}), raw({1, 1})), "no header record", true},
        {"format version 2.0", splice(ana, raw({1, 0, 0, 0, 0, 0, 0, 0, 12}), raw({2, 0, 0, 0, 0, 0, 0, 0, 12})),
         "unsupported format version 2.0", true},
        {"unknown record type", cat(Bytes(ana.begin(), ana.end() - 1), raw({42})), "unknown record type 42", true},
        {"record without member types", cat(Bytes(ana.begin(), ana.end() - 1), raw({3})), "without member types", true},
        {"trailing garbage", cat(ana, raw({0})), "1 byte after the end record", true},
        {"second end record", cat(ana, end), "1 byte after the end record", true},
        {"string longer than the stream", splice(ana, anaName, cat(raw({6, 3, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 7}), text("Ana"))),
         "string of 2147483647 bytes", true},
        {"string length past 31 bits", splice(ana, anaName, cat(raw({6, 3, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x0f}), text("Ana"))),
         "out of range", true},
        {"huge member count", splice(ana, cat(text("_PlayerSaveData"), raw({3, 0, 0, 0})), cat(text("_PlayerSaveData"), raw({0xff, 0xff, 0xff, 0x7f}))),
         "2147483647 members", true},
        {"negative member count", splice(ana, cat(text("_PlayerSaveData"), raw({3, 0, 0, 0})), cat(text("_PlayerSaveData"), raw({0xff, 0xff, 0xff, 0xff}))),
         "negative member count", true},
        {"huge array length", splice(ana, raw({7, 7, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}), raw({7, 7, 0, 0, 0, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f})),
         "more values than the schema allows", true},
        {"rectangular array", splice(ana, raw({7, 7, 0, 0, 0, 0, 1, 0, 0, 0}), raw({7, 7, 0, 0, 0, 2, 2, 0, 0, 0})), "array shape 2 is not supported", true},
        {"array of rank 2", splice(ana, raw({7, 7, 0, 0, 0, 0, 1, 0, 0, 0}), raw({7, 7, 0, 0, 0, 0, 2, 0, 0, 0})), "array of rank 2 is not supported", true},
        {"class outside the schema", splice(ana, levelRecord, cat(raw({5, 0xf7, 0xff, 0xff, 0xff, 14}), text("_St_WordSearcX"))),
         "class '_St_WordSearcX' of library", true},
        {"class of another library", splice(ana, text("Assembly-CSharp"), text("Assembly-CSharq")), "is not allowed here", true},
        {"wrong root type", levelAsRoot(), "the root is of class '_St_WordSearch', expected '_PlayerSaveData'", true},
        {"reference to a missing id", splice(ana, rootRef, raw({9, 0x55, 0, 0, 0})), "reference to missing object id 85", true},
        {"reference cycle", cyclicRecord(), "reference cycle", true},
        {"value type used twice", splice(progress, secondLevel, raw({9, 0xf7, 0xff, 0xff, 0xff})), "is a value type used 2 times", true},
        {"duplicate object id", splice(ana, genderF, raw({6, 3, 0, 0, 0, 1, 'F'})), "object id 3 appears twice", true},
        {"object nobody refers to", cat(Bytes(ana.begin(), ana.end() - 1), raw({6, 0x63, 0, 0, 0, 1, 'X', 11})),
         "object id 99 is not reachable from the root", true},
        {"invalid UTF-8", splice(ana, anaName, raw({6, 3, 0, 0, 0, 3, 'A', 0xff, 'a'})), "not valid UTF-8", true},
        {"overlong UTF-8", splice(ana, anaName, raw({6, 3, 0, 0, 0, 3, 'A', 0xc1, 0x81})), "not valid UTF-8", true},
        {"Boolean byte 2", cat(Bytes(ana.begin(), ana.end() - 3), raw({2, 0, 11})), "Boolean byte 2", true},
        {"null run longer than its array", splice(progress, cat(secondPair, secondLevel), raw({13, 5})), "run of 5 nulls for 3 elements left", true},
        {"null run in a class member", splice(ana, genderF, raw({13, 1})), "a run of nulls outside an array", true},
        {"string where the map belongs", splice(ana, rootRef, raw({6, 0x63, 0, 0, 0, 1, 'X'})), "a string where the member type allows none", true},
        {"typed primitive in a string member", splice(ana, genderF, raw({8, 8, 1, 0, 0, 0})), "not of type Object", true},
        {"short class record for an unknown class", splice(progress, secondPair, raw({1, 0xf6, 0xff, 0xff, 0xff, 0x77, 0, 0, 0, 2, 0, 0, 0})),
         "unknown class id 119", true},
        {"unknown library id", splice(ana, cat(raw({']', ']', 2, 0, 0, 0}), anaName), cat(raw({']', ']', 9, 0, 0, 0}), anaName)),
         "unknown library id 9", true},
        {"nesting 200000 deep", nestedArrays(200000), "the root is not an object", true},
        {"duplicate level", splice(progress, secondPair, raw({1, 0xf6, 0xff, 0xff, 0xff, 0xf8, 0xff, 0xff, 0xff, 1, 0, 0, 0})),
         "holds key 1 twice", false},
        {"HashSize below the entry count", splice(progress, raw({9, 6, 0, 0, 0, 7, 0, 0, 0}), raw({9, 6, 0, 0, 0, 3, 0, 0, 0})),
         "4 pairs for a HashSize of 3", false},
    };
}

TEST(NrbfCorruptInput, EachFaultIsReportedAndNoRecordIsMade) {
    for (const Corrupt& c : corruptStreams()) {
        SCOPED_TRACE(c.name);
        const auto graph = NrbfReader::read(c.bytes, playerRecordSchema());
        // The reader is run alone first to show which stage refuses the stream: for the cases with
        // graphLevel false it must succeed, and the fault is left to the mapping in decode.
        EXPECT_EQ(graph.ok(), !c.graphLevel) << graph.error();
        const auto record = decode(c.bytes);
        ASSERT_FALSE(record.ok());
        // A failed result holds no record at all, not even a default one, so taking it throws.
        EXPECT_THROW((void)record.value(), std::bad_optional_access);
        EXPECT_NE(record.error().find(c.fault), std::string::npos) << record.error();
    }
}

TEST(NrbfCorruptInput, EveryTruncationIsRefused) {
    for (const char* name : {"new-record", "null-gender", "progress"}) {
        const Bytes full = fixture(name);
        ASSERT_FALSE(full.empty());
        // n stops before the full size, so the longest cut lacks just the last byte. Even that
        // must fail, since the end record is what closes the stream.
        for (size_t n = 0; n < full.size(); ++n) {
            const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            const auto graph = NrbfReader::read(cut, playerRecordSchema());
            ASSERT_FALSE(graph.ok()) << name << " cut at " << n;
            ASSERT_FALSE(graph.error().empty());
        }
    }
}

TEST(NrbfCorruptInput, ANullNameIsNoFaultAndReadsAsEmpty) {
    const Bytes ana = fixture("new-record");
    const Bytes anaName = cat(raw({6, 3, 0, 0, 0, 3}), text("Ana"));
    ASSERT_NE(std::search(ana.begin(), ana.end(), anaName.begin(), anaName.end()), ana.end());
    const auto record = decode(splice(ana, anaName, raw({10})));
    ASSERT_TRUE(record.ok()) << record.error();
    EXPECT_EQ(record.value()._Name, "");
}

TEST(NrbfCorruptInput, CyclesAreReadWhenTheSchemaAllowsThem) {
    NrbfSchema schema = playerRecordSchema();
    schema.allowCycles(true);
    const auto graph = NrbfReader::read(cyclicRecord(), schema);
    ASSERT_TRUE(graph.ok()) << graph.error();
    // The record mapping still refuses a comparer that is not one.
    const auto record = Record::fromGraph(graph.value());
    EXPECT_FALSE(record.ok());
    EXPECT_NE(record.error().find("Comparer is of class '_PlayerSaveData'"), std::string::npos) << record.error();
}

TEST(NrbfCorruptInput, AShortStreamCannotAskForRoomForMillionsOfValues) {
    // A header, then object and string arrays of a million slots: 27 bytes in all.
    const Bytes header = raw({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0});
    for (int recordType : {16, 17}) {  // object array, string array
        SCOPED_TRACE(recordType);
        const Bytes stream = cat(header, raw({recordType, 1, 0, 0, 0, 0x40, 0x42, 0x0f, 0x00, 11}));
        const auto graph = NrbfReader::read(stream, playerRecordSchema());
        ASSERT_FALSE(graph.ok());
        EXPECT_NE(graph.error().find("more values than a stream of 27 bytes can hold"), std::string::npos)
            << graph.error();
    }
    // Dense runs of nulls stay readable: 255 nulls in two bytes.
    const Bytes nulls = cat(header, raw({16, 1, 0, 0, 0, 0xff, 0, 0, 0, 13, 0xff, 11}));
    const auto graph = NrbfReader::read(nulls, playerRecordSchema());
    ASSERT_FALSE(graph.ok());
    EXPECT_EQ(graph.error().find("can hold"), std::string::npos) << graph.error();
}

TEST(NrbfCorruptInput, ValueLimitOfTheSchemaHolds) {
    NrbfSchema schema = playerRecordSchema();
    // The progress fixture is accepted without this limit, so the refusal comes from the count of
    // values alone.
    schema.maxValues(10);
    const auto graph = NrbfReader::read(fixture("progress"), schema);
    ASSERT_FALSE(graph.ok());
    EXPECT_NE(graph.error().find("more values than the schema allows"), std::string::npos) << graph.error();
}

}  // namespace
}  // namespace toolkit::nrbftest
