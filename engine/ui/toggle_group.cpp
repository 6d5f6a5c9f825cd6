/*
 * Keeps registered toggles exclusive. Toggle::set() calls notifyToggleOn(), which turns the others
 * off through their own setters; each of those asks anyTogglesOn() whether it may stay off.
 */
#include "engine/ui/toggle_group.hpp"

#include <algorithm>

#include "engine/ui/toggle.hpp"

namespace engine {

void ToggleGroup::registerToggle(Toggle& t) {
    for (auto& h : toggles_)
        if (h.get() == &t) return;
    toggles_.push_back(t.self<Toggle>());
}

void ToggleGroup::unregisterToggle(Toggle& t) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return h.get() == &t; });
}

void ToggleGroup::notifyToggleOn(Toggle& t, bool sendCallback) {
    // Loops over a copy, since listeners may register or unregister toggles meanwhile.
    for (auto& h : std::vector(toggles_)) {
        if (!h || h.get() == &t) continue;
        if (sendCallback)
            h->setIsOn(false);
        else
            h->setIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& h) { return h && h->isOn(); });
}

std::vector<Handle<Toggle>> ToggleGroup::activeToggles() const {
    std::vector<Handle<Toggle>> out;
    for (auto& h : toggles_)
        if (h && h->isOn()) out.push_back(h);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Lifted for the loop, or Toggle::set() would turn the last toggle back on.
    allowSwitchOff_ = true;
    for (auto& h : std::vector(toggles_)) {
        if (!h) continue;
        if (sendCallback)
            h->setIsOn(false);
        else
            h->setIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::start() {
    // Toggles register in onEnable, so an empty list here means none is enabled yet.
    if (allowSwitchOff_ || anyTogglesOn() || toggles_.empty()) return;
    if (toggles_.front()) toggles_.front()->setIsOn(true);
}

}  // namespace engine
