#pragma once
// Pieces every scene of the game shares: the persistent systems object with the music, the
// sound registry that applies the player's switches, the fade curtain, and text helpers.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/ui/Sp_Transition_Fade.hpp"

namespace app {

// What every scene starts with: the persistent systems, the camera, and the root canvas with
// its registry and background. Returns the canvas.
engine::GameObjectHandle sceneRoot();
// The root kept across scenes (first one wins, later copies destroy themselves).
void persistentSystems();
// The scene's sound registry below `canvas`: its start applies the stored switches to the
// music and effects tracks. Named feedback players may be added below it before the start.
engine::GameObjectHandle soundRegistry(const engine::GameObjectHandle& canvas);
// A full-screen black curtain, last child of the canvas, that opens when the scene starts.
engine::Handle<toolkit::Sp_Transition_Fade> curtain(const engine::GameObjectHandle& canvas);

// The term in the current language; the term itself when it has no translation.
std::string tr(const std::string& term);
// A label kept on one line: a long translation shrinks instead of wrapping.
void oneLine(const engine::Handle<engine::Text>& text, float minSize);
// The interface's tap sound.
void playTap();

}  // namespace app
