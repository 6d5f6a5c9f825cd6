#include "engine/analytics/analytics.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/services/safe_file.hpp"

namespace engine::analytics {

std::string statusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

// Finished check and stored continuation are decided under the same lock the worker uses to set
// done, so fn is either posted here or collected by the worker, never lost or run twice.
void DependencyTask::continueWithOnMainThread(std::function<void(DependencyStatus)> fn) {
    auto st = state_;
    std::unique_lock lock(st->m);
    if (st->done) {
        DependencyStatus r = st->result;
        Engine* e = st->engine;
        lock.unlock();
        if (e) e->post([fn, r] { fn(r); });
        return;
    }
    st->continuations.push_back(std::move(fn));
}

Analytics::Analytics(std::string dataFolder) : file_(dataFolder.empty() ? "" : dataFolder + "/analytics.jsonl") {}

// Destroying a thread that is still joinable would terminate the program.
Analytics::~Analytics() { waitIdle(); }

Analytics* Analytics::find() { return Engine::exists() ? Engine::current().findService<Analytics>() : nullptr; }

DependencyTask Analytics::checkAndFixDependenciesAsync() {
    DependencyTask task;
    auto st = task.state_;
    st->engine = &Engine::current();
    // The result is fixed at the call; a later setCheckResult() affects only later checks.
    DependencyStatus result = checkResult_;
    std::lock_guard lock(m_);
    checks_.emplace_back([st, result] {
        std::vector<std::function<void(DependencyStatus)>> conts;
        {
            std::lock_guard l(st->m);
            st->done = true;
            st->result = result;
            conts.swap(st->continuations);
        }
        for (auto& c : conts) st->engine->post([c, result] { c(result); });
    });
    return task;
}

void Analytics::logEvent(const std::string& name, const std::string& parameter, long long value) {
    std::lock_guard lock(m_);
    events_.push_back({name, parameter, value});
    if (file_.empty()) return;
    nlohmann::json line = {{"event", name}, {"parameter", parameter}, {"value", value}};
    std::string why;
    if (!safe_file::appendLine(file_, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), why))
        Log::warning("analytics: cannot write " + file_ + ": " + why);
}

std::vector<LoggedEvent> Analytics::events() const {
    std::lock_guard lock(m_);
    return events_;
}

void Analytics::waitIdle() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_);
        // Swapped out so the joins happen without holding the mutex.
        threads.swap(checks_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

}  // namespace engine::analytics
