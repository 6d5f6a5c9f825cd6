#pragma once
// Physics2D: the 2D physics world (Box2D) as an engine system. Colliders register while they
// are enabled; each fixed step syncs static and kinematic shapes from their transforms,
// steps the world, writes dynamic bodies back and raises contact callbacks:
// enter once, stay at every fixed step while touching, exit once. A collider whose transform
// chain, shape and body are as at the last sync is left alone (see PoseCache).
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/pose_cache.hpp"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2D : public System {
public:
    Physics2D();
    ~Physics2D() override;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Every collider containing the point, in registration order.
    std::vector<Handle<Collider2D>> overlapPointAll(Vec2 world);
    // Every collider hit by the segment from origin along direction (normalised) up to
    // distance, nearest first.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = 1e6f);
    // A ray from the camera into the 2D plane hits what lies under its xy point.
    std::vector<RaycastHit2D> getRayIntersectionAll(Vec2 rayOriginXY) ;

    void fixedStep(float dt) override;
    void sceneUnloading() override;

    // Collider2D / Rigidbody2D use these.
    void add(Collider2D& c);
    void remove(Collider2D& c);
    void removeBody(Rigidbody2D& rb);
    // A rigidbody was made: colliders look for theirs again.
    void rigidbodyAdded() { ++bodyGeneration_; }
    // Brings shapes up to date with transforms (done before each step and each query).
    void sync();

    static Physics2D* find();

private:
    struct Entry {
        std::weak_ptr<Component> collider;
        Collider2D* raw = nullptr;  // the collider itself, while `collider` has not expired
        std::uint64_t builtKey = ~0ull;
        Vec2 builtScale{};
        b2Body* ownBody = nullptr;  // static body of a collider without a rigidbody
        PoseCache::NodePtr pose;
        std::uint64_t syncedPose = 0;  // pose version the shape was last brought to
        // The attached rigidbody as last looked up, valid for that pose and body generation.
        std::weak_ptr<Component> rigidbody;
        bool hasRigidbody = false;
        std::uint64_t rigidbodyPose = 0;
        std::uint64_t rigidbodyGeneration = 0;
    };
    struct ContactPair {
        std::uint64_t a, b;
        bool operator<(const ContactPair& o) const { return std::pair(a, b) < std::pair(o.a, o.b); }
    };

    struct BodyEntry {
        std::weak_ptr<Component> rigidbody;
        b2Body* body;
    };

    void build(Entry& e, Collider2D& c);
    Handle<Rigidbody2D> rigidbodyOf(Entry& e, Collider2D& c, std::uint64_t pose);
    void forgetFixturesOn(b2Body* body);
    void destroyFixture(Entry& e, Collider2D& c);
    b2Body* bodyFor(Rigidbody2D& rb);
    void syncBodies();
    void dispatchContacts();
    std::shared_ptr<Collider2D> colliderById(std::uint64_t id);

    std::unique_ptr<b2World> world_;
    PoseCache poses_;
    std::map<std::uint64_t, Entry> entries_;  // by collider instance id
    std::uint64_t bodyGeneration_ = 1;         // bumped when rigidbodies come or go
    // What the last sync saw: with no rigidbody body, nothing new to build and no rigidbody
    // made since, the world holds static shapes only, which never touch one another.
    std::uint64_t syncedGeneration_ = 0;
    bool unbuilt_ = true;
    std::vector<BodyEntry> bodies_;            // the rigidbodies' bodies
    std::set<ContactPair> touching_;
    std::set<ContactPair> began_;
    std::set<ContactPair> ended_;
    class Listener;
    std::unique_ptr<Listener> listener_;
    friend class Listener;
};

}  // namespace engine
