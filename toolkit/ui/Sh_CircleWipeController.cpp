#include "toolkit/ui/Sh_CircleWipeController.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/render_image.hpp"

namespace toolkit {

void Sh_CircleWipeController::start() {
    if (!gameObject().getComponent<engine::Camera>())
        engine::Log::error("Sh_CircleWipeController: o objeto não tem câmera", gameObject().name());
    if (!shaderHere) {
        engine::Log::error("Sh_CircleWipeController: shaderHere não definido", gameObject().name());
        return;
    }
    materialHere = std::make_unique<engine::Material>(shaderHere);
    radius = kOpen;
    UpdateShader();
}

void Sh_CircleWipeController::update() { UpdateShader(); }

void Sh_CircleWipeController::UpdateShader() {
    if (!materialHere) return;
    materialHere->setFloat("_Radius", radius);
    materialHere->setFloat("_Horizontal", horizontal);
    materialHere->setFloat("_Vertical", vertical);
    radiusSpeed = std::max(horizontal, vertical);
    materialHere->setFloat("_RadiusSpeed", radiusSpeed);
}

void Sh_CircleWipeController::onRenderImage(const engine::RenderImage& src, engine::RenderImage& dst) {
    if (!materialHere) {
        // Without its material the pass is skipped: the frame shows as drawn, never black.
        if (!warnedPass_)
            engine::Log::error("Sh_CircleWipeController: sem material, o efeito não é aplicado", gameObject().name());
        warnedPass_ = true;
        dst.copyFrom(src);
        return;
    }
    engine::blit(src, dst, *materialHere);
}

void Sh_CircleWipeController::_FadeOut() { StartFade(kOpen, kClosed); }
void Sh_CircleWipeController::_FadeIn() { StartFade(kClosed, kOpen); }

void Sh_CircleWipeController::StartFade(float start, float end) {
    // Two wipes writing the radius every frame would fight: the later one replaces the first.
    stopRoutine(fade_);  // safe on an ended or empty handle
    wiping_ = true;
    fade_ = startRoutine(DoFade(start, end));
}

engine::Routine Sh_CircleWipeController::DoFade(float start, float end) {
    radius = start;
    UpdateShader();
    float t = 0;
    while (t < 1) {
        if (!(Duration > 0)) {
            // A wipe of no length ends at once instead of dividing by zero.
            if (!warnedDuration_)
                engine::Log::warning("Sh_CircleWipeController: Duration não positiva, a transição termina já",
                                     gameObject().name());
            warnedDuration_ = true;
            break;
        }
        radius = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        UpdateShader();
        t += engine::time().deltaTime / Duration;
        co_await engine::NextFrame{};
    }
    radius = end;
    UpdateShader();
    wiping_ = false;
}

}  // namespace toolkit
