#pragma once
// Base of everything the scene owns (objects and components): a name and a destroyed flag.
// A destroyed Object stays valid memory while a handle holds it, so stale references are
// harmless zombies; the engine's own operations on it throw.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object() : id_(nextId()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool destroyed() const { return destroyed_; }
    std::uint64_t instanceId() const { return id_; }
    virtual std::string objectName() const = 0;

    // Throws when the object has been destroyed; every engine operation calls it first.
    void requireAlive() const {
        if (destroyed_) throw MissingReferenceError("the object '" + objectName() + "' has been destroyed");
    }

protected:
    void markDestroyed() { destroyed_ = true; }

private:
    static std::uint64_t nextId();
    bool destroyed_ = false;
    std::uint64_t id_;
};

}  // namespace engine
