#pragma once
// Tints a character's skeleton once, shortly after its start (by default in a random opaque
// colour); slots showing one of the NaoColorir attachments, and slots showing nothing, keep
// their colour. Sits on a child of the character, whose object carries the _PlayerData hub.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "toolkit/core/_PlayerData.hpp"

namespace toolkit {

class Spine_ChangeColor : public engine::Behaviour {
public:
    bool RandomColor = true;
    engine::Color cor{0, 0, 0, 0};
    bool DoChangeColor = true;
    std::vector<std::string> NaoColorir;  // attachment names, compared exactly
    engine::Handle<_PlayerData> playerData;  // state

    void _ChangeColor(engine::Color corHere, const std::vector<std::string>& naoColorir);

    void start() override;
    // The hub caches this effect by handle: letting go of the hub breaks that cycle.
    void onDestroy() override { playerData.reset(); }
};

}  // namespace toolkit
