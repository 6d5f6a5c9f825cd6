// The player's whole way through the front end into level 1 and back, and the level's pause panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelSteps.hpp"

namespace {

using namespace e2e::level;
using ::testing::IsEmpty;

// Seconds of a "MM:SS" countdown label; -1 when it is not one.
int seconds(const std::string& mmss) {
    int m = 0, s = 0;
    char tail = 0;
    if (std::sscanf(mmss.c_str(), "%d:%d%c", &m, &s, &tail) != 2) return -1;
    return m * 60 + s;
}

// Empty data folder -> account form (a typed name) -> menu -> level 01 -> every word -> win panel
// -> the panel's menu button -> menu with the trophy and the clock counted.
TEST(E2eLevelFlow, FromAnEmptyFolderThroughAWonLevelBackToTheMenu) {
    e2e::App app;
    const std::vector<std::string> seed = {"--seed", "21"};

    // ---- 1: the form, with a typed name
    auto form = app.play({.frames = 52,
                          .input = {e2e::tap(40, kName), e2e::typeText(44, "Ana"), e2e::tap(50, kCreate)},
                          .extra = seed,
                          .shot = "01-form"});
    ASSERT_TRUE(form.ok()) << form.report();
    EXPECT_THAT(form.errorLines(), IsEmpty()) << form.report();
    ASSERT_EQ(form.dump.scenes().front(), "Initialize");
    EXPECT_EQ(form.dump.find(kName)->attr("input"), "Ana");
    std::string why;
    auto created = readRecord(app, &why);
    ASSERT_TRUE(created) << why;
    EXPECT_EQ(created->_Name, "Ana");
    EXPECT_EQ(created->_GetTrophies(), 0);

    // ---- 2: with a record the first scene goes on to the menu; level 01 is chosen there
    constexpr long kChoose = 50;
    constexpr long kLevelReady = kChoose + kCurtain + 4 + kSceneReady;
    const std::vector<std::string> choose = {e2e::tap(kChoose, levelButton(1))};
    auto menu = app.play({.frames = kChoose - 2, .extra = seed, .shot = "02-menu"});
    ASSERT_TRUE(menu.ok()) << menu.report();
    ASSERT_EQ(menu.dump.scenes().front(), kMenu) << menu.dump.text();
    EXPECT_EQ(menu.dump.find(kHeaderName)->plainText(), "Ana");
    int levels = 0;
    while (menu.dump.find(levelButton(levels + 1))) ++levels;
    ASSERT_GE(levels, 2);
    const std::string outOf = "/" + std::to_string(levels);
    EXPECT_EQ(menu.dump.find(kTrophies)->plainText(), "00" + outOf);
    EXPECT_EQ(menu.dump.find(kClocks)->plainText(), "00" + outOf);

    auto board = app.play({.frames = kLevelReady - 5, .input = choose, .extra = seed, .shot = "03-level"});
    ASSERT_TRUE(board.ok()) << board.report();
    ASSERT_EQ(board.dump.scenes().front(), kGame) << board.dump.text();
    EXPECT_EQ(board.dump.find(kLevelNumber)->plainText(), "01");
    auto grid = e2e::Board::fromDump(board.dump, &why);
    ASSERT_TRUE(grid) << why;
    auto plan = e2e::planSolve(*grid, e2e::wordList(board.dump), *board.dump.screen(), kLevelReady);
    ASSERT_TRUE(plan.complete()) << grid->text();

    // ---- 3: every word, the win panel
    std::vector<std::string> input = choose;
    input.insert(input.end(), plan.input.begin(), plan.input.end());
    bool adClosed = false;
    const long closeAd = plan.end + 20;
    auto win = playPastTheAd(app, {.frames = plan.end + kPanelSettled, .input = input, .extra = seed, .shot = "04-win"},
                             closeAd, &adClosed);
    ASSERT_TRUE(win.ok()) << win.report();
    EXPECT_THAT(win.errorLines(), IsEmpty()) << win.report();
    ASSERT_TRUE(shown(win.dump, kWinMenu)) << win.dump.text();
    EXPECT_FALSE(shown(win.dump, kAd));

    // ---- 4: the panel's menu button
    if (adClosed) input.push_back(e2e::tap(closeAd, kAdClose));
    const long back = closeAd + kPanelSettled;
    input.push_back(e2e::tap(back, kWinMenu));
    auto after = app.play({.frames = back + kCurtain + 4 + kSceneReady, .input = input, .extra = seed, .shot = "05-menu-after"});
    ASSERT_TRUE(after.ok()) << after.report();
    EXPECT_THAT(after.errorLines(), IsEmpty()) << after.report();
    ASSERT_EQ(after.dump.scenes().front(), kMenu) << after.dump.text();
    EXPECT_EQ(after.dump.find(kHeaderName)->plainText(), "Ana");
    EXPECT_EQ(after.dump.find(kTrophies)->plainText(), "01" + outOf);
    EXPECT_EQ(after.dump.find(kClocks)->plainText(), "01" + outOf);
    auto record = readRecord(app, &why);
    ASSERT_TRUE(record) << why;
    EXPECT_EQ(record->_Name, "Ana");
    EXPECT_EQ(record->_GetLevel(1), (game::_St_WordSearch{true, true}));
    EXPECT_EQ(record->_GetLevel(2), (game::_St_WordSearch{false, false}));
}

// The pause button shows the pause panel, stops the countdown and the board; resume hides the
// panel and both go on.
TEST(E2eLevelPause, PauseStopsTheCountdownAndTheBoardAndResumeRestartsThem) {
    e2e::App app;
    const std::vector<std::string> seed = {"--seed", "31"};
    auto probe = app.play({.scene = kGame, .frames = kSceneReady - 5, .extra = seed, .shot = "01-board"});
    ASSERT_TRUE(probe.ok()) << probe.report();
    std::string why;
    auto board = e2e::Board::fromDump(probe.dump, &why);
    ASSERT_TRUE(board) << why;
    auto words = e2e::wordList(probe.dump);
    ASSERT_FALSE(words.empty());
    auto runs = board->find(words.front());
    ASSERT_FALSE(runs.empty()) << board->text();
    const auto cells = runs.front().cells();

    constexpr long kPauseAt = kSceneReady;
    std::vector<std::string> input = {e2e::tap(kPauseAt, kPause)};
    auto paused = app.play({.scene = kGame, .frames = kPauseAt + 10, .input = input, .extra = seed, .shot = "02-paused"});
    ASSERT_TRUE(paused.ok()) << paused.report();
    EXPECT_THAT(paused.errorLines(), IsEmpty()) << paused.report();
    ASSERT_TRUE(shown(paused.dump, kPausePanel)) << paused.dump.text();
    EXPECT_TRUE(shown(paused.dump, kResume));
    const std::string stopped = paused.dump.find(kTime)->plainText();
    ASSERT_GT(seconds(stopped), 0) << stopped;

    // Three seconds later, with the first word dragged over: nothing moved, nothing found.
    long released = 0;
    auto dragWhilePaused = e2e::dragOver(*board, *probe.dump.screen(), cells, kPauseAt + 20, 2, &released);
    input.insert(input.end(), dragWhilePaused.begin(), dragWhilePaused.end());
    const long resumeAt = kPauseAt + 180;
    auto still = app.play({.scene = kGame, .frames = resumeAt - 1, .input = input, .extra = seed, .shot = "03-still-paused"});
    ASSERT_TRUE(still.ok()) << still.report();
    EXPECT_TRUE(shown(still.dump, kPausePanel));
    EXPECT_EQ(still.dump.find(kTime)->plainText(), stopped) << "the countdown ran while paused";
    EXPECT_EQ(lineCount(still.dump), 0) << "the board took a selection while paused";

    // Resumed: the panel goes, the countdown runs on from where it stood and the board answers.
    input.push_back(e2e::tap(resumeAt, kResume));
    auto dragAfter = e2e::dragOver(*board, *probe.dump.screen(), cells, resumeAt + 10, 2, &released);
    input.insert(input.end(), dragAfter.begin(), dragAfter.end());
    const long end = std::max(released + 5, resumeAt + 150);
    auto resumed = app.play({.scene = kGame, .frames = end, .input = input, .extra = seed, .shot = "04-resumed"});
    ASSERT_TRUE(resumed.ok()) << resumed.report();
    EXPECT_THAT(resumed.errorLines(), IsEmpty()) << resumed.report();
    EXPECT_FALSE(shown(resumed.dump, kPausePanel));
    const int left = seconds(resumed.dump.find(kTime)->plainText());
    const int ranFor = static_cast<int>((end - resumeAt) / 60);
    EXPECT_LE(left, seconds(stopped) - ranFor + 1) << resumed.dump.find(kTime)->line;
    EXPECT_GE(left, seconds(stopped) - ranFor - 1) << resumed.dump.find(kTime)->line;
    EXPECT_EQ(lineCount(resumed.dump), 1) << "the first word is found once play resumes";
}

}  // namespace
