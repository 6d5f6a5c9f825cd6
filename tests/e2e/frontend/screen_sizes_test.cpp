// The account form and the menu at every window shape, from tall phones to landscape desktops:
// their panels stay on screen and apart, the form's column stays centred, and the menu's level
// list fills the height it is given with whole rows, also after a live resize. Each size keeps
// its screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "../ScreenSizes.hpp"
#include "FrontSteps.hpp"

namespace {

using namespace e2e::front;
using e2e::sizes::WindowSize;

// The menu's panels on screen and apart, its level list showing whole rows and filling its
// height, its language arrow pointing down.
void expectMenuLaidOut(const e2e::Result& menu) {
    e2e::sizes::expectPanelsApartOnScreen(menu.dump, "Canvas",
                                          {"Settings", "Header", "Phrase", "LevelsTitle", "Levels", "Play"});
    auto viewport = menu.dump.find("Canvas/Levels/Viewport");
    auto levels = menu.dump.find("Canvas/Levels");
    auto play = menu.dump.find(kPlay);
    auto first = menu.dump.find(levelButton(1));
    auto below1 = menu.dump.find(levelButton(6));
    ASSERT_TRUE(viewport && levels && play && first && below1) << menu.dump.text();
    // Whole rows only: a button the viewport shows at all, it shows whole.
    std::set<float> rows;
    for (int n = 1; n <= 46; ++n) {
        auto button = menu.dump.find(levelButton(n));
        ASSERT_TRUE(button && button->rect) << n;
        if (!e2e::sizes::overlap(*button->rect, *viewport->rect)) continue;
        EXPECT_TRUE(e2e::sizes::inside(*button->rect, *viewport->rect))
            << "level " << n << " " << e2e::sizes::str(*button->rect) << " cut by the viewport "
            << e2e::sizes::str(*viewport->rect);
        rows.insert(button->rect->y);
    }
    EXPECT_GE(rows.size(), 3u);
    // A taller window shows more rows rather than a gap: less than a row is left above the button.
    const float pitch = first->rect->y - below1->rect->y;
    const float gap = levels->rect->y - (play->rect->y + play->rect->h);
    EXPECT_LT(gap, pitch) << rows.size() << " rows shown";

    // The language arrow is turned to point down at every scale: its ink spreads wider in its
    // lower part (the head) than in its upper part (the shaft); an arrow pointing to a side has
    // the two alike.
    int upper[2] = {21, -1}, lower[2] = {21, -1};  // leftmost and rightmost inked column
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j)
            if (auto p = menu.pixelIn(kLanguage + "/Arrow", i / 20.0f, j / 20.0f); p && p->near(e2e::palette::muted, 40)) {
                if (j > 8 && j < 12) continue;  // the middle, where the head of a downward arrow starts
                int* half = j <= 8 ? lower : upper;
                half[0] = std::min(half[0], i);
                half[1] = std::max(half[1], i);
            }
    ASSERT_TRUE(upper[1] >= 0 && lower[1] >= 0) << "no ink in the arrow";
    EXPECT_GT(lower[1] - lower[0], upper[1] - upper[0] + 3)
        << "upper part columns " << upper[0] << ".." << upper[1] << ", lower " << lower[0] << ".." << lower[1];
}

class E2eFrontScreenSizes : public ::testing::TestWithParam<WindowSize> {};

TEST_P(E2eFrontScreenSizes, FormAndMenuLayOutCleanly) {
    const WindowSize size = GetParam();
    const std::vector<std::string> window = {"--size", size.arg()};
    e2e::App app;

    auto form = app.play({.scene = "Initialize", .frames = kOpen, .extra = window, .shot = "form-" + size.name()});
    ASSERT_TRUE(form.ok()) << form.report();
    e2e::sizes::expectPanelsApartOnScreen(form.dump, "Canvas", {"Star", "Title", "Subtitle", "Form", "Create", "Skip"});
    auto screen = form.dump.screen();
    auto star = form.dump.find("Canvas/Star");
    auto skip = form.dump.find("Canvas/Skip");
    ASSERT_TRUE(screen && star && skip);
    // Centred: a taller window adds as much room above the star as below the last button.
    const float above = screen->y + screen->h - (star->rect->y + star->rect->h);
    const float below = skip->rect->y - screen->y;
    EXPECT_LT(std::fabs(above - below), 0.1f * (above + below)) << "above " << above << ", below " << below;

    // The form works at this size: the taps land and the record is made.
    auto account = app.play({.frames = kFormReady + 6,
                             .input = {e2e::tap(kFormReady, kName), e2e::typeText(kFormReady + 1, "Ana"),
                                       e2e::tap(kFormReady + 3, kCreate)},
                             .extra = window,
                             .shot = "account-" + size.name()});
    ASSERT_TRUE(account.ok()) << account.report();
    ASSERT_TRUE(std::filesystem::exists(recordFile(app))) << account.report();

    auto menu = app.play({.scene = "Menu", .frames = kOpen, .extra = window, .shot = "menu-" + size.name()});
    ASSERT_TRUE(menu.ok()) << menu.report();
    expectMenuLaidOut(menu);
}

// The menu opened at 9:16 and the window then turned to 16:9 and on to 9:21: after each step
// the menu is laid out for the screen it has, as if it had opened there.
TEST(E2eFrontResize, TheMenuFollowsALiveResize) {
    e2e::App app;
    const std::vector<std::string> window = {"--size", "540x960"};
    auto account = app.play({.frames = kFormReady + 6,
                             .input = {e2e::tap(kFormReady, kName), e2e::typeText(kFormReady + 1, "Ana"),
                                       e2e::tap(kFormReady + 3, kCreate)},
                             .extra = window,
                             .shot = "account"});
    ASSERT_TRUE(account.ok()) << account.report();

    struct Step {
        int width, height;
        const char* shot;
    };
    const Step steps[] = {{1280, 720, "menu-1280x720"}, {540, 1260, "menu-540x1260"}};
    std::vector<std::string> input;
    long frame = kOpen;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shot);
        input.push_back(e2e::resize(frame, step.width, step.height));
        frame += 6;
        auto menu = app.play({.scene = "Menu", .frames = frame, .input = input, .extra = window, .shot = step.shot});
        ASSERT_TRUE(menu.ok()) << menu.report();
        ASSERT_EQ(menu.picture().width(), step.width);
        ASSERT_EQ(menu.picture().height(), step.height);
        expectMenuLaidOut(menu);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, E2eFrontScreenSizes, ::testing::ValuesIn(e2e::sizes::windowSizes()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
