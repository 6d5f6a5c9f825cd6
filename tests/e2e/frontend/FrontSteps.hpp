#pragma once
// Shared steps of the front-end runs: the first scene's form, the menu, and what they leave in the
// data folder (the player record, the preferences) and read from the packaged assets.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../AppRun.hpp"

namespace e2e::front {

// The curtains take 0.6 s (36 frames) and let taps through while they move: scripts tap early to
// keep runs short, and runs whose picture matters last past kOpen.
constexpr long kFormReady = 10;
constexpr long kOpen = 40;
// After a closing curtain starts, the next scene has started and set itself up by then.
constexpr long kSceneChange = 48;

inline const std::string kName = "Canvas/Form/Name";
inline const std::string kNickname = "Canvas/Form/Nickname";
inline const std::string kCreate = "Canvas/Create";
inline const std::string kSkip = "Canvas/Skip";
inline const std::string kMusic = "Canvas/Settings/Music";
inline const std::string kEffects = "Canvas/Settings/Effects";
inline const std::string kLanguage = "Canvas/Settings/Language";
inline const std::string kPlay = "Canvas/Play";
inline const std::string kHeaderName = "Canvas/Header/Name";
inline const std::string kTrophies = "Canvas/Header/Trophies/Count";
inline const std::string kClocks = "Canvas/Header/Clocks/Count";
inline const std::string kPhrase = "Canvas/Phrase/Text";
std::string levelButton(int n);  // "Canvas/Levels/Viewport/Content/Level NN"

// The file's bytes; empty when it cannot be read.
std::string readBytes(const fs::path& file);
void writeBytes(const fs::path& file, const std::string& bytes);

fs::path recordFile(const App& app);  // <data>/SaveChar.dat
// prefs.json of the data folder; an empty object when missing or unreadable.
nlohmann::json prefs(const App& app);

// ---- packaged assets, read from the source tree the binary uses ----
nlohmann::json assetJson(const std::string& relative);
// One entry a line (LF or CR LF), empty lines dropped.
std::vector<std::string> assetLines(const std::string& relative);
// The term's translation in a language of the term table ("Portuguese", "English", ...).
std::string term(const std::string& key, const std::string& language);
// The level file's words of level `n` (from 1) in the game's upper case.
std::vector<std::string> levelWords(const std::string& code, int n);
// Upper case for ASCII and the Latin-1 letters (à..þ), which is all the level files use.
std::string upper(const std::string& utf8);

// ---- the player record (a binary serialization stream) ----
struct StoredAccount {
    bool found = false;             // the name is stored as a string record
    std::optional<std::string> gender;  // the string record after it; none for a null record
};
// Looks for `name` stored as a length-prefixed string and reads the gender value that follows it.
StoredAccount storedAccount(const std::string& record, const std::string& name);

// ---- runs ----
// The words that the level scene lists, in order.
std::vector<std::string> listedWords(const Dump& dump);

}  // namespace e2e::front
