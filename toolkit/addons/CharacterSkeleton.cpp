#include "toolkit/addons/CharacterSkeleton.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "toolkit/core/_GO.hpp"

namespace toolkit {

engine::Handle<_PlayerData> CharacterSkeleton::parentHub(const engine::Component& effect) {
    const engine::Transform* parent = effect.transform().parent();
    if (!parent) {
        engine::Log::warning("the skeleton effect has no parent object to carry a _PlayerData", effect.objectName());
        return {};
    }
    return _GO::_GetM<_PlayerData>(parent->gameObject());
}

engine::Skeleton* CharacterSkeleton::of(const engine::Handle<_PlayerData>& hub, std::string_view who) {
    if (!hub) {
        engine::Log::warning(std::string(who) + ": no _PlayerData hub; the skeleton is left alone");
        return nullptr;
    }
    if (!hub->_Skel) {
        engine::Log::warning(std::string(who) + ": the _PlayerData hub has no skeleton", hub->objectName());
        return nullptr;
    }
    return &hub->_Skel->skeleton();
}

}  // namespace toolkit
