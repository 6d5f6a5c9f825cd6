// The "DemoAddons" scene through the real binary: the camera follows a walking player over two
// parallax layers in a fitted world box, scripted drags name their direction, a sprite flashes,
// a tinted skeleton blinks, and the buttons leave the scene or quit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "AppRun.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

const e2e::Rgba kSky = e2e::rgb(0.62f, 0.80f, 0.93f);
const e2e::Rgba kHills = e2e::rgb(0.55f, 0.70f, 0.55f);
const e2e::Rgba kGround = e2e::rgb(0.55f, 0.42f, 0.30f);
const e2e::Rgba kPrimary = e2e::palette::primary;
const e2e::Rgba kAccent = e2e::palette::accent;
const e2e::Rgba kFace = e2e::rgb(0.96f, 0.80f, 0.66f);

// Screen points of the 540 x 960 picture: the world box is 6.75 x 12 units, 80 pixels a unit,
// the camera on the player's x and at y 0.
constexpr int kPlayerX = 270, kPlayerY = 640;    // the player at y -2
constexpr int kFlashX = 142, kFlashY = 648;      // the flashing sprite at (-1.6, -0.1) from the player
constexpr int kBodyX = 398, kBodyY = 616;        // the character's body slot, its feet on the ground
constexpr int kFaceY = 568;                      // its face slot
constexpr int kHillsNotchRow = 323;              // 3 pixels below the hills' top: their rounded corners

// The middle x of the rightmost run of sky between two hills in a row (where two pieces of the
// layer meet), or -1.
int notch(const e2e::Picture& p, int y) {
    int end = -1;
    for (int x = p.width() - 1; x >= 0; --x) {
        const bool sky = p.at(x, y).near(kSky, 6), hills = p.at(x, y).near(kHills, 6);
        if (end < 0 && hills) end = -2;  // hills seen on the right
        else if (end == -2 && sky) end = x;
        else if (end >= 0 && hills) return (x + 1 + end) / 2;
    }
    return -1;
}

std::string swipe(long frame, int fromX, int fromY, int toX, int toY) {
    return "{\"frame\": " + std::to_string(frame) + ", \"drag\": {\"from\": [" + std::to_string(fromX) + ", " +
           std::to_string(fromY) + "], \"to\": [" + std::to_string(toX) + ", " + std::to_string(toY) +
           "], \"frames\": 5}}";
}

TEST(E2eAddonsDemo, TheCameraKeepsThePlayerCentredWhileTheLayersDriftAtTheirOwnPace) {
    e2e::App app;
    auto a = app.play({.scene = "DemoAddons", .frames = 60, .shot = "addons-60"});
    auto b = app.play({.scene = "DemoAddons", .frames = 62, .shot = "addons-62"});
    auto c = app.play({.scene = "DemoAddons", .frames = 90, .shot = "addons-90"});
    for (auto* r : {&a, &b, &c}) {
        ASSERT_TRUE(r->ok()) << r->report();
        EXPECT_THAT(r->errorLines(), IsEmpty()) << r->report();
        ASSERT_TRUE(r->picture().valid());
        // The walking player stays in the middle: the camera follows it.
        EXPECT_TRUE(r->picture().at(kPlayerX, kPlayerY).near(kAccent, 6)) << r->picture().at(kPlayerX, kPlayerY).str();
    }
    EXPECT_FALSE(a.picture().samePixels(b.picture())) << "nothing moved in two frames";

    // Half a second of walking at 2 units a second: the hills (four fifths of the camera's
    // motion) slide 0.2 units = 16 pixels back. The ground's pieces overlap into one strip, so
    // its pace is checked in process (tests/app).
    ASSERT_GT(notch(a.picture(), kHillsNotchRow), 0);
    EXPECT_NEAR(notch(a.picture(), kHillsNotchRow) - notch(c.picture(), kHillsNotchRow), 16, 3);
    for (auto* r : {&a, &b, &c})  // the ground fills the screen's width under the player
        for (int x : {0, 270, 539}) EXPECT_TRUE(r->picture().at(x, 750).near(kGround, 6)) << x;

    // The fitted box: the 1.2-unit player is 96 pixels wide.
    int left = kPlayerX, right = kPlayerX;
    while (left > 0 && a.picture().at(left - 1, kPlayerY).near(kAccent, 40)) --left;
    while (right < 539 && a.picture().at(right + 1, kPlayerY).near(kAccent, 40)) ++right;
    EXPECT_NEAR(right - left + 1, 96, 4);
}

TEST(E2eAddonsDemo, TheSpriteFlashesAndTheTintedSkeletonBlinksWithItsFaceProtected) {
    e2e::App app;
    // Flashes last 0.3 s every 0.8 s from the start; blink halves are 0.5 s, faded first.
    auto lit = app.play({.scene = "DemoAddons", .frames = 60, .shot = "addons-flash"});   // 1.0 s
    auto dark = app.play({.scene = "DemoAddons", .frames = 80, .shot = "addons-normal"});  // 1.33 s
    auto full = app.play({.scene = "DemoAddons", .frames = 45, .shot = "addons-opaque"});  // 0.75 s
    for (auto* r : {&lit, &dark, &full}) ASSERT_TRUE(r->ok()) << r->report();

    EXPECT_TRUE(lit.picture().at(kFlashX, kFlashY).near(kAccent, 6)) << lit.picture().at(kFlashX, kFlashY).str();
    EXPECT_TRUE(dark.picture().at(kFlashX, kFlashY).near(kPrimary, 6)) << dark.picture().at(kFlashX, kFlashY).str();

    // Opaque between blinks: the body tinted purple, the face left as it was.
    EXPECT_TRUE(full.picture().at(kBodyX, kBodyY).near(kPrimary, 6)) << full.picture().at(kBodyX, kBodyY).str();
    EXPECT_TRUE(full.picture().at(kBodyX, kFaceY).near(kFace, 6)) << full.picture().at(kBodyX, kFaceY).str();
    // Faded during a blink: the sky shows through.
    const e2e::Rgba faded = dark.picture().at(kBodyX, kBodyY);
    EXPECT_FALSE(faded.near(kPrimary, 20)) << faded.str();
    EXPECT_GT(faded.g, kPrimary.g + 40) << faded.str();
}

TEST(E2eAddonsDemo, ScriptedDragsNameTheirDirection) {
    const struct {
        int toX, toY;
        const char* label;
    } cases[] = {{420, 300, "Deslize: direita"}, {120, 300, "Deslize: esquerda"},
                 {270, 150, "Deslize: cima"},    {270, 450, "Deslize: baixo"},
                 {280, 310, "Deslize na tela"}};  // 10 pixels: no swipe
    e2e::App app;
    for (const auto& c : cases) {
        auto r = app.play({.scene = "DemoAddons", .frames = 30, .input = {swipe(10, 270, 300, c.toX, c.toY)},
                           .shot = std::string("addons-swipe-") + std::to_string(c.toX) + "-" + std::to_string(c.toY)});
        ASSERT_TRUE(r.ok()) << r.report();
        auto label = r.dump.find("Canvas/Swipe");
        ASSERT_TRUE(label) << r.dump.text();
        EXPECT_EQ(label->plainText(), c.label);
    }
}

// The world box is stretched over any screen; the interface is not. At every shape a button
// keeps its designed 440 x 150 on screen and the label its 9:16 proportions, read in pixels: the
// rect the dump gives, through the camera's box of 6.75 x 12 units, and the ink of the picture.
TEST(E2eAddonsDemo, TheInterfaceKeepsItsProportionsAtAnyScreenShape) {
    struct Ink {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        float aspect() const { return x1 < x0 ? 0 : float(x1 - x0 + 1) / float(y1 - y0 + 1); }
    };
    auto run = [](int w, int h, Ink& label) {
        e2e::App app;
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        auto r = app.play({.scene = "DemoAddons", .frames = 20, .extra = {"--size", size}, .shot = "addons-" + size});
        ASSERT_TRUE(r.ok()) << r.report();
        auto screen = r.dump.screen();
        ASSERT_TRUE(screen);
        const float cx = screen->centerX(), cy = screen->centerY();
        auto toPixels = [&](float wx, float wy) {
            return std::pair{static_cast<int>((wx - cx) / 6.75f * w + w / 2.0f), static_cast<int>((cy - wy) / 12 * h + h / 2.0f)};
        };
        for (auto [path, colour] : {std::pair{"Canvas/Menu", kPrimary}, std::pair{"Canvas/Sair", kAccent}}) {
            auto b = r.dump.find(path);
            ASSERT_TRUE(b && b->rect) << path;
            const float pw = b->rect->w / 6.75f * w, ph = b->rect->h / 12 * h;
            EXPECT_NEAR(pw / ph, 440.0f / 150.0f, 0.1f) << path << " at " << size << ": " << pw << " x " << ph << " pixels";
            // Drawn where the dump has it: its colour just inside its left edge, sky just outside.
            auto [left, mid] = toPixels(b->rect->x, b->rect->centerY());
            EXPECT_TRUE(r.picture().at(left + 3, mid).near(colour, 12)) << path << " at " << size;
            EXPECT_TRUE(r.picture().at(left - 3, mid).near(kSky, 12)) << path << " at " << size;
        }
        auto swipe = r.dump.find("Canvas/Swipe");
        ASSERT_TRUE(swipe && swipe->rect);
        auto [x0, y0] = toPixels(swipe->rect->x, swipe->rect->y + swipe->rect->h);
        auto [x1, y1] = toPixels(swipe->rect->x + swipe->rect->w, swipe->rect->y);
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x)
                if (r.picture().at(x, y).near(e2e::palette::ink, 60)) {
                    label.x0 = std::min(label.x0, x), label.x1 = std::max(label.x1, x);
                    label.y0 = std::min(label.y0, y), label.y1 = std::max(label.y1, y);
                }
    };
    Ink designed, wide, tall;
    run(540, 960, designed);
    run(1280, 720, wide);
    run(540, 1260, tall);
    ASSERT_GT(designed.aspect(), 2);
    EXPECT_NEAR(wide.aspect() / designed.aspect(), 1, 0.08f) << "the label's ink at 16:9";
    EXPECT_NEAR(tall.aspect() / designed.aspect(), 1, 0.08f) << "the label's ink at 9:21";
}

TEST(E2eAddonsDemo, TheQuitButtonEndsTheRunWithCodeZero) {
    e2e::App app;
    auto r = app.play({.scene = "DemoAddons", .frames = 100000, .input = {e2e::tap(20, "Canvas/Sair")},
                       .shot = "addons-quit"});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_FALSE(r.timedOut);
    EXPECT_THAT(r.err, HasSubstr("Sc_FecharJogo: quitting"));
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
    EXPECT_TRUE(r.picture().valid());  // the outputs of the last frame are still written
}

TEST(E2eAddonsDemo, TheMenuButtonLeavesTheScene) {
    e2e::App app;
    auto r = app.play({.scene = "DemoAddons", .frames = 40, .input = {e2e::tap(20, "Canvas/Menu")}, .shot = "addons-menu"});
    ASSERT_TRUE(r.ok()) << r.report();
    ASSERT_FALSE(r.dump.scenes().empty());
    // Without a player record the menu sends the player on to the first scene.
    EXPECT_NE(r.dump.scenes()[0], "DemoAddons") << r.dump.text();
}

}  // namespace
