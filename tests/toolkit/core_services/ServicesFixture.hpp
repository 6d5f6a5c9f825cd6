#pragma once
// A headless engine with a data folder, preferences and resources in a fresh temp folder, and a
// log capture, for the toolkit's storage, resource and sound tests.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"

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

using TempFolder = testsupport::TempDir;

using testsupport::readFile;
using testsupport::writeFile;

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
