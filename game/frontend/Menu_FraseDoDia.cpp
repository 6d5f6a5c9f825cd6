/*
 * Shows one phrase per calendar day. _GetPhraseDay loads the records for the current language,
 * picks one by the day of the month and has _Compose format it; when no record can be had, the
 * title is shown alone.
 */
#include "game/frontend/Menu_FraseDoDia.hpp"

#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/localization.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/core/_Component.hpp"
#include "toolkit/core/_JSon.hpp"
#include "toolkit/core/_String.hpp"

namespace game {

using toolkit::Extensions::_String;

// Title, gap and reference each get their own size, and the phrase is in italics. Absent fields
// read as empty, so a record without a reference still ends in "()".
std::string Menu_FraseDoDia::_Compose(const std::string& title, const Menu_CL_FraseDoDia& record) {
    return _String::_Size(title, 140) + _String::_Size("\r\n\r\n", 60) + _String::_Italic(record._Frase.value_or("")) +
           _String::_Size("\r\n(" + record._Referencia.value_or("") + ")", 100);
}

void Menu_FraseDoDia::_GetPhraseDay() {
    std::optional<std::vector<Menu_CL_FraseDoDia>> records;
    // Without a code the records stay absent, which leads to the title-only branch below.
    if (auto code = Menu_CL_FraseDoDia::_FileLanguageCode("Menu_FraseDoDia"))
        records = toolkit::_JSon::_DeserializeArrayJson<Menu_CL_FraseDoDia>(Menu_CL_FraseDoDia::_PhraseFileName(*code));

    auto* localization = engine::Engine::current().findService<engine::Localization>();
    // An untranslated title shows the term itself.
    const std::string title = (localization ? localization->translate(kTitleTerm) : std::nullopt).value_or(kTitleTerm);

    std::string text;
    if (records && !records->empty()) {
        const int day = engine::Engine::current().calendar().dayOfMonth();
        // The branch condition rules out a division by zero. With 10 records, day 7 shows index 7
        // and days 10, 20 and 30 show index 0; with more than 32 records, those past index 31 are
        // not reached.
        const auto index = static_cast<std::size_t>(day) % records->size();
        text = _Compose(title, (*records)[index]);
    } else {
        engine::Log::warning("Menu_FraseDoDia: there is no phrase to show; the title stands alone", objectName());
        text = _String::_Size(title, 140);
    }

    if (auto label = toolkit::_Component::_GetM_Chd<engine::Text>(*this)) label->setText(text);
}

void Menu_FraseDoDia::start() { _GetPhraseDay(); }

}  // namespace game
