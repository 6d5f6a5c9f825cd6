#include "engine/services/safe_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace engine::safe_file {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTmpMark = ".tmp-";
constexpr int kTmpTries = 1000;  // temporary names tried before a save gives up

std::string errnoText() { return std::strerror(errno); }

// Makes a rename durable; a failure here loses nothing already written.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// The writer's pid when `name` is "<of>.tmp-<pid>-<n>", the name replace() gives its temporaries.
std::optional<pid_t> tmpOwner(std::string_view name, std::string_view of) {
    if (!name.starts_with(of) || !name.substr(of.size()).starts_with(kTmpMark)) return std::nullopt;
    std::string_view rest = name.substr(of.size() + kTmpMark.size());
    long pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || pid <= 0 || end == rest.data() + rest.size() || *end != '-') return std::nullopt;
    rest = rest.substr(static_cast<size_t>(end - rest.data()) + 1);
    unsigned long n = 0;
    auto [nEnd, nEc] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (nEc != std::errc() || nEnd != rest.data() + rest.size()) return std::nullopt;
    return static_cast<pid_t>(pid);
}

bool alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

Temporary createTemporary(const fs::path& target, mode_t mode, std::string& why) {
    static std::atomic<unsigned> counter{0};
    Temporary t;
    for (int tries = 0; tries < kTmpTries; ++tries) {
        t.path = target;
        t.path += std::string(kTmpMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // O_EXCL: never through a planted link, never over another writer's temporary.
        const int fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            t.fd = FileHandle(fd);
            return t;
        }
        if (errno != EEXIST) break;
    }
    why = errnoText();
    return t;
}

bool writeAll(int fd, std::string_view data, std::string& why) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? errnoText() : std::string("nothing was written");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool replace(const fs::path& target, std::string_view data, std::string& why) {
    Temporary tmp = createTemporary(target, 0644, why);
    if (!tmp.fd) {
        why = "cannot create " + tmp.path.string() + ": " + why;
        return false;
    }
    bool ok = writeAll(tmp.fd.get(), data, why);
    if (!ok) why = "cannot write: " + why;
    if (ok && ::fsync(tmp.fd.get()) != 0) {
        why = "cannot sync: " + errnoText();
        ok = false;
    }
    if (!tmp.fd.close() && ok) {
        why = "cannot close: " + errnoText();
        ok = false;
    }
    if (ok && ::rename(tmp.path.c_str(), target.c_str()) != 0) {
        why = "cannot replace " + target.string() + ": " + errnoText();
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.path.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

bool appendLine(const fs::path& file, std::string_view line, std::string& why) {
    FileHandle fd = openRegular(file, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, why);
    if (!fd) {
        why = "cannot open " + file.string() + ": " + why;
        return false;
    }
    std::string text(line);
    text += '\n';
    bool ok = writeAll(fd.get(), text, why);
    if (!ok) why = "cannot write: " + why;
    if (!fd.close() && ok) {
        why = "cannot close: " + errnoText();
        ok = false;
    }
    return ok;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool FileHandle::close() {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0;
}

FileHandle openRegular(const fs::path& file, int flags, std::string& why, bool* missing) {
    if (missing) *missing = false;
    // Without blocking: opening a FIFO waits for its other end, for good if none comes.
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ENOENT && missing) *missing = true;
        // A FIFO without a reader, or a socket, refuses a non-blocking open for writing.
        why = errno == ENXIO ? std::string("it is not a regular file") : "cannot open: " + errnoText();
        return {};
    }
    FileHandle handle(fd);
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        why = "cannot read its type: " + errnoText();
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        return {};
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        why = "cannot set it up: " + errnoText();
        return {};
    }
    return handle;
}

ReadStatus read(const fs::path& file, std::uintmax_t maxBytes, std::vector<uint8_t>& bytes, std::string& why) {
    bytes.clear();
    bool missing = false;
    const FileHandle fd = openRegular(file, O_RDONLY, why, &missing);
    if (!fd && missing) {
        why.clear();
        return ReadStatus::Missing;
    }
    if (!fd) return ReadStatus::Unreadable;
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) {
        why = "cannot read its size: " + errnoText();
        return ReadStatus::Unreadable;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        why = "the file is too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) +
              " allowed)";
        return ReadStatus::TooLarge;
    }
    // One byte more than the size: a file that grew while read is noticed, never cut.
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = "cannot read: " + errnoText();
            bytes.clear();
            return ReadStatus::Unreadable;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done != static_cast<size_t>(st.st_size)) {
        why = "the file changed while it was read";
        bytes.clear();
        return ReadStatus::Unreadable;
    }
    bytes.resize(done);
    return ReadStatus::Read;
}

std::optional<fs::path> moveAside(const fs::path& file, const std::string& tag, std::string& why) {
    fs::path base = file;
    base += "." + tag + "-" + timestamp();
    fs::path target = base;
    for (int n = 1;; ++n) {
        // No replacing: an earlier copy is never lost, even to a racing process.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without that rename: check, then rename.
            std::error_code ec;
            if (!fs::exists(target, ec) && !ec) {
                fs::rename(file, target, ec);
                if (!ec) return target;
                why = "cannot move it to " + target.string() + ": " + ec.message();
                return std::nullopt;
            }
            errno = EEXIST;
        }
        if (errno != EEXIST) {
            why = "cannot move it to " + target.string() + ": " + errnoText();
            return std::nullopt;
        }
        if (n > 999) {
            why = "found no free name beside it";
            return std::nullopt;
        }
        target = base;
        target += "-" + std::to_string(n);
    }
}

std::vector<std::string> removeLeftovers(const fs::path& folder, const std::vector<std::string>& own) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool leftover = false;
        for (const auto& of : own) {
            if (of.empty()) continue;
            if (name == of + ".tmp") leftover = true;  // an older build's fixed name
            // This process writes nothing before the sweep: its own id there is of an earlier life.
            else if (auto owner = tmpOwner(name, of)) leftover = *owner == ::getpid() || !alive(*owner);
            if (leftover) break;
        }
        if (!leftover) continue;
        // Only what a write of ours makes: a regular file of this user, not a link or a folder.
        struct stat st{};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::unlink(it->path().c_str()) == 0) removed.push_back(name);
    }
    return removed;
}

}  // namespace engine::safe_file
