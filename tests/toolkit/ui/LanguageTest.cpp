/*
 * Checks the lookup from language names to two-letter codes and the dropdown that shows and
 * changes the current language. Both work against a real localization service loaded from a short
 * JSON text, so a pick can be followed from the dropdown through the picker to the service and its
 * change event. changes counts the service's own notifications and picks the picker's event.
 * Keeping them apart shows whether the interface merely displayed a language or really chose one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UiKitFixture.hpp"
#include "engine/services/localization.hpp"
#include "engine/ui/dropdown.hpp"
#include "toolkit/ui/_MyI2DePara.hpp"
#include "toolkit/ui/_MyI2TPDropDown.hpp"

using engine::GameObject;
using engine::Handle;
using toolkit::_MyI2DePara;

namespace {

// Four enabled languages (Klingon is outside the code table) and a disabled German.
constexpr const char* kTerms = R"({"languages": [
    {"name": "English"}, {"name": "Spanish"}, {"name": "Portuguese"}, {"name": "Klingon"},
    {"name": "German", "enabled": false}], "terms": {}})";

class MyI2LanguageTest : public tkuitest::UiKitFixture {
protected:
    void SetUp() override {
        // The base set-up comes first and the service next, so that it is already registered and
        // loaded when a test builds components that need it.
        UiKitFixture::SetUp();
        loc = &engine.emplaceService<engine::Localization>(nullptr, nullptr);
        ASSERT_TRUE(loc->loadSourcesFromText(kTerms));
        loc->languageChanged.addListener([this](const std::string&) { ++changes; });
    }
    // The dropdown is added before the picker, on the same object, so the picker finds it there;
    // with false the picker has none to work with.
    void makeDropdown(bool withDropdown = true) {
        build([=, this] {
            auto go = GameObject::createUI("Language");
            if (withDropdown) dropdown = go->addComponent<engine::Dropdown>();
            picker = go->addComponent<toolkit::_MyI2TPDropDown>();
            picker->OnChangeLanguage.addPersistentListener([this] { ++picks; });
        });
    }
    std::vector<std::string> optionTexts() const {
        std::vector<std::string> out;
        for (auto& o : dropdown->options()) out.push_back(o.text);
        return out;
    }

    // Points at the service held by the engine; the fixture does not own it.
    engine::Localization* loc = nullptr;
    Handle<engine::Dropdown> dropdown;
    Handle<toolkit::_MyI2TPDropDown> picker;
    int changes = 0;
    int picks = 0;
};

TEST_F(MyI2LanguageTest, CodeTableMapsTheSixNamesExactly) {
    struct Case {
        const char* name;
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {"English", "EN"}, {"Spanish", "ES"}, {"Portuguese", "PT"}, {"French", "FR"},
        {"Italian", "IT"}, {"German", "DE"},  {"german", std::nullopt}, {"Klingon", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log for each name keeps the line count below tied to this case alone.
        log.clear();
        EXPECT_EQ(_MyI2DePara::_GetCurrentSigla(c.name), c.code);
        // A known name logs nothing, an unknown one logs exactly one line. Lower-case "german"
        // counts as unknown, so the lookup is case-sensitive.
        EXPECT_EQ(countLines(std::string("Sigla não encontrada para o idioma: ") + c.name), c.code ? 0 : 1);
    }
}

TEST_F(MyI2LanguageTest, EmptyNameUsesTheCurrentLanguage) {
    ASSERT_TRUE(loc->setCurrentLanguage("Portuguese"));
    EXPECT_EQ(_MyI2DePara::_GetCurrentSigla(), "PT");
    EXPECT_EQ(_MyI2DePara::_GetCurrentSigla("German"), "DE");  // whatever the current one is
    ASSERT_TRUE(loc->setCurrentLanguage("Klingon"));
    log.clear();
    // Klingon is a valid current language for the service but has no code, so the lookup gives no
    // value and names it in the log.
    EXPECT_EQ(_MyI2DePara::_GetCurrentSigla(), std::nullopt);
    EXPECT_EQ(countLines("Sigla não encontrada para o idioma: Klingon"), 1);
}

TEST_F(MyI2LanguageTest, DropdownListsEnabledLanguagesAndShowsTheCurrentOne) {
    ASSERT_TRUE(loc->setCurrentLanguage("Spanish"));
    // Setting the language above may already have raised the event, so the count restarts before
    // the dropdown is built.
    changes = 0;
    makeDropdown();
    EXPECT_EQ(optionTexts(), (std::vector<std::string>{"English", "Spanish", "Portuguese", "Klingon"}));
    // Options follow the order of the source with disabled German left out, so Spanish is index 1.
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(picker->_GetSelectedValue(), "Spanish");
    EXPECT_EQ(changes + picks, 0);  // showing the current language is no pick

    // A language chosen elsewhere shows at the next enabling.
    ASSERT_TRUE(loc->setCurrentLanguage("Portuguese"));
    picker->setEnabled(false);
    picker->setEnabled(true);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(picks, 0);
}

TEST_F(MyI2LanguageTest, LanguagesLoadedWhileHiddenAreListedAtTheNextEnabling) {
    ASSERT_TRUE(loc->setCurrentLanguage("Spanish"));
    makeDropdown();
    picker->setEnabled(false);
    // Loading replaces the earlier list instead of adding to it: only French and Spanish are left
    // as options. Spanish stays selected by name, and rebuilding the options must not count as a
    // pick.
    ASSERT_TRUE(loc->loadSourcesFromText(R"({"languages": [{"name": "French"}, {"name": "Spanish"}], "terms": {}})"));
    picker->setEnabled(true);
    EXPECT_EQ(optionTexts(), (std::vector<std::string>{"French", "Spanish"}));
    EXPECT_EQ(picker->_GetSelectedValue(), "Spanish");
    EXPECT_EQ(picks, 0);
}

TEST_F(MyI2LanguageTest, PickSetsTheLanguageOnceHoweverOftenTheDropdownWasEnabled) {
    ASSERT_TRUE(loc->setCurrentLanguage("English"));
    makeDropdown();
    // If each enabling added another listener to the dropdown, one pick would be reported several
    // times. Two extra rounds make such a build-up visible in the counts.
    for (int i = 0; i < 2; ++i) {
        picker->setEnabled(false);
        picker->setEnabled(true);
    }
    changes = 0;
    // Index 2 is Portuguese. Setting the value from code goes the same way as a user's choice, so
    // it must reach the service and raise the picker's event.
    dropdown->setValue(2);
    EXPECT_EQ(loc->currentLanguage(), "Portuguese");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(picker->_GetSelectedValue(), "Portuguese");
}

TEST_F(MyI2LanguageTest, NegativeIndexPicksTheFirstOption) {
    ASSERT_TRUE(loc->setCurrentLanguage("Spanish"));
    makeDropdown();
    // The handler is called directly with an index that no option has; it falls back to 0 and
    // moves the dropdown there too, so display and language agree.
    picker->OnValueChanged(-1);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(loc->currentLanguage(), "English");
    EXPECT_EQ(picks, 1);
}

TEST_F(MyI2LanguageTest, WithoutADropdownNothingIsSelected) {
    makeDropdown(false);
    EXPECT_EQ(picker->_GetSelectedValue(), std::nullopt);
    // With no dropdown there is no option text to turn into a language, so the call ends without
    // an event or an error.
    picker->OnValueChanged(0);
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
