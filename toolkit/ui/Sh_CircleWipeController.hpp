#pragma once
// A circle wipe as a camera image effect: after its camera has drawn a frame, the frame is
// copied to the screen through a material of shaderHere, whose "_Radius" this component drives
// from fully open (1.2) to closed (0) with _FadeOut, or back with _FadeIn, over Duration
// seconds of scaled time. "_Horizontal", "_Vertical" and "_RadiusSpeed" (the larger of the two)
// are written with it every frame, so scene edits of the fields show within a frame.
// Scene builder: put it on the camera's object and set shaderHere before it starts:
//   auto wipe = cameraObject->addComponent<toolkit::Sh_CircleWipeController>();
//   wipe->shaderHere = engine::Shader::find("CircleWipe");
//   wipe->horizontal = 9; wipe->vertical = 16;  // round on a 9:16 screen
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"

namespace toolkit {

class Sh_CircleWipeController : public engine::Behaviour, public engine::PostRenderHook {
public:
    static constexpr float kOpen = 1.2f;
    static constexpr float kClosed = 0;

    // Scene values.
    const engine::Shader* shaderHere = nullptr;
    float radius = 0;  // 1.2 from the start on
    float horizontal = 0;
    float vertical = 0;
    float Duration = 1;

    // Closes the circle (1.2 to 0) / opens it (0 to 1.2). A wipe started while another runs
    // replaces it.
    void _FadeOut();
    void _FadeIn();

    // Null until the start, and without shaderHere.
    const engine::Material* material() const { return materialHere.get(); }
    bool wiping() const { return wiping_; }

    void start() override;
    void update() override;
    void onRenderImage(const engine::RenderImage& src, engine::RenderImage& dst) override;
    const engine::Material* passMaterial() const override { return materialHere.get(); }

private:
    void StartFade(float start, float end);
    engine::Routine DoFade(float start, float end);
    void UpdateShader();

    std::unique_ptr<engine::Material> materialHere;
    float radiusSpeed = 0;
    engine::RoutineHandle fade_;
    bool wiping_ = false;
    bool warnedDuration_ = false;
    bool warnedPass_ = false;
};

}  // namespace toolkit
