// The level scene's awards: each a whole load-change-save of the record file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "game/wordsearch/WS_SaveManager.hpp"
#include "tests/game/record/RecordFixture.hpp"

namespace gametest {
namespace {

using game::_PlayerSaveData;
using game::WS_SaveManager;

// Loads a scene whose one object carries the save manager. The tests reach it through the static
// accessor, as the game's code can, and not through the handle kept here.
class SaveManagerTest : public RecordFixture {
protected:
    void SetUp() override {
        // The base must come first: it sets up the data folder and preferences before the scene
        // creates the manager.
        RecordFixture::SetUp();
        engine.registerScene("Level", [this](engine::Scene&) {
            manager = engine::GameObject::create("Save")->addComponent<WS_SaveManager>();
        });
        // No frame is run afterwards, so the manager has to be reachable as soon as the scene has
        // loaded.
        engine.loadSceneNow("Level");
    }
    engine::Handle<WS_SaveManager> manager;
};

TEST_F(SaveManagerTest, TwoGamesOnOneFolderNeverLoseAWin) {
    saveRecord(_PlayerSaveData::_Create("Ana", "F"));
    constexpr int kWins = 120;  // each; the saves of the two overlap many times over
    std::vector<pid_t> games;
    for (int game = 0; game < 2; ++game) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < kWins; ++i)
                if (!WS_SaveManager::_()->_AddWin(10 + 2 * i + game, i % 2 == 0)) ++failed;
            ::_exit(failed > 0 ? 1 : 0);
        }
        games.push_back(child);
    }
    for (pid_t g : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(g, &status, 0), g);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto record = loadRecord();
    ASSERT_TRUE(record);
    int lost = 0;
    for (int i = 0; i < kWins; ++i)
        for (int game = 0; game < 2; ++game)
            if (auto level = record->_GetLevel(10 + 2 * i + game);
                !level || !level->_LevelComplete || level->_HasClock != (i % 2 == 0))
                ++lost;
    EXPECT_EQ(lost, 0) << "wins lost of " << 2 * kWins;
}

TEST_F(SaveManagerTest, AwardsFollowTheWinsAndNeverLowerTheCounts) {
    struct Row {
        std::vector<std::string> wins;  // "T3": trophy for level 3, "C3": its clock, "W3": a win in time
        std::string levels;
    };
    const std::vector<Row> rows{
        {{"T1", "C1"}, "1:tt,2:ff"},                // in time
        {{"T1"}, "1:tf,2:ff"},                      // late
        {{"T1", "T1", "C1"}, "1:tt,2:ff"},          // late, then in time
        {{"T1", "C1", "T1"}, "1:tt,2:ff"},          // in time, then late: the clock stays
        {{"T1", "T2", "C2", "T1"}, "1:tf,2:tt,3:ff"},  // the next level's entry is left as it is
        {{"T3"}, "1:ff,3:tf,4:ff"},
        {{"W1"}, "1:tt,2:ff"},                      // a win in time: both awards at once
        {{"W3"}, "1:ff,3:tt,4:ff"},
        {{"T1", "W1"}, "1:tt,2:ff"},
    };
    for (const Row& row : rows) {
        saveRecord(_PlayerSaveData::_Create("Ana", "F"));
        int trophies = 0, clocks = 0;
        const std::string where = ::testing::PrintToString(row.wins);
        for (const auto& w : row.wins) {
            const int level = std::stoi(w.substr(1));
            auto& save = *WS_SaveManager::_();
            EXPECT_TRUE(w[0] == 'T'   ? save._AddTrophy(level)
                        : w[0] == 'W' ? save._AddWin(level, true)
                                      : save._AddClock(level));
            const auto now = WS_SaveManager::_()->_PlayerSave();
            ASSERT_TRUE(now.has_value()) << where;
            EXPECT_GE(now->_GetTrophies(), trophies) << where;
            EXPECT_GE(now->_GetClocks(), clocks) << where;
            trophies = now->_GetTrophies();
            clocks = now->_GetClocks();
        }
        EXPECT_EQ(levelsText(*WS_SaveManager::_()->_PlayerSave()), row.levels) << where;
    }
}

TEST_F(SaveManagerTest, NameAndGenderSurviveAnAward) {
    // Uses a name outside ASCII and a null gender, the two values most easily altered by loading
    // and saving again.
    saveRecord(_PlayerSaveData::_Create("João Batista", std::nullopt));
    WS_SaveManager::_()->_AddTrophy(1);
    const auto r = WS_SaveManager::_()->_PlayerSave();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->_Name, "João Batista");
    EXPECT_FALSE(r->_Gender.has_value());
}

TEST_F(SaveManagerTest, AwardWithoutAReadableRecordLogsAndChangesNothing) {
    struct Row {
        const char* what;
        std::optional<std::string> bytes;  // none: no file
    };
    const std::string good = readText(fixture("progress.dat"));
    // Cutting the last 9 bytes leaves a stream that begins correctly but has no proper end.
    for (const Row& row : {Row{"no file", std::nullopt}, Row{"corrupt", good.substr(0, good.size() - 9)}}) {
        std::error_code ec;
        // With the error code this does not throw, and a file that is already absent is no
        // failure.
        fs::remove(recordPath(), ec);
        if (row.bytes) writeRecordBytes(*row.bytes);
        log.clear();
        EXPECT_FALSE(WS_SaveManager::_()->_AddTrophy(2)) << row.what;
        EXPECT_FALSE(WS_SaveManager::_()->_AddClock(2)) << row.what;
        // Each of the two refused awards accounts for one warning.
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 2) << row.what;
        // A refused award must not create a new record where there was none, nor remove the
        // unreadable one.
        EXPECT_EQ(fs::exists(recordPath()), row.bytes.has_value()) << row.what;
        if (row.bytes) {
            EXPECT_EQ(readText(recordPath()), *row.bytes) << row.what;
        }
    }
}

}  // namespace
}  // namespace gametest
