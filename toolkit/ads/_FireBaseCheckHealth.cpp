/*
 * Requests one dependency check at start and handles the answer on the main thread: an available
 * status stores the default application, another status is logged as an error and stores nothing.
 */
#include "toolkit/ads/_FireBaseCheckHealth.hpp"

#include <memory>

#include "engine/core/log.hpp"

namespace toolkit {

using engine::analytics::Analytics;
using engine::analytics::DependencyStatus;

void _FireBaseCheckHealth::start() {
    auto* sdk = Analytics::find();
    if (!sdk) return;  // a build without analytics: nothing to check
    std::weak_ptr<const engine::Component> weak = weak_from_this();
    sdk->checkAndFixDependenciesAsync().continueWithOnMainThread([this, weak](DependencyStatus status) {
        // The answer can arrive after this component is destroyed, so `this` is used only once the
        // weak reference has been tested.
        auto alive = weak.lock();
        if (alive && !alive->destroyed()) OnChecked(status);
    });
}

void _FireBaseCheckHealth::OnChecked(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        auto* sdk = Analytics::find();
        app = sdk ? sdk->defaultInstance() : engine::analytics::App{};
        engine::Log::info("FireBase OK!");
    } else {
        engine::Log::error("Could not resolve all Firebase dependencies: " + engine::analytics::statusName(status));
    }
}

}  // namespace toolkit
