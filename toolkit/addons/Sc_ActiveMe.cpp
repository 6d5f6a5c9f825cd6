#include "toolkit/addons/Sc_ActiveMe.hpp"

#include "engine/core/log.hpp"

namespace toolkit {

void Sc_ActiveMe::_ActiveMe() { _ActiveMe(ToActive); }

void Sc_ActiveMe::_ActiveMe(bool Active) {
    if (!MyGameObject) {
        engine::Log::warning("Sc_ActiveMe: MyGameObject is not set; nothing switched", objectName());
        return;
    }
    MyGameObject->setActive(Active);
}

}  // namespace toolkit
