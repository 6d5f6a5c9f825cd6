#include <gtest/gtest.h>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    Handle<Camera> makeCamera(const std::string& name, Vec3 pos = {0, 0, -10}) {
        auto go = GameObject::create(name);
        go->transform().setPosition(pos);
        return go->addComponent<Camera>();
    }
    Engine engine;
};

void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

TEST_F(CameraTest, SizeBasedViewMapsItsEdgesToTheScreenCorners) {
    auto cam = makeCamera("cam", {1, 2, -10});
    cam->setOrthographicSize(5);
    cam->setPixelSize(540, 960);
    // The size is half the view's height, so half the width follows from the aspect: 5 * 540 / 960
    // = 2.8125. The float literal comes first, which keeps the division from being done in
    // integers.
    const float halfW = 5.0f * 540 / 960;
    expectNear(cam->worldToScreen({1, 2}), {270, 480});
    expectNear(cam->worldToScreen({1 - halfW, 7}), {0, 0});          // top-left: y down on screen
    expectNear(cam->worldToScreen({1 + halfW, -3}), {540, 960});
    expectNear(cam->screenToWorld({540, 0}), {1 + halfW, 7});
    const Rect view = cam->worldViewRect();
    EXPECT_NEAR(view.x, 1 - halfW, 1e-3f);
    EXPECT_NEAR(view.y, -3, 1e-3f);
    EXPECT_NEAR(view.width, 2 * halfW, 1e-3f);
    EXPECT_NEAR(view.height, 10, 1e-3f);
}

TEST_F(CameraTest, AMinimumViewWidthGrowsTheViewOnNarrowerTargetsOnly) {
    auto cam = makeCamera("cam");
    cam->setOrthographicSize(9.6f);
    cam->setMinimumViewWidth(10.8f);
    struct Case {
        int w, h;
        float worldWidth, worldHeight;
    };
    const Case cases[] = {
        {540, 960, 10.8f, 19.2f},    // the reference shape keeps the size as set
        {1080, 1920, 10.8f, 19.2f},
        {960, 540, 34.1333f, 19.2f}, // wider: the height holds
        {540, 1260, 10.8f, 25.2f},   // narrower: the width holds
        {300, 1000, 10.8f, 36.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        cam->setPixelSize(c.w, c.h);
        const Rect r = cam->worldViewRect();
        EXPECT_NEAR(r.width, c.worldWidth, 1e-3f);
        EXPECT_NEAR(r.height, c.worldHeight, 1e-3f);
        if (c.w * 1920 == c.h * 1080) {
            EXPECT_EQ(cam->viewHalfHeight(), 9.6f) << "not even a rounding away";
        }
    }
    cam->setMinimumViewWidth(0);
    cam->setPixelSize(540, 1260);
    EXPECT_NEAR(cam->worldViewRect().height, 19.2f, 1e-3f);
}

// The box is given as left, right, bottom, top, near and far, relative to the camera at (1, 2). It
// is 17.5 by 10 units on a 540 by 960 screen, so a unit covers about 31 pixels across and 96 down:
// the aspect is not preserved.
TEST_F(CameraTest, CustomProjectionStretchesItsBoxOverTheScreenAroundTheCamera) {
    auto cam = makeCamera("cam", {1, 2, -10});
    cam->setPixelSize(540, 960);
    cam->setCustomProjection({-8.75f, 8.75f, -5, 5, 0.3f, 1000});
    expectNear(cam->worldToScreen({1 - 8.75f, 7}), {0, 0});
    expectNear(cam->worldToScreen({1 + 8.75f, -3}), {540, 960});
    // Size no longer matters; resetting brings it back.
    cam->setOrthographicSize(1);
    expectNear(cam->worldToScreen({1 + 8.75f, -3}), {540, 960});
    cam->resetProjection();
    // With the size of 1 that was set while the box was in force, the view's bottom edge is y = 2
    // - 1 = 1, which lands on row 960.
    expectNear(cam->worldToScreen({1, 1}), {270, 960});
}

struct RoundTrip {
    const char* name;
    Vec3 position;
    float rotation;
    float size;
    int width, height;
    bool custom;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTrip, ScreenToWorldUndoesWorldToScreen) {
    const RoundTrip& p = GetParam();
    auto cam = makeCamera("cam", p.position);
    cam->transform().setRotation(p.rotation);
    cam->setOrthographicSize(p.size);
    cam->setPixelSize(p.width, p.height);
    if (p.custom) cam->setCustomProjection({-3, 5, -1, 2, 0.3f, 100});
    // Points outside the view must survive too, so nothing may be clamped: for landscape_small,
    // (-7, 3) maps to about pixel (-5520, -540).
    for (Vec2 w : {Vec2{0, 0}, Vec2{1.5f, -2.25f}, Vec2{-7, 3}, Vec2{p.position.x, p.position.y}}) {
        expectNear(cam->screenToWorld(cam->worldToScreen(w)), w);
    }
    for (Vec2 s : {Vec2{0, 0}, Vec2{float(p.width), float(p.height)}, Vec2{13, 77}}) {
        // Wider tolerance, because an error in world units is multiplied by the pixels per unit on
        // the way back, up to 1080 / (2 * 0.5) = 1080 in landscape_small.
        expectNear(cam->worldToScreen(cam->screenToWorld(s)), s, 1e-2f);
    }
    // The camera's own position is always the centre of a size-based view.
    if (!p.custom) expectNear(cam->worldToScreen({p.position.x, p.position.y}), {p.width / 2.0f, p.height / 2.0f}, 1e-2f);
}

// The box of custom_offcentre runs from -3 to 5, so the camera sits 3/8 across the screen, at
// 112.5 of 300 pixels, and is left out of the centre check.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(RoundTrip{"square", {0, 0, -10}, 0, 5, 500, 500, false},
                                           RoundTrip{"portrait_moved", {3, -4, -10}, 0, 5, 540, 960, false},
                                           RoundTrip{"landscape_small", {-1, 2, -10}, 0, 0.5f, 1920, 1080, false},
                                           RoundTrip{"rotated", {2, 1, -10}, 30, 4, 540, 960, false},
                                           RoundTrip{"custom_offcentre", {2, 1, -10}, 0, 5, 300, 700, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, RotatedCameraTurnsTheViewWithIt) {
    auto cam = makeCamera("cam");
    cam->setOrthographicSize(5);
    cam->setPixelSize(100, 100);
    cam->transform().setRotation(90);  // the view's up now points to world -x
    expectNear(cam->worldToScreen({-5, 0}), {50, 0});
    expectNear(cam->worldToScreen({0, 5}), {100, 50});
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneAndLooksIntoTheWorld) {
    auto cam = makeCamera("cam", {2, 3, -10});
    cam->setOrthographicSize(5);
    cam->setPixelSize(100, 100);
    const Ray ray = cam->screenPointToRay({75, 25});
    // Ten pixels per unit: (75, 25) is 25 pixels right of and above the centre, so 2.5 units are
    // added to both x and y of the camera.
    EXPECT_NEAR(ray.origin.x, 4.5f, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 5.5f, 1e-4f);
    EXPECT_NEAR(ray.origin.z, -10 + cam->nearClipPlane(), 1e-4f);
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
    // Depth is measured from the camera.
    EXPECT_NEAR(cam->screenToWorldPoint({50, 50, 10}).z, 0, 1e-5f);
    EXPECT_NEAR(cam->worldToScreenPoint({0, 0, 0}).z, 10, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTheFirstUsableTaggedCameraElseTheFirstUsableOne) {
    EXPECT_FALSE(Camera::main());
    auto plain = makeCamera("plain");
    EXPECT_EQ(Camera::main(), plain);

    auto tagged = makeCamera("tagged");
    tagged->setTaggedMain(true);
    EXPECT_EQ(Camera::main(), tagged);

    // Disabling the component and deactivating its object are two separate ways to be unusable,
    // and the tag does not outweigh either.
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->setEnabled(true);
    tagged->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), plain);

    // One kept across loads counts too, and a camera becoming main later is found (no cache).
    plain->gameObject().setActive(false);
    EXPECT_FALSE(Camera::main());
    auto kept = makeCamera("kept");
    engine.dontDestroyOnLoad(kept->gameObject());
    EXPECT_EQ(Camera::main(), kept);
}

TEST_F(CameraTest, MainFollowsHierarchyOrderWhateverTheOrderCamerasWereMadeIn) {
    // Made child first, then its parent: the walk meets the parent's camera first.
    auto parent = GameObject::create("parent");
    auto child = GameObject::create("child", parent);
    auto childCam = child->addComponent<Camera>();
    auto parentCam = parent->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), parentCam);
    // Moved below a later root, the parent's camera comes after the new first root's.
    auto other = makeCamera("other");
    EXPECT_EQ(Camera::main(), parentCam);
    other->gameObject().setSiblingIndex(0);
    EXPECT_EQ(Camera::main(), other);
    // A tag set later is seen at once, and so is a destroyed camera's absence.
    childCam->setTaggedMain(true);
    EXPECT_EQ(Camera::main(), childCam);
    engine.destroyImmediate(child);
    EXPECT_EQ(Camera::main(), other);
    // A tagged camera kept across loads beats an untagged one of the active scene.
    auto kept = makeCamera("kept");
    kept->setTaggedMain(true);
    engine.dontDestroyOnLoad(kept->gameObject());
    EXPECT_EQ(Camera::main(), kept);
    auto tagged = makeCamera("tagged");
    tagged->setTaggedMain(true);
    // Among tagged cameras the active scene's is met before the kept one, although the kept one is
    // older.
    EXPECT_EQ(Camera::main(), tagged);
}

TEST_F(CameraTest, MainSeesACameraOfASceneStillBeingBuilt) {
    Handle<Camera> made, seen;
    engine.registerScene("built", [&](Scene&) {
        made = makeCamera("cam");
        seen = Camera::main();  // before the scene's objects wake
    });
    engine.loadSceneNow("built");
    // Checked first because two empty handles could compare equal below if the builder had not
    // run.
    EXPECT_TRUE(made.isSet());
    EXPECT_EQ(seen, made);
    EXPECT_EQ(Camera::main(), made);
    // The next load drops it.
    engine.registerScene("empty", [](Scene&) {});
    engine.loadSceneNow("empty");
    EXPECT_FALSE(Camera::main());
}

}  // namespace
