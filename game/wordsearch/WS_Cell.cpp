/*
 * Holds a cell's board position and reaches its letter through the label below it, where the
 * letter itself is stored.
 */
#include "game/wordsearch/WS_Cell.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

void WS_Cell::_SetPos(std::int32_t posX, std::int32_t posY) {
    _PosX = posX;
    _PosY = posY;
}

engine::Handle<engine::Text> WS_Cell::_Label() const {
    // A cell without an object has nothing to search; the null result makes _Letter answer "" and
    // _SetLetter log an error.
    if (!hasOwner()) return {};
    return gameObject().getComponentInChildren<engine::Text>(true);
}

std::string WS_Cell::_Letter() const {
    auto label = _Label();
    return label ? label->text() : std::string();
}

void WS_Cell::_SetLetter(const std::string& letter) const {
    if (auto label = _Label()) {
        label->setText(letter);
        return;
    }
    engine::Log::error("WS_Cell: the cell has no label for its letter", hasOwner() ? gameObject().name() : "");
}

}  // namespace game
