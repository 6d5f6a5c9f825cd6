/*
 * Turns record names into paths inside the data folder and moves whole byte buffers between those
 * paths and memory. The header's templates do the encoding: _Save gets its path from _FullPath and
 * hands the bytes to writeFile, while _TryLoad calls readFile, which resolves the name itself.
 * Failures are logged here and come back as a false, an empty optional or a status.
 */
#include "toolkit/core/_SaveLoad.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/data_folder.hpp"

namespace toolkit {
namespace fs = std::filesystem;

namespace {

// Reads errno at the moment of the call, so it belongs directly after the call that failed.
std::string errnoText() { return std::strerror(errno); }

// Why the name may not stand below the data folder; empty when it may.
std::string nameFault(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (name.find('\0') != std::string::npos) return "the name holds a NUL byte";
    if (name.front() == '/' || name.front() == '\\' || fs::path(name).is_absolute() || fs::path(name).has_root_name())
        return "the name is absolute";
    // Compares whole parts between slashes of either kind, so "a/../b" is refused but "a..b"
    // passes. The <= also admits the empty part after a trailing slash: for "a/" begin reaches 2,
    // the size, which compare still accepts.
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = name.find_first_of("/\\", begin);
        if (end == std::string::npos) end = name.size();
        if (name.compare(begin, end - begin, "..") == 0) return "the name holds a \"..\" part";
        begin = end + 1;
    }
    return {};
}

// True when `inner` lies strictly below `root` (both canonical).
bool below(const fs::path& root, const fs::path& inner) {
    // Compares part by part instead of as text, so a root "/data/app" does not take in
    // "/data/app2/x". The root itself is not below itself, hence the last check.
    auto r = root.begin();
    auto i = inner.begin();
    for (; r != root.end(); ++r, ++i) {
        if (r->empty()) continue;  // a trailing separator's empty part
        if (i == inner.end() || *i != *r) return false;
    }
    return i != inner.end();
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes, std::string& why) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if 4 of 10 go out, the next round offers the
        // other 6 from offset 4.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal came before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            why = "cannot write: " + errnoText();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> _SaveLoad::_FullPath(const std::string& PathName) {
    const engine::DataFolder* folder =
        engine::Engine::exists() ? engine::Engine::current().findService<engine::DataFolder>() : nullptr;
    if (!folder) {
        engine::Log::error("_SaveLoad: there is no data folder for the record \"" + PathName + "\"");
        return std::nullopt;
    }
    if (std::string fault = nameFault(PathName); !fault.empty()) {
        engine::Log::error("_SaveLoad: refused the record name \"" + PathName + "\": " + fault);
        return std::nullopt;
    }
    // The extension is appended as text, so dots in the name survive: "a.b" becomes "a.b.dat".
    std::string full = folder->path() + "/" + PathName + ".dat";
    std::error_code ec1, ec2;
    // weakly_canonical resolves links in the part of the path that exists and accepts a missing
    // tail, so a record not saved yet can be checked too. The resolved forms serve only this
    // check; the caller gets the plain path.
    const fs::path root = fs::weakly_canonical(folder->fsPath(), ec1);
    const fs::path target = fs::weakly_canonical(fs::path(full), ec2);
    if (ec1 || ec2 || !below(root, target)) {
        engine::Log::error("_SaveLoad: refused the record name \"" + PathName + "\": it leads out of the data folder");
        return std::nullopt;
    }
    return full;
}

bool _SaveLoad::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary file shares the target's folder because a rename cannot cross filesystems.
    // Folders are not created: a name such as "slots/one" needs "slots" to be there already.
    const std::string tmp = path + ".tmp";
    // O_NOFOLLOW: a planted link at the temporary name must not redirect the write.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        logSaveFailure(path, "cannot create " + tmp + ": " + errnoText());
        return false;
    }
    std::string why;
    bool ok = writeAll(fd, bytes, why);
    // The contents must reach the disk before the rename; otherwise a crash could leave the final
    // name on a file whose data never arrived.
    if (ok && ::fsync(fd) != 0) {
        why = "cannot sync: " + errnoText();
        ok = false;
    }
    // The descriptor is closed even after a failure, and testing ok second keeps the first
    // failure's reason in why.
    if (::close(fd) != 0 && ok) {
        why = "cannot close: " + errnoText();
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        logSaveFailure(path, why);
        return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        ::unlink(tmp.c_str());
        logSaveFailure(path, "cannot replace the file: " + ec.message());
        return false;
    }
    syncFolder(fs::path(path).parent_path());
    return true;
}

// path is set once the name is accepted. bytes count only when the result is Loaded, since a short
// read leaves them partly filled.
_SaveLoad::_LoadStatus _SaveLoad::readFile(const std::string& PathName, std::string& path, std::vector<uint8_t>& bytes) {
    auto full = _FullPath(PathName);
    if (!full) return _LoadStatus::Failed;
    path = *full;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because status may set ec for a missing file too; the other order would
    // report Missing as Failed.
    if (status.type() == fs::file_type::not_found) {
        engine::Log::info("Arquivo não encontrado no diretório: " + path);
        return _LoadStatus::Missing;
    }
    if (ec) {
        logLoadFailure(path, ec.message());
        return _LoadStatus::Failed;
    }
    if (status.type() != fs::file_type::regular) {
        logLoadFailure(path, "it is not a file");
        return _LoadStatus::Failed;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        logLoadFailure(path, ec.message());
        return _LoadStatus::Failed;
    }
    // Checked before the buffer is allocated. The limit is 64 * 1048576 = 67108864 bytes, and a
    // file of exactly that size is still read.
    if (size > kMaxFileBytes) {
        logLoadFailure(path, "the file is too large (" + std::to_string(size) + " bytes)");
        return _LoadStatus::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logLoadFailure(path, "cannot open: " + errnoText());
        return _LoadStatus::Failed;
    }
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        logLoadFailure(path, "cannot read the whole file");
        return _LoadStatus::Failed;
    }
    // The read stopped at the size measured earlier, so a further byte means the file has grown
    // and the buffer holds only its front. An empty file passes as Loaded with no bytes, leaving
    // the verdict to NrbfReader.
    if (in.peek() != std::char_traits<char>::eof()) {
        logLoadFailure(path, "the file changed while it was read");
        return _LoadStatus::Failed;
    }
    return _LoadStatus::Loaded;
}

void _SaveLoad::logSaveFailure(const std::string& path, const std::string& why) {
    engine::Log::error("_SaveLoad: the record was not saved to " + path + ": " + why);
}

void _SaveLoad::logLoadFailure(const std::string& path, const std::string& why) {
    engine::Log::error("_SaveLoad: the record file " + path + " could not be read: " + why);
}

}  // namespace toolkit
