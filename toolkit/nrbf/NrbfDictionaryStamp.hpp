#pragma once
// The two numbers the platform's Dictionary stores besides its pairs: its change counter
// ("Version") and the size of its hash table ("HashSize"). A record that is loaded, changed and
// saved keeps them moving as the platform's map would, so the file stays what the game writes.
#include <cstddef>
#include <cstdint>

namespace toolkit {

struct NrbfDictionaryStamp {
    int32_t version = 0;
    int32_t hashSize = 0;  // 0: the map never held an entry (the pair array is then left out)

    // A new map (no capacity given) after `adds` additions and nothing else.
    static NrbfDictionaryStamp afterAdds(size_t adds);
    // One addition to a map that held `countBefore` entries: the counter moves on, and the table
    // is made (3) or grows (the next prime of at least twice its size) when it is full.
    void recordAdd(size_t countBefore);
    // A value replaced through the indexer: the counter moves on.
    void recordSet();

    // The platform's table size for at least `minimum` buckets.
    static int32_t primeAtLeast(int64_t minimum);
    // The size a full table of `size` grows to.
    static int32_t expanded(int32_t size);

    bool operator==(const NrbfDictionaryStamp&) const = default;
};

}  // namespace toolkit
