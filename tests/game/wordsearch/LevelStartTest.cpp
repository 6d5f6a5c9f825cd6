// The level start: level number, level record, word list, board and the analytics event, and
// what happens when the level file cannot give the level.
#include <gtest/gtest.h>

#include "LevelSceneFixture.hpp"

namespace {

using wstest::Level;
using wstest::LevelSceneFixture;

std::vector<Level> twelveLevels() {
    std::vector<Level> v;
    for (int i = 1; i <= 12; ++i) v.push_back({"Ref " + std::to_string(i), "Frase " + std::to_string(i),
                                               std::vector<std::string>{"pão" + std::to_string(i), "luz"}});
    return v;
}

class LevelStartTest : public LevelSceneFixture {};

TEST_F(LevelStartTest, WithoutAStoredLevelPlaysTheFirstAndStoresIt) {
    writeLevels(twelveLevels());
    ASSERT_FALSE(prefs->hasKey("WordSearchLevel"));
    startLevel({.X = 14, .Y = 10});

    EXPECT_EQ(levels->_LevelHereNumber, 1);
    EXPECT_EQ(prefs->getInt("WordSearchLevel", -1), 1);
    EXPECT_EQ(levelLabel->text(), "01");
    EXPECT_EQ(levels->_LevelHere_Data.Frase, "Frase 1");
    EXPECT_EQ(grid->_Columns, 10);  // the scene said 3: the level manager wrote _Y

    // The word list keeps the file's words and shows them upper-cased, accents included.
    ASSERT_EQ(words->_OriginalWords.size(), 2u);
    EXPECT_EQ(words->_OriginalWords[0], "pão1");
    ASSERT_EQ(words->_TP_Words.size(), 2u);
    EXPECT_EQ(words->_TP_Words[0]->text(), "PÃO1");
    EXPECT_EQ(board->_Words2Find(), (std::vector<std::string>{"PÃO1", "LUZ"}));
    EXPECT_EQ(board->_MazeSizeX(), 14);
    EXPECT_EQ(board->_MazeSizeY(), 10);

    auto events = analytics->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "LevelStarted");
    EXPECT_EQ(events[0].value, 1);
}

TEST_F(LevelStartTest, StoredLevelPicksItsRecordAndShowsTwoDigits) {
    writeLevels(twelveLevels());
    struct Case {
        int stored, played;
        const char* label;
    };
    for (const Case& c : {Case{12, 12, "12"}, Case{7, 7, "07"}, Case{0, 1, "01"}, Case{-4, 1, "01"}}) {
        SCOPED_TRACE(c.stored);
        setLevel(c.stored);
        log.clear();
        startLevel();
        EXPECT_EQ(levels->_LevelHereNumber, c.played);
        EXPECT_EQ(levelLabel->text(), c.label);
        EXPECT_EQ(levels->_LevelHere_Data.Referencia, "Ref " + std::to_string(c.played));
        EXPECT_EQ(analytics->events().back().value, c.played);
        EXPECT_EQ(countLines(engine::LogLevel::Error, "below 1") > 0, c.stored < 1);
    }
    EXPECT_EQ(game::WS_StartManager::_TwoDigits(123), "123");
}

TEST_F(LevelStartTest, NoRecordForTheLevelGoesBackToTheMenuWithoutBuilding) {
    struct Case {
        const char* name;
        std::string fileText;  // "" for no file at all
        int stored;
        const char* logged;
        bool languageCode = true;  // false: the term table has no "PT" (the last case)
    };
    const Case cases[] = {
        {"past the last level", wstest::levelFile(twelveLevels()), 13, "past the last level"},
        {"no levels at all", "[]", 1, "past the last level"},
        {"no level file", "", 1, "missing"},
        {"not a list of levels", R"({"Frase": "x"})", 1, "missing"},
        {"no language code", wstest::levelFile(twelveLevels()), 1, "no translation of the term \"PT\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(temp.path() / "assets" / "Stages" / "Stage_TT.json");
        if (!c.fileText.empty()) writeLevelText(c.fileText);
        if (!c.languageCode) {
            ASSERT_TRUE(engine.service<engine::Localization>().loadSourcesFromText(
                R"({"languages": [{"name": "Portuguese", "code": "pt"}], "terms": {}})"));
        }
        setLevel(c.stored);
        log.clear();
        const auto eventsBefore = analytics->events().size();
        startLevel();
        EXPECT_FALSE(levels->_HasLevel());
        EXPECT_GE(countLines(engine::LogLevel::Error, c.logged), 1);
        // The file is parsed once per reading, and there are two readings (wake and start).
        if (c.fileText.starts_with("{")) {
            EXPECT_EQ(countLines(engine::LogLevel::Error, "expected a JSON array"), 2);
        }
        EXPECT_TRUE(words->_TP_Words.empty());
        EXPECT_EQ(board->_MazeSizeY(), 0);
        EXPECT_EQ(analytics->events().size(), eventsBefore);
        EXPECT_EQ(engine.activeSceneName(), "Menu");  // the load took effect at the end of the frame
    }
}

TEST_F(LevelStartTest, RecordWithoutPassageOrWordsIsPlayedAsEmptyAndWonAtOnce) {
    writeLevels({Level{"Ref", std::nullopt, std::nullopt}});
    int wins = 0;
    startLevel({.X = 6, .Y = 5}, [&] { board->_OnWin.addListener([&] { ++wins; }); });
    EXPECT_TRUE(levels->_HasLevel());
    EXPECT_EQ(countLines(engine::LogLevel::Error, "has no \"Frase\""), 2);  // both readings
    EXPECT_EQ(countLines(engine::LogLevel::Error, "has no \"Palavras\""), 2);
    EXPECT_EQ(levels->_LevelHere_Data.Frase, "");
    EXPECT_TRUE(words->_TP_Words.empty());
    EXPECT_TRUE(board->_Words2Find().empty());
    // A board of filler letters only.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            ASSERT_TRUE(cell(x, y).isSet());
            EXPECT_EQ(cell(x, y)->_PalavraMae, "");
            EXPECT_EQ(cell(x, y)->_Letter().empty(), false);
        }
    engine.runFrames(3);
    EXPECT_EQ(wins, 1);
}

TEST_F(LevelStartTest, ALevelWithNothingToFindIsWonOnceWithAWarning) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {"empty list", {}},
        {"blank words only", {"", "   ", "\t"}},
    };
    for (const auto& [what, list] : cases) {
        SCOPED_TRACE(what);
        writeLevels({Level{"Ref", "Frase", list}});
        log.clear();
        int wins = 0;
        startLevel({.X = 6, .Y = 5}, [&] { board->_OnWin.addListener([&] { ++wins; }); });
        engine.runFrames(3);
        EXPECT_EQ(wins, 1);
        EXPECT_EQ(countLines(engine::LogLevel::Warning, "the level has no word to find"), 1);
        EXPECT_EQ(countLines(engine::LogLevel::Info, "Estouro de iAntbug"), 0);
    }
}

TEST_F(LevelStartTest, RecordKeysMatchIgnoringCaseAndOddEntriesReadAsAbsent) {
    // An exact key wins over one differing in case; unknown keys are ignored; a word that is
    // not a text is an absent word, kept in the list but given no label and no place.
    writeLevelText(R"([{"referencia": "Jo 1:1", "FRASE": "other", "Frase": "No princípio era o Verbo",
                        "PALAVRAS": ["Verbo", null, 7, "", "princípio"], "Extra": {"a": 1}}])");
    startLevel();
    ASSERT_TRUE(levels->_HasLevel());
    EXPECT_EQ(levels->_LevelHere_Data.Referencia, "Jo 1:1");
    EXPECT_EQ(levels->_LevelHere_Data.Frase, "No princípio era o Verbo");
    ASSERT_EQ(words->_OriginalWords.size(), 5u);
    EXPECT_EQ(words->_OriginalWords[1], std::nullopt);
    EXPECT_EQ(words->_OriginalWords[2], std::nullopt);
    EXPECT_EQ(words->_TP_Words.size(), 2u);
    EXPECT_EQ(board->_Words2Find(), (std::vector<std::string>{"VERBO", "PRINCÍPIO"}));
}

TEST_F(LevelStartTest, TheLevelIsBuiltFromTheSecondReadingWhateverTheWakeOrder) {
    // Woken before the registry, the level manager's first reading stops at the grid layout;
    // the start manager reads again once every object has woken.
    writeLevels(twelveLevels());
    setLevel(3);
    for (bool managerFirst : {true, false}) {
        SCOPED_TRACE(managerFirst);
        log.clear();
        startLevel({.managerBeforeCanvas = managerFirst});
        EXPECT_EQ(levelLabel->text(), "03");
        EXPECT_EQ(grid->_Columns, 10);
        EXPECT_EQ(board->_Words2Find().size(), 2u);
        EXPECT_EQ(words->_TP_Words.size(), 2u);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    }
}

TEST_F(LevelStartTest, AReadingAfterTheFirstWithoutTheRegistryIsLogged) {
    writeLevels(twelveLevels());
    startLevel();
    ASSERT_EQ(log.count(engine::LogLevel::Error), 0);
    engine::destroy(canvasGo->getComponent<toolkit::_Canvas>());
    engine.frame();
    levels->_ForceAwake();
    EXPECT_EQ(countLines(engine::LogLevel::Error, "no canvas registry (_Canvas)"), 1);
}

}  // namespace
