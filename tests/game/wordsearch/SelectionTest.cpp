// Touch selection, the drag line and word matching, driven through the input system on a
// laid-out board: press, drag over cells, release.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelSceneFixture.hpp"

namespace {

using engine::Handle;
using game::WS_Cell;
using wstest::Level;
using wstest::LevelSceneFixture;

const engine::Color kGrey{0, 0, 0, 0.39f};

class SelectionTest : public LevelSceneFixture {
protected:
    // Two words on 10 x 10, and the layout pass done so cells have their places.
    void startTwoWords() {
        writeLevels({Level{"Jo 3:16", "Deus amou o mundo", std::vector<std::string>{"amou", "mundo"}}});
        startLevel({.X = 10, .Y = 10, .lineTemplates = 3});
        engine.frame();
        amou = cellsOf("AMOU");
        mundo = cellsOf("MUNDO");
        ASSERT_EQ(amou.size(), 4u);
        ASSERT_EQ(mundo.size(), 5u);
    }
    int stars() const { return static_cast<int>(board->_FxStarsParent->childCount()); }
    engine::LineRenderer& rendererOf(const Handle<engine::GameObject>& line) const {
        return *line->getComponent<engine::LineRenderer>();
    }
    engine::Vec3 at(const Handle<WS_Cell>& c) const { return c->transform().position(); }

    std::vector<Handle<WS_Cell>> amou, mundo;
};

TEST_F(SelectionTest, PressSelectsOneLetterAndDrawsTheDragLineThere) {
    startTwoWords();
    press(amou[0]);
    EXPECT_EQ(title->text(), "A");  // the press frame also drags onto the pressed cell
    auto drag = lines->_DragLine();
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->name(), "Line0(Clone)");  // the colour the next found word will get
    EXPECT_FLOAT_EQ(rendererOf(drag).widthMultiplier(), 0.4f);
    EXPECT_EQ(rendererOf(drag).position(0), at(amou[0]));
    EXPECT_EQ(rendererOf(drag).position(1), at(amou[0]));
    EXPECT_EQ(touch->_CellOrigin(), amou[0]);

    release();
    EXPECT_EQ(title->text(), "");
    EXPECT_FALSE(lines->_DragLine());  // destroyed at the end of the release frame
    EXPECT_FALSE(touch->_CellOrigin().isSet());
}

TEST_F(SelectionTest, ForwardDragFindsTheWordOnItsLastLetterBeforeRelease) {
    startTwoWords();
    dragAlong({amou[0], amou[1], amou[2]});
    EXPECT_EQ(title->text(), "AMO");
    EXPECT_NE(wordLabel("AMOU")->color(), kGrey);
    const int sfxBefore = sfx->playCount();

    dragTo(amou[3]);
    EXPECT_EQ(title->text(), "AMOU");
    EXPECT_EQ(wordLabel("AMOU")->color(), kGrey);
    EXPECT_EQ(wordLabel("AMOU")->text(), "AMOU");
    EXPECT_EQ(board->_Words2Find(), (std::vector<std::string>{"MUNDO"}));
    // The found word's line, from the first letter to the last, and one star per letter.
    auto all = lineObjects();
    ASSERT_EQ(all.size(), 2u);  // the drag line and the found-word line
    auto found = all.back();
    EXPECT_EQ(found->name(), "Line0(Clone)");
    EXPECT_EQ(rendererOf(found).position(0), at(amou[0]));
    EXPECT_EQ(rendererOf(found).position(1), at(amou[3]));
    EXPECT_FLOAT_EQ(rendererOf(found).widthMultiplier(), 0.4f);
    EXPECT_EQ(stars(), 4);
    EXPECT_EQ(sfx->playCount(), sfxBefore + 1);
    EXPECT_EQ(lines->_LineColor(), 1);

    release();
    ASSERT_EQ(lineObjects().size(), 1u);  // the found-word line stays
    EXPECT_EQ(lineObjects()[0], found);
    engine.runFrames(31);  // stars go after 3 seconds
    EXPECT_EQ(stars(), 0);

    // The next press takes the next colour.
    press(mundo[0]);
    EXPECT_EQ(lines->_DragLine()->name(), "Line1(Clone)");
}

TEST_F(SelectionTest, ReleaseForgetsTheLastTargetSoTheNextPressCanStartOnIt) {
    startTwoWords();
    dragAlong({amou[1], amou[2], amou[3]});  // "MOU": the drag ends on the word's last letter
    ASSERT_EQ(title->text(), "MOU");
    release();
    // A new press on that same cell selects it at once, and a drag back from it reads on.
    press(amou[3]);
    EXPECT_EQ(title->text(), "U");
    dragTo(amou[1]);
    EXPECT_EQ(title->text(), "UOM");
}

TEST_F(SelectionTest, AWordSpelledByChanceInFillerLettersIsFoundThere) {
    startTwoWords();
    // The last row never holds a placed letter: write the word there in filler cells.
    std::vector<Handle<WS_Cell>> chance;
    const std::string word = "MUNDO";
    for (int x = 0; x < 5; ++x) {
        auto c = cell(x, 9);
        ASSERT_TRUE(c);
        ASSERT_EQ(c->_PalavraMae, "");
        c->_SetLetter(std::string(1, word[static_cast<std::size_t>(x)]));
        chance.push_back(c);
    }
    dragAlong(chance);
    EXPECT_EQ(title->text(), "MUNDO");
    EXPECT_EQ(board->_Words2Find(), (std::vector<std::string>{"AMOU"}));
    EXPECT_EQ(wordLabel("MUNDO")->color(), kGrey);
    // Its line runs over the filler cells; the placed cells get none.
    auto found = lineObjects().back();
    EXPECT_EQ(rendererOf(found).position(0), at(chance.front()));
    EXPECT_EQ(rendererOf(found).position(1), at(chance.back()));
    release();
    dragAlong(mundo);
    EXPECT_EQ(board->_Words2Find(), (std::vector<std::string>{"AMOU"}));
    EXPECT_EQ(lineObjects().size(), 2u);  // the chance line and the drag line only
}

TEST_F(SelectionTest, BackwardDragReadsReversedAndFindsNothing) {
    startTwoWords();
    std::vector<Handle<WS_Cell>> back(mundo.rbegin(), mundo.rend());
    dragAlong(back);
    EXPECT_EQ(title->text(), "ODNUM");
    EXPECT_NE(wordLabel("MUNDO")->color(), kGrey);
    EXPECT_EQ(board->_Words2Find().size(), 2u);
    EXPECT_EQ(lineObjects().size(), 1u);  // only the drag line
    EXPECT_EQ(stars(), 0);
}

TEST_F(SelectionTest, FoundWordIsNotFoundTwiceButTheTitleFollows) {
    startTwoWords();
    dragAlong(amou);
    release();
    ASSERT_EQ(board->_Words2Find().size(), 1u);
    const int linesAfterFirst = lines->_LineColor();

    dragAlong(amou);
    EXPECT_EQ(title->text(), "AMOU");
    EXPECT_EQ(board->_Words2Find().size(), 1u);
    EXPECT_EQ(lines->_LineColor(), linesAfterFirst);
    EXPECT_EQ(stars(), 4);  // only the first find's
    // Past the end of the word the title keeps following.
    auto d = amou[3]->_PosX - amou[2]->_PosX, e = amou[3]->_PosY - amou[2]->_PosY;
    if (auto next = cell(amou[3]->_PosX + d, amou[3]->_PosY + e)) {
        dragTo(next);
        EXPECT_EQ(title->text(), "AMOU" + next->_Letter());
    }
}

TEST_F(SelectionTest, CrookedDragKeepsTheLineAtTheLastStraightCell) {
    startTwoWords();
    auto origin = cell(2, 2), straight = cell(2, 5), crooked = cell(4, 3);
    dragAlong({origin, straight});
    const std::string shown = title->text();
    ASSERT_EQ(shown.size() >= 4, true);
    auto drag = lines->_DragLine();
    dragTo(crooked);  // neither row, column nor diagonal of the origin
    EXPECT_EQ(title->text(), shown);
    EXPECT_EQ(rendererOf(drag).position(1), at(straight));
    // Back onto a straight cell the drag goes on.
    dragTo(cell(5, 5));
    EXPECT_EQ(rendererOf(drag).position(1), at(cell(5, 5)));
    EXPECT_EQ(title->text().empty(), false);
}

TEST_F(SelectionTest, PressOutsideTheBoardSelectsNothing) {
    startTwoWords();
    input->queue(engine::MouseMoveEvent{{2, 2}});
    input->queue(engine::MouseButtonEvent{0, true, {2, 2}});
    engine.frame();
    EXPECT_FALSE(lines->_DragLine());
    dragTo(amou[0]);
    dragTo(amou[3]);
    EXPECT_EQ(title->text(), "");
    EXPECT_EQ(board->_Words2Find().size(), 2u);
}

TEST_F(SelectionTest, InputOffHoldsTheSelectionUntilItReturns) {
    startTwoWords();
    dragAlong({amou[0], amou[1]});
    touch->_AtivarTouch(false);
    dragTo(amou[2]);
    dragTo(amou[3]);
    release();
    EXPECT_EQ(title->text(), "AM");
    EXPECT_TRUE(lines->_DragLine());
    EXPECT_EQ(touch->_CellOrigin(), amou[0]);
    touch->_AtivarTouch(true);
    press(mundo[0]);
    EXPECT_EQ(touch->_CellOrigin(), mundo[0]);
    EXPECT_EQ(title->text(), "M");
}

TEST_F(SelectionTest, LastWordRunsTheWinThenItsLineAndStarsStillAppear) {
    startTwoWords();
    int wins = 0;
    std::size_t linesAtWin = 0;
    int starsAtWin = -1;
    board->_OnWin.addListener([&] {
        ++wins;
        linesAtWin = lineObjects().size();
        starsAtWin = stars();
    });
    dragAlong(amou);
    release();
    EXPECT_EQ(wins, 0);
    const int starsBefore = stars();
    dragAlong(mundo);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(linesAtWin, 2u);  // the first word's line and the drag line: the last comes after
    EXPECT_EQ(starsAtWin, starsBefore);
    EXPECT_EQ(lineObjects().size(), 3u);
    EXPECT_EQ(stars(), starsBefore + 5);
    EXPECT_TRUE(board->_Words2Find().empty());
    // A won level still takes input; nothing is left to find.
    release();
    dragAlong(mundo);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(title->text(), "MUNDO");
}

TEST_F(SelectionTest, LineColoursWrapAroundTheTemplates) {
    // Three templates: the fourth line (three found words, then a press) takes the first again.
    writeLevels({Level{"R", "F", std::vector<std::string>{"céu", "mar", "sol"}}});
    startLevel({.X = 10, .Y = 10, .lineTemplates = 3});
    engine.frame();
    std::vector<std::string> names;
    for (const char* w : {"CÉU", "MAR", "SOL"}) {
        dragAlong(cellsOf(w));
        names.push_back(lineObjects().back()->name());
        release();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Line0(Clone)", "Line1(Clone)", "Line2(Clone)"}));
    press(cell(0, 0));
    EXPECT_EQ(lines->_DragLine()->name(), "Line0(Clone)");
    EXPECT_EQ(countLines(engine::LogLevel::Error, "_LineController"), 0);
}

TEST_F(SelectionTest, TouchPhasesDriveTheSameSteps) {
    startTwoWords();
    // Without the mouse simulated from the touch; the pointer the lookup reads moves along.
    input->setSimulateMouseWithTouches(false);
    input->queue(engine::TouchEvent{1, engine::TouchPhase::Began, screenOf(amou[0])});
    input->queue(engine::MouseMoveEvent{screenOf(amou[0])});
    engine.frame();
    EXPECT_TRUE(lines->_DragLine());
    EXPECT_EQ(title->text(), "");  // a touch press runs no drag in its own frame
    for (std::size_t i = 1; i < amou.size(); ++i) {
        input->queue(engine::TouchEvent{1, engine::TouchPhase::Moved, screenOf(amou[i])});
        input->queue(engine::MouseMoveEvent{screenOf(amou[i])});
        engine.frame();
    }
    EXPECT_EQ(title->text(), "AMOU");
    EXPECT_EQ(board->_Words2Find().size(), 1u);
    input->queue(engine::TouchEvent{1, engine::TouchPhase::Ended, screenOf(amou[3])});
    engine.frame();
    EXPECT_EQ(title->text(), "");
}

TEST_F(SelectionTest, TouchAndTheMouseSimulatedFromItRunEachStepTwiceHarmlessly) {
    startTwoWords();
    const int sfxBefore = sfx->playCount();
    // The touch's press frame presses twice (touch, then mouse) and drags once (mouse).
    input->queue(engine::TouchEvent{1, engine::TouchPhase::Began, screenOf(amou[0])});
    engine.frame();
    EXPECT_EQ(title->text(), "A");
    EXPECT_EQ(lineObjects().size(), 1u);  // the second press replaced the first one's line
    for (std::size_t i = 1; i < amou.size(); ++i) {
        input->queue(engine::TouchEvent{1, engine::TouchPhase::Moved, screenOf(amou[i])});
        engine.frame();
    }
    EXPECT_EQ(title->text(), "AMOU");
    EXPECT_EQ(board->_Words2Find(), (std::vector<std::string>{"MUNDO"}));
    EXPECT_EQ(lines->_LineColor(), 1);  // found once, one line
    EXPECT_EQ(sfx->playCount(), sfxBefore + 1);
    EXPECT_EQ(stars(), 4);
    input->queue(engine::TouchEvent{1, engine::TouchPhase::Ended, screenOf(amou[3])});
    engine.frame();
    EXPECT_EQ(title->text(), "");
    EXPECT_FALSE(touch->_CellOrigin().isSet());
}

}  // namespace
