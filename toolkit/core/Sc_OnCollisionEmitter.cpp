/*
 * Forwards each contact callback immediately to its matching event, passing the contact data on
 * unchanged with this component's own object handle as second argument.
 */
#include "toolkit/core/Sc_OnCollisionEmitter.hpp"

namespace toolkit {

void Sc_OnCollisionEmitter::onCollisionEnter2D(const engine::Collision2D& collision) {
    Collision2DEvent.invoke(collision, gameObjectHandle());
}

void Sc_OnCollisionEmitter::onTriggerEnter2D(const ColliderHandle& other) {
    Trigger2DEvent.invoke(other, gameObjectHandle());
}

void Sc_OnCollisionEmitter::onTriggerStay2D(const ColliderHandle& other) {
    Trigger2DEventStay.invoke(other, gameObjectHandle());
}

}  // namespace toolkit
