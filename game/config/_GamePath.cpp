#include "game/config/_GamePath.hpp"

namespace game {

// A function-local static: safe to read from other translation units' static initialisers.
const std::string& _GamePath::_WordSearchLevel() {
    static const std::string value = "WordSearchLevel";
    return value;
}

}  // namespace game
