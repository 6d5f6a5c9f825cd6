#include "game/config/_PlayerSaveData.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "toolkit/nrbf/NrbfAccess.hpp"
#include "toolkit/nrbf/NrbfDictionary.hpp"
#include "toolkit/nrbf/NrbfTypeNames.hpp"

namespace game {
namespace {

using toolkit::NrbfTypeNames;

// Built once, on first use. toGraph declares the member by this name and fromGraph looks it up by
// the same one, so the two cannot drift apart; _WordSearch, in contrast, is stored under its plain
// name.
const std::string& nameMember() {
    static const std::string n = NrbfTypeNames::backingField("_Name");
    return n;
}

const std::string& genderMember() {
    static const std::string n = NrbfTypeNames::backingField("_Gender");
    return n;
}

// The one description of the map's value type: the map's name, its writing, its reading and the
// schema all derive from it.
const toolkit::NrbfMemberType& levelType() {
    static const toolkit::NrbfMemberType t = _St_WordSearch::nrbfType();
    return t;
}

// fromGraph passes this as the expected class of the "_WordSearch" member.
const std::string& mapName() {
    static const std::string n = toolkit::NrbfDictionary::mapName(levelType());
    return n;
}

}  // namespace

_PlayerSaveData _PlayerSaveData::_Create(std::string Name, std::optional<std::string> Gender) {
    _PlayerSaveData r;
    r._Name = std::move(Name);
    r._Gender = std::move(Gender);
    r.SetLevels();
    return r;
}

// Map and stamp are reset together, because a stamp left from older entries would not describe the
// new map. The map has to exist before _AddLevel runs, or that call would warn and start another
// one.
void _PlayerSaveData::SetLevels() {
    _WordSearch = LevelMap{};
    stamp_ = {};
    _AddLevel(1);
}

// A linear search that returns end() on a miss. It dereferences _WordSearch, so callers first make
// sure that the map exists.
_PlayerSaveData::LevelMap::iterator _PlayerSaveData::find(int32_t Level) {
    return std::find_if(_WordSearch->begin(), _WordSearch->end(), [Level](const LevelEntry& e) { return e.first == Level; });
}

_PlayerSaveData::LevelMap::const_iterator _PlayerSaveData::find(int32_t Level) const {
    return std::find_if(_WordSearch->begin(), _WordSearch->end(), [Level](const LevelEntry& e) { return e.first == Level; });
}

bool _PlayerSaveData::_AddLevel(int32_t Level) {
    if (!_WordSearch) {
        // Only a hand-made record lacks the map; a new one is as the platform would start it.
        engine::Log::warning("_PlayerSaveData: registro sem mapa de níveis; um novo mapa foi criado");
        // The stamp restarts with the map, as in SetLevels; level 1 is not added here, only the
        // level asked for.
        _WordSearch = LevelMap{};
        stamp_ = {};
    }
    // An existing entry keeps its flags, and the stamp stays as it was because nothing was added.
    if (find(Level) != _WordSearch->end()) return false;
    // Takes the number of entries before the addition, so it must come ahead of push_back: the
    // first level passes 0, the third passes 2.
    stamp_.recordAdd(_WordSearch->size());
    _WordSearch->push_back({Level, _St_WordSearch{}});
    return true;
}

// The search after _AddLevel cannot miss. The reference points into a vector, so it holds only
// until the next level is added.
_St_WordSearch& _PlayerSaveData::entry(int32_t Level) {
    _AddLevel(Level);
    return find(Level)->second;
}

// A missing level costs two stamp steps, an add and then a set; an existing one costs only the
// set, even when its trophy was already there.
void _PlayerSaveData::_AddTrophy(int32_t Level) {
    _St_WordSearch& e = entry(Level);
    e._LevelComplete = true;
    stamp_.recordSet();  // the value is written back through the map's indexer
}

void _PlayerSaveData::_AddClock(int32_t Level) {
    _St_WordSearch& e = entry(Level);
    e._HasClock = true;
    stamp_.recordSet();
}

// Counts on each call instead of keeping a total, so it cannot disagree with the flags. A missing
// map counts as 0.
int32_t _PlayerSaveData::_GetTrophies() const {
    if (!_WordSearch) return 0;
    return static_cast<int32_t>(
        std::count_if(_WordSearch->begin(), _WordSearch->end(), [](const LevelEntry& e) { return e.second._LevelComplete; }));
}

int32_t _PlayerSaveData::_GetClocks() const {
    if (!_WordSearch) return 0;
    return static_cast<int32_t>(
        std::count_if(_WordSearch->begin(), _WordSearch->end(), [](const LevelEntry& e) { return e.second._HasClock; }));
}

int32_t _PlayerSaveData::_GetTrophies(int32_t Levels) const {
    if (!_WordSearch) return 0;
    return static_cast<int32_t>(std::count_if(_WordSearch->begin(), _WordSearch->end(), [Levels](const LevelEntry& e) {
        return e.first >= 1 && e.first <= Levels && e.second._LevelComplete;
    }));
}

int32_t _PlayerSaveData::_GetClocks(int32_t Levels) const {
    if (!_WordSearch) return 0;
    return static_cast<int32_t>(std::count_if(_WordSearch->begin(), _WordSearch->end(), [Levels](const LevelEntry& e) {
        return e.first >= 1 && e.first <= Levels && e.second._HasClock;
    }));
}

// Returns a copy: changing it leaves the record untouched.
std::optional<_St_WordSearch> _PlayerSaveData::_GetLevel(int32_t Level) const {
    if (!_WordSearch) return std::nullopt;
    auto it = find(Level);
    if (it == _WordSearch->end()) return std::nullopt;
    return it->second;
}

toolkit::NrbfGraph _PlayerSaveData::toGraph() const {
    using toolkit::NrbfDictionary;
    using toolkit::NrbfMemberType;
    using toolkit::NrbfValue;
    toolkit::NrbfGraph g;
    const size_t levels = _WordSearch ? _WordSearch->size() : 0;
    // With 10 levels this reserves 28 nodes.
    g.reserveNodes(2 * levels + 8);  // a value and its pair per level, and the few others

    NrbfValue map = NrbfValue::null();
    // A missing map is written as null, while an empty one still becomes a map object, so the two
    // stay distinct after a reload.
    if (_WordSearch) {
        const uint32_t levelClass = g.addClass(_St_WordSearch::nrbfLayout());
        std::vector<NrbfDictionary::Entry> entries;
        entries.reserve(levels);
        for (const auto& [number, flags] : *_WordSearch) {
            // The values follow the member order of _St_WordSearch::nrbfLayout; swapping them
            // would exchange trophies and clocks, as both are Booleans.
            const auto v = g.addObject(levelClass,
                                       {NrbfValue::boolean(flags._LevelComplete), NrbfValue::boolean(flags._HasClock)},
                                       true);
            entries.push_back({number, NrbfValue::node(v)});
        }
        map = NrbfValue::node(NrbfDictionary::add(g, levelType(), entries, stamp_));
    }
    // The order of these members must match the value list given to addObject for the root below.
    const uint32_t recordClass = g.addClass({"_PlayerSaveData",
                                             std::string(NrbfTypeNames::kGameLibrary),
                                             {{nameMember(), NrbfMemberType::string()},
                                              {genderMember(), NrbfMemberType::string()},
                                              {"_WordSearch", NrbfDictionary::mapType(levelType())}}});
    const NrbfValue name = g.string(_Name);
    // Only an absent gender becomes null; an empty string is stored as a string.
    const NrbfValue gender = _Gender ? g.string(*_Gender) : NrbfValue::null();
    g.setRoot(g.addObject(recordClass, {name, gender, map}));
    return g;
}

toolkit::NrbfResult<_PlayerSaveData> _PlayerSaveData::fromGraph(const toolkit::NrbfGraph& graph) {
    using Result = toolkit::NrbfResult<_PlayerSaveData>;
    // The accessor gathers failures while the members are read, so there is no check after each
    // step.
    toolkit::NrbfAccess a(graph);
    _PlayerSaveData r;
    const auto root = a.root("_PlayerSaveData");
    // The platform allows a null name; it reads as empty.
    r._Name = a.optionalString(root, nameMember()).value_or("");
    r._Gender = a.optionalString(root, genderMember());
    // When the member is null, _WordSearch stays absent and the stamp keeps its default.
    if (auto map = a.optionalObject(root, "_WordSearch", mapName())) {
        auto content = toolkit::NrbfDictionary::read(a, *map, levelType());
        // Taken from the file rather than rebuilt through _AddLevel, which would count the loaded
        // entries as new changes.
        r.stamp_ = content.stamp;
        LevelMap levels;
        levels.reserve(content.entries.size());
        for (const auto& e : content.entries) {
            const auto lv = a.asObject(e.value, "_St_WordSearch", "a level");
            levels.push_back({e.key, {a.boolean(lv, "_LevelComplete"), a.boolean(lv, "_HasClock")}});
        }
        r._WordSearch = std::move(levels);
    }
    // One check after the last read covers the root, the map and each level; on failure the partly
    // filled record is dropped.
    if (!a.ok()) return Result::failure(a.error());
    return Result::success(std::move(r));
}

// Built once and shared. A class newly used by toGraph has to be allowed here too, or the reader
// would not know it from this schema.
const toolkit::NrbfSchema& _PlayerSaveData::nrbfSchema() {
    static const toolkit::NrbfSchema schema = [] {
        toolkit::NrbfSchema s;
        const std::string lib(NrbfTypeNames::kGameLibrary);
        s.rootClass("_PlayerSaveData", lib).allowClass("_St_WordSearch", lib);
        toolkit::NrbfDictionary::allow(s, levelType());
        return s;
    }();
    return schema;
}

}  // namespace game
