#pragma once
// The record fixture plus packaged resources in a fresh assets folder and a localization table
// (Portuguese first, then English, French and a language outside the code table), and empty
// stand-ins for the scenes the front end loads.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/localization.hpp"
#include "engine/services/resources.hpp"
#include "tests/game/record/RecordFixture.hpp"

namespace fetest {

namespace fs = std::filesystem;

inline constexpr const char* kTerms = R"({
  "languages": [{"name": "Portuguese", "code": "pt"}, {"name": "English", "code": "en"},
                {"name": "French", "code": "fr"}, {"name": "Klingon", "code": "tlh"}],
  "terms": {
    "PT": {"Portuguese": "PT", "English": "EN", "French": "FR", "Klingon": "PT"},
    "Palavra biblica do dia:": {"Portuguese": "Palavra do dia:", "English": "Verse of the day:"}
  }
})";

class FrontEndFixture : public gametest::RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        fs::create_directories(assetsDir());
        resources = &engine.emplaceService<engine::Resources>(assetsDir());
        localization = &engine.emplaceService<engine::Localization>(resources, prefs);
        ASSERT_TRUE(localization->loadSourcesFromText(kTerms));
        for (const char* name : {"Initialize", "Menu", "Game_1"})
            if (!engine.hasScene(name)) engine.registerScene(name, [](engine::Scene&) {});
    }

    fs::path assetsDir() const { return temp.path() / "assets"; }
    // `name` with "/" between folders and its extension.
    void writeAsset(const std::string& name, const std::string& text) {
        const fs::path p = assetsDir() / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    // A level file of `n` records for a code, "Frase" and "Referencia" numbered from 0.
    void writeLevels(int n, const std::string& code = "PT") {
        std::string json = "[";
        for (int i = 0; i < n; ++i)
            json += std::string(i ? "," : "") + R"({"Referencia": "R)" + std::to_string(i) + R"(", "Frase": "F)" +
                    std::to_string(i) + R"(", "Palavras": ["F"]})";
        writeAsset("Stages/Stage_" + code + ".json", json + "]");
    }
    // Files beside the record: what a first launch leaves and what was moved aside.
    std::vector<std::string> dataFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dataDir())) out.push_back(e.path().filename().string());
        return out;
    }
    int prefInt(const std::string& key) const { return prefs->getInt(key, -1); }

    engine::Resources* resources = nullptr;
    engine::Localization* localization = nullptr;
};

}  // namespace fetest
