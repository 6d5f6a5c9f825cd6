/*
 * Checks how SDL events become engine input. Each test fills SDL event structures, passes them to
 * the source's translate method together with the input service, and runs an engine frame before
 * reading the result. The cases also cover SDL's own copies between touch and mouse, which would
 * otherwise count one gesture twice, as well as the key table and requests to quit.
 */
#include "engine/input/sdl_input_source.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

using namespace engine;

namespace {

// Events are made by hand: translation needs no SDL video.
class SdlSourceTest : public ::testing::Test {
protected:
    void feed(const SDL_Event& e) {
        source.translate(e, input);
    }
    Engine engine;
    Input& input = engine.emplaceService<Input>();
    // The source asks this function for the screen size in pixels, by which it scales finger
    // positions.
    SdlInputSource source{[] { return Vec2(1080, 1920); }};
};

// SDL gives finger positions as fractions of the window, from 0 to 1. The default device is an
// ordinary one, unlike SDL_MOUSE_TOUCHID, which marks touches made from a mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The which argument tells a real mouse, such as 0, from SDL_TOUCH_MOUSEID, the mouse that SDL
// derives from a touch.
SDL_Event mouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(SdlSourceTest, FingersAreScaledToScreenPixelsAndDriveTheMouse) {
    feed(finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 1, 1));  // SDL's own copy: dropped
    engine.frame();
    ASSERT_EQ(input.touchCount(), 1);
    // 0.5 of 1080 is 540 and 0.25 of 1920 is 480. The mouse below stands there too, not at the (1,
    // 1) of the dropped copy.
    EXPECT_EQ(input.touch(0).position, Vec2(540, 480));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(540, 480));

    feed(finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));  // a touch made from the mouse: dropped
    engine.frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0).position, Vec2(540, 960));
    EXPECT_TRUE(input.getMouseButtonUp(0));
}

TEST_F(SdlSourceTest, RealMouseButtonsAndText) {
    // Mouse positions are taken as they come, (30, 40), with no scaling like that of fingers.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 30, 40));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ç");
    feed(text);
    engine.frame();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(30, 40));
    EXPECT_EQ(input.inputString(), "ç");
}

TEST_F(SdlSourceTest, KeyRepeatIsNoNewKeyDown) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_KP_ENTER;
    feed(key);
    engine.frame();
    EXPECT_TRUE(input.getKeyDown(Key::KeypadEnter));
    // SDL sends further key-down events while a key is held and marks them with a nonzero repeat.
    // Such an event keeps the key held but must not report a second press.
    key.key.repeat = 1;
    feed(key);
    engine.frame();
    EXPECT_FALSE(input.getKeyDown(Key::KeypadEnter));
    EXPECT_TRUE(input.getKey(Key::KeypadEnter));
}

TEST(SdlKeys, MapTable) {
    // Both ends of the letter, digit and function key ranges are tried. A key without a
    // counterpart, such as caps lock, gives Unknown.
    const std::pair<int, Key> cases[] = {
        {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::KeypadEnter}, {SDLK_ESCAPE, Key::Escape},
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_LEFT, Key::LeftArrow}, {SDLK_DOWN, Key::DownArrow},
        {SDLK_a, Key::A}, {SDLK_z, Key::Z}, {SDLK_0, Key::Alpha0}, {SDLK_9, Key::Alpha9},
        {SDLK_F1, Key::F1}, {SDLK_F12, Key::F12}, {SDLK_CAPSLOCK, Key::Unknown},
    };
    for (auto [sdl, key] : cases) EXPECT_EQ(SdlInputSource::keyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlSourceTest, ClosingTheWindowAsksTheEngineToQuit) {
    for (bool viaWindow : {false, true}) {
        // A fresh engine per pass starts with no request to quit, so the second pass cannot
        // succeed through the first one's event. The request must reach this engine even though
        // input belongs to the fixture's.
        Engine fresh;
        SDL_Event e{};
        if (viaWindow) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
        } else {
            e.type = SDL_QUIT;
        }
        ASSERT_FALSE(fresh.quitRequested());
        source.translate(e, input);
        EXPECT_TRUE(fresh.quitRequested()) << viaWindow;
    }
}

}  // namespace
