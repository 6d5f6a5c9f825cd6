#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/ui/SetDirty.hpp"
#include "toolkit/ui/UICornersGradient.hpp"
#include "toolkit/ui/UIGradient.hpp"
#include "toolkit/ui/UIGradientUtils.hpp"
#include "toolkit/ui/UITextCornersGradient.hpp"
#include "toolkit/ui/UITextGradient.hpp"
#include "toolkit/ui/_InvertedMask.hpp"

using engine::Color;
using engine::Color32;
using engine::UIVertex;
using engine::Vec2;
using toolkit::UIGradientUtils;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
constexpr Color32 kRed32{255, 0, 0, 255};
constexpr Color32 kBlue32{0, 0, 255, 255};

// A white image of a given size, centred on its pivot, with one effect on it.
class GradientTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override { engine::Log::setStderr(true); }

    template <class Effect>
    engine::Handle<Effect> imageWith(Vec2 size, Color32 colour = {255, 255, 255, 255}, Vec2 pivot = {0.5f, 0.5f}) {
        auto go = engine::GameObject::createUI("Image");
        go->rectTransform()->setSizeDelta(size);
        go->rectTransform()->setPivot(pivot);
        image = go->addComponent<engine::Image>();
        image->setColor(engine::toColor(colour));
        return go->addComponent<Effect>();
    }
    // The built vertex at a corner of the rect (fx, fy in {0, 1}).
    Color32 at(float fx, float fy) {
        const engine::Rect r = image->rect();
        for (const UIVertex& v : image->mesh().vertices)
            if (v.position.x == r.xMin() + fx * r.width && v.position.y == r.yMin() + fy * r.height) return v.color;
        ADD_FAILURE() << "no vertex at " << fx << "," << fy;
        return {};
    }

    engine::Engine engine{engine::EngineConfig{}};
    engine::LogCapture log;
    engine::Handle<engine::Image> image;
};

TEST_F(GradientTest, TwoColourGradientFollowsTheAngle) {
    struct Case {
        float angle;
        Color32 top, bottom, left, right;  // at the corners named: top-left, bottom-right...
    };
    // At 0 red on top, at 90 red on the right, at 180 red at the bottom.
    for (Case c : {Case{0, kRed32, kBlue32, {}, {}}, Case{90, {}, {}, kBlue32, kRed32}, Case{180, kBlue32, kRed32, {}, {}}}) {
        SCOPED_TRACE(c.angle);
        auto g = imageWith<toolkit::UIGradient>({200, 100});
        g->m_color1 = kRed;
        g->m_color2 = kBlue;
        g->m_angle = c.angle;
        if (c.angle == 90) {
            EXPECT_EQ(at(0, 0), c.left);
            EXPECT_EQ(at(0, 1), c.left);
            EXPECT_EQ(at(1, 0), c.right);
            EXPECT_EQ(at(1, 1), c.right);
        } else {
            EXPECT_EQ(at(0, 1), c.top);
            EXPECT_EQ(at(1, 1), c.top);
            EXPECT_EQ(at(0, 0), c.bottom);
            EXPECT_EQ(at(1, 0), c.bottom);
        }
    }
}

// The gradients place a vertex by the rect's own corners, wherever its pivot puts them in local
// space: the same colours at the same corners, and half-way in the middle.
TEST_F(GradientTest, GradientsFollowTheRectWhateverItsPivot) {
    const Color32 white{255, 255, 255, 255};
    for (Vec2 pivot : {Vec2{0, 0}, Vec2{1, 1}, Vec2{0.2f, 0.7f}, Vec2{0.5f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "pivot " << pivot.x << "," << pivot.y);
        for (float angle : {0.0f, 90.0f}) {
            auto g = imageWith<toolkit::UIGradient>({200, 100}, white, pivot);
            g->m_color1 = Color{1, 1, 1, 1};
            g->m_color2 = Color{0, 0, 0, 1};
            g->m_angle = angle;
            // At 0 dark at the bottom and light on top; at 90 dark on the left and light on the right.
            EXPECT_EQ(at(0, 0).r, 0) << angle;
            EXPECT_EQ(at(1, 1).r, 255) << angle;
            EXPECT_EQ(at(angle == 0 ? 1 : 0, angle == 0 ? 0 : 1).r, 0) << angle;
            EXPECT_EQ(at(angle == 0 ? 0 : 1, angle == 0 ? 1 : 0).r, 255) << angle;
            std::vector<UIVertex> middle(1);
            middle[0].color = white;
            middle[0].position = {image->rect().center().x, image->rect().center().y, 0};
            g->ModifyMesh(middle);
            EXPECT_NEAR(middle[0].color.r, 128, 1) << angle;
        }
        auto c = imageWith<toolkit::UICornersGradient>({300, 100}, white, pivot);
        c->m_topLeftColor = kRed;
        c->m_topRightColor = Color{0, 1, 0, 1};
        c->m_bottomRightColor = kBlue;
        c->m_bottomLeftColor = Color{1, 1, 0, 1};
        EXPECT_EQ(at(0, 1), kRed32);
        EXPECT_EQ(at(1, 1), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(at(1, 0), kBlue32);
        EXPECT_EQ(at(0, 0), (Color32{255, 255, 0, 255}));
    }
}

TEST_F(GradientTest, AspectCorrectionTurnsTheDirectionOnAWideRect) {
    const engine::Rect wide{0, 0, 2, 1};
    const Vec2 dir = UIGradientUtils::RotationDir(45);
    EXPECT_NEAR(dir.x, 0.7071f, 1e-4);
    EXPECT_NEAR(dir.y, 0.7071f, 1e-4);
    const Vec2 fixed = UIGradientUtils::CompensateAspectRatio(wide, dir);
    EXPECT_NEAR(fixed.x, 0.4472f, 1e-4);
    EXPECT_NEAR(fixed.y, 0.8944f, 1e-4);

    // The bottom-right corner sits at t = 0.5 + 0.5 dir.y - 0.5 dir.x: the middle without the
    // correction, 0.7236 of the way to m_color1 with it.
    for (bool ignore : {true, false}) {
        auto g = imageWith<toolkit::UIGradient>({200, 100});
        g->m_color1 = Color{1, 1, 1, 1};
        g->m_color2 = Color{0, 0, 0, 1};
        g->m_angle = 45;
        g->m_ignoreRatio = ignore;
        EXPECT_EQ(at(1, 0).r, engine::toByte(ignore ? 0.5f : 0.5f + 0.5f * 0.894427f - 0.5f * 0.447214f)) << ignore;
    }
}

TEST_F(GradientTest, TintMultipliesTheVertexColourAndRoundsHalfToEven) {
    const Color32 orange{255, 128, 0, 255};
    EXPECT_EQ(UIGradientUtils::Tint(orange, Color::white()), orange);
    EXPECT_EQ(UIGradientUtils::Tint(orange, Color{0.5f, 0.5f, 0.5f, 1}), (Color32{128, 64, 0, 255}));
    // Every byte and a spread of factors agree with the engine's conversion; NaN and factors
    // out of range stay within a byte.
    for (int v = 0; v < 256; ++v)
        for (float f : {0.0f, 0.25f, 0.5f, 0.3333f, 0.77f, 1.0f}) {
            const auto b = static_cast<std::uint8_t>(v);
            ASSERT_EQ(UIGradientUtils::Tint({b, b, b, b}, Color{f, f, f, f}).r, engine::toByte(b / 255.0f * f)) << v << " " << f;
        }
    EXPECT_EQ(UIGradientUtils::Tint(orange, Color{std::nanf(""), 2, -1, 1}), (Color32{0, 255, 0, 255}));
    // The same through an effect on an orange image.
    auto g = imageWith<toolkit::UIGradient>({100, 100}, orange);
    g->m_color1 = g->m_color2 = Color{0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(at(0, 0), (Color32{128, 64, 0, 255}));
}

TEST_F(GradientTest, DisabledEffectsLeaveTheColours) {
    const Color32 grey{90, 90, 90, 255};
    auto two = imageWith<toolkit::UIGradient>({100, 100}, grey);
    two->m_color1 = kRed;
    two->setEnabled(false);
    EXPECT_EQ(at(1, 1), grey);
    auto four = imageWith<toolkit::UICornersGradient>({100, 100}, grey);
    four->m_topRightColor = kRed;
    four->setEnabled(false);
    EXPECT_EQ(at(1, 1), grey);
    // ModifyMesh asked directly by a disabled effect changes nothing either.
    std::vector<UIVertex> vs(4);
    vs[0].color = grey;
    toolkit::UITextGradient text;
    text.m_color1 = kRed;
    text.setEnabled(false);
    text.ModifyMesh(vs);
    EXPECT_EQ(vs[0].color, grey);
}

TEST_F(GradientTest, CornersGradientGivesEachCornerItsColour) {
    auto g = imageWith<toolkit::UICornersGradient>({300, 100});
    g->m_topLeftColor = kRed;
    g->m_topRightColor = Color{0, 1, 0, 1};
    g->m_bottomRightColor = kBlue;
    g->m_bottomLeftColor = Color{1, 1, 0, 1};
    EXPECT_EQ(at(0, 1), kRed32);
    EXPECT_EQ(at(1, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(at(1, 0), kBlue32);
    EXPECT_EQ(at(0, 0), (Color32{255, 255, 0, 255}));
}

// A rect without area would divide by zero: the vertices stay as the graphic made them and
// the misfit is logged once, however often the graphic rebuilds.
TEST_F(GradientTest, ARectWithoutAreaLeavesTheVerticesAndWarnsOnce) {
    for (Vec2 size : {Vec2{0, 100}, Vec2{100, 0}}) {
        log.clear();
        auto two = imageWith<toolkit::UIGradient>(size, {70, 80, 90, 255});
        two->m_color1 = kRed;
        two->m_ignoreRatio = false;
        auto four = image->gameObject().addComponent<toolkit::UICornersGradient>();
        four->m_topLeftColor = kBlue;
        for (int i = 0; i < 3; ++i) {
            image->setVerticesDirty();
            for (const UIVertex& v : image->mesh().vertices) EXPECT_EQ(v.color, (Color32{70, 80, 90, 255}));
        }
        int warnings = 0;
        for (auto& l : log.lines()) warnings += l.level == engine::LogLevel::Warning && l.text.find("retângulo") != std::string::npos;
        EXPECT_EQ(warnings, 2) << size.x << "x" << size.y;  // one per effect
    }
}

TEST_F(GradientTest, TextGradientsColourEveryCharacterAlike) {
    auto go = engine::GameObject::createUI("Label");
    go->rectTransform()->setSizeDelta({600, 200});
    auto text = go->addComponent<engine::Text>();
    text->setFontSize(60);
    text->setText("abc");
    auto corners = go->addComponent<toolkit::UITextCornersGradient>();
    corners->m_topLeftColor = kRed;
    corners->m_topRightColor = Color{0, 1, 0, 1};
    corners->m_bottomRightColor = kBlue;
    corners->m_bottomLeftColor = Color{1, 1, 0, 1};
    const auto& vs = text->mesh().vertices;
    ASSERT_EQ(vs.size(), 12u);
    for (std::size_t q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        // Whatever the glyph's place, the vertex up and to the left takes the top-left colour.
        const UIVertex* quad = &vs[q * 4];
        auto corner = [&](bool right, bool top) {
            auto score = [&](const UIVertex& v) {
                return (right ? v.position.x : -v.position.x) + (top ? v.position.y : -v.position.y);
            };
            const UIVertex* best = quad;
            for (int k = 1; k < 4; ++k)
                if (score(quad[k]) > score(*best)) best = &quad[k];
            return best->color;
        };
        EXPECT_EQ(corner(false, true), kRed32);
        EXPECT_EQ(corner(true, true), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(corner(true, false), kBlue32);
        EXPECT_EQ(corner(false, false), (Color32{255, 255, 0, 255}));
    }

    corners->setEnabled(false);
    auto two = go->addComponent<toolkit::UITextGradient>();
    two->m_color1 = kRed;
    two->m_color2 = kBlue;
    text->setVerticesDirty();
    const auto& again = text->mesh().vertices;
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].color, i % 4 < 2 ? kRed32 : kBlue32) << i;
}

TEST_F(GradientTest, TextEffectsLeaveAMeshNotOfQuadsAndSayWhy) {
    std::vector<UIVertex> vs(6);
    for (auto& v : vs) v.color = {10, 20, 30, 255};
    toolkit::UITextGradient two;
    two.m_color1 = kRed;
    toolkit::UITextCornersGradient four;
    four.m_topLeftColor = kRed;
    for (int i = 0; i < 2; ++i) {
        two.ModifyMesh(vs);
        four.ModifyMesh(vs);
    }
    for (auto& v : vs) EXPECT_EQ(v.color, (Color32{10, 20, 30, 255}));
    int errors = 0;
    for (auto& l : log.lines()) errors += l.level == engine::LogLevel::Error && l.text.find("quatro") != std::string::npos;
    EXPECT_EQ(errors, 2);
}

TEST(GradientUtilsTest, InterpolationHelpers) {
    EXPECT_EQ(UIGradientUtils::InverseLerp(2, 2, 5), 0);
    EXPECT_FLOAT_EQ(UIGradientUtils::InverseLerp(0, 10, 15), 1.5f);
    const Color c = UIGradientUtils::Bilerp(Color{0, 0, 0, 1}, Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{1, 1, 0, 1}, {2, 0.5f});
    EXPECT_FLOAT_EQ(c.r, 2);  // not limited
    EXPECT_FLOAT_EQ(c.g, 0.5f);

    UIVertex a, b, c3;
    a.color = {0, 10, 200, 255};
    b.color = {9, 20, 100, 255};
    a.uv0 = {0, 0, 0, 7};
    b.uv0 = {1, 2, 3, 9};
    c3.uv2 = {5, 5, 5, 5};
    UIGradientUtils::Lerp(a, b, 0.5f, c3);
    EXPECT_EQ(c3.color, (Color32{4, 15, 150, 255}));  // 4.5 is cut to 4
    EXPECT_FLOAT_EQ(c3.uv0[1], 1);
    EXPECT_EQ(c3.uv0[3], 0);
    EXPECT_EQ(c3.uv2[0], 5);  // untouched
    // Far outside [0, 1] the byte stays a byte.
    UIGradientUtils::Lerp(a, b, 100, c3);
    EXPECT_EQ(c3.color.r, 255);
    EXPECT_EQ(c3.color.b, 0);

    // A zero-size rect gives a finite matrix, never a division by zero.
    const auto m = UIGradientUtils::LocalPositionMatrix({0, 0, 0, 0}, {1, 0});
    const Vec2 p = m * Vec2{3, 4};
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(GradientTest, SetDirtyRebuildsItsGraphicEveryFrame) {
    auto go = engine::GameObject::createUI("Image");
    go->rectTransform()->setSizeDelta({10, 10});
    auto img = go->addComponent<engine::Image>();
    go->addComponent<toolkit::SetDirty>();
    for (int i = 0; i < 3; ++i) {
        engine.runFrames(1);
        EXPECT_TRUE(img->verticesDirty());
        const int before = img->rebuildCount();
        img->mesh();
        EXPECT_EQ(img->rebuildCount(), before + 1);
    }
}

TEST_F(GradientTest, SetDirtyWithoutAGraphicSaysSoOnce) {
    engine::GameObject::createUI("Empty")->addComponent<toolkit::SetDirty>();
    engine.runFrames(3);
    int errors = 0;
    for (auto& l : log.lines()) errors += l.level == engine::LogLevel::Error && l.text.find("m_graphic") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(GradientTest, InvertedMaskRendersWithANotEqualStencilCopy) {
    auto go = engine::GameObject::createUI("Hole");
    auto mask = go->addComponent<toolkit::_InvertedMask>();
    auto own = std::make_shared<engine::Material>("UI/Default");
    own->setColor(Color{0.2f, 0.3f, 0.4f, 1});
    mask->setMaterial(own);
    auto m = mask->materialForRendering();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getInt("_StencilComp"), 6);
    EXPECT_EQ(m->color(), own->color());
    EXPECT_FALSE(own->hasInt("_StencilComp"));  // a copy: the image's own material is untouched
}

}  // namespace
