#pragma once
// The first scene "Initialize": with a player record it moves on to the menu at once; otherwise
// it shows the account form (name or nickname, gender, create or skip), laid out for a
// 1080 x 1920 portrait screen.
//
// Object paths for scripted input:
//   Canvas/Form/Name          the name input field
//   Canvas/Form/Nickname      "generate nickname" button
//   Canvas/Form/Gender/M      gender choice "M"
//   Canvas/Form/Gender/F      gender choice "F"
//   Canvas/Create             create the account
//   Canvas/Skip               skip the form
#include "engine/core/scene.hpp"

namespace app {

inline constexpr const char* kInitializeScene = "Initialize";

void buildInitializeScene(engine::Scene& scene);

}  // namespace app
