#include "engine/input/sdl_input_source.hpp"

#include <SDL.h>

#include "engine/core/engine.hpp"

namespace engine {

SdlInputSource::SdlInputSource(ScreenSize screenSize) : screenSize_(std::move(screenSize)) {}

// Letters, digits and F1 to F12 are mapped by offset, which needs both SDL's codes and the Key
// enumerators to run without gaps: SDLK_c is SDLK_a + 2, so it gives Key::A + 2, Key::C. Other
// keys are matched one by one.
Key SdlInputSource::keyFromSdl(int code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_RETURN: return Key::Return;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// Without a callback the window is the event's own, then the one with mouse focus, then the one
// with keyboard focus. With none of them the scale is 0 by 0, which puts the finger at the origin.
Vec2 SdlInputSource::fingerScale(unsigned windowId) const {
    if (screenSize_) return screenSize_();
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) w = SDL_GetMouseFocus();
    if (!w) w = SDL_GetKeyboardFocus();
    int width = 0, height = 0;
    if (w) SDL_GetWindowSize(w, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlInputSource::translate(const SDL_Event& e, Input& input) {
    auto sdlButton = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
    switch (e.type) {
        case SDL_QUIT:
            if (Engine::exists()) Engine::current().quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && Engine::exists()) Engine::current().quit();
            markSceneChanged();  // shown, uncovered or resized: draw it again
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.queue(MouseMoveEvent{{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = sdlButton(e.button.button);
            if (b < 0) break;
            input.queue(MouseButtonEvent{b, e.type == SDL_MOUSEBUTTONDOWN,
                                         {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.queue(MouseWheelEvent{{e.wheel.preciseX * sign, e.wheel.preciseY * sign}});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Vec2 scale = fingerScale(e.tfinger.windowID);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            input.queue(TouchEvent{static_cast<std::int64_t>(e.tfinger.fingerId), phase,
                                   {e.tfinger.x * scale.x, e.tfinger.y * scale.y}});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k = keyFromSdl(e.key.keysym.sym);
            if (k == Key::Unknown) break;
            input.queue(KeyEvent{k, e.type == SDL_KEYDOWN, e.key.repeat != 0});
            break;
        }
        case SDL_TEXTINPUT: input.queue(TextEvent{e.text.text}); break;
        default: break;
    }
}

void SdlInputSource::frameBegin(Input& input, long /*frame*/) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    bool want = input.textInputActive();
    // Start or stop only on a change, since starting text input can bring up an on-screen keyboard
    // on some platforms.
    if (want != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, input);
}

}  // namespace engine
