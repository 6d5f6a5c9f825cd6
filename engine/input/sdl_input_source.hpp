#pragma once
// SdlInputSource: the platform's input, from SDL events. Each frame it drains SDL's event queue
// (only when SDL video is initialised, so headless runs without a window are untouched) and
// reports mouse, finger, key, wheel and text events; closing the window asks the engine to quit.
// Mouse events that SDL makes up from touches, and touches it makes up from the mouse, are
// dropped: Input simulates the mouse from the first touch itself.
#include <functional>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
public:
    // Finger positions come normalised; they are scaled by `screenSize` (screen pixels, matching
    // the mouse's coordinates, e.g. a renderer's logical size), else by the finger's window.
    using ScreenSize = std::function<Vec2()>;
    explicit SdlInputSource(ScreenSize screenSize = {});

    void frameBegin(Input& input, long frame) override;
    // One event into raw input events (needs no SDL video; public for tests).
    void translate(const SDL_Event& event, Input& input);

    // The engine key of an SDL key code; Key::Unknown for keys the engine does not name.
    static Key keyFromSdl(int sdlKeycode);

private:
    Vec2 fingerScale(unsigned windowId) const;

    ScreenSize screenSize_;
};

}  // namespace engine
