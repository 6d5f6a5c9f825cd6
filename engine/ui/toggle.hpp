#pragma once
// Toggle: an on/off selectable. A tap flips it; onValueChanged hears only real changes, with the
// new state. Listeners may set it again from inside the notification: each change notifies
// once, nested. Its checkmark graphic shows while it is on. In a ToggleGroup, turning one on
// turns the others off, and the last one on cannot be turned off unless the group allows it.
#include <string>

#include "engine/core/event.hpp"
#include "engine/render/scene_dump.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public Describable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    Handle<Graphic> graphic() const { return checkmark_; }
    void setGraphic(Handle<Graphic> g);
    Handle<ToggleGroup> group() const { return group_; }
    void setGroup(Handle<ToggleGroup> g);

    void onPointerClick(const PointerEventData& e) override;

    void onEnable() override;
    void onDisable() override;

    std::string describe() const override { return isOn_ ? "on" : "off"; }

private:
    void set(bool on, bool notify);
    void showCheckmark();

    bool isOn_ = false;
    Handle<Graphic> checkmark_;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
