/*
 * Fills a dropdown with the localization service's languages and applies the user's pick. Each
 * enabling rebuilds the options, selects the current language silently and reattaches the handler;
 * a pick then goes through OnValueChanged to the service and on to OnChangeLanguage. Option texts
 * double as language names, so they must stay exactly as the service lists them.
 */
#include "toolkit/ui/_MyI2TPDropDown.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/services/localization.hpp"
#include "engine/ui/dropdown.hpp"

namespace toolkit {
namespace {

engine::Localization* localization() {
    return engine::Engine::exists() ? engine::Engine::current().findService<engine::Localization>() : nullptr;
}

}  // namespace

void _MyI2TPDropDown::awake() { dropdown = gameObject().getComponent<engine::Dropdown>(); }

void _MyI2TPDropDown::onEnable() {
    if (!dropdown) return;
    auto* loc = localization();
    if (!loc) {
        engine::Log::info("_MyI2TPDropDown: sem serviço de localização", gameObject().name());
        return;
    }
    std::string current = loc->currentLanguage();
    if (!loc->hasSources()) loc->loadSources();
    std::vector<std::string> names = loc->languages();
    // Cleared first, or each enabling would append the list again.
    dropdown->clearOptions();
    dropdown->addOptions(names);
    auto it = std::find(names.begin(), names.end(), current);
    // For English, Spanish, German with Spanish current the index is 1; a language not in the list
    // gives -1.
    int index = it == names.end() ? -1 : static_cast<int>(it - names.begin());
    // Showing the current language is no pick: the handler must not hear it.
    dropdown->setValueWithoutNotify(index);

    // Dropping the earlier listener keeps one handler attached however often the object is
    // enabled.
    if (handlerId != 0) dropdown->onValueChanged.removeListener(handlerId);
    std::weak_ptr<_MyI2TPDropDown> me = self<_MyI2TPDropDown>().shared();
    handlerId = dropdown->onValueChanged.addListener(shared_from_this(), [me](int i) {
        if (auto p = me.lock(); p && !p->destroyed()) p->OnValueChanged(i);
    });
}

std::optional<std::string> _MyI2TPDropDown::_GetSelectedValue() const {
    if (!dropdown) return std::nullopt;
    int i = dropdown->value();
    const auto& options = dropdown->options();
    if (i < 0 || i >= static_cast<int>(options.size())) return std::nullopt;
    return options[static_cast<std::size_t>(i)].text;
}

void _MyI2TPDropDown::OnValueChanged(int index) {
    dropdown = gameObject().getComponent<engine::Dropdown>();
    if (!dropdown) return;
    // A negative index is taken as the first option, written back silently so this handler is not
    // called again.
    if (index < 0) {
        index = 0;
        dropdown->setValueWithoutNotify(0);
    }
    const auto& options = dropdown->options();
    if (index >= static_cast<int>(options.size())) {
        engine::Log::info("_MyI2TPDropDown: opção fora da lista: " + std::to_string(index), gameObject().name());
        return;
    }
    // The language is set before the event, so listeners already read the new one.
    if (auto* loc = localization()) loc->setCurrentLanguage(options[static_cast<std::size_t>(index)].text);
    OnChangeLanguage.invoke();
}

}  // namespace toolkit
