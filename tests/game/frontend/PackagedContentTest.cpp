/*
 * Checks the shipped content against the code that uses it. A text scan of the sources collects
 * the terms that the code looks up, and each must have a translation in each language of the term
 * table. The other tests go through the same languages, turn each into its code and load the files
 * named after it: daily phrases, levels and nickname lists. The fixture loads the table once per
 * test and fails early if it holds no language, since the loops would then pass without checking
 * anything.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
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

// The quoted text that starts at `pos` (after optional blanks), if any, without escapes.
std::optional<std::string> quotedAt(const std::string& line, std::size_t pos) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    // For "Jogar" with its quotes at position 0, the closing quote is at 6 and the five characters
    // from 1 are returned.
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    const std::size_t close = line.find_first_of("\\\"", pos + 1);
    // A backslash before the closing quote means an escape, which isn't decoded, so the text is
    // skipped, as is an empty one. The npos test must come first, before line[close] is read.
    if (close == std::string::npos || line[close] != '"' || close == pos + 1) return std::nullopt;
    return line.substr(pos + 1, close - pos - 1);
}

// Keeps a name that merely ends in the searched text from matching: "str(" contains "tr(" at 1,
// but the "s" before it rules it out. The cast is needed because isalnum is undefined for negative
// char values, which UTF-8 bytes can give.
bool wordStartsAt(const std::string& line, std::size_t pos) {
    return pos == 0 || !(std::isalnum(static_cast<unsigned char>(line[pos - 1])) || line[pos - 1] == '_');
}

// The terms a line looks up: tr("..."), translate("...") and k...Term = "...".
void termsOfLine(const std::string& line, std::set<std::string>& terms) {
    // The scan works line by line and on literals, so a call given a variable, or with its text on
    // the next line, adds nothing here.
    for (const std::string call : {"tr(", "translate("})
        for (auto pos = line.find(call); pos != std::string::npos; pos = line.find(call, pos + 1))
            if (wordStartsAt(line, pos))
                if (auto term = quotedAt(line, pos + call.size())) terms.insert(*term);
    for (auto pos = line.find("Term"); pos != std::string::npos; pos = line.find("Term", pos + 1)) {
        // Walks back from "Term" to the start of the identifier: in kTitleTerm it stops at the
        // "k", which marks a constant.
        auto k = pos;
        while (k > 0 && (std::isalnum(static_cast<unsigned char>(line[k - 1])) || line[k - 1] == '_')) --k;
        if (line[k] != 'k' || !wordStartsAt(line, k)) continue;
        auto eq = pos + 4;
        while (eq < line.size() && line[eq] == ' ') ++eq;
        // After "Term" only blanks may come before the "=", so kTermList is passed over. A
        // comparison with "==" adds nothing either, because quotedAt then meets the second "="
        // instead of a quote.
        if (eq < line.size() && line[eq] == '=')
            if (auto term = quotedAt(line, eq + 1)) terms.insert(*term);
    }
}

// The terms that the code looks up in the app, game and toolkit sources.
std::set<std::string> termsLookedUpInCode() {
    // The source folders lie next to the assets folder. If one of them is absent, the directory
    // iterator throws and the test fails rather than passing on a shorter list.
    const fs::path source = fs::path(WS_SOURCE_ASSETS).parent_path();
    std::set<std::string> terms;
    for (const char* layer : {"app", "game", "toolkit"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source / layer)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            for (std::string line; std::getline(in, line);) termsOfLine(line, terms);
        }
    }
    return terms;
}

// The shipped assets folder and its term table.
class PackagedContentTest : public gametest::RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        // Resources come first, because the localization is constructed with a pointer to them.
        // Both services are created in the engine; the fixture keeps plain pointers.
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
    // Added by hand, so this term is checked whether or not the scan finds it.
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
        // The term "PT" is translated into the language's own code, from which the file names
        // below are formed.
        const auto code = localization->translate("PT", language);
        ASSERT_TRUE(code);

        auto phrases = toolkit::_JSon::_DeserializeArrayJson<Menu_CL_FraseDoDia>(Menu_CL_FraseDoDia::_PhraseFileName(*code));
        ASSERT_TRUE(phrases);
        // Days 1 to 30 give indices 1 to 30 and day 31 gives 0, so 31 entries are enough for no
        // two days of a month to share one.
        EXPECT_EQ(phrases->size(), 31u);  // day modulo 31: each day of a month its own passage
        std::set<std::string> seen;
        for (const auto& p : *phrases) {
            EXPECT_TRUE(p._Frase && !p._Frase->empty());
            EXPECT_TRUE(p._Referencia && !p._Referencia->empty());
            // insert() reports false for a reference seen before; a missing one counts as an empty
            // string here.
            EXPECT_TRUE(seen.insert(p._Referencia.value_or("")).second) << "repeated " << p._Referencia.value_or("");
        }

        // The menu counts the level file's records the same way.
        auto levels = toolkit::_JSon::_DeserializeArrayJson<Menu_CL_FraseDoDia>(game::WS_CL_LevelData::_LevelFileName(*code));
        ASSERT_TRUE(levels);
        EXPECT_FALSE(levels->empty());
        // The first language sets the count that the others must match; the optional tells "not
        // set yet" from a count of 0.
        if (!levelCount) levelCount = levels->size();
        EXPECT_EQ(levels->size(), *levelCount) << "a language change would change the levels shown";
    }
}

TEST_F(PackagedContentTest, EveryLanguageHasItsOwnNicknameListsOfCleanEntries) {
    for (const auto& language : languages) {
        SCOPED_TRACE(language);
        // The code is read from the current language, so the language has to be switched first.
        ASSERT_TRUE(localization->setCurrentLanguage(language));
        const auto code = toolkit::_MyI2DePara::_GetCurrentSigla("");
        ASSERT_TRUE(code);
        for (const char* list : {"Adjetivos", "Pronomes"}) {
            SCOPED_TRACE(list);
            // The lists are loaded by their exact name and not through the generator, which falls
            // back to the Portuguese ones and would hide a language without lists.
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
