#pragma once
// The phrase of the day: the record at (day of the month) modulo (record count) of the current
// language's phrase file, written with its localized title as one rich text into the first
// label on this object or below it (active objects only).
// Scene builder: on the menu, with the label on the same object or below it.
#include <string>

#include "engine/core/behaviour.hpp"
#include "game/frontend/Menu_CL_FraseDoDia.hpp"

namespace game {

class Menu_FraseDoDia : public engine::Behaviour {
public:
    static constexpr const char* kTitleTerm = "Palavra biblica do dia:";

    // Reads the file, picks the day's record and writes the text. Runs at start; bindable.
    void _GetPhraseDay();

    // The text for a title and a record.
    static std::string _Compose(const std::string& title, const Menu_CL_FraseDoDia& record);

    void start() override;
};

}  // namespace game
