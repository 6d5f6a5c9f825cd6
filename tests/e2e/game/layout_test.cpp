// The level scene at window shapes from a tall phone to a landscape desktop, read back from the
// dumps: panels on screen and apart, square cells inside the board, every word shown and off the
// grid, the pause and win cards on screen; and a screen resized in the middle of a level, after
// which the found words' lines still lie on their own cells and a drag still finds a word.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "LevelSteps.hpp"

namespace {

using namespace e2e::level;
using ::testing::IsEmpty;

struct Shape {
    const char* name;
    int width, height;
};

const Shape kShapes[] = {
    {"Phone9x21", 540, 1260},   {"Phone9x19_5", 540, 1170}, {"Phone9x16", 540, 960},
    {"Tablet2x3", 640, 960},    {"Tablet3x4", 768, 1024},   {"Desktop16x10", 960, 600},
    {"Desktop16x9", 960, 540},  {"Window800x700", 800, 700},
};

std::vector<std::string> args(const Shape& s) {
    return {"--seed", "11", "--size", std::to_string(s.width) + "x" + std::to_string(s.height)};
}

// The dump writes two decimals: rects touch within this much.
constexpr float kSlack = 0.02f;

bool inside(const e2e::Rect& r, const e2e::Rect& outer) {
    return r.x >= outer.x - kSlack && r.y >= outer.y - kSlack && r.x + r.w <= outer.x + outer.w + kSlack &&
           r.y + r.h <= outer.y + outer.h + kSlack;
}

bool overlap(const e2e::Rect& a, const e2e::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

std::string str(const e2e::Rect& r) {
    std::ostringstream o;
    o << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
    return o.str();
}

e2e::Rect rectOf(const e2e::Dump& dump, const std::string& path) {
    auto line = dump.find(path);
    EXPECT_TRUE(line && line->rect) << "no rect for " << path;
    return line && line->rect ? *line->rect : e2e::Rect{};
}

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }

class LevelLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(LevelLayout, PanelsStayOnScreenApartWithSquareCellsAndEveryWordOffTheGrid) {
    const Shape shape = GetParam();
    e2e::App app;
    auto r = app.play({.scene = kGame, .frames = kSceneReady, .extra = args(shape), .shot = "01-level"});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
    ASSERT_EQ(r.picture().width(), shape.width);
    ASSERT_EQ(r.picture().height(), shape.height);
    const e2e::Rect screen = *r.dump.screen();

    const e2e::Rect header = rectOf(r.dump, "Canvas/Header"), selection = rectOf(r.dump, kSelection),
                    frame = rectOf(r.dump, "Canvas/BoardFrame"), maze = rectOf(r.dump, "Canvas/BoardFrame/Maze");
    for (const auto& [name, rect] : {std::pair{"header", header}, {"selection", selection}, {"board", frame}})
        EXPECT_TRUE(inside(rect, screen)) << name << " " << str(rect) << " leaves the screen " << str(screen);
    EXPECT_FALSE(overlap(header, selection)) << str(header) << " " << str(selection);
    EXPECT_FALSE(overlap(header, frame)) << str(header) << " " << str(frame);
    EXPECT_FALSE(overlap(selection, frame)) << str(selection) << " " << str(frame);
    for (auto& part : {"Pause", "Hint", "Time", "LevelNumber"})
        EXPECT_TRUE(inside(rectOf(r.dump, std::string("Canvas/Header/") + part), screen)) << part;

    std::string why;
    auto board = e2e::Board::fromDump(r.dump, &why);
    ASSERT_TRUE(board) << why;
    ASSERT_EQ(board->rows() * board->cols(), 140);
    for (int row = 0; row < board->rows(); ++row)
        for (int col = 0; col < board->cols(); ++col) {
            const e2e::Rect c = board->at({row, col}).rect;
            EXPECT_TRUE(inside(c, maze) && inside(c, frame)) << "cell " << row << "," << col << " " << str(c);
            EXPECT_NEAR(c.w, c.h, 0.03f) << "cell " << row << "," << col << " is not square";
        }
    // As large as the room allows: the board reaches across the screen, or takes all the height
    // the header, the selection and a word list leave.
    EXPECT_TRUE(frame.w / screen.w > 0.9f || frame.h / screen.h > 0.7f) << "board " << str(frame) << " on " << str(screen);

    const auto words = wordLabels(r.dump);
    ASSERT_FALSE(words.empty());
    float below = screen.h;  // the gap from the board's foot down to the nearest word
    for (auto& w : words) {
        ASSERT_TRUE(w.rect) << w.line;
        EXPECT_TRUE(inside(*w.rect, screen)) << w.plainText() << " " << str(*w.rect);
        EXPECT_FALSE(overlap(*w.rect, maze)) << w.plainText() << " covers the grid " << str(maze);
        EXPECT_FALSE(overlap(*w.rect, header) || overlap(*w.rect, selection)) << w.plainText();
        if (w.rect->x + w.rect->w <= frame.x + frame.w) below = std::min(below, frame.y - (w.rect->y + w.rect->h));
    }
    if (shape.width > shape.height) {
        for (auto& w : words)
            EXPECT_GE(w.rect->x, frame.x + frame.w) << w.plainText() << ": in landscape the list stands beside the board";
    } else {
        EXPECT_LT(below, 0.5f) << "the word list stands apart from the board's foot";
    }
}

TEST_P(LevelLayout, PauseAndWinCardsFitTheScreen) {
    const Shape shape = GetParam();
    e2e::App app;
    auto paused = app.play({.scene = kGame, .frames = kSceneReady + 10, .input = {e2e::tap(kSceneReady, kPause)},
                            .extra = args(shape), .shot = "01-pause"});
    ASSERT_TRUE(paused.ok()) << paused.report();
    ASSERT_TRUE(shown(paused.dump, kPausePanel)) << paused.dump.text();
    const e2e::Rect screen = *paused.dump.screen();
    const e2e::Rect card = rectOf(paused.dump, kPausePanel + "/Card");
    EXPECT_TRUE(inside(card, screen)) << str(card);
    for (auto& b : {kResume, kPausePanel + "/Card/Menu"}) EXPECT_TRUE(inside(rectOf(paused.dump, b), card)) << b;

    // The win: every word dragged at this shape.
    auto start = app.play({.scene = kGame, .frames = kSceneReady - 5, .extra = args(shape), .shot = "02-board"});
    ASSERT_TRUE(start.ok()) << start.report();
    std::string why;
    auto board = e2e::Board::fromDump(start.dump, &why);
    ASSERT_TRUE(board) << why;
    auto plan = e2e::planSolve(*board, e2e::wordList(start.dump), *start.dump.screen(), kSceneReady, 2, 4, shape.width,
                               shape.height);
    ASSERT_TRUE(plan.complete());
    auto win = playPastTheAd(app,
                             {.scene = kGame, .frames = plan.end + kPanelSettled, .input = plan.input, .extra = args(shape),
                              .shot = "03-win"},
                             plan.end + 20);
    ASSERT_TRUE(win.ok()) << win.report();
    ASSERT_TRUE(shown(win.dump, kWinCard)) << "no win after dragging every word\n" << win.dump.text();
    const e2e::Rect winCard = rectOf(win.dump, kWinCard);
    EXPECT_TRUE(inside(winCard, screen)) << str(winCard);
    for (auto& b : {kWinNext, kWinMenu, kEndText}) EXPECT_TRUE(inside(rectOf(win.dump, b), winCard)) << b;
}

INSTANTIATE_TEST_SUITE_P(E2e, LevelLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

// ---- resizing in the middle of a level

struct Segment {
    float x0, y0, x1, y1, width;
};

// The found-word lines (and the drag line) of a dump: "points=x,y;x,y width=W".
std::vector<Segment> lineSegments(const e2e::Dump& dump) {
    std::vector<Segment> out;
    for (auto& l : dump.lines()) {
        if (l.path.rfind(kLines + "/", 0) != 0) continue;
        auto points = l.attr("points");
        auto width = l.attr("width");
        Segment s{};
        if (!points || !width || std::sscanf(points->c_str(), "%f,%f;%f,%f", &s.x0, &s.y0, &s.x1, &s.y1) != 4) {
            ADD_FAILURE() << "no line ends in " << l.line;
            continue;
        }
        s.width = std::stof(*width);
        out.push_back(s);
    }
    return out;
}

const std::vector<std::string> kSeed = {"--seed", "11"};

// The seeded level as it opens at 540 x 960, and a plan that solves it.
struct SeededStart {
    std::optional<e2e::Board> board;
    e2e::Rect screen;
    e2e::SolvePlan plan;
};

void openSeeded(e2e::App& app, SeededStart& out) {
    auto start = app.play({.scene = kGame, .frames = kSceneReady - 5, .extra = kSeed, .shot = "01-board"});
    ASSERT_TRUE(start.ok()) << start.report();
    std::string why;
    out.board = e2e::Board::fromDump(start.dump, &why);
    ASSERT_TRUE(out.board) << why;
    out.screen = *start.dump.screen();
    out.plan = e2e::planSolve(*out.board, e2e::wordList(start.dump), out.screen, kSceneReady);
}

// Each found word has a line from the centre of its first cell to that of its last, about as
// wide as a cell, on the board the dump shows.
void expectLinesOnTheirWords(const e2e::Dump& dump, const std::vector<e2e::WordRun>& found) {
    std::string why;
    auto board = e2e::Board::fromDump(dump, &why);
    ASSERT_TRUE(board) << why;
    const auto lines = lineSegments(dump);
    EXPECT_EQ(lines.size(), found.size()) << dump.text();
    for (auto& run : found) {
        const e2e::Rect a = board->at(run.from).rect, b = board->at(run.to).rect;
        const float tol = a.w * 0.1f;
        bool on = false;
        for (auto& s : lines) {
            const bool ends = std::fabs(s.x0 - a.centerX()) < tol && std::fabs(s.y0 - a.centerY()) < tol &&
                              std::fabs(s.x1 - b.centerX()) < tol && std::fabs(s.y1 - b.centerY()) < tol;
            if (!ends) continue;
            on = true;
            EXPECT_GT(s.width, 0.6f * a.h) << run.word << ": the line is thin against its cells";
            EXPECT_LT(s.width, a.h) << run.word << ": the line is wider than its cells";
        }
        EXPECT_TRUE(on) << run.word << " has no line from " << str(a) << " to " << str(b);
    }
}

TEST(E2eLevelResize, FoundWordLinesFollowTheirCellsAndADragAfterResizesStillFindsAWord) {
    e2e::App app;
    const std::vector<std::string> seed = kSeed;
    SeededStart start;
    ASSERT_NO_FATAL_FAILURE(openSeeded(app, start));
    std::string why;
    const auto& board = start.board;
    const auto& plan = start.plan;
    ASSERT_TRUE(plan.complete());
    ASSERT_GE(plan.steps.size(), 3u);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(plan.steps[static_cast<std::size_t>(i)].alsoFound.empty());

    // Two words found at 540 x 960, then the screen goes landscape, tall and back.
    std::vector<std::string> input;
    long end = kSceneReady;
    for (int i = 0; i < 2; ++i)
        for (auto& line : e2e::dragOver(*board, start.screen, plan.steps[static_cast<std::size_t>(i)].run.cells(),
                                        plan.steps[static_cast<std::size_t>(i)].press, 2, &end))
            input.push_back(line);
    const std::vector<e2e::WordRun> found = {plan.steps[0].run, plan.steps[1].run};
    const long r1 = end + 5, r2 = r1 + 10, r3 = r2 + 10;
    input.push_back(e2e::resize(r1, 960, 540));
    auto landscape = app.play({.scene = kGame, .frames = r1 + 5, .input = input, .extra = seed, .shot = "02-landscape"});
    ASSERT_TRUE(landscape.ok()) << landscape.report();
    EXPECT_THAT(landscape.errorLines(), IsEmpty()) << landscape.report();
    EXPECT_EQ(landscape.picture().width(), 960);
    expectLinesOnTheirWords(landscape.dump, found);
    input.push_back(e2e::resize(r2, 540, 1260));

    auto home = input;
    home.push_back(e2e::resize(r3, 540, 960));
    auto back = app.play({.scene = kGame, .frames = r3 + 5, .input = home, .extra = seed, .shot = "03-back-home"});
    ASSERT_TRUE(back.ok()) << back.report();
    expectLinesOnTheirWords(back.dump, found);

    // A drag after the resizes, on a window of yet another shape, planned on the board it shows.
    input.push_back(e2e::resize(r3, 800, 700));
    auto wide = app.play({.scene = kGame, .frames = r3 + 5, .input = input, .extra = seed, .shot = "04-800x700"});
    ASSERT_TRUE(wide.ok()) << wide.report();
    auto wideBoard = e2e::Board::fromDump(wide.dump, &why);
    ASSERT_TRUE(wideBoard) << why;
    const auto& third = plan.steps[2];
    const auto cells = third.run.cells();
    for (auto& line : e2e::dragOver(*wideBoard, *wide.dump.screen(), cells, r3 + 10, 2, &end, 800, 700))
        input.push_back(line);
    auto dragged = app.play({.scene = kGame, .frames = end + 10, .input = input, .extra = seed, .shot = "05-drag-after"});
    ASSERT_TRUE(dragged.ok()) << dragged.report();
    EXPECT_THAT(dragged.errorLines(), IsEmpty()) << dragged.report();
    auto withThird = found;
    withThird.push_back(third.run);
    expectLinesOnTheirWords(dragged.dump, withThird);
}

TEST(E2eLevelResize, TheDragLineFollowsAResizeInTheMiddleOfADragThatThenFindsItsWord) {
    e2e::App app;
    const std::vector<std::string> seed = kSeed;
    SeededStart start;
    ASSERT_NO_FATAL_FAILURE(openSeeded(app, start));
    std::string why;
    const auto& board = start.board;
    const auto& plan = start.plan;
    ASSERT_FALSE(plan.steps.empty());
    const auto run = plan.steps[0].run;
    const auto cells = run.cells();
    ASSERT_GE(cells.size(), 4u);
    ASSERT_TRUE(plan.steps[0].alsoFound.empty());

    // Pressed on the first letter, dragged to the third, then the screen goes landscape.
    auto at = [&](const e2e::Board& b, const e2e::Rect& screen, e2e::GridPos p, int w, int h) {
        const e2e::Rect r = b.at(p).rect;
        return e2e::toScreen(screen, r.centerX(), r.centerY(), w, h);
    };
    const long press = kSceneReady, resized = press + 6;
    std::vector<std::string> input = {
        e2e::pointLine(press, "press", at(*board, start.screen, cells[0], 540, 960)),
        e2e::pointLine(press + 2, "move", at(*board, start.screen, cells[1], 540, 960)),
        e2e::pointLine(press + 4, "move", at(*board, start.screen, cells[2], 540, 960)),
        e2e::resize(resized, 960, 540),
    };
    auto mid = app.play({.scene = kGame, .frames = resized + 3, .input = input, .extra = seed, .shot = "02-mid-drag"});
    ASSERT_TRUE(mid.ok()) << mid.report();
    auto wide = e2e::Board::fromDump(mid.dump, &why);
    ASSERT_TRUE(wide) << why;
    auto dragLine = e2e::WordRun{run.word, cells[0], cells[2], run.dRow, run.dCol, 3};
    expectLinesOnTheirWords(mid.dump, {dragLine});

    // On to the last letter on the new layout, and released: the word is found.
    input.push_back(e2e::pointLine(resized + 4, "move", at(*wide, *mid.dump.screen(), cells.back(), 960, 540)));
    input.push_back(e2e::pointLine(resized + 6, "release", at(*wide, *mid.dump.screen(), cells.back(), 960, 540)));
    auto done = app.play({.scene = kGame, .frames = resized + 10, .input = input, .extra = seed, .shot = "03-found"});
    ASSERT_TRUE(done.ok()) << done.report();
    EXPECT_THAT(done.errorLines(), IsEmpty()) << done.report();
    expectLinesOnTheirWords(done.dump, {run});
}

}  // namespace
