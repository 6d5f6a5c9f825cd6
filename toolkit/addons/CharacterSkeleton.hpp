#pragma once
// How the skeleton effects reach a character: the _PlayerData hub on their parent object and
// the skeleton of its _Skel. Both lookups log a miss and give none instead of failing.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "toolkit/core/_PlayerData.hpp"

namespace toolkit {

class CharacterSkeleton {
public:
    // The hub on the effect's parent object (a missing one is logged by _GO::_GetM).
    static engine::Handle<_PlayerData> parentHub(const engine::Component& effect);
    // The hub's skeleton, or null (logged, naming `who`) without hub or skeleton.
    static engine::Skeleton* of(const engine::Handle<_PlayerData>& hub, std::string_view who);
};

}  // namespace toolkit
