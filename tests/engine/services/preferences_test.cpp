#include "engine/services/preferences.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/unreadable.hpp"

using namespace engine;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }
    // The path the store is expected to use inside tmp; tests use it to plant or inspect the file
    // directly.
    fs::path file() const { return tmp / "prefs.json"; }
    TempDir tmp;
};

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
    {
        Preferences p(tmp.path());
        p.setInt("WordSearchLevel", 7);
        p.setInt("MusicVolume", 0);
        p.setInt("SFXVolume", 1);
        p.setString("Language", "Español");
        p.deleteKey("SFXVolume");
        p.setInt("WordSearchLevel", 8);  // an overwrite is saved too
    }
    Preferences again(tmp.path());
    EXPECT_EQ(again.getInt("WordSearchLevel", -1), 8);
    EXPECT_TRUE(again.hasKey("MusicVolume"));
    // A stored 0 must not be taken for a missing value; the fallback of -1 would reveal that.
    EXPECT_EQ(again.getInt("MusicVolume", -1), 0);
    EXPECT_FALSE(again.hasKey("SFXVolume"));
    // The deleted key is gone from the file as well, so the fallback 5 comes back and not the old
    // 1.
    EXPECT_EQ(again.getInt("SFXVolume", 5), 5);
    EXPECT_EQ(again.getString("Language"), "Español");
    // A key holds one kind: the other kind's getter gives its fallback.
    EXPECT_EQ(again.getInt("Language", -3), -3);
    EXPECT_EQ(again.getString("WordSearchLevel", "none"), "none");
}

TEST_F(PreferencesTest, EveryChangeReplacesTheFileByRename) {
    Preferences p(tmp.path());
    p.setInt("a", 1);
    // A second name for the old file: an in-place rewrite would change it, a rename does not.
    fs::create_hard_link(file(), tmp / "old-link");
    p.setInt("a", 2);
    // The link still names the old file's contents, so it reads 1 while prefs.json reads 2.
    // Writing in place would make both read 2.
    EXPECT_EQ(nlohmann::json::parse(readFile(tmp / "old-link"))["a"], 1);
    EXPECT_EQ(nlohmann::json::parse(readFile(file()))["a"], 2);
    EXPECT_FALSE(fs::exists(tmp / "prefs.json.tmp"));
}

TEST_F(PreferencesTest, LeftoverTmpFromACrashDoesNotBreakLoading) {
    struct Case {
        const char* name;
        bool withGoodFile;
    };
    for (auto c : {Case{"beside a good file", true}, Case{"alone", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.withGoodFile) writeFile(dir / "prefs.json", R"({"WordSearchLevel": 4})");
        writeFile(dir / "prefs.json.tmp", R"({"WordSearchLevel": 99, "half-writ)");
        Preferences p(dir.path());
        EXPECT_EQ(p.getInt("WordSearchLevel", -1), c.withGoodFile ? 4 : -1);
        p.setInt("x", 1);
        EXPECT_EQ(Preferences(dir.path()).getInt("x"), 1);
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsNeverReplaced) {
    const std::string kept = R"({"WordSearchLevel": 12, "MusicVolume": 0, "Language": "English"})";
    struct Case {
        const char* what;
        bool folder;  // a folder in its place, else a file it may not open
    };
    for (const auto& c : {Case{"no permission to read", false}, Case{"a folder in its place", true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.folder) {
            fs::create_directories(dir / "prefs.json/inner");
        } else {
            writeFile(dir / "prefs.json", kept);
            testsupport::chmodNone(dir / "prefs.json");
        }
        // 0: started empty and saved nothing; 1: a value was written over the file.
        const int rc = testsupport::runUnprivileged(dir.path(), [&] {
            Log::setStderr(false);
            Preferences p(dir.path());
            if (p.hasKey("WordSearchLevel")) return 2;
            p.setInt("WordSearchLevel", 1);
            p.setString("Language", "Português");
            return p.lastWriteOk() || p.getInt("WordSearchLevel") != 1 ? 1 : 0;
        });
        EXPECT_EQ(rc, 0);
        if (!c.folder) {
            EXPECT_EQ(readFile(dir / "prefs.json"), kept);
        }
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});  // nothing aside, no temporary left
    }
}

// The copies kept aside in `dir`, oldest name first.
std::vector<fs::path> keptAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    for (const char* bad : {"{\"WordSearchLevel\": 3", "[1, 2]", "", "\xff\xfe garbage"}) {
        SCOPED_TRACE(bad);
        TempDir dir;
        writeFile(dir / "prefs.json", bad);
        LogCapture log;
        Preferences p(dir.path());
        EXPECT_FALSE(p.hasKey("WordSearchLevel"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "prefs.json.corrupt-"));
        auto aside = keptAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), bad);
        p.setInt("WordSearchLevel", 1);
        EXPECT_EQ(Preferences(dir.path()).getInt("WordSearchLevel"), 1);
        EXPECT_EQ(readFile(aside[0]), bad);  // a later save leaves it alone
    }
}

TEST_F(PreferencesTest, ASecondCorruptFileNeverReplacesTheFirstCopy) {
    writeFile(file(), "first broken");
    Preferences{tmp.path()};
    writeFile(file(), "second broken");
    Preferences{tmp.path()};
    auto aside = keptAside(tmp.path());
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(readFile(aside[0]), "first broken");
    EXPECT_EQ(readFile(aside[1]), "second broken");
}

TEST_F(PreferencesTest, AHugeFileIsRefusedUnreadWithALoggedError) {
    writeFile(file(), "");
    fs::resize_file(file(), std::uintmax_t{4} << 30);  // sparse: reading it would take 4 GiB
    LogCapture log;
    Preferences p(tmp.path());
    EXPECT_FALSE(p.hasKey("WordSearchLevel"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "too large"));
    EXPECT_EQ(keptAside(tmp.path()).size(), 1u);
    p.setInt("WordSearchLevel", 2);
    EXPECT_EQ(Preferences(tmp.path()).getInt("WordSearchLevel"), 2);
}

TEST_F(PreferencesTest, WithoutAFolderTheStoreLivesInMemory) {
    LogCapture log;
    Preferences p{fs::path()};
    p.setInt("WordSearchLevel", 4);
    EXPECT_EQ(p.getInt("WordSearchLevel"), 4);
    EXPECT_FALSE(p.lastWriteOk());
    EXPECT_FALSE(fs::exists("prefs.json"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "no data folder"));
}

TEST_F(PreferencesTest, MissingFileStartsEmptyWithAWarning) {
    LogCapture log;
    Preferences p(tmp.path());
    EXPECT_FALSE(p.hasKey("WordSearchLevel"));
    // Exactly one warning and no error, since a first run has no file yet.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_FALSE(fs::exists(file()));  // nothing is written before a change
}

TEST_F(PreferencesTest, ValuesOfOtherKindsInTheFileAreIgnored) {
    // Only whole numbers that fit an int and strings are kept. 99999999999 is above the 32-bit
    // limit of 2147483647 and is dropped, not truncated; 1.5 is not rounded and true does not
    // become 1.
    writeFile(file(), R"({"level": 3, "half": 1.5, "flag": true, "big": 99999999999, "name": "Ana", "list": [1]})");
    LogCapture log;
    Preferences p(tmp.path());
    EXPECT_EQ(p.getInt("level"), 3);
    EXPECT_EQ(p.getString("name"), "Ana");
    for (const char* k : {"half", "flag", "big", "list"}) {
        EXPECT_FALSE(p.hasKey(k)) << k;
        // The warning quotes the key, so each dropped entry can be found in the file.
        EXPECT_TRUE(log.contains(LogLevel::Warning, std::string("'") + k + "'")) << k;
    }
}

TEST_F(PreferencesTest, FailedWriteIsLoggedAndTheValueStillHolds) {
    fs::path gone = tmp / "gone";
    fs::create_directories(gone);
    Preferences p(gone);
    // Removing the folder after opening makes the write fail without relying on permissions, which
    // would not stop a privileged user.
    fs::remove_all(gone);
    LogCapture log;
    p.setInt("WordSearchLevel", 2);
    EXPECT_FALSE(p.lastWriteOk());
    EXPECT_TRUE(log.contains(LogLevel::Error, "not saved"));
    // The value lives on in memory, so the running session keeps the change although the file does
    // not have it.
    EXPECT_EQ(p.getInt("WordSearchLevel"), 2);
}

}  // namespace
