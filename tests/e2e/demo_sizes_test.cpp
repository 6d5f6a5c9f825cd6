// The demo scenes and the ad overlay at every window shape: the panels each scene puts on its
// canvas stay on the screen, the ad card keeps its proportions, the effects demo's radar shape
// still meets its markers and its wipe opens round, and the neuro demo's note keeps to its column.
// Each size keeps its screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ScreenSizes.hpp"

namespace {

using e2e::sizes::WindowSize;

const e2e::Rgba kBackground = e2e::palette::background;

struct DemoRun {
    const char* scene;
    long frames;
    std::set<std::string> offScreen;  // panels the scene parks off the screen on purpose
};

// The carousel parks the panels not on show far below the screen.
const DemoRun kDemos[] = {
    {"Demo", 90, {}},           {"DemoAd", 90, {}},          {"DemoAddons", 90, {}},
    {"DemoCarousel", 90, {"Panel2", "Panel3"}},              {"DemoDebug", 90, {}},
    {"DemoEffects", 180, {}},   {"DemoIA", 90, {}},          {"DemoLetterWheel", 90, {}},
    {"DemoRace", 90, {}},       {"DemoWriting", 90, {}},
};

// Every sized panel right under a root canvas ("Canvas/Title", "AdOverlay/TestAd").
void expectPanelsOnScreen(const e2e::Result& r, const DemoRun& demo) {
    auto screen = r.dump.screen();
    ASSERT_TRUE(screen) << r.dump.text();
    int seen = 0;
    for (const auto& line : r.dump.lines()) {
        const auto slash = line.path.find('/');
        if (slash == std::string::npos || line.path.find('/', slash + 1) != std::string::npos) continue;
        if (!line.active() || !line.rect || line.rect->w <= 0 || line.rect->h <= 0) continue;
        auto root = r.dump.find(line.path.substr(0, slash));
        if (!root || !root->rect || demo.offScreen.count(line.name)) continue;
        ++seen;
        EXPECT_TRUE(e2e::sizes::inside(*line.rect, *screen))
            << line.path << " " << e2e::sizes::str(*line.rect) << " leaves the screen " << e2e::sizes::str(*screen);
    }
    EXPECT_GT(seen, 0) << r.dump.text();
}

// The full radar shape ends at its markers: pale just inside each, background just beyond.
void expectRadarMeetsMarkers(const e2e::Result& r) {
    auto screen = r.dump.screen();
    auto centre = r.dump.find("Canvas/Radar");
    ASSERT_TRUE(screen && centre && centre->rect) << r.dump.text();
    for (int a = 0; a < 5; ++a) {
        SCOPED_TRACE(a);
        auto dot = r.dump.find("Canvas/Radar/Axes/Dot" + std::to_string(a));
        ASSERT_TRUE(dot && dot->rect);
        const float cx = centre->rect->x, cy = centre->rect->y;
        const float dx = dot->rect->centerX() - cx, dy = dot->rect->centerY() - cy;
        const auto in = r.picture().atWorld(*screen, cx + dx * 0.88f, cy + dy * 0.88f);
        const auto out = r.picture().atWorld(*screen, cx + dx * 1.12f, cy + dy * 1.12f);
        EXPECT_FALSE(in.near(kBackground, 4)) << "inside the marker: " << in.str();
        EXPECT_TRUE(out.near(kBackground, 4)) << "beyond the marker: " << out.str();
    }
}

// The neuro-evolution demo's note wraps within the arena's column rather than running across
// a wide window.
void expectHintInColumn(const e2e::Result& r) {
    auto hint = r.dump.find("Canvas/Hint");
    auto arena = r.dump.find("Canvas/Arena");
    ASSERT_TRUE(hint && hint->rect && arena && arena->rect) << r.dump.text();
    EXPECT_GE(hint->rect->x, arena->rect->x - 0.02f) << e2e::sizes::str(*hint->rect);
    EXPECT_LE(hint->rect->x + hint->rect->w, arena->rect->x + arena->rect->w + 0.02f) << e2e::sizes::str(*hint->rect);
}

// The circle wipe caught opening is round on the screen: as far from the centre to its edge
// across as down.
void expectRoundWipe(e2e::App& app, const WindowSize& size) {
    auto r = app.play({.scene = "DemoEffects", .frames = 20, .extra = {"--size", size.arg()},
                       .shot = "DemoEffects-wipe-" + size.name()});
    ASSERT_TRUE(r.ok()) << r.report();
    const auto& pic = r.picture();
    ASSERT_TRUE(pic.valid());
    const int cx = pic.width() / 2, cy = pic.height() / 2;
    const e2e::Rgba black{0, 0, 0, 255};
    auto reach = [&](int dx, int dy) {
        int d = 0;
        for (int x = cx, y = cy; x >= 0 && y >= 0 && x < pic.width() && y < pic.height(); x += dx, y += dy, ++d)
            if (pic.at(x, y) == black) return d;
        return -1;
    };
    const int across = reach(1, 0), down = reach(0, 1);
    ASSERT_GT(across, 0) << "no edge across";
    ASSERT_GT(down, 0) << "no edge down";
    EXPECT_NEAR(across, down, 3) << "the opening is an oval";
}

// The card keeps the shape it has on a 1080 x 1920 screen; it and the close button stay apart.
void expectAdCard(const e2e::Result& r) {
    auto screen = r.dump.screen();
    auto card = r.dump.find("AdOverlay/TestAd/Card");
    auto close = r.dump.find("AdOverlay/TestAd/Close");
    ASSERT_TRUE(screen && card && card->rect && close && close->rect) << r.dump.text();
    EXPECT_NEAR(card->rect->w / card->rect->h, (0.84f * 1080) / (0.4f * 1920), 0.02f) << e2e::sizes::str(*card->rect);
    EXPECT_TRUE(e2e::sizes::inside(*card->rect, *screen)) << e2e::sizes::str(*card->rect);
    EXPECT_TRUE(e2e::sizes::inside(*close->rect, *screen)) << e2e::sizes::str(*close->rect);
    EXPECT_FALSE(e2e::sizes::overlap(*card->rect, *close->rect));
}

class E2eDemoScreenSizes : public ::testing::TestWithParam<WindowSize> {};

TEST_P(E2eDemoScreenSizes, EveryDemoKeepsItsPanelsOnScreen) {
    const WindowSize size = GetParam();
    e2e::App app;
    for (const auto& demo : kDemos) {
        SCOPED_TRACE(demo.scene);
        auto r = app.play({.scene = demo.scene,
                           .frames = demo.frames,
                           .extra = {"--size", size.arg()},
                           .shot = std::string(demo.scene) + "-" + size.name()});
        ASSERT_TRUE(r.ok()) << r.report();
        ASSERT_EQ(r.picture().width(), size.width);
        expectPanelsOnScreen(r, demo);
        if (std::string(demo.scene) == "DemoAd") expectAdCard(r);
        if (std::string(demo.scene) == "DemoEffects") expectRadarMeetsMarkers(r);
        if (std::string(demo.scene) == "DemoIA") expectHintInColumn(r);
    }
    expectRoundWipe(app, size);
}

INSTANTIATE_TEST_SUITE_P(Windows, E2eDemoScreenSizes, ::testing::ValuesIn(e2e::sizes::windowSizes()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
