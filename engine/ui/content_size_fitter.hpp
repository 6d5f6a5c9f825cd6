#pragma once
// ContentSizeFitter: sizes its own rect to the min or preferred size of its object's layout
// sources (a layout group's content, a text's lines), axis by axis, at each layout rebuild.
#include "engine/core/behaviour.hpp"
#include "engine/ui/layout_controller.hpp"

namespace engine {

class ContentSizeFitter : public Behaviour, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void setHorizontalFit(FitMode m);
    void setVerticalFit(FitMode m);

    void setLayoutHorizontal() override { handleAxis(0); }
    void setLayoutVertical() override { handleAxis(1); }
    bool controlsSelf() const override { return true; }

    void onEnable() override { setDirty(); }
    void onDisable() override { setDirty(); }

private:
    void handleAxis(int axis);
    void setDirty();
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
