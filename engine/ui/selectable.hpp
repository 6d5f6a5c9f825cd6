#pragma once
// Selectable: base of the interactive controls (button, toggle, dropdown, input field). It
// tracks the pointer (inside, down) and the selection, and tints its target graphic by state:
// normal, highlighted, pressed, selected, disabled. It is interactable when its own flag is on
// and no canvas group above forbids interaction.
#include "engine/core/behaviour.hpp"
#include "engine/ui/color_block.hpp"
#include "engine/ui/event_handlers.hpp"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Own flag and the canvas groups above.
    bool isInteractable() const;

    // The graphic tinted by state; the graphic on the same object unless set.
    Handle<Graphic> targetGraphic() const { return target_; }
    void setTargetGraphic(Handle<Graphic> g);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c);
    Transition transition() const { return transition_; }
    void setTransition(Transition t);

    SelectionState currentSelectionState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return selected_; }
    // Makes this the event system's selected object.
    void select();

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;
    void onSelect() override;
    void onDeselect() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

protected:
    // Applies the look of a state; the base tints the target graphic.
    virtual void doStateTransition(SelectionState state, bool instant);
    // Re-evaluates the state and transitions when it changed.
    void refreshState(bool instant = false);

private:
    SelectionState evaluate() const;
    void stepFade(float dt);

    bool interactable_ = true;
    Handle<Graphic> target_;
    ColorBlock colors_;
    Transition transition_ = Transition::ColorTint;
    SelectionState state_ = SelectionState::Normal;
    bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
    bool stateApplied_ = false;
    Color fadeFrom_ = Color::white(), fadeTo_ = Color::white();
    float fadeTime_ = 0, fadeLength_ = 0;
};

}  // namespace engine
