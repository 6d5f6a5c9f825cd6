#include <gtest/gtest.h>

#include "../core/CoreFixture.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "toolkit/debug/Editor_DrawLine.hpp"

namespace tktest {
namespace {

using engine::Vec3;

class DebugLineTest : public CoreFixture {};

TEST_F(DebugLineTest, ARedLineOverEverythingSpansBesideTheObjectAndFollowsIt) {
    auto go = engine::GameObject::create("Probe");
    go->transform().setPosition({1, 2, 3});
    go->addComponent<toolkit::Editor_DrawLine>()->DrawLine = true;
    engine.frame();
    auto line = go->getComponent<engine::LineRenderer>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->startColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(line->endColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(line->startWidth(), 0.1f);
    EXPECT_FLOAT_EQ(line->endWidth(), 0.1f);
    EXPECT_EQ(line->sortingOrder(), 999);
    EXPECT_EQ(line->drawMaterial().shaderName(), "Sprites/Default");
    EXPECT_EQ(line->positions(), (std::vector<Vec3>{{0.5f, 2, 3}, {3.5f, 2, 3}}));
    go->transform().setPosition({-4, 0, 0});
    engine.frame();
    EXPECT_EQ(line->positions(), (std::vector<Vec3>{{-4.5f, 0, 0}, {-1.5f, 0, 0}}));
}

TEST_F(DebugLineTest, TheLineExistsOnlyWhenAskedForAtTheStart) {
    auto go = engine::GameObject::create("Probe");
    auto d = go->addComponent<toolkit::Editor_DrawLine>();
    engine.frame();
    d->DrawLine = true;
    engine.runFrames(2);
    EXPECT_FALSE(go->getComponent<engine::LineRenderer>());
}

}  // namespace
}  // namespace tktest
