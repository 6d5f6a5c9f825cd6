#pragma once
// Relays its own object's 2D contact moments as scene events that also carry the emitting
// object, so one handler can serve many emitters. Ends of contacts are not relayed.
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collision2d.hpp"

namespace toolkit {

class Sc_OnCollisionEmitter : public engine::Behaviour {
public:
    using ObjectHandle = engine::Handle<engine::GameObject>;
    using ColliderHandle = engine::Handle<engine::Collider2D>;

    engine::Event<const engine::Collision2D&, const ObjectHandle&> Collision2DEvent;
    engine::Event<const ColliderHandle&, const ObjectHandle&> Trigger2DEvent;
    engine::Event<const ColliderHandle&, const ObjectHandle&> Trigger2DEventStay;

    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onTriggerEnter2D(const ColliderHandle& other) override;
    void onTriggerStay2D(const ColliderHandle& other) override;
};

}  // namespace toolkit
