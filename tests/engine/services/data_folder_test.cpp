/*
 * Covers how the data folder is chosen and then created. The default location is worked out from
 * two strings passed in, so the table needs no change to the real environment. The other tests
 * construct a DataFolder inside a temporary directory and check the path, the fallback flag and
 * the log together.
 */
#include "engine/services/data_folder.hpp"

#include <gtest/gtest.h>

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
