#pragma once
// One letter cell of the board, on the root of the cell template. _PosX is the screen row from
// the top, _PosY the screen column from the left; _PalavraMae is the upper-cased word whose
// letter the cell holds, "" for a filler cell (anything else counts as taken).
// Scene builder (cell template): the root carries a WS_Cell, a BoxCollider2D (auto-sized from
// the rect) for the pointer lookup, and one Text at or below it for the letter.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/ui/text.hpp"

namespace game {

class WS_Cell : public engine::Behaviour {
public:
    std::int32_t _PosX = 0;
    std::int32_t _PosY = 0;
    std::string _PalavraMae;

    void _SetPos(std::int32_t posX, std::int32_t posY);

    // The first label at or below the cell's object (inactive ones included); null when none.
    engine::Handle<engine::Text> _Label() const;
    // The label's text; "" when the cell has no label.
    std::string _Letter() const;
    // Sets the label's text; a cell without a label is logged.
    void _SetLetter(const std::string& letter) const;
};

}  // namespace game
