#pragma once
// The menu scene "Menu": the sound and language switches, the player's header (name, trophies,
// clocks), the phrase of the day, the level buttons in a scrolling grid and the play button,
// laid out for a 1080 x 1920 portrait screen. Without a player record it goes back to
// "Initialize"; a language change reloads it, so every text follows the new language.
//
// Object paths for scripted input:
//   Canvas/Settings/Music                     music switch (Toggle)
//   Canvas/Settings/Effects                   effects switch (Toggle)
//   Canvas/Settings/Language                  language dropdown (its open list: "Dropdown List",
//                                             a child of Canvas, items "Item N: NAME")
//   Canvas/Header/Name, .../Trophies/Count, .../Clocks/Count   the header labels
//   Canvas/Phrase/Text                        the phrase of the day
//   Canvas/Levels/Viewport/Content/Level 01   level buttons, "Level NN" from 01, in order
//   Canvas/Play                               play the next level
#include "engine/core/scene.hpp"

namespace app {

inline constexpr const char* kMenuScene = "Menu";

void buildMenuScene(engine::Scene& scene);

}  // namespace app
