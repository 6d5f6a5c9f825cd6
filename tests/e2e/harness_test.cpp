// The harness's own guarantees that every other e2e test leans on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "AppRun.hpp"

namespace {

// A hang is a run that shows no progress, or one past the ceiling; a run that is only slow (a
// loaded machine) goes on as long as its output or its progress files keep growing.
TEST(E2eHarness, AHungChildIsKilledAndFailsTheTestASlowOneIsNot) {
    const struct {
        const char* name;
        std::string script;
        e2e::Limits limits;
        bool watchFile;  // progress.txt counts as progress
        const char* failure;  // none: the run ends by itself
    } cases[] = {
        {"silent", "sleep 30", {0.3, 30}, false, "no progress for"},
        {"slow, printing", "for i in 1 2 3 4 5 6 7 8 9 10; do echo $i; sleep 0.1; done", {0.5, 30}, false, nullptr},
        {"slow, writing its progress file", "for i in 1 2 3 4 5 6 7 8 9 10; do echo $i >>progress.txt; sleep 0.1; done",
         {0.5, 30}, true, nullptr},
        {"slow, writing its progress file's temporary",
         "for i in 1 2 3 4 5 6 7 8 9 10; do echo $i >>progress.txt.tmp-1-0; sleep 0.1; done", {0.5, 30}, true, nullptr},
        {"a progress file nobody watches", "for i in 1 2 3 4 5 6 7 8 9 10; do echo $i >>progress.txt; sleep 0.1; done",
         {0.5, 30}, false, "no progress for"},
        {"printing for ever", "while :; do echo x; sleep 0.05; done", {0.5, 1.5}, false, "still running after"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::App app;
        std::vector<e2e::fs::path> progress;
        if (c.watchFile) progress.push_back(app.file("progress.txt"));
        e2e::Result r;
        auto run = [&] { r = e2e::runProcess("/bin/sh", {"-c", c.script}, app.dir(), {}, c.limits, app.file("sh"), progress); };
        if (c.failure) {
            EXPECT_NONFATAL_FAILURE(run(), c.failure);
            EXPECT_TRUE(r.timedOut);
            EXPECT_FALSE(r.ok());
        } else {
            run();
            EXPECT_FALSE(r.timedOut);
            EXPECT_TRUE(r.ok()) << r.report();
        }
    }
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
