#pragma once
// Handle<T>: the one way to reach an engine object or component.
// Two null tests, as the toolkit needs them:
//   - `if (h)` / `alive(h)`: the engine's test, false when empty OR destroyed;
//   - `h.isSet()` / `h.empty()`: the plain test, where a destroyed object still counts as set.
// A handle keeps its target's memory alive, so a destroyed target is a zombie, never dangling.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/object.hpp"

namespace engine {

class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : p_(o.shared()) {}

    // Engine's null test.
    explicit operator bool() const { return p_ && !p_->destroyed(); }
    bool alive() const { return p_ && !p_->destroyed(); }
    // Plain null test.
    bool isSet() const { return p_ != nullptr; }
    bool empty() const { return p_ == nullptr; }

    // Access; throws on an empty handle. A destroyed target is still reachable (zombie),
    // but the engine's own operations on it throw.
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    T* get() const { return p_.get(); }
    const std::shared_ptr<T>& shared() const { return p_; }
    void reset() { p_.reset(); }

    template <class U>
    Handle<U> as() const { return Handle<U>(std::dynamic_pointer_cast<U>(p_)); }

    template <class U>
    bool operator==(const Handle<U>& o) const { return static_cast<const void*>(p_.get()) == static_cast<const void*>(o.get()); }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

private:
    T& deref() const {
        if (!p_) throw NullReferenceError("empty reference");
        return *p_;
    }
    std::shared_ptr<T> p_;
};

template <class T>
bool alive(const Handle<T>& h) { return h.alive(); }

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& h) const noexcept { return std::hash<const void*>()(h.get()); }
};
