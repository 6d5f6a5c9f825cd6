#include "toolkit/ui/Sc_WritingTP.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/text/utf16_index.hpp"
#include "engine/ui/text.hpp"

namespace toolkit {

void Sc_WritingTP::start() {
    _TPHere = gameObject().getComponent<engine::Text>();
    if (!_TPHere) {
        engine::Log::error("Sc_WritingTP sem TextMeshProUGUI no seu objeto", gameObject().name());
        return;
    }
    Text2Write = _TPHere->text();
    _TPHere->setText("");
}

void Sc_WritingTP::_StartWrite() {
    if (!_TPHere) return;
    restartWriting();
}

void Sc_WritingTP::_AppendText(const std::string& TextAppend) {
    if (!_TPHere) return;
    if (Escrevendo) {
        // The label holds only part of the text yet: the rest stays to be written first.
        Text2Write += TextAppend;
    } else {
        Text2Write = _TPHere->text() + TextAppend;
        TextPosition = static_cast<int>(engine::Utf16Index::length(_TPHere->text()));
    }
    restartWriting();
}

void Sc_WritingTP::restartWriting() {
    if (routine_.isSet()) stopRoutine(routine_);
    Escrevendo = true;
    routine_ = startRoutine(Writing());
}

engine::Routine Sc_WritingTP::Writing() {
    while (WriteStep()) co_await engine::WaitSeconds{_LetterTime};
}

bool Sc_WritingTP::WriteStep() {
    if (!_TPHere) return false;
    const engine::Utf16Index all(Text2Write);
    const int size = static_cast<int>(all.size());
    if (all.size() == engine::Utf16Index::length(_TPHere->text())) {
        Escrevendo = false;
        routine_ = {};
        _Next.invoke();
        return false;
    }
    TextPosition = std::clamp(TextPosition + 1, 0, size);
    if (TextPosition > 0 && all.unit(static_cast<std::size_t>(TextPosition - 1)) == u'<') {
        // A tag shows whole, brackets included; without a closing ">" it is plain text.
        int close = TextPosition;
        while (close < size && all.unit(static_cast<std::size_t>(close)) != u'>') ++close;
        if (close < size) TextPosition = close + 1;
    }
    _TPHere->setText(std::string(all.prefix(static_cast<std::size_t>(TextPosition))));
    return true;
}

void Sc_WritingTP::onPointerClick(const engine::PointerEventData&) {
    if (!Escrevendo || !_TPHere) return;
    if (routine_.isSet()) stopRoutine(routine_);
    routine_ = {};
    _TPHere->setText(Text2Write);
    TextPosition = static_cast<int>(engine::Utf16Index::length(Text2Write));
    // Idle before _Next, so a listener may start the next writing.
    Escrevendo = false;
    _Next.invoke();
}

}  // namespace toolkit
