// The interface demo scenes through the real binary, driven by scripted touches and the mouse:
// the carousel, the start countdown and race label, the typewriter with the switch and the
// text hook, and the letter wheel. Each run keeps its screenshot mid-gesture or after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "AppRun.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

const e2e::Rgba kPrimary = e2e::palette::primary;
const e2e::Rgba kAccent = e2e::palette::accent;
const e2e::Rgba kMuted = e2e::palette::muted;
const e2e::Rgba kPanel = e2e::palette::panel;

std::string line(long frame, const std::string& action, const std::string& args, const std::string& more = "") {
    return "{\"frame\": " + std::to_string(frame) + ", \"" + action + "\": " + args + more + "}";
}
// A drag by screen points: began at `frame`, moved over `frames` frames, ended one frame later.
std::string dragPx(long frame, float x0, float y0, float x1, float y1, long frames, bool mouse = false) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "{\"from\": [%g, %g], \"to\": [%g, %g], \"frames\": %ld}", x0, y0, x1, y1, frames);
    return line(frame, "drag", buf, mouse ? ", \"device\": \"mouse\"" : "");
}

e2e::Rect rectOf(const e2e::Result& r, const std::string& path) {
    auto l = r.dump.find(path);
    if (!l || !l->rect) {
        ADD_FAILURE() << "no rect for " << path << " in\n" << r.dump.text();
        return {};
    }
    return *l->rect;
}
std::string textOf(const e2e::Result& r, const std::string& path) {
    auto l = r.dump.find(path);
    return l ? l->attr("text").value_or("") : "";
}

// ---- carousel: the screen is 540 px wide, the threshold 108 px, the panel centre at x 0.

TEST(E2eInterfaceDemo, CarouselFollowsATouchDragAndChangesPanelAtTheRelease) {
    e2e::App app;
    const auto swipe = dragPx(20, 450, 500, 150, 500, 10);  // ends at frame 31
    auto mid = app.play({.scene = "DemoCarousel", .frames = 26, .input = {swipe}, .shot = "carousel-mid-drag"});
    ASSERT_TRUE(mid.ok()) << mid.report();
    EXPECT_THAT(mid.errorLines(), IsEmpty()) << mid.report();
    auto p1 = rectOf(mid, "Canvas/Panel1"), p2 = rectOf(mid, "Canvas/Panel2");
    EXPECT_LT(p1.centerX(), -1);  // the current panel follows the finger left
    EXPECT_NEAR(p2.centerX() - p1.centerX(), 10.8f, 0.01f);  // its neighbour one screen width beside it
    EXPECT_LT(p2.x, 5.4f);  // and already on screen
    EXPECT_EQ(e2e::pixelAt(mid, "Canvas/Panel2", 0.02f, 0.5f), kAccent);

    auto after = app.play({.scene = "DemoCarousel", .frames = 60, .input = {swipe}, .shot = "carousel-after-swipe"});
    ASSERT_TRUE(after.ok()) << after.report();
    EXPECT_NEAR(rectOf(after, "Canvas/Panel2").centerX(), 0, 0.01f);
    EXPECT_NEAR(rectOf(after, "Canvas/Panel1").centerX(), -10.8f, 0.01f);
    EXPECT_EQ(e2e::pixelAt(after, "Canvas/Dots/Dot2", 0.5f, 0.5f), kPrimary);
    EXPECT_EQ(e2e::pixelAt(after, "Canvas/Dots/Dot1", 0.5f, 0.5f), kMuted);
}

TEST(E2eInterfaceDemo, CarouselShortDragsSnapBackAndGesturesOnTheTitleOrDotsDoNotSwipe) {
    e2e::App app;
    struct Case {
        const char* name;
        std::vector<std::string> input;
        const char* current;
    };
    const Case cases[] = {
        {"short", {dragPx(20, 300, 500, 200, 500, 6)}, "Canvas/Panel1"},
        {"title", {dragPx(20, 450, 100, 100, 100, 6)}, "Canvas/Panel1"},
        // A tap on a dot slides to its panel; a swipe back right returns to the first.
        {"dot", {e2e::tap(20, "Canvas/Dots/Dot3")}, "Canvas/Panel3"},
        {"dot-then-back", {e2e::tap(20, "Canvas/Dots/Dot3"), dragPx(60, 100, 500, 450, 500, 8)}, "Canvas/Panel2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = app.play({.scene = "DemoCarousel", .frames = 100, .input = c.input, .shot = std::string("carousel-") + c.name});
        ASSERT_TRUE(r.ok()) << r.report();
        EXPECT_NEAR(rectOf(r, c.current).centerX(), 0, 0.01f);
        EXPECT_NEAR(rectOf(r, c.current).centerY(), 0.2f, 0.01f);
    }
}

TEST(E2eInterfaceDemo, CarouselReadsTheMouseOnlyWhereTheEngineRunsAsInTheEditor) {
    e2e::App app;
    const auto mouseSwipe = dragPx(20, 450, 500, 150, 500, 10, true);
    auto phone = app.play({.scene = "DemoCarousel", .frames = 60, .input = {mouseSwipe}, .shot = "carousel-mouse-headless"});
    ASSERT_TRUE(phone.ok()) << phone.report();
    EXPECT_NEAR(rectOf(phone, "Canvas/Panel1").centerX(), 0, 0.01f);

    auto editor = app.play({.scene = "DemoCarousel",
                            .frames = 60,
                            .input = {line(1, "editor", "true"), mouseSwipe},
                            .shot = "carousel-mouse-editor"});
    ASSERT_TRUE(editor.ok()) << editor.report();
    EXPECT_NEAR(rectOf(editor, "Canvas/Panel2").centerX(), 0, 0.01f);
}

// ---- race: 60 frames a second; the countdown starts at the first frame.

TEST(E2eInterfaceDemo, RaceCountsDownToTheGoTermThenTheRacersRunAndThePlaceIsShown) {
    e2e::App app;
    auto two = app.play({.scene = "DemoRace", .frames = 70, .shot = "race-2"});
    ASSERT_TRUE(two.ok()) << two.report();
    EXPECT_THAT(two.errorLines(), IsEmpty()) << two.report();
    EXPECT_EQ(textOf(two, "Canvas/Countdown"), "2...");
    auto one = app.play({.scene = "DemoRace", .frames = 175, .shot = "race-1"});
    EXPECT_EQ(textOf(one, "Canvas/Countdown"), "1...");
    EXPECT_EQ(rectOf(one, "Canvas/Track/Você").x, rectOf(two, "Canvas/Track/Você").x);  // not yet running
    auto go = app.play({.scene = "DemoRace", .frames = 190, .shot = "race-go"});
    EXPECT_EQ(textOf(go, "Canvas/Countdown"), "Vai!");

    auto running = app.play({.scene = "DemoRace", .frames = 300, .shot = "race-running"});
    auto countdown = running.dump.find("Canvas/Countdown");
    ASSERT_TRUE(countdown);
    EXPECT_FALSE(countdown->active());
    EXPECT_GT(rectOf(running, "Canvas/Track/Ana").x, rectOf(go, "Canvas/Track/Ana").x);
    // Ana leads and Davi follows: the player is third.
    EXPECT_EQ(textOf(running, "Canvas/Place"), "3°");

    auto english = app.play({.scene = "DemoRace", .frames = 190, .extra = {"--lang", "English"}, .shot = "race-go-en"});
    EXPECT_EQ(textOf(english, "Canvas/Countdown"), "Go!");
}

// ---- writing

TEST(E2eInterfaceDemo, TypewriterRevealsTheSentenceAndATapCompletesIt) {
    e2e::App app;
    const std::string whole = "No princípio era o <b>Verbo</b>, e o Verbo estava com Deus.";
    auto typing = app.play({.scene = "DemoWriting", .frames = 40, .shot = "writing-typing"});
    ASSERT_TRUE(typing.ok()) << typing.report();
    EXPECT_THAT(typing.errorLines(), IsEmpty()) << typing.report();
    const std::string part = textOf(typing, "Canvas/Card/Sentence");
    EXPECT_GT(part.size(), 5u);
    EXPECT_LT(part.size(), whole.size());
    EXPECT_EQ(whole.compare(0, part.size(), part), 0) << part;
    EXPECT_EQ(textOf(typing, "Canvas/Card/Next"), "");
    EXPECT_EQ(textOf(typing, "Canvas/Hooked"), "Texto entregue pelo gancho ao iniciar");

    auto done = app.play({.scene = "DemoWriting", .frames = 330, .shot = "writing-done"});
    EXPECT_EQ(textOf(done, "Canvas/Card/Sentence"), whole);
    EXPECT_EQ(textOf(done, "Canvas/Card/Next"), "Continuar ▶");

    auto tapped = app.play({.scene = "DemoWriting", .frames = 24, .input = {e2e::tap(20, "Canvas/Card/Sentence")}, .shot = "writing-tapped"});
    EXPECT_EQ(textOf(tapped, "Canvas/Card/Sentence"), whole);
    EXPECT_EQ(textOf(tapped, "Canvas/Card/Next"), "Continuar ▶");
}

// "Continuar ▶" goes on with the passage: each tap writes the next sentence after the text, one
// character at a time; after the last sentence it is gone.
TEST(E2eInterfaceDemo, ContinuarWritesThePassagesNextSentenceAfterTheText) {
    e2e::App app;
    const std::string first = "No princípio era o <b>Verbo</b>, e o Verbo estava com Deus.";
    const std::string second = first + " E o Verbo era Deus.";
    const std::string third = second + " Ele estava no princípio com Deus.";
    const std::string complete = e2e::tap(20, "Canvas/Card/Sentence");
    const std::string next = e2e::tap(30, "Canvas/Card/Next");

    auto writing = app.play({.scene = "DemoWriting", .frames = 42, .input = {complete, next}, .shot = "continue-writing"});
    ASSERT_TRUE(writing.ok()) << writing.report();
    EXPECT_THAT(writing.errorLines(), IsEmpty()) << writing.report();
    const std::string part = textOf(writing, "Canvas/Card/Sentence");
    EXPECT_GT(part.size(), first.size()) << part;
    EXPECT_LT(part.size(), second.size()) << part;
    EXPECT_EQ(second.compare(0, part.size(), part), 0) << part;
    EXPECT_EQ(textOf(writing, "Canvas/Card/Next"), "");  // no second tap while it writes

    auto two = app.play({.scene = "DemoWriting", .frames = 50, .input = {complete, next, e2e::tap(40, "Canvas/Card/Sentence")},
                         .shot = "continue-second"});
    EXPECT_EQ(textOf(two, "Canvas/Card/Sentence"), second);
    EXPECT_EQ(textOf(two, "Canvas/Card/Next"), "Continuar ▶");

    auto last = app.play({.scene = "DemoWriting", .frames = 200,
                          .input = {complete, next, e2e::tap(40, "Canvas/Card/Sentence"), e2e::tap(50, "Canvas/Card/Next")},
                          .shot = "continue-last"});
    EXPECT_EQ(textOf(last, "Canvas/Card/Sentence"), third);
    EXPECT_EQ(textOf(last, "Canvas/Card/Next"), "");
}

TEST(E2eInterfaceDemo, SwitchSlidesOffAndBackOnWithItsColours) {
    e2e::App app;
    const auto off = e2e::tap(20, "Canvas/Switch");
    auto sliding = app.play({.scene = "DemoWriting", .frames = 30, .input = {off}, .shot = "switch-sliding"});
    ASSERT_TRUE(sliding.ok()) << sliding.report();
    EXPECT_EQ(textOf(sliding, "Canvas/SwitchState"), "desligado");
    const float centre = rectOf(sliding, "Canvas/Switch").centerX();
    const float mid = rectOf(sliding, "Canvas/Switch/Background/Handle").centerX() - centre;
    EXPECT_GT(mid, -0.58f);
    EXPECT_LT(mid, 0.58f);

    auto offNow = app.play({.scene = "DemoWriting", .frames = 70, .input = {off}, .shot = "switch-off"});
    EXPECT_NEAR(rectOf(offNow, "Canvas/Switch/Background/Handle").centerX() - centre, -0.58f, 0.01f);
    // The toggle tints its background a little by state.
    EXPECT_TRUE(e2e::pixelAt(offNow, "Canvas/Switch/Background", 0.85f, 0.5f).near(kMuted, 12));

    auto onAgain = app.play({.scene = "DemoWriting", .frames = 130, .input = {off, e2e::tap(80, "Canvas/Switch")}, .shot = "switch-on-again"});
    EXPECT_EQ(textOf(onAgain, "Canvas/SwitchState"), "ligado");
    EXPECT_NEAR(rectOf(onAgain, "Canvas/Switch/Background/Handle").centerX() - centre, 0.58f, 0.01f);
    EXPECT_TRUE(e2e::pixelAt(onAgain, "Canvas/Switch/Background", 0.15f, 0.5f).near(kPrimary, 12));
}

// ---- letter wheel: tiles from the top, clockwise (A, L, M, A)

TEST(E2eInterfaceDemo, LetterWheelHidesTheTilesDraggedOverUntilTheRelease) {
    e2e::App app;
    const std::vector<std::string> gesture = {
        line(20, "press", "\"Canvas/Wheel/Tile1\""), line(24, "move", "\"Canvas/Wheel/Tile2\""),
        line(28, "move", "\"Canvas/Wheel/Tile3\""), line(40, "release", "true")};
    // Beside the letter, inside the tile: the tile's colour, or the wheel's when hidden.
    auto tileColour = [](const e2e::Result& r, int i) {
        return e2e::pixelAt(r, "Canvas/Wheel/Tile" + std::to_string(i), 0.2f, 0.5f);
    };
    auto mid = app.play({.scene = "DemoLetterWheel", .frames = 34, .input = gesture, .shot = "wheel-mid-drag"});
    ASSERT_TRUE(mid.ok()) << mid.report();
    EXPECT_THAT(mid.errorLines(), IsEmpty()) << mid.report();
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(tileColour(mid, i), kPanel) << "tile " << i;
    EXPECT_EQ(tileColour(mid, 4), kAccent);
    EXPECT_EQ(textOf(mid, "Canvas/Wheel/Tile2/Letter"), "L");

    auto after = app.play({.scene = "DemoLetterWheel", .frames = 45, .input = gesture, .shot = "wheel-released"});
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(tileColour(after, i), kAccent) << "tile " << i;
}

// The disc is round to its very edges: its outermost row (and column) on each side is as short as
// a circle's, not the flat cut of a small circle stretched to the wheel's size.
TEST(E2eInterfaceDemo, LetterWheelDiscIsRoundToItsEdges) {
    e2e::App app;
    auto r = app.play({.scene = "DemoLetterWheel", .frames = 20, .shot = "wheel-disc"});
    ASSERT_TRUE(r.ok()) << r.report();
    const e2e::Picture& p = r.picture();
    const auto screen = r.dump.screen();
    ASSERT_TRUE(screen);
    const e2e::Rect wheel = rectOf(r, "Canvas/Wheel");
    const float scale = static_cast<float>(p.width()) / screen->w;  // pixels a world unit
    const int cx = static_cast<int>((wheel.centerX() - screen->x) * scale);
    const int cy = static_cast<int>((screen->y + screen->h - wheel.centerY()) * scale);
    const int radius = static_cast<int>(wheel.w * scale / 2);
    // The disc against the page: closer to the panel's colour than to the background's.
    const int split = (e2e::palette::panel.b + e2e::palette::background.b) / 2;
    auto disc = [&](int x, int y) { return p.at(x, y).b > split; };
    // The disc's run along its outermost line on one side, found from the picture's edge inwards
    // through the centre (the tiles stand between the centre and the rim).
    auto outermost = [&](int dx, int dy) {
        int x = dx < 0 ? 0 : dx > 0 ? p.width() - 1 : cx, y = dy < 0 ? 0 : dy > 0 ? p.height() - 1 : cy;
        while (!disc(x, y) && std::abs(x - cx) + std::abs(y - cy) > 0) x -= dx, y -= dy;
        int run = 1;
        for (int s : {-1, 1})
            for (int k = 1; k < radius && disc(x + s * k * dy, y + s * k * dx); ++k) ++run;
        return run;
    };
    // A circle's outermost pixel line crosses it over about 2 sqrt(radius) pixels.
    const double round = 2 * std::sqrt(static_cast<double>(radius)) + 10;
    for (auto [dx, dy, side] : {std::tuple{0, -1, "top"}, {0, 1, "bottom"}, {-1, 0, "left"}, {1, 0, "right"}})
        EXPECT_LE(outermost(dx, dy), round) << side << " edge is flat (radius " << radius << " px)";
}

}  // namespace
