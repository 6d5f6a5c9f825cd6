/*
 * Both steps have empty bodies, so neither reads or changes state.
 */
#include "game/wordsearch/WS_FindWordTouch.hpp"

namespace game {

void WS_FindWordTouch::start() {}
void WS_FindWordTouch::update() {}

}  // namespace game
