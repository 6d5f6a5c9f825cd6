#include "toolkit/addons/Sc_Parallax.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "toolkit/core/_TR.hpp"

namespace toolkit {

void Sc_Parallax::onEnable() {
    startpos = transform().position().x;
    if (auto sprite = gameObject().getComponent<engine::SpriteRenderer>()) {
        length = sprite->bounds().width + Offset;
    } else {
        length = Offset;
        engine::Log::warning("Sc_Parallax: no sprite renderer on this layer; its length is Offset alone",
                             objectName());
    }
    if (!(length > 0))
        engine::Log::warning("Sc_Parallax: the repeat length is 0 or less; the layer will not wrap", objectName());

    auto camera = engine::Camera::main();
    cam = camera ? camera->gameObjectHandle() : engine::Handle<engine::GameObject>();
    Sc_CameraFollow = cam ? cam->getComponent<G2D_CameraFollowPlayer>() : engine::Handle<G2D_CameraFollowPlayer>();
    if (!Sc_CameraFollow) {
        engine::Log::warning("Sc_Parallax: the main camera has no G2D_CameraFollowPlayer; the layer stays put",
                             objectName());
        return;
    }
    if (listener_ != 0) return;
    subscribed_ = Sc_CameraFollow;
    listener_ = Sc_CameraFollow->ActualizeWithme.addListener(shared_from_this(), [this] { Actualize(); });
}

void Sc_Parallax::onDisable() {
    if (listener_ != 0 && subscribed_.isSet()) subscribed_->ActualizeWithme.removeListener(listener_);
    listener_ = 0;
    subscribed_.reset();
}

void Sc_Parallax::Actualize() {
    if (!cam) return;
    const float c = cam->transform().position().x;
    const float temp = c * (1 - parallaxEffect);
    float x = transform().position().x;
    if (length > 0 && temp > startpos + length) {
        startpos += 2 * length;
        x = startpos;
    } else if (length > 0 && temp < startpos - length) {
        startpos -= 2 * length;
        x = startpos;
    } else {
        const float goal = startpos + c * parallaxEffect;
        if (std::fabs(goal - x) <= 0.1f)
            x += (goal - x) * std::clamp(smoothSpeed, 0.0f, 1.0f);
        else
            x = goal;
    }
    transform().setPosition(_TR::_SetPos(transform(), x));
}

}  // namespace toolkit
