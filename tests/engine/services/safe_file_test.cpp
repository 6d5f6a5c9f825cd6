#include "engine/services/safe_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "engine/analytics/analytics.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/services/preferences.hpp"
#include "engine/services/resources.hpp"
#include "engine/text/font_library.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;
using testsupport::fileNames;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

// A pid that no process holds any more.
pid_t deadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(SafeFile, WritesNeverGoThroughALinkPlantedInTheFolder) {
    TempDir tmp;
    const fs::path victim = tmp / "outside.txt";
    writeFile(victim, "keep me");
    fs::create_directories(tmp / "data");
    // Every name an older build wrote through, and the target itself.
    for (const char* name : {"prefs.json.tmp", "analytics.jsonl", "prefs.json"})
        fs::create_symlink(victim, tmp / "data" / name);

    std::string why;
    EXPECT_TRUE(safe_file::replace(tmp / "data/prefs.json", "{}", why)) << why;
    EXPECT_FALSE(fs::is_symlink(tmp / "data/prefs.json"));  // the link was replaced, not followed
    EXPECT_EQ(readFile(tmp / "data/prefs.json"), "{}");

    EXPECT_FALSE(safe_file::appendLine(tmp / "data/analytics.jsonl", "{\"event\":1}", why));
    EXPECT_NE(why.find("analytics.jsonl"), std::string::npos);
    EXPECT_EQ(readFile(victim), "keep me");
}

TEST(SafeFile, TwoWritersOnOneFileNeverShareATemporary) {
    TempDir tmp;
    const fs::path target = tmp / "SaveChar.dat";
    auto writer = [&](char c, int& failures) {
        for (int i = 0; i < 200; ++i) {
            std::string why;
            if (!safe_file::replace(target, std::string(64, c), why)) ++failures;
        }
    };
    int failuresA = 0, failuresB = 0;
    std::thread a(writer, 'a', std::ref(failuresA));
    std::thread b(writer, 'b', std::ref(failuresB));
    a.join();
    b.join();
    EXPECT_EQ(failuresA + failuresB, 0);
    const std::string last = readFile(target);
    EXPECT_TRUE(last == std::string(64, 'a') || last == std::string(64, 'b'));
    EXPECT_EQ(fileNames(tmp.path()), std::vector<std::string>{"SaveChar.dat"});
}

TEST(SafeFile, OnlyLeftoversOfTheGamesOwnFilesAreRemoved) {
    TempDir tmp;
    const std::string dead = std::to_string(deadPid());
    const std::string self = std::to_string(::getpid());
    const std::string live = std::to_string(::getppid());
    writeFile(tmp / "victim", "keep me");
    struct Case {
        std::string name;
        bool removed;
        std::function<void(const fs::path&)> make = [](const fs::path& p) { writeFile(p, "x"); };
        bool rootOnly = false;
    };
    const std::vector<Case> cases{
        {"SaveChar.dat.tmp", true},                    // an older build's fixed name
        {"prefs.json.tmp", true},
        {"SaveChar.dat.tmp-" + dead + "-0", true},     // its writer is gone
        {"prefs.json.tmp-" + self + "-3", true},       // this pid's earlier life
        {"prefs.json.tmp-" + live + "-3", false},      // a write still under way elsewhere
        {"SaveChar.dat.corrupt-20250101-101010", false},
        {"SaveChar.dat", false},
        {"notes.tmp", false},                          // the user's own files
        {"photo.jpg.tmp-" + dead + "-0", false},
        {"report.tmp-" + dead + "-1", false},
        {"SaveChar.dat.tmp-" + dead + "-0x", false},   // not a name the game makes
        {"SaveChar.dat.tmp-" + dead + "-1", false,     // another user's
         [](const fs::path& p) {
             writeFile(p, "x");
             ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
         },
         true},
        {"prefs.json.tmp-" + dead + "-2", false,       // a link: only files of our writes go
         [&](const fs::path& p) { fs::create_symlink(tmp / "victim", p); }},
        {"prefs.json.tmp-" + dead + "-4", false, [](const fs::path& p) { fs::create_directories(p); }},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        if (c.rootOnly && ::geteuid() != 0) continue;
        c.make(tmp / c.name);
        if (c.removed) expected.push_back(c.name);
    }

    auto removed = safe_file::removeLeftovers(tmp.path(), {"SaveChar.dat", "prefs.json"});
    std::sort(removed.begin(), removed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& c : cases) {
        if (c.rootOnly && ::geteuid() != 0) continue;
        EXPECT_EQ(fs::exists(fs::symlink_status(tmp / c.name)), !c.removed) << c.name;
    }
    EXPECT_EQ(readFile(tmp / "victim"), "keep me");
}

TEST(SafeFile, ATemporaryNameInUseIsSkippedForTheNext) {
    TempDir tmp;
    const fs::path target = tmp / "SaveChar.dat";
    writeFile(tmp / "victim", "keep me");
    // A failed write names its temporary: the next ones take the numbers after it.
    std::string why;
    ASSERT_FALSE(safe_file::replace(tmp / "missing/x", "", why));
    const std::string mark = ".tmp-" + std::to_string(::getpid()) + "-";
    const size_t at = why.find(mark);
    ASSERT_NE(at, std::string::npos) << why;
    const unsigned next = static_cast<unsigned>(std::stoul(why.substr(at + mark.size()))) + 1;
    // Leftovers of an earlier life with this very pid, and a planted link, at those numbers.
    std::vector<fs::path> planted;
    for (unsigned n = next; n < next + 4; ++n) {
        planted.push_back(tmp / ("SaveChar.dat" + mark + std::to_string(n)));
        if (n == next + 1)
            fs::create_symlink(tmp / "victim", planted.back());
        else
            writeFile(planted.back(), "old");
    }
    ASSERT_TRUE(safe_file::replace(target, "record", why)) << why;
    EXPECT_EQ(readFile(target), "record");
    for (const auto& p : planted) EXPECT_TRUE(fs::exists(fs::symlink_status(p))) << p;
    EXPECT_EQ(readFile(tmp / "victim"), "keep me");
    EXPECT_EQ(readFile(planted.front()), "old");
}

TEST(SafeFile, ReadTellsMissingUnreadableAndTooLargeApart) {
    TempDir tmp;
    writeFile(tmp / "small", "12345");
    writeFile(tmp / "large", "");
    fs::resize_file(tmp / "large", 1001);  // sparse: no real bytes written
    fs::create_directories(tmp / "folder");
    struct Case {
        const char* name;
        safe_file::ReadStatus status;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"small", safe_file::ReadStatus::Read, 5},
        {"missing", safe_file::ReadStatus::Missing, 0},
        {"folder", safe_file::ReadStatus::Unreadable, 0},
        {"large", safe_file::ReadStatus::TooLarge, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string why;
        EXPECT_EQ(safe_file::read(tmp / c.name, 1000, bytes, why), c.status);
        EXPECT_EQ(bytes.size(), c.bytes);
        EXPECT_EQ(why.empty(), c.status == safe_file::ReadStatus::Read || c.status == safe_file::ReadStatus::Missing);
    }
}

// Every way the engine opens a file, pointed at a FIFO (nobody at its other end) where a file
// is expected: each refuses it, saying why, instead of waiting for good. Each runs in a child
// process that an alarm ends, so a hang fails the case instead of stopping the suite.
TEST(SafeFile, EveryOpenerRefusesAFifoWithoutWaiting) {
    struct Case {
        const char* name;
        const char* file;  // the FIFO, below the case's folder
        std::function<void(const fs::path& dir)> open;
    };
    const Case cases[] = {
        {"analytics line", "analytics.jsonl",
         [](const fs::path& dir) { analytics::Analytics(dir.string()).logEvent("level_start", "level", 1); }},
        {"appended line", "log.txt",
         [](const fs::path& dir) {
             std::string why;
             if (safe_file::appendLine(dir / "log.txt", "x", why)) Log::error("appended");
             Log::error(why);
         }},
        {"whole read", "SaveChar.dat",
         [](const fs::path& dir) {
             std::vector<uint8_t> bytes;
             std::string why;
             safe_file::read(dir / "SaveChar.dat", 1000, bytes, why);
             Log::error(why);
         }},
        {"preferences", "prefs.json", [](const fs::path& dir) { Preferences prefs(dir); }},
        {"text resource", "Stages/Stage_PT.json",
         [](const fs::path& dir) { Resources(dir).loadText("Stages/Stage_PT"); }},
        {"font", "font.ttf",
         [](const fs::path& dir) {
             FontFiles files;
             for (auto& p : files.paths) p = (dir / "font.ttf").string();
             FontLibrary(files).font(FontFace::Regular, 12);
         }},
        {"image", "ball.png", [](const fs::path& dir) { sprites::load(dir / "ball.png"); }},
        {"sound", "tap.wav", [](const fs::path& dir) { AudioClip::loadWav("tap", (dir / "tap.wav").string()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        fs::create_directories((tmp / c.file).parent_path());
        ASSERT_EQ(::mkfifo((tmp / c.file).c_str(), 0644), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(20);  // far beyond any open; only a wait for the FIFO's other end reaches it
            Log::setStderr(false);
            LogCapture log;
            c.open(tmp.path());
            ::_exit(log.contains("not a regular file") && !log.contains("appended") ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFSIGNALED(status)) << "the open waited on the FIFO";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no refusal saying it is not a regular file";
        EXPECT_EQ(fs::status(tmp / c.file).type(), fs::file_type::fifo);
    }
}

TEST(SafeFile, MovingAsideTwiceInOneSecondKeepsBothCopies) {
    TempDir tmp;
    std::vector<fs::path> aside;
    for (const char* text : {"first", "second", "third"}) {
        writeFile(tmp / "prefs.json", text);
        std::string why;
        auto moved = safe_file::moveAside(tmp / "prefs.json", "corrupt", why);
        ASSERT_TRUE(moved) << why;
        EXPECT_EQ(moved->filename().string().rfind("prefs.json.corrupt-", 0), 0u);
        EXPECT_EQ(readFile(*moved), text);
        aside.push_back(*moved);
    }
    EXPECT_FALSE(fs::exists(tmp / "prefs.json"));
    EXPECT_EQ(readFile(aside[0]), "first");  // never overwritten by a later copy
    EXPECT_EQ(fileNames(tmp.path()).size(), 3u);
}

}  // namespace
