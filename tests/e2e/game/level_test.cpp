// The level scene through the real binary: a board read back from the dump, every word dragged
// like a player would, the win panel, and the record and menu the win leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelSteps.hpp"

namespace {

using namespace e2e::level;
using ::testing::IsEmpty;

const std::vector<std::string> kSeed = {"--seed", "11"};

// A record for the level scene's awards: the first scene's skip writes one.
void createAccount(e2e::App& app) {
    auto r = app.play({.frames = 50, .input = {e2e::tap(48, kSkip)}, .shot = "00-account"});
    ASSERT_TRUE(r.ok()) << r.report();
    std::string why;
    ASSERT_TRUE(readRecord(app, &why)) << why;
}

// A label drawn in the primary colour has its strokes in it; a greyed one has none.
// The board as the level opens, before any input, and the cells of its first listed word.
struct FirstWord {
    std::optional<e2e::Board> board;
    std::vector<std::string> words;
    std::vector<e2e::GridPos> cells;
    e2e::Rect screen;
};

void probeFirstWord(e2e::App& app, FirstWord& out) {
    auto probe = app.play({.scene = kGame, .frames = kSceneReady - 5, .extra = kSeed, .shot = "01-board"});
    ASSERT_TRUE(probe.ok()) << probe.report();
    out.board = e2e::Board::fromDump(probe.dump);
    ASSERT_TRUE(out.board);
    out.words = e2e::wordList(probe.dump);
    ASSERT_FALSE(out.words.empty());
    auto runs = out.board->find(out.words.front());
    ASSERT_FALSE(runs.empty()) << out.board->text();
    out.cells = runs.front().cells();
    out.screen = *probe.dump.screen();
}

bool drawnInPrimary(const e2e::Result& r, const e2e::DumpLine& label) {
    return label.rect && pixelsNear(r, *label.rect, kPrimary, 10) > 20;
}

struct Level1 {
    e2e::Board board;
    e2e::SolvePlan plan;
    std::vector<std::string> words;
};

// Reads level 1's board and plans its solution from a run that stops before any input.
std::optional<Level1> readLevel1(e2e::App& app, const std::vector<std::string>& extra) {
    auto r = app.play({.scene = kGame, .frames = kSceneReady - 5, .extra = extra, .shot = "01-board"});
    EXPECT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
    std::string why;
    auto board = e2e::Board::fromDump(r.dump, &why);
    EXPECT_TRUE(board) << why << "\n" << r.dump.text();
    if (!board) return std::nullopt;
    auto words = e2e::wordList(r.dump);
    EXPECT_FALSE(words.empty()) << r.dump.text();
    auto plan = e2e::planSolve(*board, words, *r.dump.screen(), kSceneReady);
    EXPECT_TRUE(plan.complete()) << "not on the board: " << ::testing::PrintToString(plan.unplaced) << "\n" << board->text();
    return Level1{*board, plan, words};
}

TEST(E2eLevel, TheBoardRepeatsWithTheSeedAndHoldsEveryListedWord) {
    e2e::App app;
    auto a = app.play({.scene = kGame, .frames = 20, .extra = kSeed});
    auto b = app.play({.scene = kGame, .frames = 20, .extra = kSeed});
    auto other = app.play({.scene = kGame, .frames = 20, .extra = {"--seed", "12"}});
    ASSERT_TRUE(a.ok() && b.ok() && other.ok()) << a.report() << b.report() << other.report();
    std::string why;
    auto ba = e2e::Board::fromDump(a.dump, &why);
    ASSERT_TRUE(ba) << why;
    auto bb = e2e::Board::fromDump(b.dump, &why);
    auto bo = e2e::Board::fromDump(other.dump, &why);
    ASSERT_TRUE(bb && bo) << why;
    EXPECT_EQ(ba->rows(), 14);
    EXPECT_EQ(ba->cols(), 10);
    EXPECT_EQ(ba->text(), bb->text()) << "the same seed gave two boards";
    EXPECT_NE(ba->text(), bo->text()) << "another seed gave the same board";
    EXPECT_EQ(a.dump.find(kLevelNumber)->plainText(), "01");

    auto words = e2e::wordList(a.dump);
    ASSERT_FALSE(words.empty());
    for (auto& w : words) {
        SCOPED_TRACE(w);
        EXPECT_EQ(w, e2e::upperCase(w)) << "the list shows words upper-cased";
        auto runs = ba->find(w);
        ASSERT_FALSE(runs.empty()) << ba->text();
        // The game writes words only down, right or down-right, never in the last row or column.
        const auto& placed = runs.front();
        EXPECT_GE(placed.dRow, 0);
        EXPECT_GE(placed.dCol, 0);
        for (auto& c : placed.cells()) {
            EXPECT_LT(c.row, ba->rows() - 1);
            EXPECT_LT(c.col, ba->cols() - 1);
        }
    }
}

// A word reads only from its first letter: dragged backwards it is not found, dragged forwards it
// is, and a second drag over it finds nothing more.
TEST(E2eLevel, AWordIsFoundFromItsFirstLetterOnlyAndOnlyOnce) {
    e2e::App app;
    FirstWord probe;
    ASSERT_NO_FATAL_FAILURE(probeFirstWord(app, probe));
    const auto& board = probe.board;
    const auto& words = probe.words;
    const auto& screen = probe.screen;
    auto forwards = probe.cells;
    std::vector<e2e::GridPos> backwards(forwards.rbegin(), forwards.rend());
    const std::string reversed = board->spell(backwards.front(), backwards.back());
    ASSERT_THAT(words, ::testing::Not(::testing::Contains(reversed))) << "pick a word that is no palindrome";

    long end = 0;
    auto input = e2e::dragOver(*board, screen, backwards, kSceneReady, 2, &end);
    // Held on the last cell: the title shows the letters as dragged.
    auto held = app.play({.scene = kGame, .frames = end - 1, .input = input, .extra = kSeed, .shot = "02-backwards"});
    ASSERT_TRUE(held.ok()) << held.report();
    EXPECT_EQ(held.dump.find(kSelection)->plainText(), reversed);
    EXPECT_EQ(lineCount(held.dump), 1) << "only the drag line";
    auto first = wordLabels(held.dump).front();
    EXPECT_TRUE(drawnInPrimary(held, first)) << "found backwards";

    for (int pass = 0; pass < 2; ++pass) {
        auto more = e2e::dragOver(*board, screen, forwards, end + 4, 2, &end);
        input.insert(input.end(), more.begin(), more.end());
    }
    auto twice = app.play({.scene = kGame, .frames = end + 2, .input = input, .extra = kSeed, .shot = "03-twice"});
    ASSERT_TRUE(twice.ok()) << twice.report();
    EXPECT_THAT(twice.errorLines(), IsEmpty()) << twice.report();
    EXPECT_EQ(lineCount(twice.dump), 1) << "one found-word line, however often the word is dragged";
    EXPECT_FALSE(drawnInPrimary(twice, wordLabels(twice.dump).front())) << "not greyed once found";
    EXPECT_EQ(twice.dump.find(kSelection)->plainText(), "") << "the release empties the title";
    EXPECT_FALSE(shown(twice.dump, kWin));
}

// Right after a find a star pops up on each letter of the word, about as large as its cell, and
// has faded away a second and a half later.
TEST(E2eLevel, AFoundWordShowsAStarOnEachOfItsLetters) {
    e2e::App app;
    FirstWord probe;
    ASSERT_NO_FATAL_FAILURE(probeFirstWord(app, probe));
    const auto& board = probe.board;
    const auto& cells = probe.cells;
    const auto& screen = probe.screen;
    long released = 0;
    const auto input = e2e::dragOver(*board, screen, cells, kSceneReady, 2, &released);
    const long found = released - 2;  // the pointer reached the last letter

    // The star's gold, as drawn over a cell.
    const auto gold = e2e::rgb(1, 0.84f, 0.3f);
    auto starPixels = [&](const e2e::Result& r, const e2e::GridPos& cell) {
        return pixelsNear(r, board->at(cell).rect, gold, 30);
    };
    auto popped = app.play({.scene = kGame, .frames = found + 20, .input = input, .extra = kSeed, .shot = "02-stars"});
    ASSERT_TRUE(popped.ok()) << popped.report();
    ASSERT_EQ(lineCount(popped.dump), 1) << "the word was not found";
    const auto& first = board->at(cells.front()).rect;
    const int cellPixels = static_cast<int>(first.w / screen.w * 540 * first.h / screen.h * 960);
    EXPECT_EQ(popped.dump.findAll("Canvas/Sparkles/Star(Clone)").size(), cells.size()) << popped.dump.text();
    // A star about a cell across covers a good part of its cell in gold.
    for (const auto& c : cells) EXPECT_GT(starPixels(popped, c), cellPixels / 5) << "no star on " << board->at(c).letter;

    auto later = app.play({.scene = kGame, .frames = found + 100, .input = input, .extra = kSeed, .shot = "03-faded"});
    ASSERT_TRUE(later.ok()) << later.report();
    for (const auto& c : cells) EXPECT_LT(starPixels(later, c), 5) << "the star on " << board->at(c).letter << " stays";
}

// From a fresh account: every word of level 1 dragged until the win panel opens; the record then
// holds the trophy, the clock and level 2, and the menu shows them.
TEST(E2eLevel, DraggingEveryWordWinsLevelOneAndUnlocksLevelTwo) {
    e2e::App app;
    createAccount(app);
    if (HasFatalFailure()) return;
    auto level = readLevel1(app, kSeed);
    ASSERT_TRUE(level);
    const auto& plan = level->plan;
    ASSERT_GE(plan.steps.size(), 3u);

    // ---- mid-drag: two words found, the third being dragged, half-way along
    const auto& third = plan.steps[2];
    const int reached = third.run.length / 2;  // cells past the first
    const long midFrame = third.press + 2L * reached;
    auto mid = app.play({.scene = kGame, .frames = midFrame, .input = plan.input, .extra = kSeed, .shot = "02-mid-drag"});
    ASSERT_TRUE(mid.ok()) << mid.report();
    auto midBoard = e2e::Board::fromDump(mid.dump);
    ASSERT_TRUE(midBoard) << mid.dump.text();
    ASSERT_EQ(midBoard->text(), level->board.text()) << "the board changed between two runs";
    const auto cells = third.run.cells();
    EXPECT_EQ(mid.dump.find(kSelection)->plainText(), level->board.spell(cells.front(), cells[static_cast<std::size_t>(reached)]))
        << "the title shows the letters from the press cell to the pointer";
    std::size_t foundSoFar = 2 + plan.steps[0].alsoFound.size() + plan.steps[1].alsoFound.size();
    EXPECT_EQ(lineCount(mid.dump), static_cast<int>(foundSoFar) + 1) << "a line per found word and the drag line";
    EXPECT_FALSE(shown(mid.dump, kWin));
    auto labels = wordLabels(mid.dump);
    for (auto& l : labels) {
        const bool found = l.plainText() == plan.steps[0].run.word || l.plainText() == plan.steps[1].run.word;
        EXPECT_EQ(drawnInPrimary(mid, l), !found) << l.plainText() << (found ? " is found but not greyed" : " is greyed");
    }

    // ---- the last word: the win panel
    const long winFrame = plan.steps.back().last;
    bool adClosed = false;
    auto win = playPastTheAd(
        app, {.scene = kGame, .frames = plan.end + kPanelSettled, .input = plan.input, .extra = kSeed, .shot = "03-win"},
        plan.end + 20, &adClosed);
    ASSERT_TRUE(win.ok()) << win.report();
    EXPECT_FALSE(shown(win.dump, kAd)) << "the interstitial stays after its close button";
    // The interstitial is asked for on about 5 wins in 9, and the log says so either way.
    EXPECT_EQ(adClosed, win.err.find("Mostrando interticial ad") != std::string::npos) << win.report();
    EXPECT_THAT(win.errorLines(), IsEmpty()) << win.report();
    ASSERT_TRUE(shown(win.dump, kWin)) << "no win panel after the last word (frame " << winFrame << ")\n" << win.dump.text();
    EXPECT_TRUE(shown(win.dump, kWinCard));
    EXPECT_TRUE(shown(win.dump, kWinNext));
    EXPECT_TRUE(shown(win.dump, kWinMenu));
    // Heading with the level number, the passage with every listed word in red, the reference.
    const auto endText = win.dump.find(kEndText);
    EXPECT_THAT(endText->plainText(), ::testing::MatchesRegex("Nível Completo: ?01\r\n.+\r\n\\(.+\\)"))
        << endText->line;
    std::size_t red = 0;
    for (auto at = endText->attr("text")->find("<color=#E70000>"); at != std::string::npos;
         at = endText->attr("text")->find("<color=#E70000>", at + 1))
        ++red;
    EXPECT_GE(red, level->words.size()) << endText->line;
    EXPECT_EQ(lineCount(win.dump), static_cast<int>(level->words.size())) << "one line per word, no drag line";
    for (auto& l : wordLabels(win.dump)) EXPECT_FALSE(drawnInPrimary(win, l)) << l.plainText() << " is not greyed";
    EXPECT_EQ(win.dump.find(kSelection)->plainText(), "");

    std::string why;
    auto record = readRecord(app, &why);
    ASSERT_TRUE(record) << why;
    EXPECT_EQ(record->_GetTrophies(), 1);
    EXPECT_EQ(record->_GetClocks(), 1) << "won long before the countdown ran out";
    EXPECT_EQ(record->_GetLevel(1), (game::_St_WordSearch{true, true}));
    EXPECT_EQ(record->_GetLevel(2), (game::_St_WordSearch{false, false})) << "level 2 is open";
    EXPECT_FALSE(record->_GetLevel(3)) << "level 3 stays locked";

    // ---- the next-level button plays level 2
    std::vector<std::string> input = plan.input;
    const long closeAd = plan.end + 20;
    if (adClosed) input.push_back(e2e::tap(closeAd, kAdClose));
    const long nextAt = closeAd + kPanelSettled;
    input.push_back(e2e::tap(nextAt, kWinNext));
    auto next = app.play({.scene = kGame, .frames = nextAt + kCurtain + 4 + kSceneReady, .input = input, .extra = kSeed,
                          .shot = "04-next-level"});
    ASSERT_TRUE(next.ok()) << next.report();
    EXPECT_THAT(next.errorLines(), IsEmpty()) << next.report();
    EXPECT_EQ(next.dump.find(kLevelNumber)->plainText(), "02") << next.dump.text();
    EXPECT_FALSE(shown(next.dump, kWin));
    EXPECT_NE(e2e::wordList(next.dump), level->words);
    EXPECT_EQ(prefs(app).value("WordSearchLevel", -1), 2) << prefs(app).dump();
    auto unchanged = readRecord(app, &why);
    ASSERT_TRUE(unchanged) << why;
    EXPECT_EQ(unchanged->_GetTrophies(), 1) << "starting level 2 changes no award";

    // ---- the menu shows it
    auto menu = app.play({.scene = kMenu, .frames = 60, .shot = "05-menu"});
    ASSERT_TRUE(menu.ok()) << menu.report();
    ASSERT_EQ(menu.dump.scenes().front(), kMenu) << menu.dump.text();
    int levels = 0;
    while (menu.dump.find(levelButton(levels + 1))) ++levels;
    ASSERT_GE(levels, 3);
    const std::string outOf = "/" + std::to_string(levels);
    EXPECT_EQ(menu.dump.find(kTrophies)->plainText(), "01" + outOf);
    EXPECT_EQ(menu.dump.find(kClocks)->plainText(), "01" + outOf);
    // Sampled beside the number, on the button's own background.
    auto looks = [&](int n) { return pixelAt(menu, *menu.dump.find(levelButton(n))->rect, 0.12f, 0.85f); };
    EXPECT_TRUE(looks(1).near(kPrimary, 10)) << "level 01 is won: " << looks(1).str();
    EXPECT_TRUE(looks(2).near(kAccent, 10)) << "level 02 is current: " << looks(2).str();
    EXPECT_TRUE(looks(3).near(kLockedLevel, 10)) << "level 03 is locked: " << looks(3).str();
}

}  // namespace
