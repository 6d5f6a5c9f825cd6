#include "toolkit/core/_SaveLoad.hpp"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/data_folder.hpp"
#include "engine/services/safe_file.hpp"

namespace toolkit {
namespace fs = std::filesystem;

namespace {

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

const engine::DataFolder* dataFolder() {
    return engine::Engine::exists() ? engine::Engine::current().findService<engine::DataFolder>() : nullptr;
}

}  // namespace

std::optional<std::string> _SaveLoad::_FullPath(const std::string& PathName) {
    const engine::DataFolder* folder = dataFolder();
    if (!folder || folder->path().empty()) {
        engine::Log::error("_SaveLoad: there is no data folder for the record \"" + PathName + "\"");
        return std::nullopt;
    }
    if (std::string fault = nameFault(PathName); !fault.empty()) {
        engine::Log::error("_SaveLoad: refused the record name \"" + PathName + "\": " + fault);
        return std::nullopt;
    }
    std::string full = folder->path() + "/" + _FileName(PathName);
    std::error_code ec1, ec2;
    const fs::path root = fs::weakly_canonical(folder->fsPath(), ec1);
    const fs::path target = fs::weakly_canonical(fs::path(full), ec2);
    if (ec1 || ec2 || !below(root, target)) {
        engine::Log::error("_SaveLoad: refused the record name \"" + PathName + "\": it leads out of the data folder");
        return std::nullopt;
    }
    return full;
}

std::optional<engine::FolderLock> _SaveLoad::lockForChange() {
    const engine::DataFolder* folder = dataFolder();
    if (!folder || folder->path().empty()) return std::nullopt;
    engine::FolderLock lock(folder->fsPath());
    if (lock.locked()) return lock;
    engine::Log::error("_SaveLoad: the data folder " + folder->path() + " could not be locked (" + lock.why() +
                       "); the record is changed without the lock");
    return std::nullopt;
}

bool _SaveLoad::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string why;
    if (engine::safe_file::replace(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why))
        return true;
    logSaveFailure(path, why);
    return false;
}

_SaveLoad::_LoadStatus _SaveLoad::readFile(const std::string& PathName, std::string& path, std::vector<uint8_t>& bytes) {
    auto full = _FullPath(PathName);
    if (!full) return _LoadStatus::Failed;
    path = *full;
    std::string why;
    switch (engine::safe_file::read(path, kMaxFileBytes, bytes, why)) {
        case engine::safe_file::ReadStatus::Read: return _LoadStatus::Loaded;
        case engine::safe_file::ReadStatus::Missing:
            engine::Log::info("Arquivo não encontrado no diretório: " + path);
            return _LoadStatus::Missing;
        case engine::safe_file::ReadStatus::Unreadable:
        case engine::safe_file::ReadStatus::TooLarge: break;
    }
    logLoadFailure(path, why);
    return _LoadStatus::Unreadable;
}

void _SaveLoad::logSaveFailure(const std::string& path, const std::string& why) {
    engine::Log::error("_SaveLoad: the record was not saved to " + path + ": " + why);
}

void _SaveLoad::logLoadFailure(const std::string& path, const std::string& why) {
    engine::Log::error("_SaveLoad: the record file " + path + " could not be read: " + why);
}

}  // namespace toolkit
