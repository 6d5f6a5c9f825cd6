#pragma once
// An SDK callback list that may be raised from the SDK's own thread while the main thread
// adds or removes handlers: guarded by a mutex, handlers called outside the lock.
// A handler removed while a raise is in progress is not called by it any more, and once
// remove() (or clear()) returns the handler is not running on another thread, so what it uses
// may be freed. A handler may remove itself or others; that does not wait.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/guard.hpp"

namespace engine::ads {

template <class... Args>
class SdkEvent {
public:
    using Fn = std::function<void(Args...)>;
    int add(Fn fn) {
        std::lock_guard lock(m_);
        handlers_.push_back({++next_, std::make_shared<Fn>(std::move(fn))});
        return next_;
    }
    void remove(int id) {
        std::unique_lock lock(m_);
        std::erase_if(handlers_, [id](auto& h) { return h.id == id; });
        idle_.wait(lock, [&] { return !runningElsewhere([id](int r) { return r == id; }); });
    }
    void clear() {
        std::unique_lock lock(m_);
        handlers_.clear();
        idle_.wait(lock, [&] { return !runningElsewhere([](int) { return true; }); });
    }
    std::size_t size() const {
        std::lock_guard lock(m_);
        return handlers_.size();
    }
    void raise(Args... args) {
        std::vector<int> ids;  // handlers added while raising wait for the next raise
        {
            std::lock_guard lock(m_);
            for (auto& h : handlers_) ids.push_back(h.id);
        }
        const auto me = std::this_thread::get_id();
        for (int id : ids) {
            std::shared_ptr<Fn> fn;
            {
                std::lock_guard lock(m_);
                for (auto& h : handlers_)
                    if (h.id == id) fn = h.fn;
                if (!fn) continue;  // removed meanwhile
                running_.push_back({id, me});
            }
            guarded("ads SDK callback", [&] { (*fn)(args...); });
            {
                std::lock_guard lock(m_);
                for (auto it = running_.begin(); it != running_.end(); ++it)
                    if (it->id == id && it->thread == me) {
                        running_.erase(it);
                        break;
                    }
            }
            idle_.notify_all();
        }
    }

private:
    struct Handler {
        int id;
        std::shared_ptr<Fn> fn;
    };
    struct Running {
        int id;
        std::thread::id thread;
    };
    template <class Match>
    bool runningElsewhere(Match match) const {
        const auto me = std::this_thread::get_id();
        for (auto& r : running_)
            if (r.thread != me && match(r.id)) return true;
        return false;
    }

    mutable std::mutex m_;
    std::condition_variable idle_;
    std::vector<Handler> handlers_;
    std::vector<Running> running_;
    int next_ = 0;
};

}  // namespace engine::ads
