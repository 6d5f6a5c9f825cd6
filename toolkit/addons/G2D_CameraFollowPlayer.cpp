#include "toolkit/addons/G2D_CameraFollowPlayer.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace toolkit {

void G2D_CameraFollowPlayer::lateUpdate() {
    if (!player) {
        if (!warned_) engine::Log::warning("G2D_CameraFollowPlayer: player is not set; not following", objectName());
        warned_ = true;
        return;
    }
    warned_ = false;
    engine::Transform& own = transform();
    const engine::Vec3 me = own.position();
    const engine::Vec3 target = player->position();
    const float goalX = (FollowX ? target.x : me.x) + offsetX;
    const float goalY = (FollowY ? target.y : me.y) + offsetY;
    float x = goalX, y = goalY;
    if (ActiveSmooth) {
        const float t = smoothSpeed < 0 ? 0 : std::min(smoothSpeed, 1.0f);
        x = me.x + (goalX - me.x) * t;
        y = me.y + (goalY - me.y) * t;
    }
    own.setPosition({x, y, me.z});
    ActualizeWithme.invoke();
}

}  // namespace toolkit
