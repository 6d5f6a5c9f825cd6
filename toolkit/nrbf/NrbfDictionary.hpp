#pragma once
// The platform's Dictionary<Int32, V> as the formatter stores it: a system object with "Version",
// "Comparer" (the default Int32 equality comparer, an object of its own), "HashSize" and
// "KeyValuePairs" (an array of KeyValuePair structs, "key" and "value", in insertion order).
// A map that never held an entry has HashSize 0 and no pair array.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "toolkit/nrbf/NrbfAccess.hpp"
#include "toolkit/nrbf/NrbfDictionaryStamp.hpp"
#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfMemberType.hpp"
#include "toolkit/nrbf/NrbfSchema.hpp"
#include "toolkit/nrbf/NrbfValue.hpp"

namespace toolkit {

class NrbfDictionary {
public:
    struct Entry {
        int32_t key;
        NrbfValue value;  // must fit the declared value type
    };
    struct Content {
        NrbfDictionaryStamp stamp;
        std::vector<Entry> entries;  // in stream (insertion) order
    };

    // Type names for a map whose values are declared as `valueType`.
    static std::string mapName(const NrbfMemberType& valueType);
    static std::string pairName(const NrbfMemberType& valueType);
    static std::string comparerName();
    // The declared type of a field holding such a map.
    static NrbfMemberType mapType(const NrbfMemberType& valueType);

    // Lets a schema build such a map (the value class itself is the caller's to allow).
    static void allow(NrbfSchema& schema, const NrbfMemberType& valueType);

    // Adds the map with its comparer and pairs; returns the map's node. A stamp whose HashSize is
    // below the entry count is replaced by that of a new map after as many additions.
    static NrbfNodeId add(NrbfGraph& graph, const NrbfMemberType& valueType, std::span<const Entry> entries,
                          NrbfDictionaryStamp stamp);

    // Reads the map at `map`; faults (wrong class, missing parts, duplicate keys, more entries than
    // HashSize) go to `access`, and the content is then empty.
    static Content read(NrbfAccess& access, NrbfNodeId map, const NrbfMemberType& valueType);
};

}  // namespace toolkit
