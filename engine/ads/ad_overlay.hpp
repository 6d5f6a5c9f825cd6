#pragma once
// AdOverlay: what a shown ad looks like with the local ads SDK: a full-screen test ad over the
// scene with a close button. Lives on its own persistent canvas; its panel appears while the
// SDK reports an ad on screen and blocks the interface below it.
#include "engine/core/behaviour.hpp"

namespace engine::ads {

class AdOverlay : public Behaviour {
public:
    // Creates the overlay's persistent object tree once per engine.
    static void install();
    void update() override;

private:
    void build();
    Handle<GameObject> panel_;
    bool shown_ = false;
};

}  // namespace engine::ads
