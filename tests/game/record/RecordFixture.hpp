/*
 * Lets tests drive toolkit::_SaveLoad against a real file, SaveChar.dat, that disappears with its
 * folder. Tests go through saveRecord() and loadRecord(), or plant raw bytes with
 * writeRecordBytes(), and then compare bytes or the short text form. SetUp() has to run first,
 * because recordPath() follows the folder pointer set there; a derived fixture that overrides it
 * must call it before using the engine's services.
 */
#pragma once
// A headless engine with a data folder and preferences in a fresh temp folder, a log capture,
// and helpers to read, write and describe the player record file.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/data_folder.hpp"
#include "engine/services/preferences.hpp"
#include "game/config/_PlayerSaveData.hpp"
#include "toolkit/core/_SaveLoad.hpp"

namespace gametest {

namespace fs = std::filesystem;

using TempFolder = testsupport::TempDir;

// A file that cannot be opened gives an empty vector, not an error, so callers check for emptiness
// where that matters.
inline std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline fs::path fixture(const std::string& name) { return fs::path(WS_FIXTURES) / "player-record" / name; }

// The fixtures' text form: name=, gender= (or <null>), levels=LEVEL:XY,... with t/f flags.
inline std::string toText(const game::_PlayerSaveData& r) {
    std::string s = "name=" + r._Name + "\ngender=" + r._Gender.value_or("<null>") + "\nlevels=";
    // A record without a map prints the same empty levels part as one with an empty map.
    if (r._WordSearch) {
        bool first = true;
        for (const auto& [level, flags] : *r._WordSearch) {
            if (!first) s += ',';
            first = false;
            s += std::to_string(level) + ':' + (flags._LevelComplete ? 't' : 'f') + (flags._HasClock ? 't' : 'f');
        }
    }
    return s + "\n";
}

// Only the levels part, for short expectations.
inline std::string levelsText(const game::_PlayerSaveData& r) {
    const std::string t = toText(r);
    const auto at = t.find("levels=");
    // Skips the 7 characters of "levels=" and drops the final newline. For "name=Ana", "gender=F"
    // and "1:ff", at is 18 and the text has 30 characters, so 30 - 18 - 8 leaves the 4 of "1:ff".
    return t.substr(at + 7, t.size() - at - 8);
}

class RecordFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch is static and outlives the fixture, so TearDown() turns it back on.
        engine::Log::setStderr(false);
        // Ten frames make one second; LevelSceneFixture::runSeconds() relies on this step.
        engine.setFrameTime(0.1f);
        fs::create_directories(dataDir());
        folder = &engine.emplaceService<engine::DataFolder>(dataDir());
        prefs = &engine.emplaceService<engine::Preferences>(dataDir());
        // Discards what the setup itself logged, so that tests can count exact numbers of
        // messages.
        log.clear();
    }
    void TearDown() override { engine::Log::setStderr(true); }

    fs::path dataDir() const { return temp.path() / "data"; }
    fs::path recordPath() const { return fs::path(folder->path()) / "SaveChar.dat"; }

    // A failed assertion here leaves only this helper; the calling test goes on.
    void saveRecord(const game::_PlayerSaveData& r) { ASSERT_TRUE(toolkit::_SaveLoad::_Save(r, "SaveChar")); }
    std::optional<game::_PlayerSaveData> loadRecord() {
        return toolkit::_SaveLoad::_Load<game::_PlayerSaveData>("SaveChar");
    }
    void writeRecordBytes(const std::string& bytes) {
        std::ofstream out(recordPath(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    TempFolder temp;  // declared first: removed after the engine is gone
    engine::Engine engine;
    engine::LogCapture log;
    engine::DataFolder* folder = nullptr;
    engine::Preferences* prefs = nullptr;
};

}  // namespace gametest
