#include "engine/services/output_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "tests/support/temp_dir.hpp"

using namespace engine;
using testsupport::fileNames;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

struct Target {
    const char* name;
    // Sets up the folder; the path to write.
    fs::path (*make)(const TempDir& tmp);
    const char* failure;  // words of the error; empty when the write succeeds
    // The folder afterwards, and what "out.txt" holds then (when it is there).
    std::vector<std::string> after;
    const char* content;
};

void PrintTo(const Target& p, std::ostream* os) { *os << p.name; }

class OutputFileTargets : public ::testing::TestWithParam<Target> {};

TEST_P(OutputFileTargets, WriteWholeOrFailSayingWhyLeavingNoPartialFile) {
    TempDir tmp;
    const Target& t = GetParam();
    const fs::path target = t.make(tmp);
    std::string why;
    const bool ok = OutputFile::writeWhole(target, "new content\n", why);
    if (*t.failure) {
        EXPECT_FALSE(ok);
        EXPECT_THAT(why, HasSubstr("cannot write '" + target.string() + "': "));
        EXPECT_THAT(why, HasSubstr(t.failure));
    } else {
        EXPECT_TRUE(ok) << why;
    }
    EXPECT_EQ(fileNames(tmp.path()), t.after);  // no temporary left beside it
    if (fs::exists(tmp / "out.txt") && fs::is_regular_file(tmp / "out.txt")) {
        EXPECT_EQ(readFile(tmp / "out.txt"), t.content);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OutputFileTargets,
    ::testing::Values(
        Target{"NewFile", [](const TempDir& tmp) { return tmp / "out.txt"; }, "", {"out.txt"}, "new content\n"},
        Target{"OldFileReplaced",
               [](const TempDir& tmp) {
                   writeFile(tmp / "out.txt", "old content, longer than the new\n");
                   return tmp / "out.txt";
               },
               "", {"out.txt"}, "new content\n"},
        Target{"LinkKeptItsFileReplaced",
               [](const TempDir& tmp) {
                   writeFile(tmp / "out.txt", "old");
                   fs::create_symlink("out.txt", tmp / "link.txt");
                   return tmp / "link.txt";
               },
               "", {"link.txt", "out.txt"}, "new content\n"},
        Target{"StreamNameOfARegularFile",
               [](const TempDir& tmp) {
                   writeFile(tmp / "out.txt", "old\n");
                   // Held open for the test's life, as a shell holds a redirect.
                   const int fd = ::open((tmp / "out.txt").c_str(), O_RDONLY | O_CLOEXEC);
                   return fs::path("/proc/self/fd/" + std::to_string(fd));
               },
               "", {"out.txt"}, "old\nnew content\n"},
        Target{"DevNull", [](const TempDir&) { return fs::path("/dev/null"); }, "", {}, ""},
        Target{"DevFull", [](const TempDir&) { return fs::path("/dev/full"); }, "No space left on device", {}, ""},
        Target{"Folder",
               [](const TempDir& tmp) {
                   fs::create_directories(tmp / "out.txt");
                   return tmp / "out.txt";
               },
               "it is a folder", {"out.txt"}, ""},
        Target{"PipeWithNoReader",
               [](const TempDir& tmp) {
                   EXPECT_EQ(::mkfifo((tmp / "out.txt").c_str(), 0600), 0);
                   return tmp / "out.txt";
               },
               "a pipe with no reader", {"out.txt"}, ""},
        Target{"MissingFolder", [](const TempDir& tmp) { return tmp / "no-such-folder" / "out.txt"; },
               "No such file or directory", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A stream that stops before its commit (a failed run) leaves the old file as it was.
TEST(OutputFile, AStreamNeverCommittedLeavesTheOldFile) {
    TempDir tmp;
    writeFile(tmp / "stats.jsonl", "old\n");
    {
        OutputFile out(tmp / "stats.jsonl");
        ASSERT_TRUE(out.ok()) << out.error();
        EXPECT_TRUE(out.write("line 1\n"));
        EXPECT_TRUE(out.write("line 2\n"));
    }
    EXPECT_EQ(fileNames(tmp.path()), std::vector<std::string>{"stats.jsonl"});
    EXPECT_EQ(readFile(tmp / "stats.jsonl"), "old\n");

    OutputFile out(tmp / "stats.jsonl");
    out.write("line 1\n");
    out.write("line 2\n");
    EXPECT_TRUE(out.commit()) << out.error();
    EXPECT_EQ(readFile(tmp / "stats.jsonl"), "line 1\nline 2\n");
}

}  // namespace
