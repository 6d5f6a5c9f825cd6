#include "engine/services/preferences.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/services/safe_file.hpp"

namespace engine {
namespace fs = std::filesystem;

Preferences::Preferences(fs::path folder) {
    if (folder.empty()) {
        Log::error("preferences: there is no data folder; nothing will be saved");
        return;
    }
    file_ = std::move(folder) / kFileName;
    load();
}

void Preferences::load() {
    std::vector<uint8_t> bytes;
    std::string why;
    switch (safe_file::read(file_, kMaxFileBytes, bytes, why)) {
        case safe_file::ReadStatus::Missing:
            Log::warning("preferences: no " + file_.string() + " yet; starting empty");
            return;
        case safe_file::ReadStatus::Unreadable:
            // Maybe a passing fault, maybe a whole file we may not open: it is left as it is, and
            // never written over with this session's values.
            unreadable_ = true;
            Log::error("preferences: " + file_.string() + " could not be read (" + why +
                       "); it is kept as it is, starting empty, and changes are not saved");
            return;
        case safe_file::ReadStatus::TooLarge:
            why = "is too large";
            Log::error("preferences: " + file_.string() + " is refused: " + why);
            break;
        case safe_file::ReadStatus::Read:
            break;
    }
    nlohmann::json doc;
    if (why.empty()) {
        doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (doc.is_discarded())
            why = "is not valid JSON";
        else if (!doc.is_object())
            why = "is not a JSON object";
    }

    if (!why.empty()) {
        std::string moveWhy;
        if (auto aside = safe_file::moveAside(file_, "corrupt", moveWhy))
            Log::warning("preferences: " + file_.string() + " " + why + "; kept as " + aside->string() +
                         ", starting empty");
        else
            Log::warning("preferences: " + file_.string() + " " + why + " and could not be moved aside (" +
                         moveWhy + "); starting empty");
        return;
    }

    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<std::int64_t>() <= std::numeric_limits<int>::max())
            values_[key] = static_cast<int>(v.get<std::int64_t>());
        else if (v.is_string())
            values_[key] = v.get<std::string>();
        else
            Log::warning("preferences: ignoring key '" + key + "' (neither an integer nor a string)");
    }
}

void Preferences::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(v);
    }
    // Invalid UTF-8 in a string is replaced rather than throwing out of a setter.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    if (file_.empty() || unreadable_) {
        lastWriteOk_ = false;
        return;
    }
    std::string why;
    lastWriteOk_ = safe_file::replace(file_, text, why);
    if (!lastWriteOk_) Log::error("preferences: not saved: " + why);
}

bool Preferences::hasKey(const std::string& key) const { return values_.count(key) > 0; }

// Nothing is converted: after setString(key, "5") this returns `fallback`, not 5.
int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

// Saves even when the value is unchanged, so each call costs a full rewrite and sync.
void Preferences::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Preferences::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

// erase returns 0 for an absent key, and then both the file and lastWriteOk_ stay as they were.
void Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key)) save();
}

// The file is kept and rewritten as an empty object.
void Preferences::deleteAll() {
    values_.clear();
    save();
}

}  // namespace engine
