#include "engine/services/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
    // The folder itself: no lock file to create, and a read-only folder can still be locked.
    safe_file::FileHandle fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        why_ = std::string("cannot open the folder: ") + std::strerror(errno);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            fd_ = std::move(fd);  // closing the last descriptor lets the lock go
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why_ = std::string("cannot lock it: ") + std::strerror(errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            why_ = "another process has held its lock for " + std::to_string(wait.count()) + " ms";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace engine
