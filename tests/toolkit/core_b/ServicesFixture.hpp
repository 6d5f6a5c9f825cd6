#pragma once
// A headless engine with a data folder, preferences and resources in a fresh temp folder, and a
// log capture, for the toolkit's storage, resource and sound tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/data_folder.hpp"
#include "engine/services/preferences.hpp"
#include "engine/services/resources.hpp"

namespace tkbtest {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "ws-toolkit-b-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        engine.setFrameTime(0.1f);
        fs::create_directories(dataDir());
        fs::create_directories(assetsDir());
        folder = &engine.emplaceService<engine::DataFolder>(dataDir());
        prefs = &engine.emplaceService<engine::Preferences>(dataDir());
        resources = &engine.emplaceService<engine::Resources>(assetsDir());
        log.clear();
    }
    void TearDown() override { engine::Log::setStderr(true); }

    fs::path dataDir() const { return temp.path() / "data"; }
    fs::path assetsDir() const { return temp.path() / "assets"; }
    // The data folder as the service spells it (what the record paths start with).
    std::string dataPath() const { return folder->path(); }

    int countLines(engine::LogLevel level, const std::string& text) const {
        int n = 0;
        for (auto& l : log.lines()) n += l.level == level && l.text == text;
        return n;
    }

    TempFolder temp;  // declared first: removed after the engine is gone
    engine::Engine engine;
    engine::LogCapture log;
    engine::DataFolder* folder = nullptr;
    engine::Preferences* prefs = nullptr;
    engine::Resources* resources = nullptr;
};

}  // namespace tkbtest
