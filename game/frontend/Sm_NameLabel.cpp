#include "game/frontend/Sm_NameLabel.hpp"

#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/text/rich_text_parser.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace game {
namespace {

// The inverse of engine::escapeRichText.
std::string unescape(std::string_view text) {
    static constexpr std::string_view escapedLt = "<noparse><</noparse>";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Near the end substr merely returns a shorter piece, which cannot match, so the remaining
        // characters are copied one by one.
        if (text.substr(i, escapedLt.size()) == escapedLt) {
            out += '<';
            i += escapedLt.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

std::string Sm_NameLabel::_Cut(const std::string& name, int maxChars) {
    std::size_t pos = 0;
    for (int n = 0; n < maxChars && pos < name.size(); ++n) engine::utf8::decode(name, pos);
    if (pos >= name.size()) return name;
    return name.substr(0, pos) + "\u2026";
}

engine::Handle<engine::InputField> Sm_NameLabel::_OwningField(const engine::Text& label) {
    if (!label.hasOwner()) return {};
    for (const engine::GameObject* go = &label.gameObject(); go; go = go->parent())
        for (auto& field : go->getComponents<engine::InputField>())
            if (field->textComponent().get() == &label) return field;
    return {};
}

std::string Sm_NameLabel::_Read(const engine::Text& label) {
    if (auto field = _OwningField(label)) return field->text();
    return label.richText() ? unescape(label.text()) : label.text();
}

void Sm_NameLabel::_Write(engine::Text& label, const std::string& name) {
    if (auto field = _OwningField(label)) {
        // The name goes in unescaped, because _Read returns the field's text without unescaping
        // it.
        field->setTextWithoutNotify(name);
        return;
    }
    label.setText(label.richText() ? engine::escapeRichText(name) : name);
}

}  // namespace game
