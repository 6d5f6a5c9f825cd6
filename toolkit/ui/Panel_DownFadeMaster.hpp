#pragma once
// A group of fade panels: _Start (scene-wired, not the engine's start step) collects the fade
// panels on its object and below it (active ones only) and hides them; _OpenAll shows and
// opens them all. Scene builder: wire _Start (for instance from a start-time event hook) and
// _OpenAll to actions.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "toolkit/ui/Panel_DownFade.hpp"

namespace toolkit {

class Panel_DownFadeMaster : public engine::Behaviour {
public:
    void _Start();
    // Before _Start there are no panels and nothing happens.
    void _OpenAll();

    const std::vector<engine::Handle<Panel_DownFade>>& panels() const { return Panels; }

private:
    std::vector<engine::Handle<Panel_DownFade>> Panels;
};

}  // namespace toolkit
