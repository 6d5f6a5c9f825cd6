/*
 * Lets a test play a word-search level frame by frame without a window. A test writes its level
 * file first, then calls buildScene or startLevel; make fills the handles that the reading and
 * pointer helpers use, so those helpers work only once the scene is loaded. Words are placed when
 * the level starts, so after buildScene alone a frame must still run before the board is read. The
 * pointer helpers queue events and then run a frame themselves, which also moves the scene's time
 * on.
 */
#pragma once
// A headless level scene built the way the game's scene is: a main camera, a canvas with the
// registry, the board panel with its grid layout, the word list, the line and touch
// controllers, the level and start managers; preferences, resources (a temp assets folder with
// a level file "Stages/Stage_TT.json"), a term table whose "PT" is "TT", input, 2D physics and
// analytics. Pointer helpers press, drag and release on cells through the input system.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analytics/analytics.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/template.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/services/localization.hpp"
#include "engine/services/preferences.hpp"
#include "engine/services/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/WS_DownWords.hpp"
#include "game/wordsearch/WS_Ins_Maze.hpp"
#include "game/wordsearch/WS_LevelManager.hpp"
#include "game/wordsearch/WS_StartManager.hpp"
#include "game/wordsearch/WS_WinManager.hpp"
#include "game/wordsearch/_LineController.hpp"
#include "game/wordsearch/_TouchController.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/ui/Panel_Zoom.hpp"
#include "toolkit/ui/Panel_ZoomMaster.hpp"
#include "toolkit/ui/Sc_FlexibleGridLayout.hpp"

namespace wstest {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Handle;

using TempFolder = testsupport::TempDir;

// One level record as JSON; a missing field is left out of the object.
struct Level {
    std::optional<std::string> reference = "Ref 1:1";
    std::optional<std::string> phrase = "Frase";
    // The default is an empty list, which still writes the "Palavras" key; only nullopt leaves the
    // key out.
    std::optional<std::vector<std::string>> words = std::vector<std::string>{};
};

inline std::string jsonText(const std::string& s) { return nlohmann::json(s).dump(); }

inline std::string levelFile(const std::vector<Level>& levels) {
    // Started as an array so that an empty list of levels is written as [] and not as null.
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& l : levels) {
        // Started as an object so that a level with all three fields missing is written as {} and
        // not as null.
        nlohmann::json o = nlohmann::json::object();
        if (l.reference) o["Referencia"] = *l.reference;
        if (l.phrase) o["Frase"] = *l.phrase;
        if (l.words) o["Palavras"] = *l.words;
        arr.push_back(o);
    }
    return arr.dump(2);
}

// Tests set these by name, as in {.X = 14, .Y = 10}, which C++ accepts only in the order of
// declaration; moving a field can break such calls.
struct SceneOptions {
    // Bounds a cell's _PosX, as Y bounds its _PosY: with 14 and 10 they run from 0 to 13 and from
    // 0 to 9.
    int X = 10;  // rows
    int Y = 10;  // columns
    int lineTemplates = 8;
    bool winPanels = false;            // a "WinGame" panel group and the win manager
    bool managerBeforeCanvas = false;  // the level manager on a root object that wakes first
};

class LevelSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        // A fixed step, so ten frames make one second whatever the speed of the machine.
        engine.setFrameTime(0.1f);
        fs::create_directories(temp.path() / "data");
        // Needed before writeLevelText, as opening an output file does not create its folder.
        fs::create_directories(temp.path() / "assets" / "Stages");
        prefs = &engine.emplaceService<engine::Preferences>(temp.path() / "data");
        auto& resources = engine.emplaceService<engine::Resources>(temp.path() / "assets");
        // Takes pointers to the resources and the preferences, so both have to be registered
        // first.
        auto& loc = engine.emplaceService<engine::Localization>(&resources, prefs);
        // The term PT turns into TT here, which leads the game to Stage_TT.json; the file name in
        // writeLevelText has to agree with it.
        loc.loadSourcesFromText(
            R"({"languages": [{"name": "Portuguese", "code": "pt"}],
                "terms": {"PT": {"Portuguese": "TT"}, "Nível Completo:": {"Portuguese": "Nível Completo: "}}})");
        input = &engine.emplaceService<engine::Input>();
        engine.emplaceService<engine::Physics2D>();
        analytics = &engine.emplaceService<engine::analytics::Analytics>((temp.path() / "data").string());
        // Gives a change to the menu a scene to load; one root object is enough for that.
        engine.registerScene("Menu", [](engine::Scene&) { GameObject::create("MenuRoot"); });
        // Drops what the set-up above logged, so a test counts only lines from its own steps.
        log.clear();
    }
    void TearDown() override { engine::Log::setStderr(true); }

    void writeLevels(const std::vector<Level>& levels) { writeLevelText(levelFile(levels)); }
    void writeLevelText(const std::string& text) {
        // Truncates, so a second call replaces the whole file, and writes in binary so that line
        // ends and accented letters keep their bytes.
        std::ofstream out(temp.path() / "assets" / "Stages" / "Stage_TT.json", std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Call it before the level starts. Tests that never call it play level 1.
    void setLevel(int n) { prefs->setInt("WordSearchLevel", n); }

    // Builds and loads the level scene; `extra` runs inside the build (objects it makes wake
    // with the scene). The starts, and so the level start, run at the next frame.
    void buildScene(SceneOptions o = {}, std::function<void()> extra = {}) {
        // Kept in a field because make reads the options later, when the engine runs the scene's
        // builder.
        opts = o;
        // The callback is captured by value, since the engine keeps the builder after this call
        // has returned. Building twice in one test is allowed: make then points the handles at the
        // new objects.
        engine.registerScene("Game_1", [this, extra](engine::Scene&) {
            make();
            if (extra) extra();
        });
        engine.loadSceneNow("Game_1");
    }
    // Builds, loads and runs the first frame (the level start and one layout pass).
    void startLevel(SceneOptions o = {}, std::function<void()> extra = {}) {
        buildScene(o, extra);
        engine.frame();
    }

    static engine::TemplateRef cellTemplate() {
        return engine::makeTemplate(
            "Cell",
            [](GameObject& root) {
                root.addComponent<game::WS_Cell>();
                // The collider takes its size from the rect, so it follows the size the grid
                // layout gives the cell.
                root.addComponent<engine::BoxCollider2D>()->setAutoSizeFromRect(true);
                auto letter = GameObject::createUI("Letter", root.handle());
                letter->rectTransform()->stretchToParent();
                letter->addComponent<engine::Text>();
            },
            true);
    }

    void make() {
        auto camGo = GameObject::create("Main Camera");
        camGo->transform().setPosition({0, 0, -10});
        auto cam = camGo->addComponent<engine::Camera>();
        cam->setTaggedMain(true);
        cam->setOrthographicSize(5);

        // Made before the canvas when asked for, so that it wakes first. Otherwise the handle
        // stays empty and the manager goes on the canvas below.
        auto levelsGo = opts.managerBeforeCanvas ? GameObject::create("Levels") : Handle<GameObject>();
        canvasGo = GameObject::createUI("Canvas");
        canvasGo->addComponent<engine::Canvas>();
        canvasGo->addComponent<toolkit::_Canvas>();
        levels = (levelsGo ? levelsGo : canvasGo)->addComponent<game::WS_LevelManager>();
        // The size is set while the scene is being built, before the level start reads it to make
        // the cells.
        levels->_X = opts.X;
        levels->_Y = opts.Y;

        panel = GameObject::createUI("Board", canvasGo);
        panel->rectTransform()->setSizeDelta({500, 700});
        grid = panel->addComponent<toolkit::Sc_FlexibleGridLayout>();
        grid->_FitType = toolkit::Sc_FlexibleGridLayout::FitType::FixedColumns;
        grid->_Columns = 3;  // the level manager overwrites it
        grid->_FitX = grid->_FitY = true;

        auto titleGo = GameObject::createUI("Title", canvasGo);
        title = titleGo->addComponent<engine::Text>();
        auto numberGo = GameObject::createUI("LevelNumber", canvasGo);
        levelLabel = numberGo->addComponent<engine::Text>();

        auto mazeGo = GameObject::createUI("Maze", canvasGo);
        // A leftover for the level start to remove; the board tests check that it is gone.
        GameObject::create("OldChild", mazeGo);
        board = mazeGo->addComponent<game::WS_Ins_Maze>();
        board->_Pn_Maze = panel;
        board->_TP_Title = title;
        board->_PB_Cell = cellTemplate();
        auto fxGo = GameObject::create("Fx");
        board->_FxStarsParent = fxGo->transform().self<engine::Transform>();
        // An empty template is enough: the board needs something to instantiate, and no test looks
        // at the stars.
        board->_FX_Stars = engine::makeTemplate("Stars", [](GameObject&) {});
        sfx = GameObject::create("Sfx")->addComponent<engine::FeedbackPlayer>();
        board->_SFX_Stars = sfx;

        auto wordsGo = GameObject::createUI("Words", canvasGo);
        words = wordsGo->addComponent<game::WS_DownWords>();
        words->Pn_DownWord = wordsGo->transform().self<engine::Transform>();
        words->Pb_Word = engine::makeTemplate("Word", [](GameObject& root) { root.addComponent<engine::Text>(); }, true);

        auto linesGo = GameObject::create("Lines");
        lines = linesGo->addComponent<game::_LineController>();
        // With lineTemplates at 0 the controller gets no template at all, so a test can also try
        // that case.
        for (int i = 0; i < opts.lineTemplates; ++i)
            lines->Pb_Line.push_back(engine::makeTemplate("Line" + std::to_string(i), [](GameObject& root) {
                auto lr = root.addComponent<engine::LineRenderer>();
                // Two points, the start and the end of a straight line.
                lr->setPositionCount(2);
            }));

        touch = GameObject::create("Touch")->addComponent<game::_TouchController>();
        auto startGo = GameObject::create("Start");
        starter = startGo->addComponent<game::WS_StartManager>();
        starter->TP_LevelLoad = levelLabel;

        // Without this option winGroup and winManager stay unset, so a test that uses them has to
        // ask for it.
        if (opts.winPanels) {
            auto win = GameObject::createUI("WinGame", canvasGo);
            win->addComponent<engine::CanvasGroup>();
            win->addComponent<toolkit::Panel_Zoom>();
            winGroup = win->addComponent<toolkit::Panel_ZoomMaster>();
            winGroup->ID = "WinGame";
            auto inner = GameObject::createUI("Panel", win);
            inner->addComponent<engine::CanvasGroup>();
            inner->addComponent<toolkit::Panel_Zoom>();
            winManager = GameObject::create("Win")->addComponent<game::WS_WinManager>();
            // Sits inside the inner panel, so it is hidden and shown together with that panel.
            winManager->TP_EndGameText = GameObject::createUI("EndText", inner)->addComponent<engine::Text>();
        }
    }

    // ---- reading the board

    Handle<game::WS_Cell> cell(int posX, int posY) const { return board->_CellAt(posX, posY); }
    // The cells of a placed word, first letter first.
    std::vector<Handle<game::WS_Cell>> cellsOf(const std::string& upperWord) const {
        std::vector<Handle<game::WS_Cell>> out;
        for (int y = 0; y < board->_MazeSizeY(); ++y)
            for (int x = 0; x < board->_MazeSizeX(); ++x)
                if (auto c = cell(x, y); c && c->_PalavraMae == upperWord) out.push_back(c);
        // Along a run in which neither coordinate falls, the sum grows with each letter: a
        // diagonal from (2, 3) gives 5, 7, 9. Copies of a word placed twice come back mixed, so
        // read gives the word only when it stands on the board once.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return a->_PosX + a->_PosY < b->_PosX + b->_PosY;
        });
        return out;
    }
    std::string read(const std::vector<Handle<game::WS_Cell>>& cells) const {
        std::string s;
        for (auto& c : cells) s += c->_Letter();
        return s;
    }
    Handle<engine::Text> wordLabel(const std::string& text) const {
        // The first label wins, so for a word listed twice the second one must be reached through
        // _TP_Words. Labels are compared as shown, in upper case.
        for (auto& l : words->_TP_Words)
            if (l->text() == text) return l;
        return {};
    }

    // ---- pointer (mouse button 0, as the first touch also drives it)

    engine::Vec2 screenOf(const Handle<game::WS_Cell>& c) const {
        // value() throws when the cell has no screen point, which fails the test here and not
        // later at a wrong position.
        return engine::Canvas::screenPointOf(c->gameObject()).value();
    }
    void press(const Handle<game::WS_Cell>& c) {
        auto p = screenOf(c);
        // The move is queued before the button, so the pointer is already over the cell when the
        // press is handled; both fall in the same frame.
        input->queue(engine::MouseMoveEvent{p});
        input->queue(engine::MouseButtonEvent{0, true, p});
        engine.frame();
    }
    void dragTo(const Handle<game::WS_Cell>& c) {
        input->queue(engine::MouseMoveEvent{screenOf(c)});
        engine.frame();
    }
    void release() {
        // Releases where the pointer already is, so the drag ends on the last cell it reached.
        input->queue(engine::MouseButtonEvent{0, false, input->mousePosition()});
        engine.frame();
    }
    // Press on the first cell, drag over every following one; no release.
    void dragAlong(const std::vector<Handle<game::WS_Cell>>& path) {
        // The path must hold at least one cell, as front() on an empty vector is undefined. Every
        // further cell takes a frame of its own, so the controller sees each one and no jump.
        press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) dragTo(path[i]);
    }

    int countLines(engine::LogLevel level, const std::string& fragment) const {
        int n = 0;
        // Each matching line adds 1, because the whole condition is a bool added to the count.
        // Both the level and the fragment have to match.
        for (auto& l : log.lines()) n += l.level == level && l.text.find(fragment) != std::string::npos;
        return n;
    }
    // Children of the line controller, in creation order (drag lines and found-word lines).
    std::vector<Handle<GameObject>> lineObjects() const {
        std::vector<Handle<GameObject>> out;
        for (auto& c : lines->gameObject().children())
            if (!c->destroyed()) out.push_back(c->handle());
        return out;
    }

    TempFolder temp;  // removed after the engine is gone
    engine::Engine engine;
    engine::LogCapture log;
    // These three point at services the engine owns; they are set in SetUp and must not be used
    // once the engine is gone.
    engine::Preferences* prefs = nullptr;
    engine::Input* input = nullptr;
    engine::analytics::Analytics* analytics = nullptr;
    SceneOptions opts;

    // Filled by make each time the scene is built, and empty before that.
    Handle<GameObject> canvasGo, panel;
    Handle<toolkit::Sc_FlexibleGridLayout> grid;
    Handle<engine::Text> title, levelLabel;
    Handle<game::WS_LevelManager> levels;
    Handle<game::WS_Ins_Maze> board;
    Handle<game::WS_DownWords> words;
    Handle<game::_LineController> lines;
    Handle<game::_TouchController> touch;
    Handle<game::WS_StartManager> starter;
    Handle<engine::FeedbackPlayer> sfx;
    Handle<toolkit::Panel_ZoomMaster> winGroup;
    Handle<game::WS_WinManager> winManager;
};

}  // namespace wstest
