#pragma once
// Changes the scene by a configured name: a plain load that leaves running tweens alone, or the
// safe load that also stops them. Both set the time scale back to 1.
#include <string>

#include "engine/core/behaviour.hpp"

namespace toolkit {

class Sc_LoadScene : public engine::Behaviour {
public:
    std::string SceneToCall;

    void _StartScene();
    // A blank SceneName means SceneToCall.
    void _SafeGoScene(const std::string& SceneName = "");
    // Target of this component's later scene changes; loads nothing.
    void _SetSceneName(const std::string& Nome) { SceneToCall = Nome; }
};

}  // namespace toolkit
