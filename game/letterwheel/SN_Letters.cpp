#include "game/letterwheel/SN_Letters.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/core/_Component.hpp"

namespace game {

void SN_Letters::start() {
    _IM = toolkit::_Component::_GetM<engine::Image>(*this);
    _TP = toolkit::_Component::_GetM_Chd<engine::Text>(*this);
}

}  // namespace game
