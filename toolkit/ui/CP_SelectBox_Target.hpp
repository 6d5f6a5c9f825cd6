#pragma once
// Click relay of a CP_SelectBox entry: a click runs _MyAction with its own object (set by the
// group at its start), then raises _PosClickEvent (scene-wired).
#include <functional>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/event_handlers.hpp"

namespace toolkit {

class CP_SelectBox_Target : public engine::Behaviour, public engine::PointerClickHandler {
public:
    std::function<void(const engine::Handle<engine::GameObject>&)> _MyAction;
    engine::Event<> _PosClickEvent;

    void onPointerClick(const engine::PointerEventData& e) override;
};

}  // namespace toolkit
