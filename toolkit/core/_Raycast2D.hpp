#pragma once
// The component of a type on a collider under the pointer, through a 2D ray from the main
// camera.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"

namespace toolkit {

class _Raycast2D {
public:
    // Of the colliders under the pointer, the first whose object carries a T; null when the
    // ray meets none. Without a main camera or an input system it logs an error and gives null.
    template <class T>
    static engine::Handle<T> _AnyUIMousePos() {
        for (auto& hit : collidersUnderPointer())
            if (auto c = hit->gameObject().template getComponent<T>(); c.isSet()) return c;
        return {};
    }

    // Every live collider that the ray from the main camera through the pointer meets.
    static std::vector<engine::Handle<engine::Collider2D>> collidersUnderPointer();
};

}  // namespace toolkit
