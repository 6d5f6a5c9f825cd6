#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/services/localization.hpp"
#include "engine/services/resources.hpp"
#include "game/frontend/Menu_CL_FraseDoDia.hpp"
#include "game/frontend/Menu_FraseDoDia.hpp"
#include "game/frontend/Initialize_RandomName.hpp"
#include "game/wordsearch/WS_CL_LevelData.hpp"
#include "tests/game/record/RecordFixture.hpp"
#include "toolkit/core/_JSon.hpp"
#include "toolkit/core/_Resources.hpp"
#include "toolkit/ui/_MyI2DePara.hpp"

namespace {

namespace fs = std::filesystem;
using game::Menu_CL_FraseDoDia;

// The terms that the code looks up: tr("..."), translate("...") and k...Term = "..." in the
// app, game and toolkit sources.
std::set<std::string> termsLookedUpInCode() {
    static const std::regex lookup(R"re((?:\btr\(|\btranslate\(|\bk\w*Term\s*=\s*)"([^"\\]+)")re");
    const fs::path source = fs::path(WS_SOURCE_ASSETS).parent_path();
    std::set<std::string> terms;
    for (const char* layer : {"app", "game", "toolkit"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source / layer)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            for (std::string line; std::getline(in, line);) {
                if (line.find("tr(") == std::string::npos && line.find("translate(") == std::string::npos &&
                    line.find("Term") == std::string::npos)
                    continue;  // the regex is slow; most lines cannot match
                for (std::sregex_iterator m(line.begin(), line.end(), lookup), end; m != end; ++m)
                    terms.insert((*m)[1]);
            }
        }
    }
    return terms;
}

// The shipped assets folder and its term table.
class PackagedContentTest : public gametest::RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        resources = &engine.emplaceService<engine::Resources>();
        localization = &engine.emplaceService<engine::Localization>(resources, prefs);
        ASSERT_TRUE(localization->loadSources());
        languages = localization->languages();
        ASSERT_FALSE(languages.empty());
    }

    engine::Resources* resources = nullptr;
    engine::Localization* localization = nullptr;
    std::vector<std::string> languages;
};

TEST_F(PackagedContentTest, EveryTermTheCodeUsesIsTranslatedInEveryLanguage) {
    auto terms = termsLookedUpInCode();
    // The scan must see the lookups it is meant to check.
    for (const char* known : {"PT", game::Menu_FraseDoDia::kTitleTerm, "Nível Completo:", "Jogar", "Criar conta"})
        EXPECT_TRUE(terms.count(known)) << "the source scan missed " << known;
    terms.insert("Vai!");  // the level's start banner
    for (const auto& language : languages)
        for (const auto& term : terms) {
            const auto text = localization->translate(term, language);
            EXPECT_TRUE(text && !text->empty()) << "\"" << term << "\" has no " << language << " translation";
        }
}

TEST_F(PackagedContentTest, EveryLanguageHasADifferentPhraseForEachDayAndTheSameLevels) {
    std::optional<std::size_t> levelCount;
    for (const auto& language : languages) {
        SCOPED_TRACE(language);
        const auto code = localization->translate("PT", language);
        ASSERT_TRUE(code);

        auto phrases = toolkit::_JSon::_DeserializeArrayJson<Menu_CL_FraseDoDia>(Menu_CL_FraseDoDia::_PhraseFileName(*code));
        ASSERT_TRUE(phrases);
        EXPECT_EQ(phrases->size(), 31u);  // day modulo 31: each day of a month its own passage
        std::set<std::string> seen;
        for (const auto& p : *phrases) {
            EXPECT_TRUE(p._Frase && !p._Frase->empty());
            EXPECT_TRUE(p._Referencia && !p._Referencia->empty());
            EXPECT_TRUE(seen.insert(p._Referencia.value_or("")).second) << "repeated " << p._Referencia.value_or("");
        }

        // The menu counts the level file's records the same way.
        auto levels = toolkit::_JSon::_DeserializeArrayJson<Menu_CL_FraseDoDia>(game::WS_CL_LevelData::_LevelFileName(*code));
        ASSERT_TRUE(levels);
        EXPECT_FALSE(levels->empty());
        if (!levelCount) levelCount = levels->size();
        EXPECT_EQ(levels->size(), *levelCount) << "a language change would change the levels shown";
    }
}

TEST_F(PackagedContentTest, EveryLanguageHasItsOwnNicknameListsOfCleanEntries) {
    for (const auto& language : languages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(localization->setCurrentLanguage(language));
        const auto code = toolkit::_MyI2DePara::_GetCurrentSigla("");
        ASSERT_TRUE(code);
        for (const char* list : {"Adjetivos", "Pronomes"}) {
            SCOPED_TRACE(list);
            const auto entries = toolkit::_Resources::_Load(std::string(game::Initialize_RandomName::NICKTEXT_PATH) + list + *code);
            EXPECT_GE(entries.size(), 10u);
            // Entries are used as they stand: stray blanks or a CR would show in the name.
            for (const auto& e : entries)
                EXPECT_TRUE(!e.empty() && e.front() != ' ' && e.back() != ' ' && e.find('\r') == std::string::npos)
                    << "[" << e << "]";
        }
    }
}

}  // namespace
