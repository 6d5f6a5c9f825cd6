#pragma once
// TweenSystem: the engine's tween service, advanced once per frame after routines.
// Game code reaches it through engine::tweens().
#include "engine/core/engine.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine {

class TweenSystem : public System {
public:
    TweenManager& manager() { return manager_; }
    void update() override;
    // A playing tween moves something every frame (or starts to after its delay).
    std::optional<float> nextFrameDue() const override;

private:
    TweenManager manager_;
};

// The running engine's tweens; an engine without the service gets one on first use.
TweenManager& tweens();

}  // namespace engine
