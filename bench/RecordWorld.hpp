#pragma once
// For the record benchmarks: an engine whose data folder is a fresh temp folder, removed at the end.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/data_folder.hpp"

namespace benchsupport {

namespace fs = std::filesystem;

class RecordWorld {
public:
    explicit RecordWorld(const fs::path& base = fs::temp_directory_path()) {
        engine::Log::setStderr(false);
        std::string tmpl = (base / "ws-bench-record-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) dir_ = tmpl;
        engine_.emplaceService<engine::DataFolder>(dir_);
    }
    ~RecordWorld() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        engine::Log::setStderr(true);
    }
    RecordWorld(const RecordWorld&) = delete;
    RecordWorld& operator=(const RecordWorld&) = delete;

private:
    fs::path dir_;
    engine::Engine engine_;
};

}  // namespace benchsupport
