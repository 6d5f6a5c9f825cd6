#pragma once
// FolderLock: an advisory lock (flock) on a folder, held by one process at a time while the
// object lives. Processes that hold it around a load-change-save of a file in the folder never
// write back a copy that misses another's change. Held only for such a change: a few file
// operations. The wait is bounded, so a holder that never lets go (a stopped process) costs at
// most `wait`; locked() then says the lock is not held, with the reason, and the caller goes on
// unserialised. One lock per process at a time: a second one in the same process waits too.
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/services/safe_file.hpp"

namespace engine {

class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder,
                        std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
    FolderLock(FolderLock&&) noexcept = default;
    FolderLock& operator=(FolderLock&&) = delete;

    bool locked() const { return static_cast<bool>(fd_); }
    // Why it is not held; empty when it is.
    const std::string& why() const { return why_; }

private:
    safe_file::FileHandle fd_;
    std::string why_;
};

}  // namespace engine
