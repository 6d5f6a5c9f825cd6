#pragma once
// The player record as plain test structs, mapped to and from the codec's graph the way the
// game's record class will do it. Shared by the tests, the fuzz target and the benchmark.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/nrbf/NrbfAccess.hpp"
#include "toolkit/nrbf/NrbfDictionary.hpp"
#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfResult.hpp"
#include "toolkit/nrbf/NrbfSchema.hpp"
#include "toolkit/nrbf/NrbfTypeNames.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace toolkit::nrbftest {

struct TestPlayerRecord {
    std::string name;
    // Empty means a null string in the stream, which is not the same as "".
    std::optional<std::string> gender;
    // Kept as a list because the order of entries is part of the output bytes; a sorted map would
    // lose it.
    std::vector<std::pair<int32_t, std::pair<bool, bool>>> levels;  // level -> (complete, clock)
    // As read from a file; empty means a new map after one addition per level.
    std::optional<NrbfDictionaryStamp> stamp;

    // Compares the stamp too, so a record without one never equals its decoded copy.
    bool operator==(const TestPlayerRecord&) const = default;
};

inline std::string gameLibrary() { return std::string(NrbfTypeNames::kGameLibrary); }

// Also decides the map's own type name, so toGraph, fromGraph and the schema must all use this
// one.
inline NrbfMemberType levelType() { return NrbfMemberType::classOf("_St_WordSearch", gameLibrary()); }

inline NrbfSchema playerRecordSchema() {
    NrbfSchema schema;
    schema.rootClass("_PlayerSaveData", gameLibrary()).allowClass("_St_WordSearch", gameLibrary());
    NrbfDictionary::allow(schema, levelType());
    return schema;
}

inline NrbfGraph toGraph(const TestPlayerRecord& r) {
    NrbfGraph g;
    // For 1000 levels this reserves 2008 nodes.
    g.reserveNodes(2 * r.levels.size() + 8);  // a level and its pair each, the map's own few
    const uint32_t level = g.addClass({"_St_WordSearch",
                                       gameLibrary(),
                                       {{"_LevelComplete", NrbfMemberType::ofPrimitive(NrbfPrimitive::Boolean)},
                                        {"_HasClock", NrbfMemberType::ofPrimitive(NrbfPrimitive::Boolean)}}});
    std::vector<NrbfDictionary::Entry> entries;
    entries.reserve(r.levels.size());
    for (const auto& [number, flags] : r.levels) {
        // Marked as a value type, so each level needs an object of its own even when the flags are
        // equal.
        const NrbfNodeId v =
            g.addObject(level, {NrbfValue::boolean(flags.first), NrbfValue::boolean(flags.second)}, true);
        entries.push_back({number, NrbfValue::node(v)});
    }
    // A stamp that was read goes back unchanged; working it out again would lose the history of a
    // map that was changed after loading.
    const NrbfNodeId map = NrbfDictionary::add(g, levelType(), entries,
                                               r.stamp.value_or(NrbfDictionaryStamp::afterAdds(r.levels.size())));
    const uint32_t record = g.addClass({"_PlayerSaveData",
                                        gameLibrary(),
                                        {{NrbfTypeNames::backingField("_Name"), NrbfMemberType::string()},
                                         {NrbfTypeNames::backingField("_Gender"), NrbfMemberType::string()},
                                         {"_WordSearch", NrbfDictionary::mapType(levelType())}}});
    const NrbfValue name = g.string(r.name);
    const NrbfValue gender = r.gender ? g.string(*r.gender) : NrbfValue::null();
    g.setRoot(g.addObject(record, {name, gender, NrbfValue::node(map)}));
    return g;
}

// Reads straight through and asks the accessor once at the end. Until then the record may hold
// values from failed lookups, so it is handed out only if ok() holds.
inline NrbfResult<TestPlayerRecord> fromGraph(const NrbfGraph& g) {
    NrbfAccess a(g);
    TestPlayerRecord r;
    const NrbfNodeId root = a.root("_PlayerSaveData");
    r.name = a.string(root, NrbfTypeNames::backingField("_Name"));
    r.gender = a.optionalString(root, NrbfTypeNames::backingField("_Gender"));
    const NrbfNodeId map = a.object(root, "_WordSearch", NrbfDictionary::mapName(levelType()));
    auto content = NrbfDictionary::read(a, map, levelType());
    r.stamp = content.stamp;
    r.levels.reserve(content.entries.size());
    for (const auto& e : content.entries) {
        const NrbfNodeId lv = a.asObject(e.value, "_St_WordSearch", "a level");
        r.levels.push_back({e.key, {a.boolean(lv, "_LevelComplete"), a.boolean(lv, "_HasClock")}});
    }
    if (!a.ok()) return NrbfResult<TestPlayerRecord>::failure(a.error());
    return NrbfResult<TestPlayerRecord>::success(std::move(r));
}

inline NrbfResult<std::vector<uint8_t>> encode(const TestPlayerRecord& r) { return NrbfWriter::write(toGraph(r)); }

inline NrbfResult<TestPlayerRecord> decode(std::span<const uint8_t> bytes) {
    auto graph = NrbfReader::read(bytes, playerRecordSchema());
    if (!graph) return NrbfResult<TestPlayerRecord>::failure(graph.error());
    return fromGraph(graph.value());
}

// The fixtures' text form: name=, gender= (or <null>), levels=LEVEL:XY,... with t/f flags.
inline std::string toText(const TestPlayerRecord& r) {
    std::string s = "name=" + r.name + "\ngender=" + r.gender.value_or("<null>") + "\nlevels=";
    for (size_t i = 0; i < r.levels.size(); ++i) {
        if (i > 0) s += ',';
        // Level -5 with flags false and true becomes -5:ft.
        s += std::to_string(r.levels[i].first) + ':';
        s += r.levels[i].second.first ? 't' : 'f';
        s += r.levels[i].second.second ? 't' : 'f';
    }
    return s + "\n";
}

inline TestPlayerRecord parseText(const std::string& text) {
    TestPlayerRecord r;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("name=", 0) == 0) r.name = line.substr(5);
        if (line.rfind("gender=", 0) == 0) {
            // An empty text after gender= gives an empty string, not null.
            const std::string g = line.substr(7);
            if (g != "<null>") r.gender = g;
        }
        if (line.rfind("levels=", 0) == 0) {
            std::istringstream items(line.substr(7));
            std::string item;
            // Nothing after levels= yields no items, so the list stays empty. In 7:tf the colon is
            // at 1 and the flags at 2 and 3.
            while (std::getline(items, item, ',')) {
                const auto colon = item.find(':');
                r.levels.push_back({std::stoi(item.substr(0, colon)), {item[colon + 1] == 't', item[colon + 2] == 't'}});
            }
        }
    }
    return r;
}

// Levels count from 1; all but the last are complete, and every third has the clock. Of 1000
// levels, 333 have it, and level 1000 has neither flag.
inline TestPlayerRecord levelsRecord(int count) {
    TestPlayerRecord r{"João Batista", "M", {}, std::nullopt};
    for (int i = 1; i <= count; ++i) r.levels.push_back({i, {i < count, i % 3 == 0}});
    return r;
}

// A file that cannot be opened gives an empty result, not an error, so callers have to check.
inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readText(const std::string& path) {
    // Binary mode keeps line ends as stored, which the comparison with toText depends on.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace toolkit::nrbftest
