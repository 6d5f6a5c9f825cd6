#pragma once
// The menu's level buttons: one copy of Pb_BTLevel per record of the current language's level
// file, numbered from 1, as children of this object in level order; and the level scene loaded
// when the canvas's fade curtain has closed after a choice.
// Scene builder: put it below the canvas (the start manager finds it through the registry) on
// the object whose layout arranges the buttons; set Pb_BTLevel (root: Menu_LevelButton, Button,
// Image) and _Levelname. Bind the play button to _LoadActualScene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/template.hpp"

namespace engine {
class Button;
}

namespace game {

class Menu_LevelManager : public engine::Behaviour {
public:
    // Scene values.
    engine::TemplateRef Pb_BTLevel;
    std::string _Levelname;

    // Records of the level file, counted by Init.
    int32_t Levels = 0;

    // Wires the scene change to the curtain's closing and builds the buttons. Called once.
    void Init();
    // Play: stores the trophies + 1 (never past the last level, 1 when there is none) under
    // "WordSearchLevel" and closes the curtain; the level buttons stay as they are.
    void _LoadActualScene();

    const std::vector<engine::Handle<engine::Button>>& _AllButtons() const { return AllButtons; }

private:
    int32_t GetQtdLevels();
    void InstantiateLevelsBTs(int Qtd);
    void DesactiveAllButton();

    std::vector<engine::Handle<engine::Button>> AllButtons;
};

}  // namespace game
