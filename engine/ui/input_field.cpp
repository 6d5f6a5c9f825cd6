#include "engine/ui/input_field.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

namespace engine {
namespace {

// Byte offset of the last code point, so Backspace never splits one.
std::size_t lastCodePointStart(const std::string& s) {
    // UTF-8 continuation bytes have 10 as their top bits, so the walk back stops at the first byte
    // without them. One ASCII letter followed by a two-byte character gives 1; an empty string
    // gives 0.
    std::size_t i = s.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    return i;
}

}  // namespace

void InputField::setCharacterLimit(int n) {
    limit_ = n <= 0 ? 0 : std::min(n, kMaxCharacters);
    set(text_, true);
}

void InputField::setTextComponent(Handle<Text> t) {
    if (textComponent_ && textComponent_ != t) textComponent_->setCaretShown(false);
    textComponent_ = std::move(t);
    if (textComponent_) textComponent_->setRichText(false);
    refreshLabel();
    if (focused_) blinkCaret();
}

void InputField::setPlaceholder(Handle<Graphic> g) {
    placeholder_ = std::move(g);
    refreshLabel();
}

std::string InputField::clipped(std::string t) const {
    const int limit = limit_ > 0 ? limit_ : kMaxCharacters;
    std::size_t pos = 0;
    for (int n = 0; n < limit && pos < t.size(); ++n) utf8::decode(t, pos);
    t.resize(pos);
    return t;
}

void InputField::set(std::string t, bool notify) {
    t = clipped(std::move(t));
    if (t == text_) return;
    text_ = std::move(t);
    refreshLabel();
    if (focused_ && Engine::exists()) {
        // The caret shows at once where the text now ends.
        blinkFrom_ = Engine::current().time().unscaledTime;
        blinkCaret();
    }
    if (notify) onValueChanged.invoke(text_);
}

void InputField::showCaret(bool on) {
    if (textComponent_) textComponent_->setCaretShown(on);
}

void InputField::blinkCaret() {
    Engine& e = Engine::current();
    const float since = std::max(0.0f, e.time().unscaledTime - blinkFrom_);
    const float phase = std::fmod(since, 2 * kCaretBlink);
    showCaret(phase < kCaretBlink);
    const float toTurn = phase < kCaretBlink ? kCaretBlink - phase : 2 * kCaretBlink - phase;
    e.requestFrameIn(toTurn, false);
}

void InputField::refreshLabel() {
    if (textComponent_) textComponent_->setText(text_);
    if (placeholder_) placeholder_->setEnabled(text_.empty());
}

void InputField::activate() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (!focused_) {
        focused_ = true;
        original_ = text_;
        focusFrame_ = Engine::current().time().frameCount;
        blinkFrom_ = Engine::current().time().unscaledTime;
        blinkCaret();
        if (auto* input = Engine::current().findService<Input>()) input->setTextInputActive(true);
    }
    if (auto* es = EventSystem::current(); es && es->selected().get() != &gameObject()) select();
}

void InputField::deactivate() {
    if (!focused_) return;
    focused_ = false;
    showCaret(false);
    if (Engine::exists())
        if (auto* input = Engine::current().findService<Input>()) input->setTextInputActive(false);
    onEndEdit.invoke(text_);
}

void InputField::onPointerClick(const PointerEventData&) { activate(); }

void InputField::onSelect() {
    Selectable::onSelect();
    activate();
}

void InputField::onDeselect() {
    deactivate();
    Selectable::onDeselect();
}

void InputField::onDisable() {
    deactivate();
    Selectable::onDisable();
}

void InputField::update() {
    Selectable::update();
    if (!focused_) return;
    blinkCaret();
    Engine& e = Engine::current();
    if (e.time().frameCount <= focusFrame_) return;  // typing counts from the frame after focusing
    auto* input = e.findService<Input>();
    if (!input) return;
    if (input->getKeyDown(Key::Escape)) {
        setText(original_);
        deactivate();
        return;
    }
    std::string next = text_;
    for (char c : input->inputString())
        if (c != '\r' && c != '\n') next += c;  // one line
    if (input->getKeyDown(Key::Backspace) && !next.empty()) next.resize(lastCodePointStart(next));
    setText(std::move(next));
    if (input->getKeyDown(Key::Return) || input->getKeyDown(Key::KeypadEnter)) deactivate();
}

std::string InputField::describe() const { return "input=\"" + text_ + "\"" + (focused_ ? " focused" : ""); }

}  // namespace engine
