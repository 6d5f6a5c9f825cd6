#include "toolkit/addons/Sc_DestroyMe.hpp"

#include "engine/core/engine.hpp"

namespace toolkit {

void Sc_DestroyMe::start() {
    if (InitOnStart) _DestroyMe(TimeToDie);
}

void Sc_DestroyMe::_DestroyMe(float time) { engine::destroy(gameObjectHandle(), time); }

}  // namespace toolkit
