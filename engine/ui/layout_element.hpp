#pragma once
// LayoutElement: overrides the layout sizes of its object (priority 1, a negative value leaves a
// size to the other components) or takes the object out of its parent's layout altogether.
#include "engine/core/behaviour.hpp"
#include "engine/ui/layout_element_source.hpp"

namespace engine {

class LayoutElement : public Behaviour, public LayoutElementSource {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool on);
    void setMinWidth(float v) { set(minWidth_, v); }
    void setMinHeight(float v) { set(minHeight_, v); }
    void setPreferredWidth(float v) { set(preferredWidth_, v); }
    void setPreferredHeight(float v) { set(preferredHeight_, v); }
    void setFlexibleWidth(float v) { set(flexibleWidth_, v); }
    void setFlexibleHeight(float v) { set(flexibleHeight_, v); }
    void setLayoutPriority(int p);

    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return priority_; }

    void onEnable() override { setDirty(); }
    void onDisable() override { setDirty(); }

private:
    void set(float& field, float v);
    void setDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int priority_ = 1;
};

}  // namespace engine
