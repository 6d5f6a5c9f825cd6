#pragma once
// An SDK callback list that may be raised from the SDK's own thread while the main thread
// adds or removes handlers: guarded by a mutex, handlers called outside the lock.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/guard.hpp"

namespace engine::ads {

template <class... Args>
class SdkEvent {
public:
    using Fn = std::function<void(Args...)>;
    int add(Fn fn) {
        std::lock_guard lock(m_);
        handlers_.push_back({++next_, std::move(fn)});
        return next_;
    }
    void remove(int id) {
        std::lock_guard lock(m_);
        std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
    }
    void clear() {
        std::lock_guard lock(m_);
        handlers_.clear();
    }
    std::size_t size() const {
        std::lock_guard lock(m_);
        return handlers_.size();
    }
    void raise(Args... args) {
        std::vector<std::pair<int, Fn>> copy;
        {
            std::lock_guard lock(m_);
            copy = handlers_;
        }
        for (auto& h : copy) guarded("ads SDK callback", [&] { h.second(args...); });
    }

private:
    mutable std::mutex m_;
    std::vector<std::pair<int, Fn>> handlers_;
    int next_ = 0;
};

}  // namespace engine::ads
