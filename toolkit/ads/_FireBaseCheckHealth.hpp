#pragma once
// At its start, asks the analytics SDK to check (and fix where it can) the dependencies it
// needs, and logs the outcome on the main thread. Nothing waits for it.
#include <optional>

#include "engine/analytics/analytics.hpp"
#include "engine/core/behaviour.hpp"

namespace toolkit {

class _FireBaseCheckHealth : public engine::Behaviour {
public:
    void start() override;

    // The SDK's default application once a check succeeded; none before and after a failed one.
    const std::optional<engine::analytics::App>& application() const { return app; }

private:
    void OnChecked(engine::analytics::DependencyStatus status);

    std::optional<engine::analytics::App> app;
};

}  // namespace toolkit
