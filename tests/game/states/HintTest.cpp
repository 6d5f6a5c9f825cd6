// The hint fades filler letters by chance, and never a letter of a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/Ws_Tip.hpp"
#include "tests/game/states/LevelSceneFixture.hpp"

namespace gametest {
namespace {

using game::WS_Cell;
using game::Ws_Tip;

// A board of 8 x 8 cells below "Maze": the first row holds the word "DEUS"; one more filler
// cell lies on an inactive object.
class HintTest : public LevelSceneFixture {
protected:
    void make(int pct) {
        build([=, this] {
            auto maze = engine::GameObject::createUI("Maze");
            for (int i = 0; i < 64; ++i) {
                auto go = engine::GameObject::createUI("Cell" + std::to_string(i), maze);
                auto cell = go->addComponent<WS_Cell>();
                cell->_SetPos(i / 8, i % 8);
                if (i < 4) cell->_PalavraMae = "DEUS";
                engine::GameObject::createUI("Letter", go)->addComponent<engine::Text>()->setText("A");
                cells.push_back(cell);
            }
            auto off = engine::GameObject::createUI("Off", maze);
            offCell = off->addComponent<WS_Cell>();
            engine::GameObject::createUI("Letter", off)->addComponent<engine::Text>()->setText("B");
            off->setActive(false);
            tip = engine::GameObject::create("Tip")->addComponent<Ws_Tip>();
            tip->MazeFather = maze;
            tip->_intPct = pct;
        });
        engine.frame();
    }
    static float alphaOf(const engine::Handle<WS_Cell>& c) { return c->_Label()->color().a; }

    std::vector<engine::Handle<WS_Cell>> cells;
    engine::Handle<WS_Cell> offCell;
    engine::Handle<Ws_Tip> tip;
};

TEST_F(HintTest, ShareDecidesWhichFillerLettersFade) {
    struct Row {
        int pct;
        bool allFillers;  // every filler fades, else none
    };
    for (const Row& row : {Row{99, true}, Row{-1, false}}) {
        cells.clear();
        make(row.pct);
        tip->_TipFade();
        runSeconds(Ws_Tip::kFadeSeconds + 0.2f);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool word = i < 4;
            EXPECT_FLOAT_EQ(alphaOf(cells[i]), word || !row.allFillers ? 1.f : 0.f) << "pct " << row.pct << " cell " << i;
        }
        EXPECT_FLOAT_EQ(alphaOf(offCell), 1.f) << "inactive cells are left alone";
    }
}

TEST_F(HintTest, DefaultShareFadesAFillerWhenTheDrawIsAtMostThirty) {
    make(30);
    engine.random().seed(5);  // its draws include 30 and 31, the two sides of the bound
    engine::Random mirror(5);
    std::vector<bool> expected;
    bool saw30 = false, saw31 = false;
    for (std::size_t i = 4; i < cells.size(); ++i) {
        const int r = mirror.range(0, 100);
        saw30 |= r == 30;
        saw31 |= r == 31;
        expected.push_back(r <= 30);
    }
    ASSERT_TRUE(saw30 && saw31);
    tip->_TipFade();
    runSeconds(1.0f);
    // Half way the fading letters are on their way down, the others untouched.
    for (std::size_t i = 4; i < cells.size(); ++i) {
        const float a = alphaOf(cells[i]);
        if (expected[i - 4])
            EXPECT_LT(a, 1.f) << "cell " << i;
        else
            EXPECT_FLOAT_EQ(a, 1.f) << "cell " << i;
    }
    runSeconds(Ws_Tip::kFadeSeconds);
    for (std::size_t i = 4; i < cells.size(); ++i) EXPECT_FLOAT_EQ(alphaOf(cells[i]), expected[i - 4] ? 0.f : 1.f);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(alphaOf(cells[i]), 1.f);
}

}  // namespace
}  // namespace gametest
