#pragma once
// Analytics: a local stand-in for a mobile analytics SDK. The dependency check is an
// asynchronous task (resolved on a worker thread) whose continuation runs on the engine's
// main thread; events carry one named integer parameter and are appended as JSON lines to
// analytics.jsonl in the data folder, and kept in memory for tests.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine::analytics {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailablePermission, UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther };

std::string statusName(DependencyStatus s);

// The SDK's standard names.
inline constexpr const char* EventLevelStart = "level_start";
inline constexpr const char* ParameterLevel = "level";

struct LoggedEvent {
    std::string name;
    std::string parameter;
    long long value;
};

struct App {
    std::string name = "[DEFAULT]";
};

class DependencyTask {
public:
    // Runs fn on the engine's main thread once the check has finished.
    void continueWithOnMainThread(std::function<void(DependencyStatus)> fn);

private:
    friend class Analytics;
    struct State {
        std::mutex m;
        bool done = false;
        DependencyStatus result = DependencyStatus::Available;
        std::vector<std::function<void(DependencyStatus)>> continuations;
        Engine* engine = nullptr;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class Analytics : public Service {
public:
    explicit Analytics(std::string dataFolder);
    ~Analytics() override;

    static Analytics* find();

    DependencyTask checkAndFixDependenciesAsync();
    void setCheckResult(DependencyStatus s) { checkResult_ = s; }  // tests
    App defaultInstance() const { return {}; }

    void logEvent(const std::string& name, const std::string& parameter, long long value);
    std::vector<LoggedEvent> events() const;
    void waitIdle();  // joins finished checks (tests)

private:
    std::string file_;
    DependencyStatus checkResult_ = DependencyStatus::Available;
    mutable std::mutex m_;
    std::vector<LoggedEvent> events_;
    std::vector<std::thread> checks_;
};

}  // namespace engine::analytics
