#include "game/config/_St_WordSearch.hpp"

#include <string>

#include "toolkit/nrbf/NrbfTypeNames.hpp"

namespace game {

toolkit::NrbfMemberType _St_WordSearch::nrbfType() {
    return toolkit::NrbfMemberType::classOf("_St_WordSearch", std::string(toolkit::NrbfTypeNames::kGameLibrary));
}

toolkit::NrbfClassLayout _St_WordSearch::nrbfLayout() {
    using toolkit::NrbfMemberType;
    using toolkit::NrbfPrimitive;
    // _PlayerSaveData::toGraph supplies its values in this order, so both must change together.
    return {"_St_WordSearch",
            std::string(toolkit::NrbfTypeNames::kGameLibrary),
            {{"_LevelComplete", NrbfMemberType::ofPrimitive(NrbfPrimitive::Boolean)},
             {"_HasClock", NrbfMemberType::ofPrimitive(NrbfPrimitive::Boolean)}}};
}

}  // namespace game
