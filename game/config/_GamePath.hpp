#pragma once
// The game's preference key: the level to play (an integer, from 1). The menu writes it before
// loading the level scene, the next-level action raises it and the level manager reads it.
#include <string>

namespace game {

class _GamePath {
public:
    static const std::string& _WordSearchLevel();  // "WordSearchLevel"
};

}  // namespace game
