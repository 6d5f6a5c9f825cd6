#include "engine/ui/mesh_graphic.hpp"

#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "engine/render/surface_texture.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

class MeshGraphicTest : public UiFixture {
protected:
    Handle<MeshGraphic> triangleAt(Vec2 pos) {
        auto g = box("Mesh", pos, {100, 100})->addComponent<MeshGraphic>();
        Mesh m;
        m.vertices = {{0, 0, 0}, {100, 0, 0}, {0, 50, 0}};
        m.colors = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        m.uv = {{0, 0}, {1, 0}, {1, 1}};
        m.triangles = {0, 1, 2};
        g->setMesh(m);
        return g;
    }
};

// The canvas draws the given triangles like any graphic's: placed by the object's transform,
// vertex colours times the graphic's colour and the material's, with the given texture.
TEST_F(MeshGraphicTest, TheCanvasDrawsTheGivenTriangles) {
    auto g = triangleAt({200, 100});
    g->setColor({1, 1, 1, 0.5f});
    auto material = std::make_shared<Material>("UI/Default");
    material->setColor({0.5f, 1, 1, 1});
    auto texture = SurfaceTexture::create(4, 4);
    g->setMaterial(material, texture);

    DrawList list = draw();
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& cmd = list.commands()[0];
    EXPECT_EQ(cmd.indices, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(cmd.vertices.size(), 3u);
    EXPECT_EQ(cmd.texture, texture);
    EXPECT_EQ(cmd.material, material.get());
    EXPECT_EQ(cmd.vertices[0].color, (Color32{128, 0, 0, 128}));
    EXPECT_EQ(cmd.vertices[1].color, (Color32{0, 255, 0, 128}));
    EXPECT_FLOAT_EQ(cmd.vertices[2].uv.y, 1);
    // 100 canvas units are 1 world unit here; the object sits at (2, 1).
    EXPECT_NEAR(cmd.vertices[1].pos.x - cmd.vertices[0].pos.x, 1, 1e-4);
    EXPECT_NEAR(cmd.vertices[0].pos.x, 2, 1e-4);
    EXPECT_NEAR(cmd.vertices[2].pos.y, 1.5f, 1e-4);
}

TEST_F(MeshGraphicTest, ABrokenMeshDrawsNothingAndWarns) {
    LogCapture log;
    auto g = triangleAt({0, 0});
    Mesh bad = g->sourceMesh();
    bad.triangles = {0, 1, 7};
    g->setMesh(bad);
    EXPECT_TRUE(draw().commands().empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "out of range"));
    g->setMesh(Mesh{});
    EXPECT_TRUE(draw().commands().empty());
}

}  // namespace
}  // namespace engine::testing
