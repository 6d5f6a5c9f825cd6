#include "engine/services/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string errnoText() { return std::strerror(errno); }

// /dev/stdout, /dev/fd/N, /proc/self/fd/N: names of a stream the caller holds open, even when
// it leads to a regular file; renaming over that file would cut the stream off.
bool namesAStream(const fs::path& target) {
    std::error_code ec;
    const std::string abs = fs::absolute(target, ec).lexically_normal().string();
    return abs.starts_with("/dev/") || abs.starts_with("/proc/");
}

}  // namespace

OutputFile::OutputFile(fs::path target) : target_(std::move(target)), final_(target_) {
    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        fail("it is a folder");
        return;
    }
    if (exists && (!S_ISREG(st.st_mode) || namesAStream(target_))) {
        // Non-blocking, so a pipe nobody reads fails at once (ENXIO) instead of hanging; a
        // regular file behind a stream's name gets the bytes after what it holds.
        fd_ = safe_file::FileHandle(
            ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (S_ISREG(st.st_mode) ? O_APPEND : 0)));
        if (!fd_) {
            fail(errno == ENXIO ? std::string("a pipe with no reader") : errnoText());
            return;
        }
        ::fcntl(fd_.get(), F_SETFL, ::fcntl(fd_.get(), F_GETFL) & ~O_NONBLOCK);
        return;
    }
    std::error_code ec;
    if (fs::is_symlink(target_, ec)) {
        // The link stays; the file it leads to is replaced.
        if (auto real = fs::canonical(target_, ec); !ec) final_ = real;
    }
    std::string why;
    safe_file::Temporary tmp = safe_file::createTemporary(final_, 0666, why);
    if (!tmp.fd) {
        fail(why);
        return;
    }
    fd_ = std::move(tmp.fd);
    tmp_ = std::move(tmp.path);
}

OutputFile::~OutputFile() {
    if (!committed_) discard();
}

void OutputFile::fail(const std::string& what) {
    if (error_.empty()) error_ = "cannot write '" + target_.string() + "': " + what;
}

void OutputFile::discard() {
    fd_.close();
    if (!tmp_.empty()) ::unlink(tmp_.c_str());
    tmp_.clear();
}

bool OutputFile::write(std::string_view data) {
    if (!ok()) return false;
    std::string why;
    if (safe_file::writeAll(fd_.get(), data, why)) return true;
    fail(why);
    return false;
}

bool OutputFile::commit() {
    if (committed_) return ok();
    if (ok() && !tmp_.empty() && ::fsync(fd_.get()) != 0) fail(errnoText());
    // Some file systems report a full disk only at the close.
    if (fd_ && !fd_.close()) fail(errnoText());
    if (ok() && !tmp_.empty()) {
        if (::rename(tmp_.c_str(), final_.c_str()) != 0)
            fail(errnoText());
        else
            tmp_.clear();
    }
    if (!ok()) {
        discard();
        return false;
    }
    committed_ = true;
    return true;
}

bool OutputFile::writeWhole(const fs::path& target, std::string_view data, std::string& why) {
    OutputFile out(target);
    out.write(data);
    if (out.commit()) return true;
    why = out.error();
    return false;
}

}  // namespace engine
