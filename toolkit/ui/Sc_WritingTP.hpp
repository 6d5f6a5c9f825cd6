#pragma once
// A typewriter for the rich-text label on its object: _StartWrite reveals the label's scene
// text one character per _LetterTime seconds (scaled time), each rich-text tag whole in a step
// of its own, and raises _Next one pause after the last character. A tap on the label shows
// the whole text at once and raises _Next. Lengths count UTF-16 units, as the platform's
// strings do, but a step never shows half a character. A "<" with no ">" after it is a plain
// character. Starting or appending while a writing runs restarts that writing, so _Next comes
// once per writing.
// Scene builder: put it on the object of the label, with the text to write in the label.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/event_handlers.hpp"

namespace engine {
class Text;
}

namespace toolkit {

class Sc_WritingTP : public engine::Behaviour, public engine::PointerClickHandler {
public:
    engine::Event<> _Next;
    float _LetterTime = 1;

    void _StartWrite();
    void _AppendText(const std::string& TextAppend);

    void onPointerClick(const engine::PointerEventData& e) override;
    void start() override;

    const std::string& text2Write() const { return Text2Write; }
    int textPosition() const { return TextPosition; }
    bool escrevendo() const { return Escrevendo; }

private:
    engine::Routine Writing();
    // One step of a writing; false once the text is complete (after raising _Next).
    bool WriteStep();
    void restartWriting();

    std::string Text2Write;
    engine::Handle<engine::Text> _TPHere;
    int TextPosition = 0;  // UTF-16 units of Text2Write shown
    bool Escrevendo = false;
    engine::RoutineHandle routine_;
};

}  // namespace toolkit
