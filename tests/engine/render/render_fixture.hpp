#pragma once
// An engine with an offscreen renderer of 80 x 60 pixels and a main camera of size 3: ten
// pixels per world unit, x from -4 to 4, y from -3 to 3. World (x, y) is pixel
// (40 + 10x, 30 - 10y); pixel (px, py) has its centre at world ((px + 0.5) / 10 - 4, 3 - (py + 0.5) / 10).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/offscreen_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace render_test {

inline constexpr engine::Color32 kBlue{0, 0, 255, 255};
inline constexpr engine::Color32 kRed{255, 0, 0, 255};
inline constexpr engine::Color32 kGreen{0, 255, 0, 255};
inline constexpr engine::Color32 kWhite{255, 255, 255, 255};
inline constexpr engine::Color32 kBlack{0, 0, 0, 255};

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        auto b = std::make_unique<engine::OffscreenBackend>(80, 60);
        backend = b.get();
        renderer = &engine.emplaceService<engine::Renderer>(std::move(b));
        cameraObject = engine::GameObject::create("Main Camera");
        cameraObject->transform().setPosition({0, 0, -10});
        camera = cameraObject->addComponent<engine::Camera>();
        camera->setTaggedMain(true);
        camera->setOrthographicSize(3);
        camera->setBackgroundColor(engine::toColor(kBlue));
    }
    void TearDown() override { engine::Log::setStderr(true); }

    // A square of `units` world units (a white sprite of 10 pixels per unit), tinted.
    engine::Handle<engine::SpriteRenderer> square(const std::string& name, engine::Vec2 pos, engine::Color color,
                                                  float units = 1) {
        auto go = engine::GameObject::create(name);
        go->transform().setPosition({pos.x, pos.y, 0});
        auto sr = go->addComponent<engine::SpriteRenderer>();
        sr->setSprite(engine::sprites::whiteSquare(static_cast<int>(units * 10), 10));
        sr->setColor(color);
        return sr;
    }
    engine::Color32 px(int x, int y) { return backend->pixel(x, y); }
    void frame() { engine.runFrames(1); }

    engine::Engine engine;
    engine::OffscreenBackend* backend = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::Handle<engine::GameObject> cameraObject;
    engine::Handle<engine::Camera> camera;
};

// Channels within `tol` of each other.
inline ::testing::AssertionResult near(engine::Color32 got, engine::Color32 want, int tol = 2) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol && d(got.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", "
                                         << int(got.a) << "), want (" << int(want.r) << ", " << int(want.g) << ", "
                                         << int(want.b) << ", " << int(want.a) << ")";
}

}  // namespace render_test
