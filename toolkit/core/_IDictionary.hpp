#pragma once
// Map helpers: guarded adds and a random key. Work on std::map and std::unordered_map alike.
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "toolkit/core/_Object.hpp"

namespace toolkit {

class _IDictionary {
public:
    // Adds (key, value) when the map has no entry for key; an existing entry keeps its value.
    template <class Map, class K, class V>
    static void _AddIfNotExists(Map& dict, const K& key, const V& value) {
        dict.try_emplace(key, value);
    }

    // Adds (key, value) when neither is null. A key already present is not replaced: it is
    // logged as an error and false is returned.
    template <class Map, class K, class V>
    static bool _AddNotNull(Map& dict, const K& key, const V& value) {
        if (_Object::_IsNull(key) || _Object::_IsNull(value)) return false;
        if (!dict.try_emplace(key, value).second) {
            engine::Log::error("_IDictionary._AddNotNull: the key is already present; the first entry stays");
            return false;
        }
        return true;
    }

    // A key drawn uniformly in the map's own order; an empty or missing map logs
    // "O dicionário está vazio ou nulo." and gives nullopt.
    template <class Map>
    static std::optional<typename Map::key_type> _RandomKey(const Map* dictionary) {
        if (!dictionary || dictionary->empty()) {
            engine::Log::info("O dicionário está vazio ou nulo.");
            return std::nullopt;
        }
        std::vector<typename Map::key_type> keys;
        keys.reserve(dictionary->size());
        for (auto& [k, v] : *dictionary) keys.push_back(k);
        int i = engine::random().range(0, static_cast<int>(keys.size()));
        return keys[static_cast<std::size_t>(i)];
    }
    template <class Map>
    static std::optional<typename Map::key_type> _RandomKey(const Map& dictionary) {
        return _RandomKey(&dictionary);
    }
};

}  // namespace toolkit
