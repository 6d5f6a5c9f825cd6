// The "DemoEffects" scene through the real binary: the circle wipe caught half-open, then the
// gradients, inverted mask, radar chart and drift as a person sees them once it has opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "AppRun.hpp"

namespace {

using ::testing::IsEmpty;
using e2e::pixelAt;

const e2e::Rgba kBlack{0, 0, 0, 255};
const e2e::Rgba kBackground = e2e::palette::background;
const e2e::Rgba kPurple = e2e::palette::primary;
const e2e::Rgba kGold = e2e::palette::accent;
const e2e::Rgba kRose = e2e::rgb(0.85f, 0.33f, 0.42f);
const e2e::Rgba kTeal = e2e::rgb(0.16f, 0.55f, 0.58f);
const e2e::Rgba kInk = e2e::palette::ink;

// Whether some pixel of an object's rect (sampled on a grid) is near a colour.
bool shows(const e2e::Result& r, const std::string& path, const e2e::Rgba& colour, int tolerance) {
    for (int i = 0; i <= 60; ++i)
        for (int j = 0; j <= 20; ++j)
            if (pixelAt(r, path, i / 60.0f, j / 20.0f).near(colour, tolerance)) return true;
    return false;
}

e2e::Rgba blend(const e2e::Rgba& over, float alpha, const e2e::Rgba& under) {
    auto mix = [&](int a, int b) { return static_cast<std::uint8_t>(std::lround(a * alpha + b * (1 - alpha))); };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
}

TEST(E2eEffectsDemo, TheWipeOpensARoundHoleInABlackFrame) {
    e2e::App app;
    // 20 frames of a 2 s opening to radius 1.2: about 0.19 of the screen's height, 180 pixels.
    auto r = app.play({.scene = "DemoEffects", .frames = 20, .shot = "effects-wipe-half"});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_THAT(r.errorLines(), IsEmpty()) << r.report();
    const auto& pic = r.picture();
    ASSERT_TRUE(pic.valid());
    const float cx = pic.width() / 2.0f, cy = pic.height() / 2.0f;
    // Round in pixels: the same radii are open, or shut, in every direction.
    for (int k = 0; k < 24; ++k) {
        const float a = k * 2 * std::numbers::pi_v<float> / 24;
        for (float radius : {0.0f, 80.0f, 150.0f}) {
            const auto p = pic.at(static_cast<int>(cx + radius * std::cos(a)), static_cast<int>(cy + radius * std::sin(a)));
            EXPECT_FALSE(p.near(kBlack, 4)) << "open at " << radius << " angle " << k;
        }
        for (float radius : {215.0f, 260.0f}) {
            const auto p = pic.at(static_cast<int>(cx + radius * std::cos(a)), static_cast<int>(cy + radius * std::sin(a)));
            EXPECT_EQ(p, kBlack) << "shut at " << radius << " angle " << k;
        }
    }
    EXPECT_EQ(pic.at(0, 0), kBlack);
    EXPECT_EQ(pic.at(pic.width() - 1, pic.height() - 1), kBlack);
}

class E2eEffectsOpen : public ::testing::Test {
protected:
    // One run for the suite, made inside its first test so the screenshot is kept under it.
    static void SetUpTestSuite() { app = std::make_unique<e2e::App>(); }
    static void TearDownTestSuite() {
        result.reset();
        app.reset();
    }
    void SetUp() override {
        if (!result) result = std::make_unique<e2e::Result>(app->play({.scene = "DemoEffects", .frames = 180, .shot = "effects-open"}));
        ASSERT_TRUE(result->ok()) << result->report();
        ASSERT_TRUE(result->picture().valid());
    }
    static inline std::unique_ptr<e2e::App> app;
    static inline std::unique_ptr<e2e::Result> result;
};

TEST_F(E2eEffectsOpen, TheWipeHasOpenedWithoutErrors) {
    EXPECT_THAT(result->errorLines(), IsEmpty()) << result->report();
    EXPECT_TRUE(result->picture().at(0, 0).near(kBackground, 3)) << result->picture().at(0, 0).str();
}

TEST_F(E2eEffectsOpen, PanelGradientsRunAlongTheirAngles) {
    const auto& r = *result;
    struct Probe {
        const char* path;
        float fx, fy;
        e2e::Rgba want;
    };
    for (Probe p : {Probe{"Canvas/Gradient0", 0.5f, 0.97f, kPurple}, Probe{"Canvas/Gradient0", 0.5f, 0.03f, kGold},
                    Probe{"Canvas/Gradient90", 0.03f, 0.5f, kGold}, Probe{"Canvas/Gradient90", 0.97f, 0.5f, kPurple},
                    Probe{"Canvas/Gradient45", 0.97f, 0.97f, kPurple}, Probe{"Canvas/Gradient45", 0.03f, 0.03f, kGold},
                    Probe{"Canvas/Corners", 0.02f, 0.97f, kPurple}, Probe{"Canvas/Corners", 0.98f, 0.97f, kRose},
                    Probe{"Canvas/Corners", 0.98f, 0.03f, kGold}, Probe{"Canvas/Corners", 0.02f, 0.03f, kTeal}}) {
        const auto got = pixelAt(r, p.path, p.fx, p.fy);
        EXPECT_TRUE(got.near(p.want, 20)) << p.path << " at " << p.fx << "," << p.fy << ": " << got.str();
    }
    // On a 2:1 panel the corrected 45 degrees puts the bottom-right corner well past the middle.
    const auto plain = pixelAt(r, "Canvas/Gradient45", 0.97f, 0.03f);
    const auto fixed = pixelAt(r, "Canvas/Gradient45Aspect", 0.97f, 0.03f);
    EXPECT_GT(std::abs(plain.r - fixed.r) + std::abs(plain.b - fixed.b), 40) << plain.str() << " vs " << fixed.str();
}

TEST_F(E2eEffectsOpen, TextGradientsColourTheLetters) {
    const auto& r = *result;
    EXPECT_TRUE(shows(r, "Canvas/GradientText", kPurple, 24));
    EXPECT_TRUE(shows(r, "Canvas/GradientText", kRose, 24));
    for (const auto& c : {kPurple, kTeal, kGold, kRose}) EXPECT_TRUE(shows(r, "Canvas/CornerText", c, 30)) << c.str();
}

// The hole is round: the curtain darkens the corners of the mask's square but not its circle.
TEST_F(E2eEffectsOpen, TheInvertedMaskDarkensOnlyOutsideItsRoundMask) {
    const auto& r = *result;
    struct Probe {
        const char* path;
        float fx, fy;
        bool dark;
    };
    for (Probe p : {Probe{"Canvas/Scenery", 0.05f, 0.5f, true}, Probe{"Canvas/Scenery/Hole", 0.5f, 0.15f, false},
                    Probe{"Canvas/Scenery/Hole", 0.15f, 0.5f, false}, Probe{"Canvas/Scenery/Hole", 0.08f, 0.08f, true},
                    Probe{"Canvas/Scenery/Hole", 0.92f, 0.08f, true}, Probe{"Canvas/Scenery/Hole", 0.92f, 0.92f, true},
                    Probe{"Canvas/Scenery/Hole", 0.08f, 0.92f, true}}) {
        const auto c = pixelAt(r, p.path, p.fx, p.fy);
        const int brightest = std::max({c.r, c.g, c.b});
        if (p.dark) EXPECT_LT(brightest, 80) << p.path << " " << p.fx << ", " << p.fy << ": " << c.str();
        else EXPECT_GT(brightest, 150) << p.path << " " << p.fx << ", " << p.fy << ": " << c.str();
    }
}

// Stats 80, 55, 95, 40, 70 over a pale full shape, the marker dots at the full length.
TEST_F(E2eEffectsOpen, TheRadarChartReachesItsShareOfEachAxis) {
    const auto& r = *result;
    auto screen = r.dump.screen();
    auto centre = r.dump.find("Canvas/Radar");
    ASSERT_TRUE(screen && centre && centre->rect) << r.dump.text();
    const e2e::Rgba chart = blend(kPurple, 0.8f, kBackground);
    const float shares[] = {0.80f, 0.55f, 0.95f, 0.40f, 0.70f};
    for (int a = 0; a < 5; ++a) {
        SCOPED_TRACE(a);
        auto dot = r.dump.find("Canvas/Radar/Axes/Dot" + std::to_string(a));
        ASSERT_TRUE(dot && dot->rect);
        EXPECT_TRUE(r.picture().centerOf(*screen, *dot->rect).near(kInk, 12));
        const float cx = centre->rect->x, cy = centre->rect->y;
        const float dx = dot->rect->centerX() - cx, dy = dot->rect->centerY() - cy;
        const auto in = r.picture().atWorld(*screen, cx + dx * (shares[a] - 0.12f), cy + dy * (shares[a] - 0.12f));
        const auto out = r.picture().atWorld(*screen, cx + dx * (shares[a] + 0.05f), cy + dy * (shares[a] + 0.05f));
        EXPECT_TRUE(in.near(chart, 10)) << in.str() << " want " << chart.str();
        if (shares[a] < 0.9f) {
            EXPECT_FALSE(out.near(chart, 10)) << out.str();
        }
    }
}

TEST_F(E2eEffectsOpen, TheDriftStaysOnItsTrackAndMoves) {
    auto track = result->dump.find("Canvas/DriftTrack");
    auto now = result->dump.find("Canvas/Drift");
    ASSERT_TRUE(track && now && track->rect && now->rect);
    const float slack = now->rect->w;
    EXPECT_GE(now->rect->centerX(), track->rect->x - slack);
    EXPECT_LE(now->rect->centerX(), track->rect->x + track->rect->w + slack);
    auto early = app->play({.scene = "DemoEffects", .frames = 60, .shot = "effects-drift-1s"});
    ASSERT_TRUE(early.ok()) << early.report();
    EXPECT_NE(early.dump.find("Canvas/Drift")->rect->x, now->rect->x);
}

}  // namespace
