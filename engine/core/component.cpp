/*
 * Reaches the owner and its transforms through gameObject(), which throws when there is none.
 * objectName and isActiveAndEnabled test owner_ themselves instead, so the engine can log or skip
 * a component that is already destroyed.
 */
#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/transform.hpp"

namespace engine {

GameObject& Component::gameObject() const {
    requireAlive();
    if (!owner_) throw MissingReferenceError("component has no object");
    return *owner_;
}

Handle<GameObject> Component::gameObjectHandle() const { return gameObject().handle(); }

Transform& Component::transform() const { return gameObject().transform(); }

RectTransform* Component::rectTransform() const { return gameObject().rectTransform(); }

std::string Component::objectName() const { return owner_ ? owner_->name() : std::string("<destroyed>"); }

bool Component::isActiveAndEnabled() const {
    return !destroyed() && owner_ && owner_->activeInHierarchy() && enabled();
}

}  // namespace engine
