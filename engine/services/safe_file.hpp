#pragma once
// File operations for the data folder, written so that a planted symbolic link never redirects a
// write and a crash never leaves half a file:
// - replace() writes a temporary file of its own beside the target (created exclusively, never
//   through a link), syncs it and renames it over the target;
// - appendLine() appends to a file it opens without following a link;
// - read() reads a whole file up to a size cap, telling a missing file, one that could not be
//   read and one too large apart;
// - openRegular() opens a file only when it is a regular one, never waiting on a FIFO or a
//   device: every file the game reads or appends to goes through it;
// - moveAside() renames a file to a time-stamped name that no earlier copy holds;
// - removeLeftovers() removes temporaries of writes that never reached their rename.
// Temporaries are named "<target>.tmp-<pid>-<n>", so two processes on one folder never collide
// and a leftover tells whether its writer is still alive; a name already in use is skipped.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::safe_file {

// Writes `data` to `target` whole, or leaves the old file untouched; false with the reason.
bool replace(const std::filesystem::path& target, std::string_view data, std::string& why);

// Appends `line` to `file`, created (owner read-write, others read) when missing; a link at
// that name is refused. False with the reason.
bool appendLine(const std::filesystem::path& file, std::string_view line, std::string& why);

// An open file descriptor, closed when the handle goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now; false when the close reported an error (a write that did not reach the disk).
    bool close();

private:
    int fd_ = -1;
};

// A file of its own beside `target`, "<target>.tmp-<pid>-<n>", created exclusively and never
// through a link, with the permission bits `mode` (less the umask). A name in use (a leftover,
// another writer's) is skipped for the next. On failure the handle is empty, `path` is the last
// name tried and `why` the system's reason.
struct Temporary {
    FileHandle fd;
    std::filesystem::path path;
};
Temporary createTemporary(const std::filesystem::path& target, mode_t mode, std::string& why);

// Writes the whole of `data` to `fd`, through short and interrupted writes; false with the
// system's reason.
bool writeAll(int fd, std::string_view data, std::string& why);

// Opens `file` with the open(2) `flags` (created owner read-write, others read, when O_CREAT
// is given) when it is a regular file; anything else (FIFO, device, folder, socket) is refused
// without blocking. An empty handle with the reason otherwise; `missing`, when given, tells a
// file that does not exist apart.
FileHandle openRegular(const std::filesystem::path& file, int flags, std::string& why, bool* missing = nullptr);

enum class ReadStatus { Read, Missing, Unreadable, TooLarge };
// Reads the regular file at `file` whole when it holds at most `maxBytes` bytes (a larger one
// is refused unread).
ReadStatus read(const std::filesystem::path& file, std::uintmax_t maxBytes, std::vector<uint8_t>& bytes,
                std::string& why);

// Renames `file` to "<file>.<tag>-<YYYYMMDD-HHMMSS>" (with "-N" added when that name is
// taken); the new name, or none with the reason.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, const std::string& tag,
                                               std::string& why);

// Removes, in `folder`, what unfinished writes of the files named in `own` left behind:
// "<own>.tmp-<pid>-<n>" whose process is gone or is this very process, and the plain
// "<own>.tmp" older builds left; only regular files of this user. Every other name is left
// alone. Run it before this process writes in the folder: a temporary carrying this process's
// id is then of an earlier life with the same id. The names removed.
std::vector<std::string> removeLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& own);

}  // namespace engine::safe_file
