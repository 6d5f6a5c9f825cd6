#pragma once
// Packaged text resources read as JSON records. A record type T maps one JSON object:
//
//   struct WS_CL_LevelData {
//       std::optional<std::string> Referencia;
//       static WS_CL_LevelData fromJson(const engine::JsonRecord& r) { return {r.getString("Referencia")}; }
//   };
//
// Keys are looked up leniently by engine::JsonRecord (exact name, then ignoring case); a missing
// key is the record type's to default.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/json_record.hpp"
#include "toolkit/core/_Resources.hpp"

namespace toolkit {

template <class T>
concept JsonRecordType = requires(const engine::JsonRecord& r) {
    { T::fromJson(r) } -> std::convertible_to<T>;
};

class _JSon {
public:
    // The resource at path parsed as a JSON array of T objects, in order. None when the resource
    // is missing or its text is not an array of objects (both logged by the engine's services).
    template <JsonRecordType T>
    static std::optional<std::vector<T>> _DeserializeArrayJson(std::string_view path) {
        auto text = _Resources::_LoadFullString(path);
        if (!text) return std::nullopt;
        auto records = engine::parseJsonRecords(*text, path);
        if (!records) return std::nullopt;
        std::vector<T> out;
        out.reserve(records.value().size());
        for (const auto& r : records.value()) out.push_back(T::fromJson(r));
        return out;
    }

    // The resource at path parsed as one JSON T object; none as above.
    template <JsonRecordType T>
    static std::optional<T> _DeserializeJson(std::string_view path) {
        auto text = _Resources::_LoadFullString(path);
        if (!text) return std::nullopt;
        auto record = engine::parseJsonRecord(*text, path);
        if (!record) return std::nullopt;
        return T::fromJson(record.value());
    }
};

}  // namespace toolkit
