/*
 * Exercises the localization service against a small term table written to a temporary assets
 * folder. Localization reads the table through Resources when it is first needed, picks a start
 * language from a forced name, the stored preference or the table order, and answers lookups in
 * that language. Tests that do not care about storing the choice pass a null Preferences pointer.
 * Failures are checked through both the return value and the log.
 */
#include "engine/services/localization.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/services/preferences.hpp"
#include "engine/services/resources.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The gaps matter to the tests: German is disabled though it has a text for "PT", and "Nível
// Completo:" has no Spanish text. The texts of that term end in a space that the key lacks, so
// returning the key or trimming the text would be noticed.
const char* kTerms = R"({
  "languages": [
    {"name": "Portuguese", "code": "pt"},
    {"name": "English", "code": "en"},
    {"name": "German", "code": "de", "enabled": false},
    {"name": "Spanish", "code": "es"}
  ],
  "terms": {
    "PT": {"Portuguese": "PT", "English": "EN", "Spanish": "ES", "German": "DE"},
    "Nível Completo:": {"Portuguese": "Nível Completo: ", "English": "Level Complete: "}
  }
})";

// A data folder and an assets folder holding the term table, as the app has them.
class LocalizationTest : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so Resources already exists when the table is written;
    // the tests rely on the file being looked up later.
    void SetUp() override {
        Log::setStderr(false);
        writeFile(tmp / "assets/Localization/Terms.json", kTerms);
        std::filesystem::create_directories(tmp / "data");
    }
    void TearDown() override { Log::setStderr(true); }
    TempDir tmp;
    // Declared after tmp because its initializer uses the path, and members are built in
    // declaration order.
    Resources resources{tmp / "assets"};
};

TEST_F(LocalizationTest, ListsEnabledLanguagesInTableOrderLoadingLazily) {
    Localization loc(&resources, nullptr);
    // Construction alone loads nothing; the languages() call below triggers the load.
    EXPECT_FALSE(loc.hasSources());
    EXPECT_EQ(loc.languages(), (std::vector<std::string>{"Portuguese", "English", "Spanish"}));
    EXPECT_TRUE(loc.hasSources());
    EXPECT_EQ(loc.currentLanguage(), "Portuguese");  // the first, with nothing stored
    EXPECT_EQ(loc.languageCode("Spanish"), "es");
}

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguage) {
    Localization loc(&resources, nullptr);
    EXPECT_EQ(loc.translate("PT"), "PT");
    EXPECT_EQ(loc.translate("Nível Completo:"), "Nível Completo: ");
    ASSERT_TRUE(loc.setCurrentLanguage("Spanish"));
    EXPECT_EQ(loc.translate("PT"), "ES");
    // A missing text gives nullopt; it does not fall back to the first language.
    EXPECT_EQ(loc.translate("Nível Completo:"), std::nullopt);  // no Spanish text for it
    EXPECT_EQ(loc.translate("No such term"), std::nullopt);
    // A language named in the call overrides the current one, which is still Spanish here.
    EXPECT_EQ(loc.translate("Nível Completo:", "English"), "Level Complete: ");
}

TEST_F(LocalizationTest, ChosenLanguageIsRememberedAcrossANewInstance) {
    {
        Preferences prefs(tmp / "data");
        Localization loc(&resources, &prefs);
        // The inner scope ends both objects, so what follows can only know the choice from the
        // data folder.
        ASSERT_TRUE(loc.setCurrentLanguage("English"));
    }
    Preferences prefs(tmp / "data");  // read back from the file
    EXPECT_EQ(prefs.getString(Localization::kLanguageKey), "English");
    Localization loc(&resources, &prefs);
    EXPECT_EQ(loc.currentLanguage(), "English");
    EXPECT_EQ(loc.translate("PT"), "EN");
}

TEST_F(LocalizationTest, UnknownOrDisabledLanguageChangesNothing) {
    Preferences prefs(tmp / "data");
    Localization loc(&resources, &prefs);
    ASSERT_TRUE(loc.setCurrentLanguage("English"));
    int events = 0;
    // Added after the switch to English, so the count covers the refused names alone.
    loc.languageChanged.addListener([&](const std::string&) { ++events; });
    // "german" style variants are refused too: "english" shows that names match by exact case,
    // unlike the keys of a JSON record.
    for (const char* name : {"Klingon", "German", "english", ""}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(loc.setCurrentLanguage(name));
        EXPECT_TRUE(log.contains(LogLevel::Warning, std::string("'") + name + "'"));
        EXPECT_EQ(loc.currentLanguage(), "English");
        // A refused name must not reach the preferences, or it would be read back at the next
        // start.
        EXPECT_EQ(prefs.getString(Localization::kLanguageKey), "English");
    }
    EXPECT_EQ(events, 0);
}

TEST_F(LocalizationTest, LanguageChangedIsRaisedOncePerChange) {
    Localization loc(&resources, nullptr);
    std::vector<std::string> heard;
    loc.languageChanged.addListener([&](const std::string& name) { heard.push_back(name); });
    loc.setCurrentLanguage("English");
    // Setting the language that is already current raises no event, so "English" is heard once.
    loc.setCurrentLanguage("English");
    loc.setCurrentLanguage("Portuguese");
    EXPECT_EQ(heard, (std::vector<std::string>{"English", "Portuguese"}));
}

TEST_F(LocalizationTest, StartLanguageForcedThenStoredThenFirst) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<std::string> forced;
        std::string expected;
    };
    // A name that is not an enabled language is skipped and the next source is tried. With
    // "Spanish" stored and "Klingon" forced, the result is Spanish and not the first in the table.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "Portuguese"},
        {"Spanish", std::nullopt, "Spanish"},
        {"Spanish", "English", "English"},
        {"Klingon", std::nullopt, "Portuguese"},  // stored name not in the table
        {"German", std::nullopt, "Portuguese"},   // disabled since it was stored
        {"Spanish", "Klingon", "Spanish"},        // bad --lang: logged, ignored
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case gets its own data folder, so a language stored by one row cannot leak into the
        // next.
        TempDir data;
        Preferences prefs(data.path());
        if (c.stored) prefs.setString(Localization::kLanguageKey, *c.stored);
        Localization loc(&resources, &prefs);
        // Forcing comes before the first currentLanguage() call, as it would at startup.
        if (c.forced) loc.forceLanguage(*c.forced);
        EXPECT_EQ(loc.currentLanguage(), c.expected);
        // Forcing is for this run only.
        EXPECT_EQ(prefs.hasKey(Localization::kLanguageKey), c.stored.has_value());
        if (c.stored) {
            // The stored name stays even when it could not be used: "Klingon" is still there after
            // Portuguese was chosen.
            EXPECT_EQ(prefs.getString(Localization::kLanguageKey), *c.stored);
        }
    }
}

TEST_F(LocalizationTest, MissingOrBrokenTableLeavesNoLanguagesAndLogs) {
    struct Case {
        const char* name;
        std::optional<std::string> table;  // none: no file
    };
    // The last row is valid JSON without a "languages" list, which counts as a failed load just
    // like a missing file.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"not JSON", std::string("{\"languages\": [")},
        {"no languages", std::string(R"({"terms": {}})")},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.table) writeFile(dir / "Localization/Terms.json", *c.table);
        Resources res(dir.path());
        LogCapture log;
        Localization loc(&res, nullptr);
        EXPECT_TRUE(loc.languages().empty());
        EXPECT_EQ(loc.currentLanguage(), "");
        EXPECT_EQ(loc.translate("PT"), std::nullopt);
        EXPECT_FALSE(loc.hasSources());
        EXPECT_GE(log.count(LogLevel::Error), 1);
        // Once is enough: asking again does not reload and log on every call.
        int errors = log.count(LogLevel::Error);
        // Several calls have already been made on the failed table; one more must leave the error
        // count as it was.
        loc.languages();
        EXPECT_EQ(log.count(LogLevel::Error), errors);
    }
}

TEST_F(LocalizationTest, ReloadKeepsTheCurrentLanguage) {
    Localization loc(&resources, nullptr);
    // Loads from text first, so the loadSources() call below is a true reload over a table in use.
    ASSERT_TRUE(loc.loadSourcesFromText(kTerms));
    loc.setCurrentLanguage("Spanish");
    ASSERT_TRUE(loc.loadSources());
    EXPECT_EQ(loc.currentLanguage(), "Spanish");
    // "[]" parses as JSON but has the wrong shape, so it must be refused before the loaded terms
    // are replaced.
    EXPECT_FALSE(loc.loadSourcesFromText("[]"));  // a bad table keeps the loaded one
    EXPECT_EQ(loc.translate("PT"), "ES");
}

}  // namespace
