#include "toolkit/ui/Panel_DownFadeMaster.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace toolkit {

void Panel_DownFadeMaster::_Start() {
    Panels = gameObject().getComponentsInChildren<Panel_DownFade>(false);
    for (auto& p : Panels)
        if (p) p->gameObject().setActive(false);
}

void Panel_DownFadeMaster::_OpenAll() {
    std::erase_if(Panels, [](const engine::Handle<Panel_DownFade>& p) { return !p; });
    // Activation may run wakes that destroy a panel further on.
    for (auto& p : Panels)
        if (p) p->gameObject().setActive(true);
    for (auto& p : Panels)
        if (p) p->_Open();
}

}  // namespace toolkit
