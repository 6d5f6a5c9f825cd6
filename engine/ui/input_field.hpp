#pragma once
// InputField: a one-line text box. A click (or select(), then activate()) focuses it; while
// focused it appends the text typed each frame (from the Input service), Backspace deletes the
// last character, Return or keypad Enter ends the edit, Escape restores the text it had when
// focused and ends the edit; losing the selection ends it too. onValueChanged hears every
// change of the text, onEndEdit the text when an edit ends. The text shows literally (no
// markup) in its text component; the placeholder shows while the text is empty. While focused
// the text component shows a caret after the text that blinks in real time (each change shows
// it afresh); the field then asks the engine for a frame at each blink, and for none otherwise.
#include <string>

#include "engine/core/event.hpp"
#include "engine/render/scene_dump.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable, public PointerClickHandler, public Describable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string t) { set(std::move(t), true); }
    void setTextWithoutNotify(std::string t) { set(std::move(t), false); }

    // Every field's text stops here, typed, pasted or set: a one-line box never needs more, and
    // a runaway paste or script must not make every frame lay out a million glyphs.
    static constexpr int kMaxCharacters = 1000;
    // Characters (code points) allowed, at most kMaxCharacters; 0 means kMaxCharacters. Text is
    // cut at the end of a code point.
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int n);

    Handle<Text> textComponent() const { return textComponent_; }
    void setTextComponent(Handle<Text> t);
    Handle<Graphic> placeholder() const { return placeholder_; }
    void setPlaceholder(Handle<Graphic> g);

    bool isFocused() const { return focused_; }
    // Focuses the field for typing (text typed from the next frame on).
    void activate();
    // Ends the edit: unfocuses and raises onEndEdit.
    void deactivate();

    void onPointerClick(const PointerEventData& e) override;
    void onSelect() override;
    void onDeselect() override;
    void onDisable() override;
    void update() override;

    std::string describe() const override;

    // Seconds the caret stays shown, then hidden.
    static constexpr float kCaretBlink = 0.5f;

private:
    void set(std::string t, bool notify);
    void refreshLabel();
    std::string clipped(std::string t) const;
    // Shows or hides the caret for the blink's phase and asks for a frame at its next turn.
    void blinkCaret();
    void showCaret(bool on);

    std::string text_;
    std::string original_;
    int limit_ = 0;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    bool focused_ = false;
    long focusFrame_ = -1;
    float blinkFrom_ = 0;  // real time the caret last came on
};

}  // namespace engine
