#pragma once
// One level button of the menu: shows its number (at least two digits) and its state from the
// record's entry for it: locked (no entry: its Button is disabled), current (ColorActual, no
// padlock) or won (ColorPassed, white trophy, clock mark shown; white when the clock was earned).
// A tap raises _OnClick: the level manager's listener disables every level button, then this
// button closes the canvas's fade curtain and stores its level under "WordSearchLevel".
// Scene builder: on the root of the level button template, with an Image (the background) and
// a Button on that root; set the colours, Lock, TrophyIcon, Clock and _TP_Level. The locked look
// is the template's own.
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/config/_PlayerSaveData.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Menu_LevelButton : public engine::Behaviour {
public:
    // Scene values.
    engine::Color ColorActual = engine::Color::white();
    engine::Color ColorPassed = engine::Color::white();
    engine::Handle<engine::Image> Lock;
    engine::Handle<engine::Image> TrophyIcon;
    engine::Handle<engine::Image> Clock;
    engine::Handle<engine::Text> _TP_Level;

    // The tap, for code to listen to.
    engine::Event<> _OnClick;

    // Wires the tap and shows the state of level `levelhere` (from 1).
    void _Init(const _PlayerSaveData::LevelMap& levelWordSearch, int levelhere);

    bool _IsWon() const { return Trophy; }
    bool _HasClock() const { return bClock; }
    bool _IsActual() const { return IsActual; }

private:
    void CheckValues(const _PlayerSaveData::LevelMap& levelWordSearch, int levelhere);

    bool Trophy = false;
    bool bClock = false;
    bool IsActual = false;
};

}  // namespace game
