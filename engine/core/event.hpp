#pragma once
// Event<Args...>: listeners called in order, scene-wired ones first, then run-time ones.
// A listener bound to an owner object is dropped once that owner is destroyed.
// A throwing listener is logged and the others still run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/guard.hpp"
#include "engine/core/object.hpp"

namespace engine {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // Run-time listener; returns an id for removeListener.
    int addListener(Fn fn) { return add(std::move(fn), {}, false); }
    // Listener that lapses when `owner` is destroyed.
    int addListener(const std::shared_ptr<const Object>& owner, Fn fn) { return add(std::move(fn), owner, false); }
    // Scene wiring: set by scene builders, called before run-time listeners.
    int addPersistentListener(Fn fn) { return add(std::move(fn), {}, true); }
    int addPersistentListener(const std::shared_ptr<const Object>& owner, Fn fn) { return add(std::move(fn), owner, true); }

    void removeListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.removed = true;
    }
    void removeAllListeners() {
        for (auto& l : listeners_)
            if (!l.persistent) l.removed = true;
    }
    void clear() {
        for (auto& l : listeners_) l.removed = true;
    }
    bool hasListeners() const {
        for (auto& l : listeners_)
            if (live(l)) return true;
        return false;
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (auto& l : listeners_) n += live(l);
        return n;
    }

    void invoke(Args... args) {
        // Listeners added while invoking wait for the next call; copies keep them safe.
        std::vector<Listener> snapshot;
        snapshot.reserve(listeners_.size());
        for (auto& l : listeners_)
            if (l.persistent && live(l)) snapshot.push_back(l);
        for (auto& l : listeners_)
            if (!l.persistent && live(l)) snapshot.push_back(l);
        ++depth_;
        for (auto& l : snapshot) {
            if (isRemoved(l.id)) continue;
            if (l.owner && lapsed(l)) continue;
            guarded("event listener", [&] { l.fn(args...); });
        }
        --depth_;
        if (depth_ == 0) compact();
    }
    void operator()(Args... args) { invoke(args...); }

private:
    struct Listener {
        int id;
        Fn fn;
        std::weak_ptr<const Object> ownerWeak;
        bool owner = false;
        bool persistent = false;
        bool removed = false;
    };

    int add(Fn fn, const std::shared_ptr<const Object>& owner, bool persistent) {
        int id = ++next_;
        listeners_.push_back({id, std::move(fn), owner, owner != nullptr, persistent, false});
        return id;
    }
    static bool lapsed(const Listener& l) {
        auto o = l.ownerWeak.lock();
        return !o || o->destroyed();
    }
    static bool live(const Listener& l) { return !l.removed && !(l.owner && lapsed(l)); }
    bool isRemoved(int id) const {
        for (auto& l : listeners_)
            if (l.id == id) return l.removed;
        return true;
    }
    void compact() {
        std::erase_if(listeners_, [](const Listener& l) { return !live(l); });
    }

    std::vector<Listener> listeners_;
    int next_ = 0;
    int depth_ = 0;
};

}  // namespace engine
