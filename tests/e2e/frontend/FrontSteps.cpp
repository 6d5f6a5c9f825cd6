/*
 * Helpers that front-end tests use to name objects, read back what a run left on disk and work out
 * expected values from the source assets. Files go through readBytes, which gives an empty string
 * when a file cannot be opened; the callers decide what that means. Preferences fall back to an
 * empty object, while a missing asset fails the running test. Apart from the files that writeBytes
 * replaces, the helpers keep no state between calls.
 */
#include "FrontSteps.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace e2e::front {

std::string levelButton(int n) {
    char buf[64];
    // The number is padded to two digits, so 1 gives "Level 01" and 12 gives "Level 12".
    std::snprintf(buf, sizeof buf, "Canvas/Levels/Viewport/Content/Level %02d", n);
    return buf;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

fs::path recordFile(const App& app) { return app.dataDir() / "SaveChar.dat"; }

nlohmann::json prefs(const App& app) {
    // The last argument turns parse exceptions off: bad or empty input yields a discarded value,
    // which is not an object and so becomes {}.
    auto j = nlohmann::json::parse(readBytes(app.dataDir() / "prefs.json"), nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

nlohmann::json assetJson(const std::string& relative) {
    auto j = nlohmann::json::parse(readBytes(fs::path(WS_SOURCE_ASSETS) / relative), nullptr, false);
    if (j.is_discarded()) ADD_FAILURE() << "cannot read the asset " << relative;
    return j;
}

std::vector<std::string> assetLines(const std::string& relative) {
    std::istringstream in(readBytes(fs::path(WS_SOURCE_ASSETS) / relative));
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
        // The CR goes first, so that a blank CR LF line counts as empty below.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) out.push_back(l);
    }
    if (out.empty()) ADD_FAILURE() << "no entries in the asset " << relative;
    return out;
}

std::string term(const std::string& key, const std::string& language) {
    auto terms = assetJson("Localization/Terms.json");
    auto it = terms["terms"].find(key);
    if (it == terms["terms"].end() || !it->contains(language)) {
        ADD_FAILURE() << "no term \"" << key << "\" in " << language;
        return key;
    }
    return (*it)[language].get<std::string>();
}

std::string upper(const std::string& utf8) {
    std::string out = utf8;
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            auto n = static_cast<unsigned char>(out[i + 1]);
            // In UTF-8 these letters are 0xC3 plus a second byte, and the capital lies 0x20 lower:
            // é (C3 A9) becomes É (C3 89). The range stops before ÿ, whose capital is outside
            // Latin-1.
            if (n >= 0xA0 && n <= 0xBE && n != 0xB7) out[i + 1] = static_cast<char>(n - 0x20);  // not ÷
            ++i;
        }
    }
    return out;
}

std::vector<std::string> levelWords(const std::string& code, int n) {
    auto levels = assetJson("Stages/Stage_" + code + ".json");
    std::vector<std::string> out;
    if (!levels.is_array() || n < 1 || static_cast<std::size_t>(n) > levels.size()) {
        ADD_FAILURE() << "no level " << n << " in Stage_" << code;
        return out;
    }
    for (auto& w : levels[static_cast<std::size_t>(n - 1)]["Palavras"]) out.push_back(upper(w.get<std::string>()));
    return out;
}

StoredAccount storedAccount(const std::string& record, const std::string& name) {
    // A string record is 0x06, a 4-byte object id, the 7-bit encoded byte length, then UTF-8.
    auto lengthPrefix = [](std::size_t n) {
        // Seven bits a byte, lowest first, with the high bit set while more follow: 200 becomes C8
        // 01. The do loop still writes one byte for zero.
        std::string p;
        do {
            unsigned char b = n & 0x7F;
            n >>= 7;
            p += static_cast<char>(n ? (b | 0x80) : b);
        } while (n);
        return p;
    };
    StoredAccount out;
    const std::string needle = lengthPrefix(name.size()) + name;
    std::size_t at = record.find(needle);
    // The marker and the 4-byte id stand just before the length prefix, so the marker is five
    // bytes before the match.
    if (at == std::string::npos || at < 5 || record[at - 5] != '\x06') return out;
    out.found = true;
    std::size_t next = at + needle.size();
    if (next >= record.size() || record[next] != '\x06') return out;  // 0x0A: a null record
    if (next + 5 >= record.size()) return out;
    // Reads a one-byte length, enough for values under 128 bytes.
    std::size_t len = static_cast<unsigned char>(record[next + 5]);
    out.gender = record.substr(next + 6, len);
    return out;
}

std::vector<std::string> listedWords(const Dump& dump) {
    std::vector<std::string> out;
    // A word without text stays as an empty entry, which keeps the positions in step with the
    // scene.
    for (auto& l : dump.findAll("Canvas/Words/Word(Clone)")) out.push_back(l.attr("text").value_or(""));
    return out;
}

}  // namespace e2e::front
