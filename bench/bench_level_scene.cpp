// The level scene "Game_1" on the null backend: one frame while a finger drags over the board
// (the game's 14 x 10 board, and larger ones to show the cost grows with the cells), and a
// level start (scene build up to the end of its first frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.hpp"
#include "app/GameScene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/WS_Ins_Maze.hpp"
#include "game/wordsearch/WS_LevelManager.hpp"
#include "game/wordsearch/_LineController.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A fresh data folder per run: the level played is the stored one, so start from none.
fs::path freshDataDir() {
    auto d = fs::temp_directory_path() / "ws-bench-level-data";
    std::error_code ec;
    fs::remove_all(d, ec);
    fs::create_directories(d);
    return d;
}

std::unique_ptr<app::GameApp> makeApp() {
    app::AppOptions o;
    o.headless = true;
    o.dataDir = freshDataDir().string();
    auto game = std::make_unique<app::GameApp>(o, fs::current_path(), /*nullBackend=*/true);
    // Level-start iterations tear the level down outside the timed part by loading this.
    game->engine().registerScene("Empty", [](Scene&) {});
    return game;
}

// The level scene with a board of x by y cells instead of the game's.
void registerBoard(Engine& e, const std::string& name, int x, int y) {
    e.registerScene(name, [x, y](Scene& scene) {
        app::buildGameScene(scene);
        for (auto& root : scene.roots())
            if (auto levels = root->getComponent<game::WS_LevelManager>()) {
                levels->_X = x;
                levels->_Y = y;
            }
    });
}

// Holds the pointer down on the first point, then moves it to the next point of the path every
// frame, back and forth, never lifting it. Touch 0 (which Input also turns into mouse button 0),
// or the mouse itself.
class DragSource : public InputSource {
public:
    DragSource(std::vector<Vec2> path, bool mouse) : path_(std::move(path)), mouse_(mouse) {}

    void frameBegin(Input& input, long) override {
        if (path_.empty()) return;
        Vec2 p = path_[static_cast<std::size_t>(at_)];
        if (!pressed_) {
            pressed_ = true;
            if (mouse_) {
                input.queue(MouseMoveEvent{p});
                input.queue(MouseButtonEvent{0, true, p});
            } else {
                input.queue(TouchEvent{0, TouchPhase::Began, p});
            }
            return;
        }
        if (path_.size() > 1) {
            if (at_ + step_ < 0 || at_ + step_ >= static_cast<int>(path_.size())) step_ = -step_;
            at_ += step_;
            p = path_[static_cast<std::size_t>(at_)];
        }
        if (mouse_)
            input.queue(MouseMoveEvent{p});
        else
            input.queue(TouchEvent{0, TouchPhase::Moved, p});
    }

private:
    std::vector<Vec2> path_;
    bool mouse_;
    bool pressed_ = false;
    int at_ = 0;
    int step_ = 1;
};

// The screen row of the board (fixed _PosX) with the fewest cells of placed words, so the drag
// rarely completes a word and never wins the level; its cells' screen points, left to right.
std::vector<Vec2> dragRow(const game::WS_Ins_Maze& board) {
    int best = 0, bestWordCells = 1 << 30;
    for (int x = 0; x < board._MazeSizeX(); ++x) {
        int n = 0;
        for (int y = 0; y < board._MazeSizeY(); ++y)
            if (auto c = board._CellAt(x, y); c && !c->_PalavraMae.empty()) ++n;
        if (n < bestWordCells) bestWordCells = n, best = x;
    }
    std::vector<Vec2> out;
    for (int y = 0; y < board._MazeSizeY(); ++y)
        if (auto c = board._CellAt(best, y))
            if (auto p = Canvas::screenPointOf(c->gameObject())) out.push_back(*p);
    return out;
}

// Arg 0: touch 0 or mouse button 0 (1); args 1 and 2: the board's cells across and down.
void BM_LevelFrameWhileDragging(benchmark::State& state) {
    Log::setStderr(false);
    auto game = makeApp();
    Engine& e = game->engine();
    registerBoard(e, "Board", static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    e.loadSceneNow("Board");
    e.runFrames(3);  // level start, layout, the curtain under way
    const auto& board = game::WS_Ins_Maze::_();
    if (!board) {
        state.SkipWithError("the level scene has no board");
        Log::setStderr(true);
        return;
    }
    auto path = dragRow(*board);
    if (path.size() < 2) {
        state.SkipWithError("the board has no row of cells on screen");
        Log::setStderr(true);
        return;
    }
    e.service<Input>().emplaceSource<DragSource>(path, state.range(0) == 1);
    e.runFrames(2);  // press, first move
    if (!game::_LineController::_() || !game::_LineController::_()->_DragLine()) {
        state.SkipWithError("the press made no drag line");
        Log::setStderr(true);
        return;
    }
    for (auto _ : state) e.frame();
    // Sanity figures: the drag went on to the end, over a whole row, selecting letters.
    state.counters["liveComponents"] = static_cast<double>(e.liveComponentCount());
    state.counters["stillDragging"] = game::_LineController::_() && game::_LineController::_()->_DragLine() ? 1 : 0;
    state.counters["pathCells"] = static_cast<double>(path.size());
    state.counters["cells"] = static_cast<double>(board->_MazeSizeX() * board->_MazeSizeY());
    state.counters["selectionBytes"] = board->_TP_Title ? static_cast<double>(board->_TP_Title->text().size()) : -1;
    Log::setStderr(true);
}
BENCHMARK(BM_LevelFrameWhileDragging)
    ->Args({0, app::kBoardRows, app::kBoardColumns})
    ->Args({1, app::kBoardRows, app::kBoardColumns})
    ->Args({0, 20, 14})
    ->Args({0, 28, 20})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

// Scene build to the end of the first frame (the level start runs in that frame's starts).
// The previous level is torn down, untimed, by loading an empty scene first.
void BM_LevelStartToFirstFrame(benchmark::State& state) {
    Log::setStderr(false);
    auto game = makeApp();
    Engine& e = game->engine();
    e.loadSceneNow(app::kGameScene);  // persistent systems and art made once, as in a session
    e.frame();
    for (auto _ : state) {
        state.PauseTiming();
        e.loadSceneNow("Empty");
        e.frame();
        state.ResumeTiming();
        e.loadSceneNow(app::kGameScene);
        e.frame();
    }
    state.counters["liveComponents"] = static_cast<double>(e.liveComponentCount());
    Log::setStderr(true);
}
BENCHMARK(BM_LevelStartToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
