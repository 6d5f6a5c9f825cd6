#pragma once
// The player record: name, gender code and per-level progress. It lives only in the record file
// "SaveChar.dat" (an MS-NRBF stream of the platform's serializer, read and written through
// toolkit::_SaveLoad); every user loads it, changes it and saves it whole.
//
//   auto record = game::_PlayerSaveData::_Create("Ana", "F");
//   toolkit::_SaveLoad::_Save(record, toolkit::_CorePath::_DataSaveCharacter());
//
// A level with no entry is locked; an entry not complete is open; flags are only ever set.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/_St_WordSearch.hpp"
#include "toolkit/nrbf/NrbfDictionaryStamp.hpp"
#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfResult.hpp"
#include "toolkit/nrbf/NrbfSchema.hpp"

namespace game {

class _PlayerSaveData {
public:
    using LevelEntry = std::pair<int32_t, _St_WordSearch>;
    // Entries in the order they were added, which is the file's order; keys are unique.
    using LevelMap = std::vector<LevelEntry>;

    std::string _Name;
    // None is stored as a null record.
    std::optional<std::string> _Gender;
    // None after the parameterless constructor: usable records come from _Create or the file.
    std::optional<LevelMap> _WordSearch;

    _PlayerSaveData() = default;

    // A new record holding level 1, open. Nothing is saved.
    static _PlayerSaveData _Create(std::string Name, std::optional<std::string> Gender);

    // Adds the entry when missing, then sets its trophy (the clock flag is kept).
    void _AddTrophy(int32_t Level);
    // Adds the entry when missing, then sets its clock (the trophy flag is kept).
    void _AddClock(int32_t Level);
    int32_t _GetTrophies() const;
    int32_t _GetClocks() const;
    // The same, counting only the levels 1 to Levels: entries of levels that no level file
    // holds (0, negative, past the end) never show as progress.
    int32_t _GetTrophies(int32_t Levels) const;
    int32_t _GetClocks(int32_t Levels) const;

    // The entry of Level; none when the level is locked.
    std::optional<_St_WordSearch> _GetLevel(int32_t Level) const;
    // Adds Level as an open level when it has no entry; true when it was added.
    bool _AddLevel(int32_t Level);

    // The map's change counter and table size, carried through load and save as the platform's
    // map keeps them, so a rewritten file is the one the game would write.
    const toolkit::NrbfDictionaryStamp& _WordSearchStamp() const { return stamp_; }

    // Record file mapping (toolkit::_SaveLoad).
    toolkit::NrbfGraph toGraph() const;
    static toolkit::NrbfResult<_PlayerSaveData> fromGraph(const toolkit::NrbfGraph& graph);
    static const toolkit::NrbfSchema& nrbfSchema();

    // Same content and same map stamp.
    bool operator==(const _PlayerSaveData&) const = default;

private:
    void SetLevels();
    // The entry of Level, added open when missing (a missing map is started first).
    _St_WordSearch& entry(int32_t Level);
    LevelMap::iterator find(int32_t Level);
    LevelMap::const_iterator find(int32_t Level) const;

    toolkit::NrbfDictionaryStamp stamp_;
};

}  // namespace game
