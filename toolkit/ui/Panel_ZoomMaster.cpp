#include "toolkit/ui/Panel_ZoomMaster.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "toolkit/core/_GO.hpp"
#include "toolkit/core/_List.hpp"

namespace toolkit {

void Panel_ZoomMaster::start() {
    Panels = gameObject().getComponentsInChildren<Panel_Zoom>(false);
    // The group is shown through its own panel; a group without one keeps only the real panels.
    if (auto own = _GO::_GetM<Panel_Zoom>(gameObject())) _List::_AddIfDoesntContains(Panels, own);
    // Hiding runs disable steps, which may destroy a panel further on.
    for (auto& p : Panels)
        if (p) p->gameObject().setActive(false);
    gameObject().setActive(false);
    dropMissing();
    collected = true;
}

void Panel_ZoomMaster::dropMissing() {
    std::erase_if(Panels, [](const engine::Handle<Panel_Zoom>& p) { return !p; });
}

bool Panel_ZoomMaster::ready(const char* operation) {
    if (!collected) {
        engine::Log::info(std::string("Panel_ZoomMaster: ") + operation + " antes da coleta dos painéis, ignorado",
                          gameObject().name());
        return false;
    }
    dropMissing();
    return true;
}

void Panel_ZoomMaster::_OpenAll() {
    if (!ready("_OpenAll")) return;
    // Activation may run wakes that destroy a panel further on.
    for (auto& p : Panels)
        if (p) p->gameObject().setActive(true);
    for (auto& p : Panels)
        if (p) p->_Open();
}

void Panel_ZoomMaster::_CloseAll() {
    if (!ready("_CloseAll")) return;
    for (auto& p : Panels) {
        std::weak_ptr<Panel_Zoom> w = p.shared();
        p->_Close([w] {
            if (auto panel = w.lock(); panel && !panel->destroyed()) panel->gameObject().setActive(false);
        });
    }
}

}  // namespace toolkit
