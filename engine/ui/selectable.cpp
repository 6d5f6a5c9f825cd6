/*
 * Derives one visual state from the interactable flag, the canvas groups and the pointer and
 * selection flags, and shows it as a tint on the target graphic. Event handlers change a flag and
 * call refreshState(), which starts a transition when the state differs from the applied one.
 * update() repeats that check and advances the fade in unscaled time. Clearing stateApplied_
 * forces the next refresh to apply even an equal state.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

void Selectable::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    refreshState();
}

bool Selectable::isInteractable() const {
    return interactable_ && (!hasOwner() || CanvasGroup::interactionAllowed(gameObject()));
}

void Selectable::setTargetGraphic(Handle<Graphic> g) {
    target_ = std::move(g);
    stateApplied_ = false;
    refreshState(true);
}

void Selectable::setColors(const ColorBlock& c) {
    colors_ = c;
    stateApplied_ = false;
    refreshState(true);
}

void Selectable::setTransition(Transition t) {
    transition_ = t;
    stateApplied_ = false;
    refreshState(true);
}

void Selectable::select() {
    if (!hasOwner()) return;
    EventSystem::get().setSelected(gameObjectHandle());
}

// The order sets the precedence: after a press and release, a still selected object shows
// Selected, even with the pointer over it.
Selectable::SelectionState Selectable::evaluate() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::refreshState(bool instant) {
    if (!hasOwner() || !isActiveAndEnabled()) return;
    SelectionState s = evaluate();
    if (stateApplied_ && s == state_) return;
    state_ = s;
    stateApplied_ = true;
    doStateTransition(s, instant);
}

void Selectable::doStateTransition(SelectionState state, bool instant) {
    if (transition_ != Transition::ColorTint || !target_) return;
    Color c = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    // Starting from the tint shown now lets a new state interrupt a running fade without a jump.
    fadeFrom_ = target_->tint();
    fadeTo_ = c * colors_.colorMultiplier;
    fadeTime_ = 0;
    fadeLength_ = instant ? 0 : colors_.fadeDuration;
    // A zero length has to be applied here, because stepFade() treats it as already finished.
    if (fadeLength_ <= 0) target_->setTint(fadeTo_);
}

void Selectable::stepFade(float dt) {
    if (!target_ || fadeTime_ >= fadeLength_) return;
    fadeTime_ += dt;
    // The clamp lands the last step exactly on the target: a 0.1 s fade with steps of 0.04 s runs
    // through 0.4, 0.8 and 1.
    target_->setTint(lerp(fadeFrom_, fadeTo_, clamp01(fadeTime_ / fadeLength_)));
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (isInteractable()) select();
    // Recorded even when not interactable, so the object shows Pressed if it becomes interactable
    // while still held.
    pointerDown_ = true;
    refreshState();
}

void Selectable::onPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    refreshState();
}

void Selectable::onPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    refreshState();
}

void Selectable::onPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    refreshState();
}

void Selectable::onSelect() {
    selected_ = true;
    refreshState();
}

void Selectable::onDeselect() {
    selected_ = false;
    refreshState();
}

void Selectable::awake() {
    if (!target_) target_ = getComponent<Graphic>();
}

void Selectable::onEnable() {
    stateApplied_ = false;
    refreshState(true);
}

// Drops the pointer and selection flags so a later enable does not start from stale ones. The
// normal tint is set directly, as refreshState() does nothing on a disabled component.
void Selectable::onDisable() {
    pointerInside_ = pointerDown_ = selected_ = false;
    if (target_ && transition_ == Transition::ColorTint) target_->setTint(colors_.normalColor * colors_.colorMultiplier);
    state_ = SelectionState::Normal;
    stateApplied_ = false;
}

void Selectable::update() {
    // Polled because the answer from CanvasGroup can change without any call to this object.
    refreshState();
    stepFade(Engine::current().time().unscaledDeltaTime);
}

}  // namespace engine
