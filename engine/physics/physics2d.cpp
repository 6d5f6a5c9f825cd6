#include "engine/physics/physics2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

std::uint64_t idOf(b2Fixture* f) { return static_cast<std::uint64_t>(f->GetUserData().pointer); }
}  // namespace

// Box2D reports contacts while it steps; they are only recorded here and dispatched after.
class Physics2D::Listener : public b2ContactListener {
public:
    explicit Listener(Physics2D& p) : p_(p) {}
    void BeginContact(b2Contact* c) override {
        auto k = key(c);
        p_.began_.insert(k);
        p_.touching_.insert(k);
        p_.ended_.erase(k);
    }
    void EndContact(b2Contact* c) override {
        auto k = key(c);
        if (p_.touching_.erase(k)) p_.ended_.insert(k);
        p_.began_.erase(k);
    }

private:
    static ContactPair key(b2Contact* c) {
        std::uint64_t a = idOf(c->GetFixtureA()), b = idOf(c->GetFixtureB());
        return a < b ? ContactPair{a, b} : ContactPair{b, a};
    }
    Physics2D& p_;
};

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    order = -10;
}

Physics2D::~Physics2D() {
    // Fixtures and bodies die with the world; forget the pointers colliders and bodies hold.
    for (auto& [id, e] : entries_)
        if (auto c = std::static_pointer_cast<Collider2D>(e.collider.lock())) c->fixture = nullptr;
    for (auto& b : bodies_)
        if (auto rb = std::static_pointer_cast<Rigidbody2D>(b.rigidbody.lock()); rb && rb->body == b.body)
            rb->body = nullptr;
    world_->SetContactListener(nullptr);
}

Physics2D* Physics2D::find() { return Engine::exists() ? Engine::current().findService<Physics2D>() : nullptr; }

Vec2 Physics2D::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vec2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

void Physics2D::add(Collider2D& c) {
    auto& e = entries_[c.instanceId()];
    e.collider = c.weak_from_this();
    e.raw = &c;
    e.builtKey = ~0ull;
    unbuilt_ = true;
}

void Physics2D::remove(Collider2D& c) {
    auto it = entries_.find(c.instanceId());
    if (it == entries_.end()) return;
    destroyFixture(it->second, c);
    std::uint64_t id = c.instanceId();
    for (auto* set : {&touching_, &began_})
        for (auto p = set->begin(); p != set->end();)
            if (p->a == id || p->b == id) {
                if (set == &touching_) ended_.insert(*p);
                p = set->erase(p);
            } else {
                ++p;
            }
    entries_.erase(it);
}

void Physics2D::destroyFixture(Entry& e, Collider2D& c) {
    if (c.fixture) {
        b2Body* body = c.fixture->GetBody();
        body->DestroyFixture(c.fixture);
        c.fixture = nullptr;
    }
    if (e.ownBody) {
        world_->DestroyBody(e.ownBody);
        e.ownBody = nullptr;
    }
}

void Physics2D::forgetFixturesOn(b2Body* body) {
    for (auto& [id, e] : entries_) {
        auto c = std::static_pointer_cast<Collider2D>(e.collider.lock());
        if (c && c->fixture && c->fixture->GetBody() == body) {
            c->fixture = nullptr;
            e.builtKey = ~0ull;
            unbuilt_ = true;
        }
    }
}

void Physics2D::removeBody(Rigidbody2D& rb) {
    if (!rb.body) return;
    forgetFixturesOn(rb.body);
    std::erase_if(bodies_, [&](const BodyEntry& b) { return b.body == rb.body; });
    world_->DestroyBody(rb.body);
    rb.body = nullptr;
    ++bodyGeneration_;
}

b2Body* Physics2D::bodyFor(Rigidbody2D& rb) {
    if (rb.body) return rb.body;
    b2BodyDef def;
    switch (rb.bodyType()) {
        case BodyType::Static: def.type = b2_staticBody; break;
        case BodyType::Kinematic: def.type = b2_kinematicBody; break;
        case BodyType::Dynamic: def.type = b2_dynamicBody; break;
    }
    Vec3 p = rb.transform().position();
    def.position = b2Vec2(p.x, p.y);
    def.angle = rb.transform().rotation() * kDeg;
    def.gravityScale = rb.gravityScale();
    def.fixedRotation = rb.freezeRotation;
    rb.body = world_->CreateBody(&def);
    bodies_.push_back({rb.weak_from_this(), rb.body});
    if (rb.hasPendingVelocity_) rb.body->SetLinearVelocity(b2Vec2(rb.pendingVelocity_.x, rb.pendingVelocity_.y));
    return rb.body;
}

void Physics2D::syncBodies() {
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        auto rb = std::static_pointer_cast<Rigidbody2D>(it->rigidbody.lock());
        if (!rb || rb->body != it->body) {
            if (!rb) {
                // Gone without its onDestroy: its colliders' fixtures die with the body.
                forgetFixturesOn(it->body);
                world_->DestroyBody(it->body);
                ++bodyGeneration_;
            }
            it = bodies_.erase(it);
            continue;
        }
        // An inactive object leaves the simulation; back again, it starts where its transform is.
        bool active = !rb->destroyed() && rb->hasOwner() && rb->gameObject().activeInHierarchy();
        if (!active && rb->body->IsEnabled()) {
            rb->body->SetEnabled(false);
        } else if (active && !rb->body->IsEnabled()) {
            Vec3 p = rb->transform().position();
            rb->body->SetTransform(b2Vec2(p.x, p.y), rb->transform().rotation() * kDeg);
            rb->body->SetEnabled(true);
        }
        ++it;
    }
}

Handle<Rigidbody2D> Physics2D::rigidbodyOf(Entry& e, Collider2D& c, std::uint64_t pose) {
    // The same chain of objects (the pose version covers every parent link) and no rigidbody
    // made or removed since: the last answer holds, unless that rigidbody was destroyed since.
    if (e.rigidbodyPose == pose && e.rigidbodyGeneration == bodyGeneration_) {
        if (!e.hasRigidbody) return {};
        if (auto rb = e.rigidbody.lock(); rb && !rb->destroyed()) return Handle<Rigidbody2D>(std::static_pointer_cast<Rigidbody2D>(rb));
    }
    auto rb = c.attachedRigidbody();
    e.rigidbody = rb.shared();
    e.hasRigidbody = rb.isSet();
    e.rigidbodyPose = pose;
    e.rigidbodyGeneration = bodyGeneration_;
    return rb;
}

void Physics2D::build(Entry& e, Collider2D& c) {
    const std::uint64_t pose = poses_.version(e.pose, c.gameObject());
    auto rb = rigidbodyOf(e, c, pose);
    // Rebuilt too when its body changes: a rigidbody added or removed above it, or a move
    // into or out of a rigidbody's tree.
    bool onRightBody = rb ? !e.ownBody && c.fixture && c.fixture->GetBody() == rb->body : e.ownBody != nullptr;
    if (pose == e.syncedPose && e.builtKey == c.shapeKey && c.fixture && onRightBody) {
        // Nothing of it moved since the last sync; a kinematic or static body is still put
        // back where its transform is, as at every sync.
        if (rb && rb->body && rb->bodyType() != BodyType::Dynamic) {
            Vec3 p = rb->transform().position();
            rb->body->SetTransform(b2Vec2(p.x, p.y), rb->transform().rotation() * kDeg);
        }
        return;
    }
    Vec3 s3 = c.transform().lossyScale();
    Vec2 scale{s3.x, s3.y};
    bool fresh = e.builtKey != c.shapeKey || !c.fixture || !onRightBody || std::fabs(scale.x - e.builtScale.x) > 1e-6f ||
                 std::fabs(scale.y - e.builtScale.y) > 1e-6f;
    if (fresh) {
        destroyFixture(e, c);
        b2Body* body;
        if (rb) {
            body = bodyFor(*rb);
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            e.ownBody = world_->CreateBody(&def);
            body = e.ownBody;
        }
        auto shape = c.makeShape(scale);
        if (rb && rb->gameObject().instanceId() != c.gameObject().instanceId()) {
            // A collider below its body: place the shape by its pose in the body's frame. The
            // body sits at the rigidbody's world position and turn, unscaled; the shape was
            // made at the collider's own world scale.
            Vec2 d = c.transform().position().xy() - rb->transform().position().xy();
            b2Rot bodyTurn(rb->transform().rotation() * kDeg);
            b2Transform pose(b2MulT(bodyTurn, b2Vec2(d.x, d.y)),
                             b2Rot((c.transform().rotation() - rb->transform().rotation()) * kDeg));
            if (auto* poly = dynamic_cast<b2PolygonShape*>(shape.get())) {
                for (int i = 0; i < poly->m_count; ++i) {
                    poly->m_vertices[i] = b2Mul(pose, poly->m_vertices[i]);
                    poly->m_normals[i] = b2Mul(pose.q, poly->m_normals[i]);
                }
                poly->m_centroid = b2Mul(pose, poly->m_centroid);
            } else if (auto* circle = dynamic_cast<b2CircleShape*>(shape.get())) {
                circle->m_p = b2Mul(pose, circle->m_p);
            }
        }
        b2FixtureDef fd;
        fd.shape = shape.get();
        fd.isSensor = c.isTrigger();
        fd.density = 1;
        fd.userData.pointer = static_cast<uintptr_t>(c.instanceId());
        c.fixture = body->CreateFixture(&fd);
        e.builtKey = c.shapeKey;
        e.builtScale = scale;
        if (rb) {
            // Pushes given before the body existed; the body has its mass now.
            if (rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0)
                body->ApplyForceToCenter(b2Vec2(rb->pendingForce_.x, rb->pendingForce_.y), true);
            if (rb->pendingImpulse_.x != 0 || rb->pendingImpulse_.y != 0)
                body->ApplyLinearImpulseToCenter(b2Vec2(rb->pendingImpulse_.x, rb->pendingImpulse_.y), true);
            rb->pendingForce_ = {};
            rb->pendingImpulse_ = {};
        }
    }
    if (e.ownBody) {
        Vec3 p = c.transform().position();
        float a = c.transform().rotation() * kDeg;
        b2Vec2 cur = e.ownBody->GetPosition();
        if (cur.x != p.x || cur.y != p.y || e.ownBody->GetAngle() != a) e.ownBody->SetTransform(b2Vec2(p.x, p.y), a);
    } else if (rb && rb->body && rb->bodyType() != BodyType::Dynamic) {
        Vec3 p = rb->transform().position();
        rb->body->SetTransform(b2Vec2(p.x, p.y), rb->transform().rotation() * kDeg);
    }
    e.syncedPose = pose;
}

void Physics2D::sync() {
    syncBodies();
    poses_.beginPass();
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto c = std::static_pointer_cast<Collider2D>(it->second.collider.lock());
        if (!c || c->destroyed() || !c->hasOwner()) {
            if (it->second.ownBody) world_->DestroyBody(it->second.ownBody);
            it = entries_.erase(it);
            continue;
        }
        build(it->second, *c);
        ++it;
    }
    unbuilt_ = false;
    syncedGeneration_ = bodyGeneration_;
}

std::shared_ptr<Collider2D> Physics2D::colliderById(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return nullptr;
    auto c = std::static_pointer_cast<Collider2D>(it->second.collider.lock());
    return c && !c->destroyed() ? c : nullptr;
}

void Physics2D::fixedStep(float dt) {
    // Static shapes never touch one another, so while nothing else is in the world their
    // sync waits for a query that needs it (raycastAll syncs; overlapPointAll reads the
    // transforms) or for a body or a new collider.
    if (!bodies_.empty() || unbuilt_ || syncedGeneration_ != bodyGeneration_) sync();
    world_->Step(dt, 8, 3);
    // Dynamic bodies drive their transforms (only rigidbodies have such bodies).
    for (b2Body* b = bodies_.empty() ? nullptr : world_->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
        b2Fixture* f = b->GetFixtureList();
        if (!f) continue;
        auto c = colliderById(idOf(f));
        if (!c) continue;
        auto rb = c->attachedRigidbody();
        if (!rb) continue;
        b2Vec2 p = b->GetPosition();
        Vec3 old = rb->transform().position();
        rb->transform().setPosition({p.x, p.y, old.z});
        if (!rb->freezeRotation) rb->transform().setRotation(b->GetAngle() / kDeg);
    }
    dispatchContacts();
}

void Physics2D::dispatchContacts() {
    auto send = [&](const ContactPair& pair, int phase) {
        // Held for both sides: the first side's callbacks may destroy the other at once.
        auto a = colliderById(pair.a);
        auto b = colliderById(pair.b);
        if (!a || !b) return;
        bool trigger = a->isTrigger() || b->isTrigger();
        auto notify = [&](Collider2D& self, Collider2D& other) {
            if (self.destroyed() || other.destroyed() || !self.hasOwner()) return;
            auto otherH = other.self<Collider2D>();
            Collision2D col{otherH, self.self<Collider2D>(), other.attachedRigidbody(), {}, {}};
            auto comps = self.gameObject().components();  // callbacks may add components
            for (auto& comp : comps) {
                if (comp->destroyed() || !comp->isActiveAndEnabled()) continue;
                guarded("contact callback", [&] {
                    if (trigger) {
                        if (phase == 0) comp->onTriggerEnter2D(otherH);
                        else if (phase == 1) comp->onTriggerStay2D(otherH);
                        else comp->onTriggerExit2D(otherH);
                    } else {
                        if (phase == 0) comp->onCollisionEnter2D(col);
                        else if (phase == 1) comp->onCollisionStay2D(col);
                        else comp->onCollisionExit2D(col);
                    }
                }, self.objectName());
            }
        };
        notify(*a, *b);
        notify(*b, *a);
    };
    auto began = std::move(began_);
    began_.clear();
    auto ended = std::move(ended_);
    ended_.clear();
    for (auto& p : began) send(p, 0);
    for (auto& p : std::set<ContactPair>(touching_))
        if (!began.count(p)) send(p, 1);
    for (auto& p : ended) send(p, 2);
}

std::vector<Handle<Collider2D>> Physics2D::overlapPointAll(Vec2 world) {
    std::vector<Handle<Collider2D>> out;
    poses_.beginPass();
    for (auto& [id, e] : entries_) {
        if (e.collider.expired()) continue;
        const Collider2D& c = *e.raw;
        if (c.destroyed() || !c.isActiveAndEnabled()) continue;
        poses_.version(e.pose, c.gameObject());
        if (c.overlapPointPosed(world, poses_.pose(*e.pose)))
            out.emplace_back(std::static_pointer_cast<Collider2D>(e.collider.lock()));
    }
    return out;
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance) {
    std::vector<RaycastHit2D> out;
    float len = direction.length();
    if (len <= 0 || distance <= 0) return out;
    Vec2 d = direction / len;
    sync();
    struct Cb : b2RayCastCallback {
        Physics2D* self;
        std::vector<RaycastHit2D>* out;
        Vec2 origin;
        float distance;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
            if (auto c = self->colliderById(idOf(f))) out->push_back({Handle<Collider2D>(c), {p.x, p.y}, fraction * distance});
            return 1;  // keep going: we want every hit
        }
    } cb;
    cb.self = this;
    cb.out = &out;
    cb.origin = origin;
    cb.distance = distance;
    Vec2 end = origin + d * distance;
    world_->RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    // A ray that starts inside a shape reports nothing for it in Box2D; add those at distance 0.
    for (auto& h : overlapPointAll(origin)) {
        bool seen = std::any_of(out.begin(), out.end(), [&](auto& r) { return r.collider == h; });
        if (!seen) out.push_back({h, origin, 0});
    }
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return out;
}

std::vector<RaycastHit2D> Physics2D::getRayIntersectionAll(Vec2 rayOriginXY) {
    std::vector<RaycastHit2D> out;
    for (auto& h : overlapPointAll(rayOriginXY)) out.push_back({h, rayOriginXY, 0});
    return out;
}

void Physics2D::sceneUnloading() {
    // Nothing to forget: the unloaded colliders leave one by one as they are disabled, and the
    // contacts between kept objects go on.
}

}  // namespace engine
