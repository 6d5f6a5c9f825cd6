#pragma once
// Carries an ads SDK report from the SDK's thread to the engine's main thread, where it runs
// only while its owning component is still alive: the wrappers' state is main-thread only.
#include <functional>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"

namespace toolkit {

class AdMob_MainThread {
public:
    // Main thread: captures the engine in charge and the owner before the SDK is asked.
    explicit AdMob_MainThread(const engine::Component& owner)
        : engine_(&engine::Engine::current()), owner_(owner.weak_from_this()) {}

    // Any thread. `work` runs at the main thread's next frame while the owner is alive;
    // otherwise `orphaned` runs there instead (when given), to release what nobody owns now.
    void post(std::function<void()> work, std::function<void()> orphaned = {}) const {
        engine_->post([owner = owner_, work = std::move(work), orphaned = std::move(orphaned)] {
            auto alive = owner.lock();
            if (alive && !alive->destroyed())
                work();
            else if (orphaned)
                orphaned();
        });
    }
    // Any thread: runs `work` on the main thread whether or not the owner still lives.
    void postAlways(std::function<void()> work) const { engine_->post(std::move(work)); }

private:
    // The engine joins the SDK's worker when it shuts down, so no report outlives it.
    engine::Engine* engine_;
    std::weak_ptr<const engine::Component> owner_;
};

}  // namespace toolkit
