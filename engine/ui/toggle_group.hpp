#pragma once
// ToggleGroup: at most one of its toggles is on; with allowSwitchOff false, exactly one once any
// was (the first registered is turned on at start when none is).
#include <vector>

#include "engine/core/behaviour.hpp"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    void registerToggle(Toggle& t);
    void unregisterToggle(Toggle& t);
    // `t` turned on: every other toggle turns off (notifying when asked).
    void notifyToggleOn(Toggle& t, bool sendCallback = true);
    bool anyTogglesOn() const;
    std::vector<Handle<Toggle>> activeToggles() const;
    void setAllTogglesOff(bool sendCallback = true);

    void start() override;

private:
    std::vector<Handle<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
