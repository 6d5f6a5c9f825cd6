// Frames that change nothing are not drawn; every kind of change draws the next one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/text.hpp"

using namespace engine;

namespace {

// A full-screen pass through a material, as a circle wipe is.
struct PassHook : Behaviour, PostRenderHook {
    Material material{Shader::find("CircleWipe")};
    void onRenderImage(const RenderImage& src, RenderImage& dst) override { blit(src, dst, material); }
    const Material* passMaterial() const override { return &material; }
};

// Draws from plain fields that mark nothing: the kind of change the check of skipped frames is for.
struct Unmarked : Behaviour, Drawable, PostRenderHook {
    float top = 1;
    Material first, second;
    bool useSecond = false;
    void collectDraw(DrawList& list) override {
        DrawCommand cmd;
        cmd.vertices = {{{-1, -1}, {255, 255, 255, 255}, {}}, {{1, -1}, {255, 255, 255, 255}, {}}, {{0, top}, {255, 255, 255, 255}, {}}};
        list.add(std::move(cmd));
    }
    void onRenderImage(const RenderImage& src, RenderImage& dst) override { dst.copyFrom(src); }
    const Material* passMaterial() const override { return useSecond ? &second : &first; }
};

// A camera, a sprite, and a canvas following the camera with an image, a text and a masked
// panel holding a second image.
class RedrawTest : public ::testing::Test {
public:  // the change table reaches in
    void SetUp() override {
        Log::setStderr(false);
        auto b = std::make_unique<NullBackend>(540, 960);
        backend = b.get();
        renderer = &engine.emplaceService<Renderer>(std::move(b));
        renderer->setCheckSkippedFrames(true);  // a change nobody marked fails the test below
        auto camObject = GameObject::create("Main Camera");
        camObject->transform().setPosition({0, 0, -10});
        camera = camObject->addComponent<Camera>();
        camera->setTaggedMain(true);
        camera->setOrthographicSize(5);

        sprite = GameObject::create("sprite")->addComponent<SpriteRenderer>();
        sprite->setSprite(sprites::whiteSquare());
        sprite->material();  // its own copy, edited below
        pass = camObject->addComponent<PassHook>();
        Mesh triangle;
        triangle.vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
        triangle.triangles = {0, 1, 2};
        mesh = GameObject::create("mesh")->addComponent<MeshRenderer>();
        mesh->setMesh(triangle);
        Skeleton s;
        s.addSlot("Body", Color::white(), "corpo");
        skeleton = GameObject::create("skeleton")->addComponent<SkeletonRenderer>(std::move(s));

        auto canvasObject = GameObject::createUI("Canvas");
        canvasObject->addComponent<Canvas>();
        canvasObject->addComponent<CanvasScaler>();
        group = canvasObject->addComponent<CanvasGroup>();
        image = ui("image", canvasObject)->addComponent<Image>();
        text = ui("text", canvasObject)->addComponent<Text>();
        text->setText("12");
        auto panel = ui("panel", canvasObject);
        panel->addComponent<Image>();
        mask = panel->addComponent<Mask>();
        inner = ui("inner", panel)->addComponent<Image>();
        inner->rectTransform()->setAnchoredPosition({40, 0});  // half outside the mask
    }
    void TearDown() override { Log::setStderr(true); }

    Handle<GameObject> ui(const std::string& name, const Handle<GameObject>& parent) {
        auto go = GameObject::createUI(name, parent);
        go->rectTransform()->setSizeDelta({100, 100});
        return go;
    }
    bool presents() {
        engine.frame();
        return renderer->lastFrame().presented;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) engine.frame();
    }

    Engine engine{EngineConfig{}};
    NullBackend* backend = nullptr;
    Renderer* renderer = nullptr;
    Handle<Camera> camera;
    Handle<SpriteRenderer> sprite;
    Handle<PassHook> pass;
    Handle<MeshRenderer> mesh;
    Handle<SkeletonRenderer> skeleton;
    Handle<CanvasGroup> group;
    Handle<Image> image, inner;
    Handle<Text> text;
    Handle<Mask> mask;
};

TEST_F(RedrawTest, AFrameWithNoChangeNeitherRebuildsNorPresents) {
    settle();
    const long framesDrawn = backend->stats().frames;
    const long commands = backend->totalCommands();
    const int rebuilds = text->rebuildCount();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(presents()) << "frame " << i;
    EXPECT_EQ(backend->stats().frames, framesDrawn);
    EXPECT_EQ(backend->totalCommands(), commands);
    EXPECT_EQ(text->rebuildCount(), rebuilds);
    EXPECT_GT(renderer->drawList().commands().size(), 0u) << "the last frame's list is kept";
}

TEST_F(RedrawTest, EveryKindOfChangeDrawsTheNextFrameOnce) {
    using Change = std::function<void(RedrawTest&)>;
    const std::pair<const char*, Change> changes[] = {
        {"transform moved", [](RedrawTest& t) { t.sprite->transform().setPosition({1, 0, 0}); }},
        {"transform turned", [](RedrawTest& t) { t.sprite->transform().setLocalRotation(30); }},
        {"transform scaled", [](RedrawTest& t) { t.sprite->transform().setLocalScale({2, 2, 1}); }},
        {"rect moved", [](RedrawTest& t) { t.image->rectTransform()->setAnchoredPosition({0, 50}); }},
        {"rect resized", [](RedrawTest& t) { t.image->rectTransform()->setSizeDelta({10, 10}); }},
        {"sprite colour", [](RedrawTest& t) { t.sprite->setColor({1, 0, 0, 1}); }},
        {"graphic colour", [](RedrawTest& t) { t.image->setColor({0, 1, 0, 1}); }},
        {"graphic tint", [](RedrawTest& t) { t.image->setTint({0.5f, 0.5f, 0.5f, 1}); }},
        {"text changed", [](RedrawTest& t) { t.text->setText("11"); }},
        {"text size", [](RedrawTest& t) { t.text->setFontSize(50); }},
        {"canvas group alpha", [](RedrawTest& t) { t.group->setAlpha(0.5f); }},
        {"mask graphic hidden", [](RedrawTest& t) { t.mask->setShowMaskGraphic(false); }},
        {"mask switched off", [](RedrawTest& t) { t.mask->setEnabled(false); }},
        {"camera moved", [](RedrawTest& t) { t.camera->transform().setPosition({1, 1, -10}); }},
        {"camera zoomed", [](RedrawTest& t) { t.camera->setOrthographicSize(4); }},
        {"camera background", [](RedrawTest& t) { t.camera->setBackgroundColor({1, 1, 1, 1}); }},
        {"object hidden", [](RedrawTest& t) { t.inner->gameObject().setActive(false); }},
        {"object reordered", [](RedrawTest& t) { t.text->gameObject().setSiblingIndex(0); }},
        {"component disabled", [](RedrawTest& t) { t.image->setEnabled(false); }},
        {"object destroyed", [](RedrawTest& t) { t.engine.destroyImmediate(t.sprite->gameObjectHandle()); }},
        {"object created", [](RedrawTest&) { GameObject::create("new")->addComponent<SpriteRenderer>()->setSprite(sprites::circle(8)); }},
        {"screen resized", [](RedrawTest& t) { t.backend->resize(600, 800); }},
        {"material float", [](RedrawTest& t) { t.sprite->material().setFloat("_Glow", 2); }},
        {"material int", [](RedrawTest& t) { t.sprite->material().setInt("_StencilComp", 3); }},
        {"material colour", [](RedrawTest& t) { t.sprite->material().setColor(Color{1, 0, 0, 1}); }},
        {"material shader", [](RedrawTest& t) { t.sprite->material().setShader(Shader::find("Unlit/Color")); }},
        {"pass material float", [](RedrawTest& t) { t.pass->material.setFloat("_Radius", 0.5f); }},
        {"mesh replaced", [](RedrawTest& t) {
             Mesh m = t.mesh->mesh();
             m.vertices[2].y = 2;
             t.mesh->setMesh(m);
         }},
        {"mesh edited", [](RedrawTest& t) { t.mesh->editMesh([](Mesh& m) { m.vertices[2].y = 3; }); }},
        {"skeleton slot size", [](RedrawTest& t) { t.skeleton->slotSize = {2, 0.5f}; }},
        {"skeleton order", [](RedrawTest& t) { t.skeleton->sortingOrder = 4; }},
        {"skeleton layer", [](RedrawTest& t) { t.skeleton->sortingLayer = 1; }},
        {"skeleton slot colour", [](RedrawTest& t) { t.skeleton->skeleton().slots()[0].setColor(Color{0, 1, 0, 1}); }},
    };
    LogCapture log;
    for (const auto& [name, change] : changes) {
        settle();
        ASSERT_FALSE(presents()) << name << ": the scene had settled";
        change(*this);
        EXPECT_TRUE(presents()) << name;
        EXPECT_FALSE(presents()) << name << ": drawn once, then still";
        EXPECT_FALSE(log.contains(LogLevel::Error, "without a mark")) << name;
    }
}

TEST_F(RedrawTest, AChangeAfterTheDrawingLeavesADrawPendingForTheNextFrame) {
    settle();
    EXPECT_FALSE(renderer->drawPending());
    destroy(image->gameObjectHandle());  // goes at the end of the frame, after the drawing
    EXPECT_FALSE(presents());
    EXPECT_TRUE(renderer->drawPending()) << "the image went after this frame's drawing";
    EXPECT_TRUE(presents());
    EXPECT_FALSE(renderer->drawPending());
}

TEST_F(RedrawTest, SettingTheSameValuesIsNoChange) {
    settle();
    sprite->transform().setPosition(sprite->transform().position());
    image->setColor(image->color());
    text->setText(text->text());
    group->setAlpha(group->alpha());
    camera->setOrthographicSize(camera->orthographicSize());
    pass->material.setFloat("_Radius", 0.7f);
    EXPECT_TRUE(presents()) << "a new parameter";
    pass->material.setFloat("_Radius", 0.7f);
    pass->material.setShader(Shader::find("CircleWipe"));
    mesh->setMesh(mesh->mesh());
    skeleton->slotSize = skeleton->slotSize.get();
    skeleton->sortingOrder = 0;
    EXPECT_FALSE(presents());
}

TEST_F(RedrawTest, ARunningTweenKeepsDrawingUntilItEnds) {
    settle();
    Transform& t = sprite->transform();
    tweens().to([&t] { return t.position(); }, [&t](Vec3 p) { t.setPosition(p); }, Vec3{2, 0, 0}, 0.1f);
    int drawn = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(engine.nextFrameDue(), std::optional<float>(0.0f)) << "frame " << i;
        drawn += presents();
    }
    EXPECT_GE(drawn, 5);
    for (int i = 0; i < 4; ++i) presents();  // 0.1 s at 60 frames a second is over
    EXPECT_FALSE(presents());
    EXPECT_EQ(engine.nextFrameDue(), std::nullopt);
}

TEST_F(RedrawTest, AChangeNobodyMarkedIsCaughtByTheCheckAndDrawn) {
    auto odd = camera->gameObject().addComponent<Unmarked>();
    odd->second.setFloat("_Radius", 0.5f);
    using Change = std::function<void(Unmarked&, float)>;
    const std::pair<const char*, Change> changes[] = {
        {"drawn shape", [](Unmarked& u, float v) { u.top = v; }},
        {"post-render pass's material", [](Unmarked& u, float) { u.useSecond = !u.useSecond; }},
    };
    for (const auto& [name, change] : changes) {
        settle();
        renderer->setCheckSkippedFrames(true);
        LogCapture log;
        change(*odd, 2);
        EXPECT_TRUE(presents()) << name;
        EXPECT_TRUE(log.contains(LogLevel::Error, "without a mark")) << name;
        EXPECT_FALSE(presents()) << name << ": drawn once, then still";
        renderer->setCheckSkippedFrames(false);
        change(*odd, 3);
        EXPECT_FALSE(presents()) << name << ": unchecked, the unmarked change is not seen";
    }
}

TEST_F(RedrawTest, ARequestedDrawAndSkippingSwitchedOffDrawUnchangedFrames) {
    settle();
    renderer->requestDraw();
    EXPECT_TRUE(presents());
    EXPECT_FALSE(presents());
    renderer->setSkipUnchanged(false);
    EXPECT_TRUE(presents());
    EXPECT_TRUE(presents());
}

}  // namespace
