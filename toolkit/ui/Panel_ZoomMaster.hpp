#pragma once
// A group of zoom panels under a registry identifier. At its start it collects the zoom panels
// on its object and below it (active ones only; its own panel first), hides them and hides its
// own object; _OpenAll shows and opens them all, _CloseAll shrinks each and hides it when done.
// Scene builder: put it beside a Panel_Zoom (and CanvasGroup) on the group's object, set ID
// ("WinGame" for the win panels); wire _CloseAll to an action if wanted.
//   toolkit::_Canvas::_()->_Get<toolkit::Panel_ZoomMaster>("WinGame")->_OpenAll();
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "toolkit/core/I_UIidentifier.hpp"
#include "toolkit/ui/Panel_Zoom.hpp"

namespace toolkit {

class Panel_ZoomMaster : public engine::Behaviour, public I_UIidentifier {
public:
    // Scene value.
    std::string ID;

    std::string Identifier() const override { return ID; }

    void _OpenAll();
    void _CloseAll();

    // The collected panels (empty until the start step ran).
    const std::vector<engine::Handle<Panel_Zoom>>& panels() const { return Panels; }

    void start() override;

private:
    // Drops missing panels; false (logged) before the start step.
    bool ready(const char* operation);
    // Forgets panels destroyed since they were collected.
    void dropMissing();

    std::vector<engine::Handle<Panel_Zoom>> Panels;
    bool collected = false;
};

}  // namespace toolkit
