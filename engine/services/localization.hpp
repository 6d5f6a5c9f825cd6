#pragma once
// Localization: the term table of the app's languages, the current language and translations.
//
// The table is the resource "Localization/Terms", a JSON object:
//   {"languages": [{"name": "Portuguese", "code": "pt"}, {"name": "German", "code": "de", "enabled": false}],
//    "terms": {"PT": {"Portuguese": "PT", "English": "EN"}, ...}}
// Languages are known by name; "enabled": false hides one. It is loaded on first use when
// nothing is loaded yet (once; loadSources() tries again).
//
// The current language is, in order: the one forced for this run (--lang, not stored), the one
// stored in the preferences under "Language", the table's first language. Choosing one with
// setCurrentLanguage stores it and raises languageChanged (labels retranslate on it).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/event.hpp"

namespace engine {

class Resources;
class Preferences;

class Localization : public Service {
public:
    static constexpr const char* kTermsResource = "Localization/Terms";
    static constexpr const char* kLanguageKey = "Language";

    // Either may be null: no table to load from; nothing remembered. Both must outlive this.
    Localization(const Resources* resources, Preferences* prefs);

    // The language this run starts in (the app's --lang), when the table has it.
    void forceLanguage(std::string name);

    bool hasSources() const { return loaded_; }
    // (Re)loads the table from the resources; false (logged) when missing or malformed, keeping
    // what was loaded before.
    bool loadSources();
    // Loads a table from a text, as loadSources does.
    bool loadSourcesFromText(std::string_view text, std::string_view source = "terms");

    // Enabled language names in table order; empty when no table could be loaded.
    std::vector<std::string> languages();
    std::optional<std::string> languageCode(const std::string& name);
    // "" when no table could be loaded.
    std::string currentLanguage();
    // An unknown or disabled name is logged and changes nothing (false).
    bool setCurrentLanguage(const std::string& name);

    // The term in the current language (or in `language`); none when the term or its
    // translation is missing: callers decide what to show.
    std::optional<std::string> translate(const std::string& term);
    std::optional<std::string> translate(const std::string& term, const std::string& language);

    Event<const std::string&> languageChanged;  // the new language's name

private:
    struct Language {
        std::string name;
        std::string code;
        bool enabled = true;
    };
    using Translations = std::unordered_map<std::string, std::string>;  // language -> text

    void ensureLoaded();
    const Language* findLanguage(const std::string& name) const;
    bool usable(const std::string& name) const;
    void chooseStartLanguage();

    const Resources* resources_;
    Preferences* prefs_;
    std::optional<std::string> forced_;
    bool loaded_ = false;
    bool triedLazy_ = false;
    std::vector<Language> languages_;
    std::unordered_map<std::string, Translations> terms_;
    std::string current_;
};

}  // namespace engine
