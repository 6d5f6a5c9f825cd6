#pragma once
// The scene change of the first scene, the menu and the scene-change component.
#include <string>

namespace toolkit {

class _SafeLoadScene {
public:
    // Time scale back to 1 (a pause is not carried into the next scene), every tween killed,
    // running or paused, then a single-scene load of sceneName at the end of this frame.
    static void LoadScene(const std::string& sceneName);
};

}  // namespace toolkit
