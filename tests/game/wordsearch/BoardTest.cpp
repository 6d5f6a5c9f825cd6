// The board on real cells: cell creation and order, filler letters, words written on their
// cells, unplaceable words counted as found, and the win reached during the level's start.
#include <gtest/gtest.h>

#include <set>

#include "LevelSceneFixture.hpp"

namespace {

using wstest::Level;
using wstest::LevelSceneFixture;

class BoardTest : public LevelSceneFixture {};

TEST_F(BoardTest, CellsAreMadeRowAfterRowAndWordsWrittenOnFreeRuns) {
    writeLevels({Level{"R", "F", std::vector<std::string>{"amor", "fé", "  ", "amor", "", "Graça"}}});
    startLevel({.X = 14, .Y = 10});

    // The board's own old child is gone; the k-th cell under the panel is (_PosX k / Y, _PosY k % Y).
    EXPECT_FALSE(board->gameObject().find("OldChild"));
    const auto& cells = panel->children();
    ASSERT_EQ(cells.size(), 140u);
    for (std::size_t k = 0; k < cells.size(); k += 13) {
        auto c = cells[k]->getComponent<game::WS_Cell>();
        EXPECT_EQ(c->_PosX, static_cast<int>(k / 10));
        EXPECT_EQ(c->_PosY, static_cast<int>(k % 10));
        EXPECT_EQ(board->_Maze[static_cast<std::size_t>(c->_PosY)][static_cast<std::size_t>(c->_PosX)].get(),
                  &c->transform());
    }
    // One screen row per _PosX: the grid layout runs Y columns.
    EXPECT_EQ(grid->_Columns, 10);

    // Blank and empty words are dropped, duplicates kept; each copy has its own run.
    EXPECT_EQ(board->_Words2Find(), (std::vector<std::string>{"AMOR", "FÉ", "AMOR", "GRAÇA"}));
    auto amor = cellsOf("AMOR");
    ASSERT_EQ(amor.size(), 8u);
    std::set<const game::WS_Cell*> distinct;
    for (auto& c : amor) distinct.insert(c.get());
    EXPECT_EQ(distinct.size(), 8u);
    auto graca = cellsOf("GRAÇA");
    ASSERT_EQ(graca.size(), 5u);
    EXPECT_EQ(read(graca), "GRAÇA");  // one cell per letter, the cedilla included
    EXPECT_EQ(read(cellsOf("FÉ")), "FÉ");

    // Filler cells show one entry of _LetrasValidas each; no word letter in the last row or column.
    const std::set<std::string> filler(board->_LetrasValidas.begin(), board->_LetrasValidas.end());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 14; ++x) {
            auto c = cell(x, y);
            if (c->_PalavraMae.empty()) {
                EXPECT_TRUE(filler.count(c->_Letter())) << c->_Letter();
            }
            if (x == 13 || y == 9) {
                EXPECT_EQ(c->_PalavraMae, "");
            }
        }
    // The word list shows the blank entry too (it only drops absent and empty ones).
    ASSERT_EQ(words->_TP_Words.size(), 5u);
    EXPECT_EQ(words->_TP_Words[2]->text(), "  ");
}

TEST_F(BoardTest, ReplacedFillerListAndAnEmptyOne) {
    writeLevels({Level{"R", "F", std::vector<std::string>{"luz"}}});
    buildScene({.X = 6, .Y = 6});
    board->_LetrasValidas = {"Ñ"};
    engine.frame();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (cell(x, y)->_PalavraMae.empty()) {
                EXPECT_EQ(cell(x, y)->_Letter(), "Ñ");
            }

    buildScene({.X = 6, .Y = 6});
    board->_LetrasValidas.clear();
    log.clear();
    engine.frame();
    EXPECT_EQ(countLines(engine::LogLevel::Info, "Array está vazio"), 1);
    EXPECT_EQ(read(cellsOf("LUZ")), "LUZ");  // the words are still placed
}

TEST_F(BoardTest, UnplaceableWordIsLoggedGreyedAndCountedAsFound) {
    // On 10 x 10 a 10-letter word never fits, and only one 9-letter word does.
    writeLevels({Level{"R", "F", std::vector<std::string>{"abcdefghij", "jerusalém", "nazarenos", "paz"}}});
    int wins = 0;
    startLevel({.X = 10, .Y = 10});
    board->_OnWin.addListener([&] { ++wins; });
    EXPECT_EQ(countLines(engine::LogLevel::Info, "Estouro de iAntbug"), 2);
    EXPECT_EQ(board->_Words2Find(), (std::vector<std::string>{"JERUSALÉM", "PAZ"}));
    EXPECT_TRUE(cellsOf("ABCDEFGHIJ").empty());
    EXPECT_TRUE(cellsOf("NAZARENOS").empty());
    auto jerusalem = cellsOf("JERUSALÉM");
    ASSERT_EQ(jerusalem.size(), 9u);
    EXPECT_EQ(jerusalem.front()->_PosX, 0);  // a 9-letter word always starts at (0, 0)
    EXPECT_EQ(jerusalem.front()->_PosY, 0);
    const engine::Color grey{0, 0, 0, 0.39f};
    EXPECT_EQ(wordLabel("ABCDEFGHIJ")->color(), grey);
    EXPECT_EQ(wordLabel("NAZARENOS")->color(), grey);
    EXPECT_NE(wordLabel("PAZ")->color(), grey);
    engine.runFrames(2);
    EXPECT_EQ(wins, 0);
}

TEST_F(BoardTest, WordListedTwiceMustBeFoundTwiceAndGreysBothLabels) {
    writeLevels({Level{"R", "F", std::vector<std::string>{"luz", "paz", "luz"}}});
    startLevel();
    int wins = 0;
    board->_OnWin.addListener([&] { ++wins; });
    const engine::Color grey{0, 0, 0, 0.39f};
    EXPECT_FALSE(board->_VerificarMatch("luz"));  // compared as shown: upper-cased
    EXPECT_TRUE(board->_VerificarMatch("LUZ"));
    EXPECT_EQ(words->_TP_Words[0]->color(), grey);
    EXPECT_NE(words->_TP_Words[2]->color(), grey);
    EXPECT_TRUE(board->_VerificarMatch("PAZ"));
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(board->_VerificarMatch("LUZ"));
    EXPECT_EQ(words->_TP_Words[2]->color(), grey);
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(board->_VerificarMatch("LUZ"));
    EXPECT_EQ(wins, 1);
}

TEST_F(BoardTest, LevelWithEveryWordUnplaceableIsWonAfterEveryStartStep) {
    // The win panel group hides its panels at its own start; a win during the level start
    // must reach it after that, so the group is open when the frame ends.
    writeLevels({Level{"R", "F", std::vector<std::string>{"abcdefghij", "klmnopqrstu"}}});
    int wins = 0;
    bool panelsCollectedAtWin = false;
    startLevel({.X = 10, .Y = 10, .winPanels = true}, [&] {
        board->_OnWin.addListener([&] {
            ++wins;
            panelsCollectedAtWin = !winGroup->panels().empty();
        });
    });
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(panelsCollectedAtWin);
    EXPECT_TRUE(board->_Words2Find().empty());
    engine.runFrames(5);
    EXPECT_EQ(wins, 1);
    // The win sequence ran to its end and nothing hid the panels again.
    EXPECT_NE(winManager->TP_EndGameText->text().find("01"), std::string::npos);
    EXPECT_TRUE(winGroup->gameObject().activeInHierarchy());
    for (auto& p : winGroup->panels()) EXPECT_TRUE(p->gameObject().activeInHierarchy());
}

}  // namespace
