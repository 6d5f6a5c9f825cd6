#pragma once
// CanvasGroup: settings for a whole subtree. Its alpha multiplies the colours of every graphic
// below it (nested groups multiply); interactable false disables the selectables below it;
// blocksRaycasts false lets pointers pass through the graphics below it. ignoreParentGroups
// stops the groups above from counting.
#include "engine/core/behaviour.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { assignChanged(alpha_, clampAlpha(a)); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { assignChanged(blocksRaycasts_, on); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { assignChanged(ignoreParentGroups_, on); }

    // The effect of the enabled groups on `go` and above it.
    static float alphaFor(const GameObject& go);
    static bool interactionAllowed(const GameObject& go);
    static bool raycastsAllowed(const GameObject& go);

private:
    static float clampAlpha(float a) { return a < 0 ? 0 : (a > 1 ? 1 : a); }
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
