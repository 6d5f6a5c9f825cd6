// The binary's command line as a shell or CI script meets it: exit codes, messages, files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppRun.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One command line that must be refused. The name becomes part of the test name, so it must be
// unique and hold only letters, digits or underscores.
struct BadArgs {
    const char* name;
    std::vector<std::string> args;
    const char* reason;  // words the message must hold
};

class CommandLineRefused : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineRefused, ExitsTwoWithTheReasonAndUsageAndWritesNothing) {
    e2e::App app;
    // A copy, because the parameter is const and shared while the output options are added below.
    std::vector<std::string> args = GetParam().args;
    // Outputs that must not appear: a refused command line starts nothing.
    args.insert(args.end(), {"--screenshot", "shot.png", "--dump", "dump.txt"});
    auto r = app.run(args);
    EXPECT_EQ(r.exitCode, 2) << r.report();
    EXPECT_THAT(r.err, HasSubstr(GetParam().reason)) << r.report();
    EXPECT_THAT(r.err, HasSubstr("usage: wordsearch")) << r.report();
    EXPECT_THAT(r.out, IsEmpty());
    // The child runs in the App's temp folder, so the bare names passed above would end up there.
    EXPECT_FALSE(std::filesystem::exists(app.file("shot.png")));
    EXPECT_FALSE(std::filesystem::exists(app.file("dump.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    E2e, CommandLineRefused,
    ::testing::Values(BadArgs{"UnknownOption", {"--headless", "--fly"}, "unknown argument: --fly"},
                      BadArgs{"FramesMissing", {"--headless", "--frames"}, "--frames needs"},
                      BadArgs{"FramesZero", {"--headless", "--frames", "0"}, "--frames needs"},
                      BadArgs{"FramesNotANumber", {"--frames", "12x"}, "--frames needs"},
                      BadArgs{"FramesSwallowsTheNextOption", {"--frames", "--headless"}, "--frames needs"},
                      BadArgs{"SeedNegative", {"--seed", "-3"}, "--seed needs"},
                      BadArgs{"SizeTooSmall", {"--size", "32x32"}, "--size needs"},
                      BadArgs{"SizeNoSeparator", {"--size", "540"}, "--size needs"},
                      BadArgs{"SceneMissing", {"--headless", "--scene"}, "--scene needs"},
                      BadArgs{"DataDirEmpty", {"--data-dir", ""}, "--data-dir needs"},
                      BadArgs{"PositionalWord", {"Demo"}, "unknown argument: Demo"},
                      BadArgs{"LangUnknown", {"--headless", "--lang", "Klingon"}, "unknown language 'Klingon'"},
                      BadArgs{"LangByCode", {"--headless", "--lang", "pt"}, "unknown language 'pt'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Help that was asked for goes to stdout, while a refusal prints the same usage on stderr.
TEST(E2eCommandLine, HelpPrintsUsageAndExitsZero) {
    e2e::App app;
    auto r = app.run({"--help"});
    EXPECT_EQ(r.exitCode, 0) << r.report();
    EXPECT_THAT(r.out, HasSubstr("usage: wordsearch"));
    EXPECT_THAT(r.out, HasSubstr("--headless"));
}

TEST(E2eCommandLine, UnknownSceneIsAClearErrorWithoutOutputs) {
    e2e::App app;
    auto r = app.play({.scene = "NoSuchScene", .frames = 5});
    EXPECT_NE(r.exitCode, 0) << r.report();
    // A crash leaves exitCode at -1, which would pass the nonzero check above.
    EXPECT_EQ(r.signal, 0);
    EXPECT_THAT(r.err, HasSubstr("NoSuchScene")) << r.report();
    // failed() means that no dump file exists, which is stronger than a dump without objects.
    EXPECT_TRUE(r.dump.failed()) << "a dump of a scene that never loaded";
    EXPECT_FALSE(std::filesystem::exists(r.screenshot));
}

TEST(E2eCommandLine, UnwritableDataDirFallsBackAndStillRuns) {
    e2e::App app;
    { std::ofstream(app.file("plain-file")) << "x"; }
    const auto asked = app.file("plain-file") / "data";
    auto r = app.run({"--headless", "--scene", "Demo", "--frames", "5", "--data-dir", asked.string(), "--dump",
                      app.file("dump.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.report();
    EXPECT_THAT(r.err, HasSubstr("is not usable")) << r.report();
    EXPECT_THAT(r.err, HasSubstr(asked.string())) << "the log names the folder that failed" << r.report();
    EXPECT_THAT(r.err, HasSubstr("fallback data folder")) << r.report();
    // The fallback lives under the child's TMPDIR, not in the asked-for place.
    // One per user, private to them.
    const auto fallback = app.dir() / "tmp" / ("wordsearch-data-" + std::to_string(::getuid()));
    EXPECT_TRUE(std::filesystem::is_directory(fallback)) << r.report();
    EXPECT_EQ(std::filesystem::status(fallback).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(e2e::Dump::read(app.file("dump.txt")).find("Canvas/Title"));
}

// The outputs are what a CI job looks at; losing one is said in the log and in the exit code.
TEST(E2eCommandLine, UnwritableOutputFilesAreReported) {
    e2e::App app;
    // Folders stand at both names: the writes fail at the end of the run.
    std::filesystem::create_directories(app.file("s.png"));
    std::filesystem::create_directories(app.file("d.txt"));
    auto r = app.run({"--headless", "--scene", "Demo", "--frames", "3", "--data-dir", app.dataDir().string(),
                      "--screenshot", app.file("s.png").string(), "--dump", app.file("d.txt").string()});
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 1) << r.report();
    std::string errors;
    for (auto& l : r.errorLines()) errors += l + "\n";
    EXPECT_THAT(errors, HasSubstr("s.png")) << r.report();
    EXPECT_THAT(errors, HasSubstr("d.txt")) << r.report();
}

// Writing an output can fail at the end of the run, on /dev/full or a disk that fills up: it is
// an error and exit 1, and never a truncated file; the file from the run before stays.
struct LostOutput {
    const char* name;
    const char* option;
    bool devFull;  // else a disk that fills past 512 bytes
};

void PrintTo(const LostOutput& p, std::ostream* os) { *os << p.name; }

class LostOutputs : public ::testing::TestWithParam<LostOutput> {};

TEST_P(LostOutputs, AreAnErrorAndLeaveNoPartialFile) {
    e2e::App app;
    const LostOutput& p = GetParam();
    const std::string target = p.devFull ? std::string("/dev/full") : app.file("out.file").string();
    if (!p.devFull) std::ofstream(app.file("out.file")) << "the last run's";
    const std::vector<std::string> args = {"--headless", "--scene", "Demo", "--frames", "10", "--data-dir",
                                           app.dataDir().string(), p.option, target};
    auto r = p.devFull ? app.run(args) : app.runWithFileSizeLimit(args, 512);
    EXPECT_EQ(r.signal, 0) << r.report();
    EXPECT_EQ(r.exitCode, 1) << r.report();
    EXPECT_THAT(r.err, HasSubstr("cannot write '" + target + "'")) << r.report();
    if (p.devFull) return;
    std::ifstream in(app.file("out.file"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the last run's");
    for (auto& e : std::filesystem::directory_iterator(app.dir()))
        EXPECT_FALSE(e.path().filename().string().starts_with("out.file.")) << "left behind: " << e.path();
}

INSTANTIATE_TEST_SUITE_P(E2e, LostOutputs,
                         ::testing::Values(LostOutput{"ScreenshotToDevFull", "--screenshot", true},
                                           LostOutput{"DumpToDevFull", "--dump", true},
                                           LostOutput{"FrameStatsToDevFull", "--frame-stats", true},
                                           LostOutput{"ScreenshotOnAFullDisk", "--screenshot", false},
                                           LostOutput{"DumpOnAFullDisk", "--dump", false},
                                           LostOutput{"FrameStatsOnAFullDisk", "--frame-stats", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A mistyped output path is refused before anything runs, and no folder is made for it.
TEST(E2eCommandLine, OutputsIntoAMissingFolderAreRefused) {
    for (const char* option : {"--screenshot", "--dump"}) {
        SCOPED_TRACE(option);
        e2e::App app;
        const auto target = app.file("no-such-folder") / "out.file";
        auto r = app.run({"--headless", "--scene", "Demo", "--frames", "3", "--data-dir", app.dataDir().string(), option,
                          target.string()});
        EXPECT_EQ(r.exitCode, 2) << r.report();
        EXPECT_THAT(r.err, HasSubstr("no-such-folder")) << r.report();
        EXPECT_THAT(r.err, HasSubstr("does not exist")) << r.report();
        EXPECT_FALSE(std::filesystem::exists(app.file("no-such-folder")));
    }
}

// A mistyped script path would otherwise play nothing and pass; the message says what is wrong
// with it, and a FIFO is never opened (it would wait for a writer).
struct BadScript {
    const char* name;
    std::string (*make)(e2e::App& app);  // the --input value, set up in the test's folder
    const char* reason;
};

void PrintTo(const BadScript& p, std::ostream* os) { *os << p.name; }

class InputScriptRefused : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptRefused, ExitsTwoSayingWhatIsWrong) {
    e2e::App app;
    const std::string script = GetParam().make(app);
    auto r = app.run({"--headless", "--scene", "Demo", "--frames", "3", "--data-dir", app.dataDir().string(), "--input",
                      script, "--dump", app.file("dump.txt").string()},
                     20);
    EXPECT_FALSE(r.timedOut) << r.report();
    EXPECT_EQ(r.exitCode, 2) << r.report();
    EXPECT_THAT(r.err, HasSubstr("--input " + script + ": " + GetParam().reason)) << r.report();
    EXPECT_THAT(r.err, HasSubstr("usage: wordsearch")) << r.report();
    EXPECT_FALSE(std::filesystem::exists(app.file("dump.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    E2e, InputScriptRefused,
    ::testing::Values(
        BadScript{"Missing", [](e2e::App& app) { return app.file("no-such-script.jsonl").string(); }, "no such file"},
        BadScript{"Folder",
                  [](e2e::App& app) {
                      std::filesystem::create_directories(app.file("scripts"));
                      return app.file("scripts").string();
                  },
                  "is a folder, not a file"},
        BadScript{"Fifo",
                  [](e2e::App& app) {
                      const auto fifo = app.file("script.fifo");
                      EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                      return fifo.string();
                  },
                  "is not a regular file"},
        BadScript{"DevNull", [](e2e::App&) { return std::string("/dev/null"); }, "is not a regular file"},
        BadScript{"Empty",
                  [](e2e::App& app) {
                      std::ofstream(app.file("empty.jsonl")).close();
                      return app.file("empty.jsonl").string();
                  },
                  "is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

namespace fs = std::filesystem;

// A pid that no process holds any more.
pid_t goneProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(E2eCommandLine, TheStartUpSweepTakesOnlyTheGamesOwnLeftoversOnceTheLineIsAccepted) {
    e2e::App app;
    const std::string gone = std::to_string(goneProcess());
    const fs::path data = app.dataDir();
    struct Leftover {
        std::string name;
        bool ours;
    };
    const std::vector<Leftover> files{
        {"notes.tmp", false},  // `--data-dir ~`: the user's own files
        {"photo.jpg.tmp-" + gone + "-0", false},
        {"draft.tmp-" + gone + "-1", false},
        {"SaveChar.dat.tmp", true},
        {"SaveChar.dat.tmp-" + gone + "-1", true},
        {"prefs.json.tmp-" + gone + "-0", true},
        {"DemoIA.dat.tmp-" + gone + "-2", true},
    };
    fs::create_directories(data);
    for (const auto& f : files) {
        std::ofstream(data / f.name) << "x";
    }
    const std::vector<std::string> base{"--headless", "--frames", "2", "--data-dir", data.string()};
    for (const auto& refused :
         {std::vector<std::string>{"--lang", "Klingon"}, {"--scene", "Nowhere"}, {"--dump", "no/such/folder/d.txt"}}) {
        std::vector<std::string> args = base;
        args.insert(args.end(), refused.begin(), refused.end());
        auto r = app.run(args);
        EXPECT_EQ(r.exitCode, 2) << r.report();
        for (const auto& f : files) EXPECT_TRUE(fs::exists(data / f.name)) << f.name << " after " << refused[0];
    }
    auto r = app.run(base);
    ASSERT_TRUE(r.ok()) << r.report();
    for (const auto& f : files) EXPECT_EQ(fs::exists(data / f.name), !f.ours) << f.name;
}

// The same pid in a later life (a sandbox that always gives it): the shell names leftovers
// with its own pid and then becomes the game, which must still save at once.
TEST(E2eCommandLine, LeftoversCarryingTheGamesOwnPidNeverStopItsFirstSave) {
    e2e::App app;
    const fs::path data = app.dataDir();
    fs::create_directories(data);
    const fs::path script = app.file("account.jsonl");
    e2e::writeScript(script, {e2e::tap(10, "Canvas/Form/Name"), e2e::typeText(11, "Ana"), e2e::tap(12, "Canvas/Create")});
    // Numbers 0 to 2 belong to another user (root only): the sweep keeps them, the saves skip them;
    // number 3 is the game's own from its earlier life: the sweep removes it.
    const std::string plant =
        "d=\"$1\"; echo $$; for f in prefs.json SaveChar.dat; do for n in 0 1 2 3; do echo old > \"$d/$f.tmp-$$-$n\"; "
        "done; [ \"$(id -u)\" = 0 ] && chown 65534 \"$d/$f.tmp-$$-0\" \"$d/$f.tmp-$$-1\" \"$d/$f.tmp-$$-2\"; done; "
        "shift; exec \"$@\"";
    auto r = e2e::runProcess("/bin/sh",
                             {"-c", plant, "sh", data.string(), WS_APP_BINARY, "--headless", "--frames", "16",
                              "--data-dir", data.string(), "--input", script.string()},
                             app.dir(), {"PATH=/usr/bin:/bin", "HOME=" + app.dir().string()}, 60, app.file("same-pid"));
    ASSERT_TRUE(r.ok()) << r.report();
    const std::string pid = r.out.substr(0, r.out.find('\n'));
    EXPECT_THAT(r.err, ::testing::Not(HasSubstr("File exists"))) << r.report();
    EXPECT_THAT(r.err, ::testing::Not(HasSubstr("not saved"))) << r.report();
    EXPECT_TRUE(fs::is_regular_file(data / "SaveChar.dat")) << r.report();
    EXPECT_TRUE(fs::is_regular_file(data / "prefs.json")) << r.report();
    for (const char* f : {"prefs.json", "SaveChar.dat"}) {
        EXPECT_FALSE(fs::exists(data / (std::string(f) + ".tmp-" + pid + "-3"))) << f;
        if (::geteuid() == 0) {
            EXPECT_TRUE(fs::exists(data / (std::string(f) + ".tmp-" + pid + "-0"))) << f;
        }
    }
}

}  // namespace
