#pragma once
// The level scene "Game_1": the board, the word list, the countdown, pause, hint and the win
// panels, laid out for the screen's shape and again on every resize (LevelLayout).
#include "engine/core/scene.hpp"

namespace app {

inline constexpr const char* kGameScene = "Game_1";
inline constexpr int kBoardRows = 14;     // the level manager's _X
inline constexpr int kBoardColumns = 10;  // its _Y
inline constexpr float kLevelSeconds = 150;

void buildGameScene(engine::Scene& scene);

}  // namespace app
