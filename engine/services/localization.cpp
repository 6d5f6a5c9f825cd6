/*
 * Holds a table of languages and translations, picks the current language and looks up terms in
 * it. The queries, such as translate and currentLanguage, call ensureLoaded first, so the table is
 * read on first need. A load parses into local tables, swaps them in once parsing has succeeded,
 * and then chooses the language again. That choice and setCurrentLanguage both update current_ and
 * raise languageChanged when it moves to another language.
 */
#include "engine/services/localization.hpp"

#include "engine/core/log.hpp"
#include "engine/services/json_record.hpp"
#include "engine/services/preferences.hpp"
#include "engine/services/resources.hpp"

namespace engine {

// Only stores the pointers; nothing is read from the resources until a query or an explicit load.
Localization::Localization(const Resources* resources, Preferences* prefs) : resources_(resources), prefs_(prefs) {}

void Localization::forceLanguage(std::string name) {
    forced_ = std::move(name);
    // Before the first load the name is just kept, and the load applies it.
    if (loaded_) chooseStartLanguage();
}

void Localization::ensureLoaded() {
    if (loaded_ || triedLazy_) return;
    // Marked before the attempt, so a missing table is read and logged once rather than on each
    // query. The explicit load functions set it too, so a failed one is not followed by a lazy
    // retry.
    triedLazy_ = true;
    loadSources();
}

bool Localization::loadSources() {
    triedLazy_ = true;
    if (!resources_) {
        Log::error("localization: no resources to load the term table from");
        return false;
    }
    auto text = resources_->loadText(kTermsResource);
    if (!text) {
        Log::error(std::string("localization: term table '") + kTermsResource + "' is missing");
        return false;
    }
    return loadSourcesFromText(*text, kTermsResource);
}

bool Localization::loadSourcesFromText(std::string_view text, std::string_view source) {
    triedLazy_ = true;
    auto root = parseJsonRecord(text, source);
    if (!root) return false;  // logged by the parser
    auto langs = root->getRecords("languages");
    if (!langs) {
        Log::error(std::string(source) + ": the term table has no \"languages\" list");
        return false;
    }

    // Built apart from the members, so the early returns leave the table in use untouched.
    std::vector<Language> languages;
    for (std::size_t i = 0; i < langs->size(); ++i) {
        auto& l = (*langs)[i];
        auto name = l.getString("name");
        // Nameless entries must stay out: an empty name stands for "no language" in current_ and
        // in chooseStartLanguage.
        if (!name || name->empty()) {
            Log::warning(std::string(source) + ": language " + std::to_string(i) + " has no name; skipped");
            continue;
        }
        bool dup = false;
        for (auto& known : languages) dup = dup || known.name == *name;
        if (dup) {
            Log::warning(std::string(source) + ": language '" + *name + "' is listed twice; the first is kept");
            continue;
        }
        // A missing code becomes "", which languageCode reports as none; a missing "enabled"
        // counts as true. A disabled language stays in the list, so its name still blocks
        // duplicates.
        languages.push_back({*name, l.getString("code").value_or(""), l.getBool("enabled").value_or(true)});
    }

    std::unordered_map<std::string, Translations> terms;
    if (auto t = root->getRecord("terms")) {
        // Terms and language names are taken as raw keys, so translate matches them exactly, case
        // included.
        for (auto& [term, value] : t->json().items()) {
            if (!value.is_object()) {
                Log::warning(std::string(source) + ": term '" + term + "' is not an object of translations; skipped");
                continue;
            }
            // The entry is made even if no text follows. Translations that are not texts are left
            // out without a warning, and translate then finds none.
            Translations& out = terms[term];
            for (auto& [lang, text2] : value.items())
                if (text2.is_string()) out[lang] = text2.get<std::string>();
        }
    } else {
        Log::warning(std::string(source) + ": the term table has no \"terms\"");
    }

    languages_ = std::move(languages);
    terms_ = std::move(terms);
    loaded_ = true;
    chooseStartLanguage();
    return true;
}

// The pointer leads into languages_ and is valid until the next load replaces that list.
const Localization::Language* Localization::findLanguage(const std::string& name) const {
    for (auto& l : languages_)
        if (l.name == name) return &l;
    return nullptr;
}

bool Localization::usable(const std::string& name) const {
    auto* l = findLanguage(name);
    return l && l->enabled;
}

void Localization::chooseStartLanguage() {
    std::string before = current_;
    std::string chosen;
    if (forced_) {
        if (usable(*forced_))
            chosen = *forced_;
        else
            Log::error("localization: the language '" + *forced_ + "' asked for is not in the term table");
    }
    // The current language comes before the stored one, so reloading the table does not switch a
    // running app. On the first load current_ is empty and cannot match.
    if (chosen.empty() && usable(current_)) chosen = current_;
    if (chosen.empty() && prefs_ && prefs_->hasKey(kLanguageKey)) {
        std::string stored = prefs_->getString(kLanguageKey);
        if (usable(stored))
            chosen = stored;
        else
            Log::warning("localization: the stored language '" + stored + "' is not in the term table");
    }
    // Last resort, in table order: with Portuguese disabled and English next, English is chosen.
    if (chosen.empty())
        for (auto& l : languages_)
            if (l.enabled) {
                chosen = l.name;
                break;
            }
    if (chosen.empty()) Log::error("localization: the term table has no enabled language");
    current_ = chosen;
    // The first choice raises no event, since there was no earlier language to change from.
    if (!before.empty() && before != current_) languageChanged.invoke(current_);
}

std::vector<std::string> Localization::languages() {
    ensureLoaded();
    std::vector<std::string> out;
    for (auto& l : languages_)
        if (l.enabled) out.push_back(l.name);
    return out;
}

// Answers for disabled languages too, since it asks findLanguage and not usable.
std::optional<std::string> Localization::languageCode(const std::string& name) {
    ensureLoaded();
    auto* l = findLanguage(name);
    if (!l || l->code.empty()) return std::nullopt;
    return l->code;
}

std::string Localization::currentLanguage() {
    ensureLoaded();
    return current_;
}

bool Localization::setCurrentLanguage(const std::string& name) {
    ensureLoaded();
    if (!usable(name)) {
        Log::warning("localization: unknown language '" + name + "'; the language stays '" + current_ + "'");
        return false;
    }
    // Done before the check for the same name, so picking the language already in use, perhaps a
    // forced one, still stores it.
    if (prefs_ && prefs_->getString(kLanguageKey) != name) prefs_->setString(kLanguageKey, name);
    if (name == current_) return true;
    // Set before the event, so listeners that call translate get the new language.
    current_ = name;
    languageChanged.invoke(current_);
    return true;
}

std::optional<std::string> Localization::translate(const std::string& term) {
    ensureLoaded();
    return translate(term, current_);
}

// There is no fallback to another language: a term with an English text alone gives none when
// asked for in German.
std::optional<std::string> Localization::translate(const std::string& term, const std::string& language) {
    ensureLoaded();
    auto t = terms_.find(term);
    if (t == terms_.end()) return std::nullopt;
    auto tr = t->second.find(language);
    if (tr == t->second.end()) return std::nullopt;
    return tr->second;
}

}  // namespace engine
