#include "toolkit/addons/Spine_ChangeColor.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "toolkit/addons/CharacterSkeleton.hpp"
#include "toolkit/core/_Func.hpp"

namespace toolkit {

void Spine_ChangeColor::start() {
    playerData = CharacterSkeleton::parentHub(*this);
    if (RandomColor) {
        engine::Random& random = engine::random();
        const float r = random.value();
        const float g = random.value();
        const float b = random.value();
        cor = {r, g, b, 1};
    }
    if (DoChangeColor) _Func::_WaitNDo(*this, 0.1f, [this] { _ChangeColor(cor, NaoColorir); });
}

void Spine_ChangeColor::_ChangeColor(engine::Color corHere, const std::vector<std::string>& naoColorir) {
    auto* skeleton = CharacterSkeleton::of(playerData, "Spine_ChangeColor");
    if (!skeleton) return;
    for (auto& slot : skeleton->slots()) {
        const engine::Attachment* attachment = slot.attachment();
        if (!attachment) continue;
        if (std::find(naoColorir.begin(), naoColorir.end(), attachment->name) != naoColorir.end()) continue;
        slot.setColor(corHere);
    }
}

}  // namespace toolkit
