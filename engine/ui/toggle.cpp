/*
 * Keeps an on/off value in step with its checkmark and its group. Clicks and both public setters
 * end in set(), which stores the value, settles it with the group, then updates the checkmark and
 * notifies. The toggle is registered with its group only while enabled.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/graphic.hpp"
#include "engine/ui/toggle_group.hpp"

namespace engine {

void Toggle::setGraphic(Handle<Graphic> g) {
    checkmark_ = std::move(g);
    showCheckmark();
}

void Toggle::setGroup(Handle<ToggleGroup> g) {
    if (group_ && isActiveAndEnabled()) group_->unregisterToggle(*this);
    group_ = std::move(g);
    if (group_ && isActiveAndEnabled()) {
        group_->registerToggle(*this);
        if (isOn_) group_->notifyToggleOn(*this);
    }
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    const bool before = isOn_;
    // Stored before the group is consulted, because the toggles it turns off ask anyTogglesOn()
    // and must already see this one on. Turning off the only one on finds none, so it goes back on
    // and no event is sent.
    isOn_ = on;
    if (group_ && group_->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn_ || (!group_->anyTogglesOn() && !group_->allowSwitchOff())) {
            isOn_ = true;  // the group keeps its last toggle on
            group_->notifyToggleOn(*this, notify);
        }
    }
    showCheckmark();
    if (isOn_ == before) return;  // refused by the group: nothing changed, nothing to tell
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::showCheckmark() {
    if (!checkmark_) return;
    Color t = checkmark_->tint();
    // Only alpha changes; the tint keeps its colour.
    t.a = isOn_ ? 1.0f : 0.0f;
    checkmark_->setTint(t);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (group_) group_->registerToggle(*this);
    showCheckmark();
}

void Toggle::onDisable() {
    if (group_) group_->unregisterToggle(*this);
    Selectable::onDisable();
}

}  // namespace engine
