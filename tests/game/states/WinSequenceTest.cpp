// The win sequence: end text, trophy and clock in the record file, the win panels, the
// interstitial; and the countdown's end that takes the clock away.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "tests/game/states/WinSceneFixture.hpp"

namespace gametest {
namespace {

using game::_PlayerSaveData;
using game::WS_WinManager;

// Expected texts are put together with this helper, so the markup stands in one place; red("luz")
// gives <color=#E70000>luz</color>.
std::string red(const std::string& w) { return "<color=#E70000>" + w + "</color>"; }

// Must stand above kLevels: strings of one file are initialised in the order they are defined, and
// kLevels copies this text while it is being built.
const std::string kPassage3 = "O Senhor é o meu pastor, o senhor me guia; o Senhor é luz.";

// Seven levels; level 3 has a passage with a word twice and the same word in lower case.
const std::string kLevels = R"([
  {"Referencia": "Gênesis 1:1", "Frase": "No princípio criou Deus os céus e a terra.", "Palavras": ["Deus", "terra"]},
  {"Referencia": "João 1:5", "Frase": "A luz resplandece nas trevas.", "Palavras": ["luz", "trevas"]},
  {"Referencia": "Salmos 23:1", "Frase": ")" + kPassage3 + R"(", "Palavras": ["Senhor", "pastor"]},
  {"Frase": "Deus é amor.", "Palavras": ["amor"]},
  {"Referencia": "R5", "Frase": "F5", "Palavras": ["CINCO"]},
  {"Referencia": "R6", "Frase": "F6", "Palavras": ["SEIS"]},
  {"Referencia": "R7", "Frase": "F7", "Palavras": ["SETE"]}
])";

// Levels 1 and 2 won in time, level 3 open.
_PlayerSaveData twoLevelsWon() {
    // A fresh record already holds level 1, so each pass awards a level that exists and then adds
    // the next. The result reads 1:tt,2:tt,3:ff, the first letter being the trophy and the second
    // the clock.
    auto r = _PlayerSaveData::_Create("Ana", "F");
    for (int level : {1, 2}) {
        r._AddTrophy(level);
        r._AddLevel(level + 1);
        r._AddClock(level);
    }
    return r;
}

// Gives every test the seven levels of kLevels. The save record is left to each test: one that
// needs it calls saveRecord before buildLevel.
class WinSequenceTest : public WinSceneFixture {
protected:
    void SetUp() override {
        WinSceneFixture::SetUp();
        writeLevels(kLevels);
    }
    std::string levelsOnDisk() {
        auto r = loadRecord();
        // The fallback text keeps a failed load from being dereferenced and shows it as a plain
        // mismatch in the assertion.
        return r ? levelsText(*r) : "<no record>";
    }
};

TEST_F(WinSequenceTest, WinInTimeWritesTheTextAndBothAwardsThenOpensThePanels) {
    saveRecord(twoLevelsWon());
    buildLevel(3, 10, 10);
    engine.frame();
    ASSERT_FALSE(winPanelsOpen());
    const engine::Color clockBefore = clock->color();

    RecordWrites writes(folder->path());
    cheat->InstaWin();
    EXPECT_EQ(endText->text(), "<size=150><b>Nível Completo: 03</b></size>\r\n<size=150><i>O " + red("Senhor") +
                                   " é o meu " + red("pastor") + ", o senhor me guia; o " + red("Senhor") +
                                   " é luz.</i></size>\r\n<size=90><i><b>(Salmos 23:1)</b></i></size>");
    EXPECT_EQ(writes.count(), 1);  // trophy and clock in one rewrite: a crash keeps both or neither
    EXPECT_EQ(levelsOnDisk(), "1:tt,2:tt,3:tt,4:ff");
    EXPECT_TRUE(winPanelsOpen());
    EXPECT_EQ(clock->color(), clockBefore);
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(winPanels->transform().localScale().x, 1);

    // The win stops the countdown: its end never comes to take the earned clock away.
    runSeconds(countdown->countdownFrom + 1);
    EXPECT_FALSE(countdown->isRunning());
    EXPECT_FALSE(finish->_IsTimeFinished);
    EXPECT_EQ(clock->color(), clockBefore);
}

TEST_F(WinSequenceTest, CountdownEndThenWinGivesTheTrophyOnlyAndABlackClock) {
    saveRecord(twoLevelsWon());
    buildLevel(3, 10, 10);
    // Set after the build and before the first frame, so the level runs with one second. The 1.2 s
    // below pass its end but stop short of the change that follows a second later.
    countdown->countdownFrom = 1;
    runSeconds(1.2f);
    ASSERT_TRUE(finish->_IsTimeFinished);
    EXPECT_EQ(clock->color(), engine::Color::black());

    RecordWrites writes(folder->path());
    cheat->InstaWin();
    EXPECT_EQ(writes.count(), 1);
    // With a single write, the trophy and the new level 4 must have been stored together; the
    // clock letter of level 3 stays f.
    EXPECT_EQ(levelsOnDisk(), "1:tt,2:tt,3:tf,4:ff");
    EXPECT_TRUE(winPanelsOpen());

    // A second after the end the countdown becomes an endless count up from 0, standing.
    runSeconds(1.0f);
    EXPECT_TRUE(countdown->endless);
    EXPECT_EQ(countdown->direction, engine::Countdown::Direction::CountUp);
    EXPECT_FLOAT_EQ(countdown->countdownFrom, 0);
    EXPECT_FLOAT_EQ(countdown->countdownTo, 999);
    EXPECT_FALSE(countdown->isRunning());
    EXPECT_FLOAT_EQ(countdown->current(), 0);
    // The flag outlives the reconfiguration: a level that ran out of time stays so, although its
    // countdown now counts up from 0.
    EXPECT_TRUE(finish->_IsTimeFinished);
}

TEST_F(WinSequenceTest, PauseRightAfterTheEndHoldsTheReconfigurationBack) {
    buildLevel(1, 10, 10);
    countdown->countdownFrom = 1;
    // Stops at the very frame that raises the flag, so the pause falls inside the one-second wait.
    // The limit of 30 frames keeps a countdown that never ends from hanging the test.
    for (int i = 0; i < 30 && !finish->_IsTimeFinished; ++i) engine.frame();
    ASSERT_TRUE(finish->_IsTimeFinished);
    states->_ChangeState("Paused");
    // Three seconds are well over the wait, so a delay that kept running in the pause would show
    // up as an endless countdown below.
    runSeconds(3);
    EXPECT_FALSE(countdown->endless);
    EXPECT_TRUE(finish->_IsTimeFinished);
    states->_ChangeState("Playing");
    // Covers the whole second again, so the check holds however little of the wait had passed
    // before the pause.
    runSeconds(1.1f);
    EXPECT_TRUE(countdown->endless);
}

TEST_F(WinSequenceTest, InterstitialOnlyFromLevelOneAndForADrawOfAtMostFive) {
    buildLevel(1, 10, 10);  // no record: the awards only log, and the draws come quickly
    engine.frame();
    int shown = 0, skipped = 0;
    for (int level : {0, 1, 3}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            levels->_LevelHereNumber = level;
            engine.random().seed(seed);
            // Seeded like the engine's generator, so its first draw foretells the one made by the
            // win. This holds only while the win takes no other random number before that draw.
            engine::Random mirror(seed);
            // A draw of 5 shows the interstitial and a 6 does not; level 0 shows none whatever the
            // draw.
            const bool expected = level >= 1 && mirror.range(1, 10) <= 5;
            log.clear();
            win->_Ativar();
            EXPECT_EQ(adsAsked(), expected ? 1 : 0) << "level " << level << " seed " << seed;
            EXPECT_EQ(adsReached(), expected ? 1 : 0) << "level " << level << " seed " << seed;
            (expected ? shown : skipped) += level >= 1;
        }
    }
    // Guards the table itself: the seeds must produce both outcomes, or the loop would prove only
    // one of them. Level 0 adds nothing to either count.
    EXPECT_GT(shown, 0);
    EXPECT_GT(skipped, 0);
}

// The win panels hide themselves at their start; a win that comes before must survive it.
class WinOnStart : public engine::Behaviour {
public:
    void start() override { game::WS_WinManager::_()->_Ativar(); }
};

TEST_F(WinSequenceTest, WinDuringTheLevelStartEndsWithThePanelsOpen) {
    struct Row {
        const char* how;
        int level, boardX, boardY;
        bool early;  // a start before the panels' own wins at once
    };
    // In the first row the five letters of CINCO cannot fit on a 2 x 2 board, so the level is won
    // with no word left to find. In the second the board is normal and the win comes from
    // WinOnStart.
    for (const Row& row : {Row{"every word unplaceable", 5, 2, 2, false}, Row{"won before the panels start", 1, 10, 10, true}}) {
        saveRecord(_PlayerSaveData::_Create("Ana", "F"));
        log.clear();
        buildLevel(row.level, row.boardX, row.boardY, [&] {
            if (row.early) engine::GameObject::create("Early")->addComponent<WinOnStart>();
        });
        runSeconds(1);
        EXPECT_TRUE(winPanelsOpen()) << row.how;
        EXPECT_FLOAT_EQ(winPanels->transform().localScale().x, 1) << row.how;
        // The single "0" before the number is enough because both rows use one-digit levels, 1 and
        // 5.
        EXPECT_NE(endText->text().find("Nível Completo: 0" + std::to_string(row.level)), std::string::npos) << row.how;
        // This line would mean that the opening reached the group before it had collected its
        // panels, and was dropped.
        EXPECT_EQ(countLines("Panel_ZoomMaster: _OpenAll antes da coleta dos painéis, ignorado"), 0) << row.how;
        // Level 5 is won on a record that knows only level 1: entries 5 and 6 are added and the
        // gap between is not filled.
        EXPECT_EQ(levelsOnDisk(), row.level == 1 ? "1:tt,2:ff" : "1:ff,5:tt,6:ff") << row.how;
    }
}

// A win asked for in the frame whose level start found no record (past the last level).
class WinOnFirstUpdate : public engine::Behaviour {
public:
    void update() override {
        // Later updates do nothing, so one win is asked for however many frames run.
        if (done_) return;
        done_ = true;
        game::WS_WinManager::_()->_Ativar();
    }

private:
    bool done_ = false;
};

TEST_F(WinSequenceTest, WinForALevelThatWasNotReadRecordsNothing) {
    saveRecord(_PlayerSaveData::_Create("Ana", "F"));
    // One past the seven levels of kLevels, so there is no level data to read.
    buildLevel(8, 10, 10, [] { engine::GameObject::create("Early")->addComponent<WinOnFirstUpdate>(); });
    RecordWrites writes(folder->path());
    log.clear();
    engine.frame();
    EXPECT_FALSE(levels->_HasLevel());
    EXPECT_EQ(writes.count(), 0);
    // The fresh record is unchanged: no award for level 8 and no new level 9.
    EXPECT_EQ(levelsOnDisk(), "1:ff");
    EXPECT_EQ(endText->text(), "");
    EXPECT_FALSE(winPanelsOpen());
    EXPECT_EQ(countLines("WS_WinManager: o nível 8 não foi lido; a vitória não foi registrada"), 1);
}

TEST_F(WinSequenceTest, NextLevelStoresTheLevelAfterThisOne) {
    saveRecord(_PlayerSaveData::_Create("Ana", "F"));
    buildLevel(7, 10, 10);
    engine.frame();
    cheat->InstaWin();
    win->_NextLevel();
    // The number is stored even though the file ends at level 7; going past the last level is not
    // stopped here.
    EXPECT_EQ(prefs->getInt("WordSearchLevel"), 8);
}

TEST_F(WinSequenceTest, WinWithoutAReadableRecordStillEndsTheLevel) {
    for (const bool corrupt : {false, true}) {
        std::error_code ec;
        fs::remove(recordPath(), ec);
        if (corrupt) writeRecordBytes("not a record");
        buildLevel(4, 10, 10);  // no "Referencia": empty brackets
        engine.frame();
        log.clear();
        cheat->InstaWin();
        EXPECT_EQ(endText->text(), "<size=150><b>Nível Completo: 04</b></size>\r\n<size=150><i>Deus é " + red("amor") +
                                       ".</i></size>\r\n<size=90><i><b>()</b></i></size>");
        EXPECT_TRUE(winPanelsOpen());
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);  // the win found no record
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "o troféu e o relógio do nível 4 não foram registrados"));
        EXPECT_EQ(fs::exists(recordPath()), corrupt);
        if (corrupt) {
            EXPECT_EQ(readText(recordPath()), "not a record");
        }
    }
}

TEST(WinText, ColouredPassage) {
    struct Row {
        const char* what;
        std::string passage;
        // Optional because a level's word list may hold absent entries, which colouring has to
        // skip.
        std::vector<std::optional<std::string>> words;
        std::string expected;
    };
    // The rows pin down how words compete for letters. In "abc" with bc listed first, bc is
    // coloured and ab then finds its b taken. In "Deus e eu" the eu inside Deus is coloured only
    // when Deus is not listed before it. Words such as color or E7 must match the passage and
    // never the inserted tags.
    const std::vector<Row> rows{
        {"at start and end", "Deus ama quem ama a Deus", {"Deus"}, red("Deus") + " ama quem ama a " + red("Deus")},
        {"two words twice each", "luz e paz, luz e paz", {"luz", "paz"},
         red("luz") + " e " + red("paz") + ", " + red("luz") + " e " + red("paz")},
        {"inside a longer word", "Deus e eu", {"eu"}, "D" + red("eu") + "s e " + red("eu")},
        {"inside a word coloured before", "Deus e eu", {"Deus", "eu"}, red("Deus") + " e " + red("eu")},
        {"accented", "coração e nação, Não", {"ação", "Não"}, "cor" + red("ação") + " e n" + red("ação") + ", " + red("Não")},
        {"case kept", "Senhor, senhor, SENHOR", {"Senhor"}, red("Senhor") + ", senhor, SENHOR"},
        {"other case not coloured", "Senhor, senhor", {"SENHOR"}, "Senhor, senhor"},
        {"word in the markup", "Deus color", {"Deus", "color"}, red("Deus") + " " + red("color")},
        {"letters of the markup", "Deus or E7", {"Deus", "or", "E7", "<", "/"}, red("Deus") + " " + red("or") + " " + red("E7")},
        {"no overlaps, left first", "aaa", {"aa"}, red("aa") + "a"},
        {"list order first", "abc", {"bc", "ab"}, "a" + red("bc")},
        {"listed twice", "paz", {"paz", "paz"}, red("paz")},
        {"absent and empty skipped", "paz", {std::nullopt, "", "paz"}, red("paz")},
        {"not in the passage", "paz", {"luz"}, "paz"},
        {"empty passage", "", {"paz"}, ""},
    };
    for (const Row& row : rows) EXPECT_EQ(WS_WinManager::_ColorWords(row.passage, row.words), row.expected) << row.what;
}

TEST(WinText, LevelNumberHasAtLeastTwoDigits) {
    // Padding only fills up to two digits: 3 becomes 03, while 123 is not cut. The first entry
    // spells out std::pair so that the list's type can be deduced; the others convert to it.
    for (auto [level, digits] : {std::pair{3, "03"}, {12, "12"}, {123, "123"}}) {
        EXPECT_EQ(WS_WinManager::_EndText("H ", level, "P", "R"),
                  std::string("<size=150><b>H ") + digits +
                      "</b></size>\r\n<size=150><i>P</i></size>\r\n<size=90><i><b>(R)</b></i></size>");
    }
}

}  // namespace
}  // namespace gametest
