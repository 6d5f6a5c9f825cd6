#pragma once
// The game's own player record (game::_PlayerSaveData and its mapping) as the codec's tests,
// the fuzz target and the benchmark use it: streams in and out, and the fixtures' text form.
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "game/config/_PlayerSaveData.hpp"
#include "tests/support/temp_dir.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfResult.hpp"
#include "toolkit/nrbf/NrbfSchema.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace toolkit::nrbftest {

using Record = game::_PlayerSaveData;

inline const NrbfSchema& playerRecordSchema() { return Record::nrbfSchema(); }

inline NrbfResult<std::vector<uint8_t>> encode(const Record& r) { return NrbfWriter::write(r.toGraph()); }

inline NrbfResult<Record> decode(std::span<const uint8_t> bytes) {
    auto graph = NrbfReader::read(bytes, playerRecordSchema());
    if (!graph) return NrbfResult<Record>::failure(graph.error());
    return Record::fromGraph(graph.value());
}

// A record holding these entries, each added once (so the map's stamp is that of a new map after
// one addition per entry), with no name change counted.
inline Record withLevels(std::string name, std::optional<std::string> gender,
                         const std::vector<std::pair<int32_t, std::pair<bool, bool>>>& levels) {
    Record r;
    r._Name = std::move(name);
    r._Gender = std::move(gender);
    r._WordSearch = Record::LevelMap{};
    for (const auto& [n, flags] : levels) {
        r._AddLevel(n);
        r._WordSearch->back().second = {flags.first, flags.second};  // set in place: no change counted
    }
    return r;
}

// The fixtures' text form: name=, gender= (or <null>), levels=LEVEL:XY,... with t/f flags.
inline std::string toText(const Record& r) {
    std::string s = "name=" + r._Name + "\ngender=" + r._Gender.value_or("<null>") + "\nlevels=";
    if (r._WordSearch)
        for (size_t i = 0; i < r._WordSearch->size(); ++i) {
            const auto& [level, flags] = (*r._WordSearch)[i];
            s += (i > 0 ? "," : "") + std::to_string(level) + ':' + (flags._LevelComplete ? 't' : 'f') +
                 (flags._HasClock ? 't' : 'f');
        }
    return s + "\n";
}

inline Record parseText(const std::string& text) {
    std::string name;
    std::optional<std::string> gender;
    std::vector<std::pair<int32_t, std::pair<bool, bool>>> levels;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("name=", 0) == 0) name = line.substr(5);
        if (line.rfind("gender=", 0) == 0 && line.substr(7) != "<null>") gender = line.substr(7);
        if (line.rfind("levels=", 0) == 0) {
            std::istringstream items(line.substr(7));
            std::string item;
            while (std::getline(items, item, ',')) {
                const auto colon = item.find(':');
                levels.push_back({std::stoi(item.substr(0, colon)), {item[colon + 1] == 't', item[colon + 2] == 't'}});
            }
        }
    }
    return withLevels(name, gender, levels);
}

inline Record levelsRecord(int count) {
    std::vector<std::pair<int32_t, std::pair<bool, bool>>> levels;
    for (int i = 1; i <= count; ++i) levels.push_back({i, {i < count, i % 3 == 0}});
    return withLevels("João Batista", "M", levels);
}

inline std::string readText(const std::string& path) { return testsupport::readFile(path); }

inline std::vector<uint8_t> readBytes(const std::string& path) {
    const std::string text = readText(path);
    return {text.begin(), text.end()};
}

}  // namespace toolkit::nrbftest
