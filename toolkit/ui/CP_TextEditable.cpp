/*
 * Copies the label's text into the field on opening and back on closing. Both operations first ask
 * wired, which logs and refuses unless label and field are both set.
 */
#include "toolkit/ui/CP_TextEditable.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace toolkit {

bool CP_TextEditable::wired(const char* operation) const {
    if (textMeshPro && inputField) return true;
    engine::Log::info(std::string("CP_TextEditable sem texto ou campo: ") + operation + " ignorado",
                      gameObject().name());
    return false;
}

// Needs only the field, so it is hidden even when the label is not set.
void CP_TextEditable::start() {
    if (inputField) inputField->gameObject().setActive(false);
}

void CP_TextEditable::_OpenTextEdit() {
    if (!wired("_OpenTextEdit")) return;
    inputField->gameObject().setActive(true);
    // Reloaded on each opening, so text left in the field from earlier does not come back.
    inputField->setText(textMeshPro->text());
    inputField->select();
    inputField->activate();
}

void CP_TextEditable::_CloseTextEdit() {
    if (!wired("_CloseTextEdit")) return;
    textMeshPro->setText(inputField->text());
    inputField->gameObject().setActive(false);
}

}  // namespace toolkit
