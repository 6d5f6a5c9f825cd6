#include <gtest/gtest.h>

#include <vector>

#include "UiKitFixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_image.hpp"
#include "toolkit/ui/Sh_CircleWipeController.hpp"

using engine::GameObject;
using engine::Handle;
using toolkit::Sh_CircleWipeController;

namespace {

// A wipe on a camera, frames of 0.1 s; each frame's "_Radius" and "_RadiusSpeed" are kept.
class CircleWipeTest : public tkuitest::UiKitFixture {
protected:
    void makeWipe(bool withShader = true, bool withCamera = true) {
        build([=, this] {
            auto go = GameObject::create("Camera");
            if (withCamera) go->addComponent<engine::Camera>()->setTaggedMain(true);
            wipe = go->addComponent<Sh_CircleWipeController>();
            if (withShader) wipe->shaderHere = engine::Shader::find("CircleWipe");
            wipe->horizontal = 3;
            wipe->vertical = 7;
            wipe->Duration = 2;
        });
        engine.runFrames(1);
    }
    float shaderRadius() const { return wipe->material()->getFloat("_Radius", -1); }
    // Runs frames, keeping the radius the shader saw after each.
    std::vector<float> record(int frames) {
        std::vector<float> radii;
        for (int i = 0; i < frames; ++i) {
            engine.runFrames(1);
            radii.push_back(shaderRadius());
            EXPECT_EQ(wipe->material()->getFloat("_RadiusSpeed"), 7);
        }
        return radii;
    }

    Handle<Sh_CircleWipeController> wipe;
};

TEST_F(CircleWipeTest, StartsOpenAndWritesTheFourProperties) {
    makeWipe();
    ASSERT_TRUE(wipe->material());
    EXPECT_EQ(wipe->material()->shaderName(), "CircleWipe");
    EXPECT_FLOAT_EQ(shaderRadius(), 1.2f);
    EXPECT_EQ(wipe->material()->getFloat("_Horizontal"), 3);
    EXPECT_EQ(wipe->material()->getFloat("_Vertical"), 7);
    EXPECT_EQ(wipe->material()->getFloat("_RadiusSpeed"), 7);
    // A scene edit shows within a frame.
    wipe->horizontal = 9;
    engine.runFrames(1);
    EXPECT_EQ(wipe->material()->getFloat("_Horizontal"), 9);
    EXPECT_EQ(wipe->material()->getFloat("_RadiusSpeed"), 9);
}

TEST_F(CircleWipeTest, FadeOutClosesOverItsDurationAndEndsExactlyOnZero) {
    makeWipe();
    wipe->_FadeOut();
    auto radii = record(25);
    // Down over about 2 s, never up, and exactly 0 once over.
    for (std::size_t i = 1; i < radii.size(); ++i) EXPECT_LE(radii[i], radii[i - 1]) << i;
    EXPECT_NEAR(radii[9], 0.6f, 0.07f);  // about half-way after 1 s
    EXPECT_GT(radii[17], 0);
    EXPECT_EQ(radii.back(), 0);
    EXPECT_FALSE(wipe->wiping());

    wipe->_FadeIn();
    radii = record(25);
    EXPECT_FLOAT_EQ(radii.back(), 1.2f);
}

// Nothing else on screen moves: the wipe alone tells the engine the picture changed, every frame
// while it runs, and no more once it has ended.
TEST_F(CircleWipeTest, TheWipeAloneMarksEachOfItsFramesChanged) {
    makeWipe();
    engine.runFrames(2);
    auto changedFrames = [&](int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            const auto before = engine.changeCount();
            engine.runFrames(1);
            n += engine.changeCount() != before;
        }
        return n;
    };
    EXPECT_EQ(changedFrames(5), 0) << "open and still";
    wipe->_FadeOut();
    EXPECT_EQ(changedFrames(20), 20) << "closing";
    EXPECT_EQ(changedFrames(5), 0) << "closed";
    wipe->_FadeIn();
    EXPECT_EQ(changedFrames(20), 20) << "opening";
    EXPECT_EQ(changedFrames(5), 0) << "open again";
}

TEST_F(CircleWipeTest, TimeScaleZeroHoldsTheWipe) {
    makeWipe();
    wipe->_FadeOut();
    engine.runFrames(5);
    engine.time().timeScale = 0;
    engine.runFrames(1);  // the radius shows the step of the frame before
    const float held = shaderRadius();
    for (float r : record(10)) EXPECT_FLOAT_EQ(r, held);
    EXPECT_TRUE(wipe->wiping());
    engine.time().timeScale = 1;
    EXPECT_EQ(record(25).back(), 0);
}

// Two wipes would write the radius every frame until each ended: the first, ending later,
// would slam the opened circle shut.
TEST_F(CircleWipeTest, ASecondWipeReplacesTheFirst) {
    makeWipe();
    wipe->_FadeOut();
    engine.runFrames(5);
    wipe->Duration = 1;
    wipe->_FadeIn();
    auto radii = record(30);
    for (std::size_t i = 1; i < radii.size(); ++i) EXPECT_GE(radii[i], radii[i - 1]) << i;
    EXPECT_FLOAT_EQ(radii.back(), 1.2f);
}

TEST_F(CircleWipeTest, ADurationOfZeroOrLessEndsAtOnce) {
    for (float d : {0.0f, -1.0f}) {
        makeWipe();
        log.clear();
        wipe->Duration = d;
        wipe->_FadeOut();
        engine.runFrames(1);
        EXPECT_EQ(shaderRadius(), 0) << d;
        wipe->_FadeIn();
        engine.runFrames(1);
        EXPECT_FLOAT_EQ(shaderRadius(), 1.2f) << d;
        EXPECT_EQ(countLines("Duration"), 1) << d;
    }
}

TEST_F(CircleWipeTest, WithoutItsShaderThePassLeavesTheFrameAndSaysSo) {
    makeWipe(false);
    EXPECT_FALSE(wipe->material());
    EXPECT_EQ(countLines("shaderHere"), 1);
    engine::RenderImage src(4, 3), dst(4, 3);
    src.fill({10, 20, 30, 255});
    dst.fill({0, 0, 0, 255});
    wipe->_FadeOut();  // nothing to drive, nothing breaks
    for (int i = 0; i < 2; ++i) wipe->onRenderImage(src, dst);
    EXPECT_EQ(dst.pixel(2, 1), (engine::Color32{10, 20, 30, 255}));
    EXPECT_EQ(countLines("sem material"), 1);
}

TEST_F(CircleWipeTest, OffACameraItSaysSo) {
    makeWipe(true, false);
    EXPECT_EQ(countLines("câmera"), 1);
}

}  // namespace
