#include "engine/services/folder_lock.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/temp_dir.hpp"

using engine::FolderLock;
using namespace std::chrono_literals;

namespace {

TEST(FolderLock, OneHolderAtATimeAndABoundedWait) {
    testsupport::TempDir tmp;
    std::optional<FolderLock> first(std::in_place, tmp.path());
    ASSERT_TRUE(first->locked()) << first->why();
    const auto start = std::chrono::steady_clock::now();
    FolderLock second(tmp.path(), 60ms);
    EXPECT_FALSE(second.locked());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
    EXPECT_NE(second.why().find("held its lock"), std::string::npos) << second.why();

    FolderLock moved(std::move(*first));
    first.reset();  // the moved-from object lets nothing go
    EXPECT_FALSE(FolderLock(tmp.path(), 0ms).locked());
    EXPECT_TRUE(moved.locked());
}

TEST(FolderLock, LetGoWhenGoneAndRefusedForAMissingFolder) {
    testsupport::TempDir tmp;
    { FolderLock held(tmp.path()); }
    EXPECT_TRUE(FolderLock(tmp.path(), 0ms).locked());
    FolderLock none(tmp / "missing", 0ms);
    EXPECT_FALSE(none.locked());
    EXPECT_NE(none.why().find("cannot open"), std::string::npos) << none.why();
}

}  // namespace
