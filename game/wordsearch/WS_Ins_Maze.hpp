#pragma once
// The board: builds one letter cell per position from a template, fills them with random
// filler letters, places the level's words and keeps the words still to find. When the last
// word is found it runs the win sequence (WS_WinManager::_Ativar).
//
// Scene builder: put it on the board object; set _Pn_Maze (the panel carrying the
// Sc_FlexibleGridLayout in FixedColumns mode, under which cells are created), _TP_Title (the
// selection label), _PB_Cell (the cell template, see WS_Cell), _FX_Stars and _FxStarsParent (the
// star effect of a found word and its parent), _SFX_Stars (played once per found word);
// _LetrasValidas may be replaced. Every child of the board's own object is destroyed when the
// board is built, so keep other objects off it (or put the board on _Pn_Maze itself).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/feedback_player.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/template.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/text.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/WS_CellController.hpp"
#include "game/wordsearch/WS_OrganizarPalavras.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class WS_Ins_Maze : public toolkit::_ResetedInstance<WS_Ins_Maze> {
public:
    WS_Ins_Maze();

    // Scene values.
    engine::Handle<engine::GameObject> _Pn_Maze;
    engine::Handle<engine::Text> _TP_Title;
    engine::TemplateRef _PB_Cell;
    engine::Handle<engine::Transform> _FxStarsParent;
    engine::TemplateRef _FX_Stars;
    engine::Handle<engine::FeedbackPlayer> _SFX_Stars;
    std::vector<std::string> _LetrasValidas;

    // The grid of cell transforms, _Maze[_PosY][_PosX]; Y rows of X entries.
    std::vector<std::vector<engine::Handle<engine::Transform>>> _Maze;

    WS_OrganizarPalavras _Organizador;
    WS_CellController _CellController;

    int _MazeSizeX() const { return _Maze.empty() ? 0 : static_cast<int>(_Maze.front().size()); }
    int _MazeSizeY() const { return static_cast<int>(_Maze.size()); }

    // Builds the board for the level's words (absent, empty and blank ones left out) on
    // mazeSizeX positions along _PosX (screen rows) and mazeSizeY along _PosY (columns).
    void _Init(const std::vector<std::optional<std::string>>& words2Find, std::int32_t mazeSizeX,
               std::int32_t mazeSizeY);

    // Accepts a found word: greys its label, removes it from the words to find and, when none
    // is left, runs the win sequence. A win reached while the board is being built runs at the
    // board's next update, after every start step of the scene (the win panels' included).
    bool _VerificarMatch(const std::string& palavraFormada);

    // The entry of _Maze at (posX, posY); null outside the grid or when empty.
    engine::Handle<engine::Transform> _MazeAt(int posX, int posY) const;
    // Its cell; null when there is none.
    engine::Handle<WS_Cell> _CellAt(int posX, int posY) const;

    // The upper-cased words still to find, in level order.
    const std::vector<std::string>& _Words2Find() const { return Words2Find; }

    // Raised after the win sequence has been asked for (for scene wiring and tests).
    engine::Event<> _OnWin;

    void update() override;

private:
    void CheckGameOver();
    void RunWin();

    std::vector<std::string> Words2Find;
    bool building_ = false;
    bool winPending_ = false;
};

}  // namespace game
