#include "engine/services/data_folder.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "engine/core/log.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setStderr(false); }
    // Runs even when an ASSERT ends the test early, so log output is restored for the tests that
    // follow.
    void TearDown() override { Log::setStderr(true); }
    TempDir tmp;
};

TEST(DataFolderDefault, FromEnvironmentTable) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ana", fs::path("/data/xdg/wordsearch")},
        {"", "/home/ana", fs::path("/home/ana/.local/share/wordsearch")},
        {nullptr, "/home/ana", fs::path("/home/ana/.local/share/wordsearch")},
        {"relative/xdg", "/home/ana", fs::path("/home/ana/.local/share/wordsearch")},  // XDG: relative ignored
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(null)") + " / " + (c.home ? c.home : "(null)"));
        EXPECT_EQ(DataFolder::defaultLocation(c.xdg, c.home), c.expected);
    }
}

TEST_F(DataFolderTest, CreatesTheAskedFolderAndDropsTheTrailingSeparator) {
    fs::path asked = tmp / "a/b/c/";
    LogCapture log;
    DataFolder folder(asked);
    EXPECT_FALSE(folder.isFallback());
    EXPECT_TRUE(fs::is_directory(tmp / "a/b/c"));
    // Compared as strings, so a separator left at the end would fail the test.
    EXPECT_EQ(folder.path(), (tmp / "a/b/c").string());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(DataFolderTest, UncreatableFolderFallsBackToTempWithLoggedError) {
    // A regular file cannot have children, so creating the folder below it fails whatever the
    // user's permissions.
    testsupport::writeFile(tmp / "plain-file", "x");
    LogCapture log;
    DataFolder folder(tmp / "plain-file/data");  // a file stands where a folder should be
    EXPECT_TRUE(folder.isFallback());
    // Two entries are expected: an error naming the folder that failed and a warning about the
    // fallback.
    EXPECT_TRUE(log.contains(LogLevel::Error, "plain-file"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "fallback"));
    EXPECT_EQ(fs::path(folder.path()), DataFolder::fallbackLocation());
    EXPECT_TRUE(fs::is_directory(folder.path()));
}

}  // namespace

namespace {

// The shared temp folder pointed at a test folder, so the fallback lands there.
class FallbackTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        const char* old = std::getenv("TMPDIR");
        saved = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("TMPDIR", (tmp / "shared").c_str(), 1);
        fs::create_directories(tmp / "shared");
        testsupport::writeFile(tmp / "plain-file", "x");
    }
    void TearDown() override {
        if (saved)
            ::setenv("TMPDIR", saved->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        DataFolderTest::TearDown();
    }
    fs::path unusable() const { return tmp / "plain-file/data"; }
    std::optional<std::string> saved;
};

TEST_F(FallbackTest, TheFallbackIsPrivateToTheUser) {
    const fs::path fb = DataFolder::fallbackLocation();
    ASSERT_EQ(fb.parent_path(), tmp / "shared");
    EXPECT_NE(fb.filename().string().find(std::to_string(::getuid())), std::string::npos);

    struct Case {
        const char* what;
        std::function<void()> plant;
        bool used;
        bool rootOnly = false;
    };
    const std::vector<Case> cases{
        {"missing: created owner-only", [] {}, true},
        {"ours but open to all: used, made private", [&] { fs::create_directory(fb); fs::permissions(fb, fs::perms::all); }, true},
        {"a link to a folder of ours", [&] {
             fs::create_directories(tmp / "elsewhere");
             fs::create_directory_symlink(tmp / "elsewhere", fb);
         }, false},
        {"another user's folder", [&] {
             fs::create_directory(fb);
             ASSERT_EQ(::chown(fb.c_str(), ::getuid() + 4321, ::getgid()), 0);
         }, false, true},
        {"a file", [&] { testsupport::writeFile(fb, "x"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && ::geteuid() != 0) continue;
        fs::remove_all(fb);
        c.plant();
        LogCapture log;
        DataFolder folder(unusable());
        EXPECT_TRUE(folder.isFallback());
        if (c.used) {
            EXPECT_EQ(fs::path(folder.path()), fb);
            EXPECT_TRUE(folder.isWritable());
            struct stat st{};
            ASSERT_EQ(::lstat(fb.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        } else {
            EXPECT_EQ(folder.path(), "");
            EXPECT_FALSE(folder.isWritable());
            EXPECT_TRUE(log.contains(LogLevel::Error, "no folder to save in"));
            EXPECT_TRUE(fs::is_empty(tmp / "elsewhere") || !fs::exists(tmp / "elsewhere"));
        }
    }
}

TEST_F(DataFolderTest, AFolderThatTakesNoWritesIsStillUsedForReading) {
    fs::path asked = tmp / "data";
    testsupport::writeFile(asked / "SaveChar.dat", "record");
    // A full disk: every write fails (permission bits would not stop root).
    struct rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    LogCapture log;
    DataFolder folder(asked);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(folder.isFallback());
    EXPECT_FALSE(folder.isWritable());
    EXPECT_EQ(fs::path(folder.path()), asked);
    EXPECT_TRUE(log.contains(LogLevel::Error, "saving will fail"));
    EXPECT_EQ(testsupport::readFile(asked / "SaveChar.dat"), "record");
    std::vector<fs::path> files(fs::directory_iterator(asked), fs::directory_iterator{});
    EXPECT_EQ(files, std::vector<fs::path>{asked / "SaveChar.dat"});  // no probe left behind
}

TEST_F(DataFolderTest, LeftoverTemporariesAreRemovedWhenTheAppSweeps) {
    fs::path asked = tmp / "data";
    for (const char* name : {"SaveChar.dat.tmp", "prefs.json.tmp", "SaveChar.dat"})
        testsupport::writeFile(asked / name, "x");
    LogCapture log;
    DataFolder folder(asked);
    // Not while the folder is chosen: the app sweeps once its command line is accepted.
    EXPECT_TRUE(fs::exists(asked / "SaveChar.dat.tmp"));
    folder.removeLeftovers({"SaveChar.dat", "prefs.json"});
    EXPECT_FALSE(fs::exists(asked / "SaveChar.dat.tmp"));
    EXPECT_FALSE(fs::exists(asked / "prefs.json.tmp"));
    EXPECT_TRUE(fs::exists(asked / "SaveChar.dat"));
    EXPECT_TRUE(log.contains(LogLevel::Info, "SaveChar.dat.tmp"));
}

TEST_F(DataFolderTest, TheWriteProbeNeverFollowsALink) {
    fs::path asked = tmp / "data";
    fs::create_directories(asked);
    testsupport::writeFile(tmp / "victim", "keep me");
    for (const char* name : {".write-probe", ".write-probe-1"}) fs::create_symlink(tmp / "victim", asked / name);
    const fs::path own = asked / (".write-probe-" + std::to_string(::getpid()) + "-0");
    fs::create_symlink(tmp / "victim", own);
    LogCapture log;
    DataFolder folder(asked);
    EXPECT_TRUE(folder.isWritable());
    EXPECT_EQ(testsupport::readFile(tmp / "victim"), "keep me");
    EXPECT_TRUE(fs::is_symlink(own));
}

}  // namespace
