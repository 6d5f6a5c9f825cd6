// The harness's own guarantees that every other e2e test leans on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "AppRun.hpp"

namespace {

// The child would sleep 30 s against a limit of 0.3 s, so it can only end early by being killed.
// runProcess must raise the test failure itself; the macro catches it and fails this test if none
// comes.
TEST(E2eHarness, AHungChildIsKilledAndFailsTheTest) {
    e2e::App app;
    e2e::Result r;
    EXPECT_NONFATAL_FAILURE(r = e2e::runProcess("/bin/sleep", {"30"}, app.dir(), {}, 0.3, app.file("sleep")),
                            "timed out");
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.ok());
}

TEST(E2eHarness, ACrashFailsTheTest) {
    e2e::App app;
    e2e::Result r;
    // The shell replaces $$ with its own process id, so it dies of the signal at once, far inside
    // the 10 s limit.
    EXPECT_NONFATAL_FAILURE(r = e2e::runProcess("/bin/sh", {"-c", "kill -SEGV $$"}, app.dir(), {}, 10, app.file("sh")),
                            "crashed");
    EXPECT_EQ(r.signal, SIGSEGV);
}

// Texts hold quotes, newlines and spaces; a parser that splits on them would misread every label.
TEST(E2eHarness, DumpLinesKeepPathsAndQuotedTexts) {
    // Two spaces of indent make one level of the path. "Cell 0" stands under both Canvas and
    // AdOverlay, so that lookup needs the parent's name.
    auto dump = e2e::Dump::parse(
        "scene Demo\n"
        "  Canvas [active] rect=(-5.4, -9.6, 10.8, 19.2)\n"
        "    Cell 0 [hidden] rect=(1, -2.5, 3, 4) text=\"say \\\"hi\\\"\\nnow\" on\n"
        "    Dropdown [active] rect=(0, 0, 1, 1) value=2 \"Español\"\n"
        "scene DontDestroyOnLoad\n"
        "  AdOverlay [active]\n"
        "    Cell 0 [inactive]\n");
    auto cell = dump.find("Canvas/Cell 0");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->scene, "Demo");
    EXPECT_EQ(cell->state, "hidden");
    ASSERT_TRUE(cell->rect);
    EXPECT_FLOAT_EQ(cell->rect->y, -2.5f);
    EXPECT_EQ(cell->attr("text"), "say \"hi\"\nnow");
    EXPECT_TRUE(cell->has("on"));
    EXPECT_FALSE(dump.find("Cell 0")) << "two objects end with this path";
    EXPECT_EQ(dump.find("AdOverlay/Cell 0")->scene, "DontDestroyOnLoad");
    auto dd = dump.find("Dropdown");
    ASSERT_TRUE(dd);
    EXPECT_EQ(dd->attr("value"), "2");
    // A quoted text without a key goes to texts, apart from the key=value attributes.
    EXPECT_EQ(dd->texts, std::vector<std::string>{"Español"});
    // The last "<" never closes, so it stays as text.
    EXPECT_EQ(e2e::stripTags("<b>Palavras da <color=#5B3F8C>Bíblia</color></b> a<b"), "Palavras da Bíblia a<b");
}

}  // namespace
