#pragma once
// An endless parallax layer: follows a share of the main camera's x motion and jumps ahead by
// twice its repeat length when the camera has gone more than one length past its origin.
// Driven by the camera follower's announcements; subscribed while enabled, once.
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "toolkit/addons/G2D_CameraFollowPlayer.hpp"

namespace toolkit {

class Sc_Parallax : public engine::Behaviour {
public:
    // State.
    float length = 0;    // repeat length: sprite width + Offset
    float startpos = 0;  // x of the current repeat origin
    engine::Handle<engine::GameObject> cam;
    // Settings.
    float parallaxEffect = 0;  // 0 moves with the world, 1 with the camera
    engine::Handle<G2D_CameraFollowPlayer> Sc_CameraFollow;  // replaced by the main camera's when enabled
    float Offset = 0;
    float smoothSpeed = 0.5f;  // share of a small gap covered per update

    void onEnable() override;
    void onDisable() override;

private:
    void Actualize();

    int listener_ = 0;
    engine::Handle<G2D_CameraFollowPlayer> subscribed_;  // whose event listener_ is on
};

}  // namespace toolkit
