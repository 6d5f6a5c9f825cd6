#pragma once
// A tap-to-edit label: the input field replaces the label while it is being edited.
// Scene builder: set textMeshPro (the label) and inputField; wire _OpenTextEdit to a tap on
// the label and _CloseTextEdit to the field's end of edit.
#include "engine/core/behaviour.hpp"

namespace engine {
class Text;
class InputField;
}  // namespace engine

namespace toolkit {

class CP_TextEditable : public engine::Behaviour {
public:
    // Scene values.
    engine::Handle<engine::Text> textMeshPro;
    engine::Handle<engine::InputField> inputField;

    // Shows the field with the label's text and starts typing in it.
    void _OpenTextEdit();
    // Puts the field's text on the label and hides the field.
    void _CloseTextEdit();

    void start() override;

private:
    bool wired(const char* operation) const;
};

}  // namespace toolkit
