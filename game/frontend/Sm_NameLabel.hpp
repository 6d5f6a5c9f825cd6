#pragma once
// The player's name in a label, shown exactly as typed. A rich-text label gets the name with its
// markup characters escaped (engine::escapeRichText); a label that an input field fills is read
// and written through that field, so the field keeps what the player typed.
//   game::Sm_NameLabel::_Write(*label, record._Name);
#include <string>

#include "engine/core/handle.hpp"

namespace engine {
class Text;
class InputField;
}  // namespace engine

namespace game {

class Sm_NameLabel {
public:
    // The most characters (code points) the account form takes for a name.
    static constexpr int kFormLimit = 20;

    // `name` when it has at most `maxChars` characters; else its first `maxChars` followed by
    // "…", so a longer name (a record written elsewhere) never costs more to draw than the
    // form's longest.
    static std::string _Cut(const std::string& name, int maxChars = kFormLimit);
    // The name the label holds, as typed.
    static std::string _Read(const engine::Text& label);
    // Shows `name` literally in the label.
    static void _Write(engine::Text& label, const std::string& name);

    // The input field on the label's object or above it whose text component is the label.
    static engine::Handle<engine::InputField> _OwningField(const engine::Text& label);
};

}  // namespace game
