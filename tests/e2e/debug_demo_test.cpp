// The "DemoDebug" scene through the real binary: the cheat console opened and closed by Return
// with typed text, the debug line beside its sprite, the message pop-up, and the quit button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AppRun.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

const e2e::Rgba kPrimary = e2e::palette::primary;
const e2e::Rgba kRed = e2e::rgb(1, 0, 0);

TEST(E2eDebugDemo, ReturnOpensTheConsoleForTypingAndTheNextReturnRunsAndClosesIt) {
    e2e::App app;
    const std::vector<std::string> typing = {e2e::key(10, "Return"), e2e::typeText(20, "pulo leves")};
    auto open = app.play({.scene = "DemoDebug", .frames = 40, .input = typing, .shot = "debug-console-open"});
    ASSERT_TRUE(open.ok()) << open.report();
    EXPECT_THAT(open.errorLines(), IsEmpty()) << open.report();
    auto line = open.dump.find("Canvas/Console");
    ASSERT_TRUE(line) << open.dump.text();
    EXPECT_TRUE(line->active());
    EXPECT_EQ(line->attr("input"), "pulo leves");
    EXPECT_TRUE(line->has("focused"));

    auto closing = typing;
    closing.push_back(e2e::key(50, "Return"));
    auto closed = app.play({.scene = "DemoDebug", .frames = 70, .input = closing, .shot = "debug-console-closed"});
    ASSERT_TRUE(closed.ok()) << closed.report();
    line = closed.dump.find("Canvas/Console");
    ASSERT_TRUE(line) << closed.dump.text();
    EXPECT_EQ(line->state, "inactive");
    EXPECT_EQ(line->attr("input"), "");
    EXPECT_THAT(closed.err, HasSubstr("Código reconhecido: PULO LEVES"));
}

// The console's box holds one line: a flood of typed text stops at what fits.
TEST(E2eDebugDemo, TheConsoleLineStopsAtOneBoxfulOfText) {
    e2e::App app;
    auto r = app.play({.scene = "DemoDebug",
                       .frames = 30,
                       .input = {e2e::key(10, "Return"), e2e::typeText(20, "PULO LEVES " + std::string(100000, '9'))},
                       .shot = "debug-console-flood"});
    ASSERT_TRUE(r.ok()) << r.report();
    auto line = r.dump.find("Canvas/Console");
    ASSERT_TRUE(line) << r.dump.text();
    EXPECT_EQ(line->attr("input"), "PULO LEVES " + std::string(13, '9'));
}

TEST(E2eDebugDemo, TheMessageFadesInAndTheDebugLineRunsBesideItsSprite) {
    e2e::App app;
    auto early = app.play({.scene = "DemoDebug", .frames = 40, .shot = "debug-message-40"});
    auto later = app.play({.scene = "DemoDebug", .frames = 42, .shot = "debug-message-42"});
    auto shown = app.play({.scene = "DemoDebug", .frames = 70, .shot = "debug-message-shown"});
    for (auto* r : {&early, &later, &shown}) {
        ASSERT_TRUE(r->ok()) << r->report();
        EXPECT_THAT(r->errorLines(), IsEmpty()) << r->report();
    }
    auto text = shown.dump.find("Canvas/Mensagem/TX_Text");
    ASSERT_TRUE(text) << shown.dump.text();
    EXPECT_TRUE(text->active());
    EXPECT_EQ(text->plainText(), "Mensagem de teste");

    auto screen = shown.dump.screen();
    auto box = shown.dump.find("Canvas/Mensagem");
    ASSERT_TRUE(screen && box && box->rect);
    const e2e::Rect& r = *box->rect;
    auto corner = [&](const e2e::Result& run) { return run.picture().atWorld(*screen, r.x + 0.05f * r.w, r.y + 0.5f * r.h); };
    EXPECT_TRUE(corner(shown).near(kPrimary, 6)) << corner(shown).str();
    EXPECT_FALSE(early.picture().samePixels(later.picture())) << "the fade-in does not show";
    EXPECT_FALSE(corner(early).near(kPrimary, 6)) << corner(early).str();

    // The sprite sits at (-1.5, 1) in a 9.6-unit half-height view (50 pixels a unit); the line
    // runs from 0.5 units left of it to 2.5 units right of it.
    for (int x : {180, 250, 310}) EXPECT_TRUE(shown.picture().at(x, 430).near(kRed, 10)) << x << " " << shown.picture().at(x, 430).str();
    EXPECT_FALSE(shown.picture().at(330, 430).near(kRed, 60));
    EXPECT_FALSE(shown.picture().at(160, 430).near(kRed, 60));
}

TEST(E2eDebugDemo, TheQuitButtonEndsTheRunWithCodeZero) {
    e2e::App app;
    auto r = app.play({.scene = "DemoDebug", .frames = 100000, .input = {e2e::tap(20, "Canvas/Sair")}, .shot = "debug-quit"});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_FALSE(r.timedOut);
    EXPECT_THAT(r.err, HasSubstr("Sc_FecharJogo: quitting"));
}

}  // namespace
